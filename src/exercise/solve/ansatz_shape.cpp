// A relation evaluated on figures of the task's shape with other lengths and
// factors, exactly modulo a prime, and on the task's own lengths.

#include "exercise/solve/ansatz_judging.h"

#include "exercise/solve/solution_text.h"

#include <cmath>
#include <deque>

namespace strahlen::ansatz {

namespace {

// Holds the product of two residues, which can need 122 bits.
__extension__ typedef unsigned __int128 Wide;

// The Mersenne prime 2^61 - 1. A sum of two residues still fits in 64 bits, and products can be
// reduced by shifting instead of dividing.
constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;

// A fixed stream of residues: the same figures in every run and build.
std::uint64_t nextDraw(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return ((z ^ (z >> 31)) % (kPrime - 2)) + 2;
}

// Squares a for each bit of e and multiplies it into r where the bit is set: e = 5 takes a and
// a^4.
Mod power(Mod a, std::uint64_t e) {
    Mod r{1};
    for (; e > 0; e >>= 1, a = a * a)
        if (e & 1)
            r = r * a;
    return r;
}

// 10^s for a shift between units, 0 <= s <= 6 (km to mm).
Mod tenTo(int s) {
    static const std::uint64_t powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    return {powers[s]};
}

// Walks the tree from node n down, with atom supplying the leaves and divide the quotients. A
// missing value anywhere makes the whole result missing. V{} must be the zero of V, as a negation
// is computed as zero minus x.
template <class V, class Atom, class Div>
std::optional<V> evaluate(const ReadAnsatz& a, int n, const Atom& atom, const Div& divide) {
    const AnsatzNode& node = a.nodes[static_cast<std::size_t>(n)];
    if (node.op == AnsatzNode::Op::Atom)
        return atom(node.atom);
    const std::optional<V> x = evaluate<V>(a, node.a, atom, divide);
    if (!x)
        return std::nullopt;
    if (node.op == AnsatzNode::Op::Neg)
        return V{} - *x;
    const std::optional<V> y = evaluate<V>(a, node.b, atom, divide);
    if (!y)
        return std::nullopt;
    switch (node.op) {
    case AnsatzNode::Op::Add:
        return *x + *y;
    case AnsatzNode::Op::Sub:
        return *x - *y;
    case AnsatzNode::Op::Mul:
        return *x * *y;
    // Atom and Neg returned earlier, so Div is what remains.
    default:
        return divide(*x, *y);
    }
}

} // namespace

// The remainder takes the sign of n in C++, so negative ones are lifted into range: -1 becomes
// kPrime - 1. The operators below rely on values in 0 .. kPrime - 1.
Mod modOf(std::int64_t n) {
    const std::int64_t m = n % static_cast<std::int64_t>(kPrime);
    return {static_cast<std::uint64_t>(m < 0 ? m + static_cast<std::int64_t>(kPrime) : m)};
}
Mod operator+(Mod a, Mod b) {
    const std::uint64_t s = a.v + b.v;
    return {s >= kPrime ? s - kPrime : s};
}
Mod operator-(Mod a, Mod b) {
    return {a.v >= b.v ? a.v - b.v : a.v + kPrime - b.v};
}
// As 2^61 is 1 modulo kPrime, the bits above the lowest 61 can simply be added to them: 2^60 · 4 =
// 2^62 has lo = 0 and hi = 2, giving 2. The sum stays below 2 · kPrime, so one subtraction is
// enough.
Mod operator*(Mod a, Mod b) {
    const Wide p = static_cast<Wide>(a.v) * b.v;
    const std::uint64_t lo = static_cast<std::uint64_t>(p & kPrime);
    const std::uint64_t hi = static_cast<std::uint64_t>(p >> 61);
    const std::uint64_t s = lo + hi;
    return {s >= kPrime ? s - kPrime : s};
}
std::optional<Mod> inverse(Mod a) {
    if (a.v == 0)
        return std::nullopt;
    // Fermat's little theorem: a^(p-1) is 1, so a^(p-2) is the inverse.
    return power(a, kPrime - 2);
}

// Layouts are recognised by address, so a layout has to stay alive and in place. The deque keeps
// returned references valid as it grows, and each thread has its own, so no lock is needed.
const Shape& shapeOf(const planning::Layout& L) {
    // One per arrangement, as the layouts are; made on first use and kept in
    // place while more are added.
    static thread_local std::deque<std::pair<const planning::Layout*, Shape>> shapes;
    for (const auto& [layout, shape] : shapes)
        if (layout == &L)
            return shape;
    Shape shape;
    std::uint64_t state =
        0x5EEDu + static_cast<std::uint64_t>(L.nbeam * 64 + L.nfactor * 8 + L.zero);
    for (int d = 0; d < kDraws; ++d) {
        Mod factor[8], ray[6], gap[6];
        // The factor at L.zero is 0, so lengths on a ray are measured from there. With ray 5 and
        // factors 2 and 3 they are 10 and 15, and the piece between is 5 · (3 - 2) = 5, so sums
        // and ratios fit together as in a real figure.
        for (int i = 0; i < 8; ++i)
            factor[i] = i == L.zero ? Mod{0} : Mod{nextDraw(state)};
        for (int k = 0; k < 6; ++k) {
            ray[k] = Mod{nextDraw(state)};
            gap[k] = Mod{nextDraw(state)};
        }
        // Lengths are appended in the order of L.segments, so a segment's id is also its index in
        // lengths[d].
        for (const Segment& s : L.segments) {
            if (s.kind == Segment::Kind::Ray) {
                shape.lengths[d].push_back(ray[s.ray] * (factor[s.to] - factor[s.from]));
            } else {
                const Mod f = factor[s.parallel];
                // Parallels before L.zero take the negated factor, matching the ray pieces on that
                // side, which come out as 0 - f.
                shape.lengths[d].push_back(gap[s.gap] * (s.parallel > L.zero ? f : Mod{0} - f));
            }
        }
    }
    shapes.emplace_back(&L, std::move(shape));
    return shapes.back().second;
}

// A value as a quotient of residues, so that dividing needs no inverse.
struct Quotient {
    Mod n, d{1};
};
// Fractions are never reduced: 1/2 + 1/3 gives (3 + 2)/6. Equal values can therefore have
// different n and d, and are compared by cross-multiplying.
Quotient operator+(const Quotient& x, const Quotient& y) {
    return {x.n * y.d + y.n * x.d, x.d * y.d};
}
Quotient operator-(const Quotient& x, const Quotient& y) {
    return {x.n * y.d - y.n * x.d, x.d * y.d};
}
Quotient operator*(const Quotient& x, const Quotient& y) {
    return {x.n * y.n, x.d * y.d};
}

// True or false says whether both sides agree on this one figure; no value means that a side could
// not be evaluated. With turned, the left side is compared with the reciprocal of the right.
std::optional<bool> holdsWith(const ReadAnsatz& a, const Reading& r,
                              const std::vector<Mod>& lengths, bool turned) {
    const auto atom = [&](int i) -> std::optional<Quotient> {
        const int id = r.ids[static_cast<std::size_t>(i)];
        if (id < 0)
            return std::nullopt; // a number for no length has no value on another figure
        const int shift = r.shifts[static_cast<std::size_t>(i)];
        const Mod ten = tenTo(shift < 0 ? -shift : shift);
        // A negative shift goes into the denominator: -2 turns a length into length/100 without an
        // inverse.
        return shift < 0 ? Quotient{lengths[static_cast<std::size_t>(id)], ten}
                         : Quotient{lengths[static_cast<std::size_t>(id)] * ten, Mod{1}};
    };
    const auto divide = [](const Quotient& x, const Quotient& y) -> std::optional<Quotient> {
        return Quotient{x.n * y.d, x.d * y.n};
    };
    const std::optional<Quotient> left = evaluate<Quotient>(a, a.side[0], atom, divide);
    std::optional<Quotient> right = evaluate<Quotient>(a, a.side[1], atom, divide);
    if (turned && right)
        right = Quotient{right->d, right->n};
    // A divisor of nothing anywhere makes a denominator of nothing.
    if (!left || !right || left->d.v == 0 || right->d.v == 0)
        return std::nullopt;
    return left->n * right->d == right->n * left->d;
}

// Every draw must agree, and a missing value counts as a failure. A relation that holds only
// because of the task's particular numbers, say two lengths that happen to be equal, fails here
// with near certainty.
bool holdsInShape(const Figure& f, const ReadAnsatz& a, const Reading& r, bool turned) {
    for (int d = 0; d < kDraws; ++d)
        if (holdsWith(a, r, f.shape->lengths[d], turned) != std::optional<bool>(true))
            return false;
    return true;
}

long double exactLength(const Figure& f, int id) {
    return asLongDouble(f.sol.exactLength(f.L.segments[static_cast<std::size_t>(id)]));
}

std::string nameOf(const Figure& f, int id) {
    return segmentName(f.sol, f.L.segments[static_cast<std::size_t>(id)]);
}

std::optional<long double> valueOf(const ReadAnsatz& a, int side,
                                   const std::function<std::optional<long double>(int)>& atom) {
    const auto divide = [](long double x, long double y) -> std::optional<long double> {
        if (y == 0)
            return std::nullopt;
        return x / y;
    };
    return evaluate<long double>(a, a.side[side], atom, divide);
}

// Tests the task's own lengths only, so it also accepts relations that hold by coincidence;
// holdsInShape() tells those apart.
bool holdsHere(const Figure& f, const ReadAnsatz& a, const Reading& r) {
    const auto atom = [&](int i) -> std::optional<long double> {
        const int id = r.ids[static_cast<std::size_t>(i)];
        if (id < 0)
            return std::nullopt;
        return exactLength(f, id) * std::pow(10.0L, r.shifts[static_cast<std::size_t>(i)]);
    };
    const std::optional<long double> left = valueOf(a, 0, atom), right = valueOf(a, 1, atom);
    if (!left || !right)
        return false;
    // The tolerance grows with the sides, so it does not depend on the unit: 2 against 2.000000001
    // passes, as 1e-9 is below about 4e-9, while 2 against 2.00000001 fails.
    return std::fabs(*left - *right) <= 1e-9L * (std::fabs(*left) + std::fabs(*right) + 1e-12L);
}

} // namespace strahlen::ansatz
