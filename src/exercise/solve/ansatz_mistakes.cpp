// The typical mistakes in a proportion, each recognised by the change that
// would make it true in every figure of the shape, and said as a teacher
// says it.

#include "exercise/solve/ansatz_judging.h"

#include <array>
#include <cmath>

namespace strahlen::ansatz {

namespace {

// A proportion n0 : d0 = n1 : d1 of four segments, as positions 0..3.
using Four = std::array<int, 4>;

bool proportion(const ReadAnsatz& a, const Reading& r, Four* ids) {
    for (int side = 0; side < 2; ++side) {
        const AnsatzNode& n = a.nodes[static_cast<std::size_t>(a.side[side])];
        if (n.op != AnsatzNode::Op::Div)
            return false;
        const AnsatzNode& x = a.nodes[static_cast<std::size_t>(n.a)];
        const AnsatzNode& y = a.nodes[static_cast<std::size_t>(n.b)];
        if (x.op != AnsatzNode::Op::Atom || y.op != AnsatzNode::Op::Atom)
            return false;
        (*ids)[static_cast<std::size_t>(2 * side)] = r.ids[static_cast<std::size_t>(x.atom)];
        (*ids)[static_cast<std::size_t>(2 * side + 1)] = r.ids[static_cast<std::size_t>(y.atom)];
    }
    return true;
}

// True by the theorems, and not merely x : y = x : y or x : x = y : y, which
// no one would be told to write instead.
bool trueInShape(const Figure& f, const Four& p) {
    if ((p[0] == p[2] && p[1] == p[3]) || (p[0] == p[1] && p[2] == p[3]))
        return false;
    for (int d = 0; d < kDraws; ++d) {
        const auto& L = f.shape->lengths[d];
        const auto at = [&](int i) {
            return L[static_cast<std::size_t>(p[static_cast<std::size_t>(i)])];
        };
        if (!(at(0) * at(3) == at(2) * at(1)))
            return false;
    }
    return true;
}

const Segment& seg(const Figure& f, int id) {
    return f.L.segments[static_cast<std::size_t>(id)];
}
bool fromZ(const Figure& f, int id) {
    const Segment& s = seg(f, id);
    return s.kind == Segment::Kind::Ray && (s.from == f.L.zero || s.to == f.L.zero);
}
bool isParallel(const Figure& f, int id) {
    return seg(f, id).kind == Segment::Kind::Parallel;
}

// The other pieces of the same ray: from Z to either end, or between them.
std::vector<int> sameRay(const Figure& f, int id) {
    std::vector<int> out;
    const Segment& s = seg(f, id);
    if (s.kind != Segment::Kind::Ray)
        return out;
    for (int i = 0; i <= f.L.nfactor; ++i)
        for (int j = i + 1; j <= f.L.nfactor; ++j)
            if (const int o = f.L.rayId[s.ray][i][j]; o != id)
                out.push_back(o);
    return out;
}

// The first segment at position pos that makes the proportion true, with
// the others kept; -1 for none. keep filters the candidates.
template <class Keep> int repairAt(const Figure& f, Four p, std::size_t pos, Keep keep) {
    const int was = p[pos];
    for (int o : sameRay(f, was))
        if (keep(o)) {
            p[pos] = o;
            if (trueInShape(f, p))
                return o;
        }
    return -1;
}

// The 2nd theorem with a piece of a ray that does not start at Z.
std::string notFromZ(const Figure& f, const Four& p, bool held) {
    bool parallels = false;
    for (int id : p)
        parallels = parallels || isParallel(f, id);
    if (!parallels)
        return {};
    for (int id : p) {
        if (isParallel(f, id) || fromZ(f, id))
            continue;
        const std::string rule = "der 2. Strahlensatz braucht Strecken ab Z";
        if (held)
            for (int o : sameRay(f, id))
                if (fromZ(f, o) &&
                    std::fabs(exactLength(f, o) - exactLength(f, id)) <= 1e-9L * exactLength(f, id))
                    return "stimmt hier nur zufällig: " + nameOf(f, id) + " ist so lang wie " +
                           nameOf(f, o) + ", aber " + rule;
        return std::string(held ? "stimmt hier nur zufällig: " : "") + rule + ", " + nameOf(f, id) +
               " beginnt nicht bei Z";
    }
    return {};
}

std::string ratioText(const Figure& f, int x, int y) {
    return nameOf(f, x) + " : " + nameOf(f, y);
}

// One side turned over: n1 and d1 exchanged make it true.
std::string turnedOver(const Figure& f, const Four& p) {
    if (!trueInShape(f, {p[0], p[1], p[3], p[2]}))
        return {};
    return "eine Seite ist umgedreht: zu " + ratioText(f, p[0], p[1]) + " passt " +
           ratioText(f, p[3], p[2]) + ", nicht " + ratioText(f, p[2], p[3]);
}

// Pieces of different rays mixed on one side: the denominators exchanged make
// it true.
std::string mixedSides(const Figure& f, const Four& p) {
    if (!trueInShape(f, {p[0], p[3], p[2], p[1]}))
        return {};
    const std::string right =
        "zu " + nameOf(f, p[0]) + " gehört " + nameOf(f, p[3]) + ", nicht " + nameOf(f, p[1]);
    if (isParallel(f, p[0]) != isParallel(f, p[1]))
        return nameOf(f, p[0]) + " und " + nameOf(f, p[1]) +
               " liegen an verschiedenen Parallelen: " + right;
    const Segment &x = seg(f, p[0]), &y = seg(f, p[1]);
    if (x.kind == Segment::Kind::Ray && y.kind == Segment::Kind::Ray && x.ray != y.ray)
        return "auf einer Seite sind Strecken verschiedener Strahlen gemischt: " + right;
    return "auf einer Seite sind die Strecken vertauscht: " + right;
}

// The same piece of the figure on another ray: between the same parallels.
int onRay(const Figure& f, int id, int ray) {
    const Segment& s = seg(f, id);
    return f.L.rayId[ray][s.from][s.to];
}

// Pieces of two rays mixed: on one side, where the other side keeps to one
// ray or to the parallels (the cross form ZA : ZB = ZA' : ZB' mixes on both
// sides), or across, beside the parallels (A'B' : ZA' = AB : ZB).
std::string otherRay(const Figure& f, const Four& p) {
    const std::string head = "auf einer Seite sind Strecken verschiedener Strahlen gemischt: ";
    const auto ray = [&](std::size_t pos) {
        const Segment& s = seg(f, p[pos]);
        return s.kind == Segment::Kind::Ray ? s.ray : -1;
    };
    // A piece taken on the ray of the piece at `by` instead.
    const auto moved = [&](std::size_t pos, std::size_t by) {
        Four q = p;
        q[pos] = onRay(f, p[pos], ray(by));
        return trueInShape(f, q) ? q[pos] : -1;
    };
    for (std::size_t i = 0; i < 4; i += 2) {
        if (ray(i) < 0 || ray(i + 1) < 0 || ray(i) == ray(i + 1))
            continue;
        for (const std::size_t pos : {i + 1, i})
            if (const int o = moved(pos, pos ^ 1); o >= 0)
                return head + "zu " + nameOf(f, p[pos ^ 1]) + " gehört " + nameOf(f, o) +
                       ", nicht " + nameOf(f, p[pos]);
        const Segment &u = seg(f, p[i ^ 2]), &v = seg(f, p[(i ^ 2) + 1]);
        if (u.kind == v.kind && (u.kind == Segment::Kind::Parallel || u.ray == v.ray))
            return head + nameOf(f, p[i]) + " und " + nameOf(f, p[i + 1]) +
                   " liegen auf verschiedenen Strahlen";
    }
    for (std::size_t pos = 0; pos < 4; ++pos)
        for (const std::size_t by : {pos ^ 2, pos ^ 3})
            if (ray(pos) >= 0 && ray(by) >= 0 && ray(pos) != ray(by))
                if (const int o = moved(pos, by); o >= 0)
                    return "Strecken verschiedener Strahlen gemischt: " + nameOf(f, p[by]) +
                           " und " + nameOf(f, p[pos]) + " liegen auf verschiedenen Strahlen, " +
                           "statt " + nameOf(f, p[pos]) + " gehört hier " + nameOf(f, o) + " hin";
    return {};
}

// A parallel's piece against a ray piece from Z that ends at another parallel.
std::string wrongParallel(const Figure& f, const Four& p) {
    for (std::size_t pos = 0; pos < 4; ++pos) {
        if (!fromZ(f, p[pos]))
            continue;
        // The parallel's piece on the same side, or in the same place across.
        const int par = isParallel(f, p[pos ^ 1]) ? p[pos ^ 1] : p[pos ^ 2];
        if (!isParallel(f, par))
            continue;
        const int o = repairAt(f, p, pos, [&](int c) { return fromZ(f, c); });
        if (o >= 0)
            return nameOf(f, par) + " liegt an einer anderen Parallele: dazu gehört " +
                   nameOf(f, o) + ", nicht " + nameOf(f, p[pos]);
    }
    return {};
}

// Inner and outer pieces swapped: a piece of the same ray in its place makes
// it true.
std::string innerOuter(const Figure& f, const Four& p) {
    // The pieces beside the sought one first: that is what the pupil chose.
    for (std::size_t k = 0; k < 8; ++k) {
        const std::size_t pos = k % 4;
        if ((p[pos] == f.target) != (k >= 4))
            continue;
        const Segment& s = seg(f, p[pos]);
        const int o = repairAt(f, p, pos, [&](int c) {
            const Segment& t = seg(f, c);
            return t.from == s.from || t.to == s.to; // sharing an end
        });
        if (o >= 0)
            return "Teilstück und ganze Strecke verwechselt: statt " + nameOf(f, p[pos]) +
                   " gehört hier " + nameOf(f, o) + " hin";
    }
    return {};
}

// Whether a relation holds whatever the lengths, ZA : ZB = ZA : ZB: true on
// lengths drawn apart from any figure.
bool holdsAlways(const ReadAnsatz& a, const Reading& r, bool turned = false) {
    std::vector<Mod> lengths(planning::kMaxQuantities);
    for (std::size_t id = 0; id < lengths.size(); ++id)
        lengths[id] = modOf(static_cast<std::int64_t>(1000003 * (id + 3) * (id + 11) + 17));
    return holdsWith(a, r, lengths, turned) == std::optional<bool>(true);
}

// A relation of sums and differences alone.
bool linear(const ReadAnsatz& a) {
    for (const AnsatzNode& n : a.nodes)
        if (n.op == AnsatzNode::Op::Mul || n.op == AnsatzNode::Op::Div)
            return false;
    return true;
}

// The atoms of a sum or difference of lengths; false where a product or a
// quotient is inside it.
bool sumAtoms(const ReadAnsatz& a, int n, std::vector<int>* atoms) {
    const AnsatzNode& node = a.nodes[static_cast<std::size_t>(n)];
    switch (node.op) {
    case AnsatzNode::Op::Atom:
        atoms->push_back(node.atom);
        return true;
    case AnsatzNode::Op::Neg:
        return sumAtoms(a, node.a, atoms);
    case AnsatzNode::Op::Add:
    case AnsatzNode::Op::Sub:
        return sumAtoms(a, node.a, atoms) && sumAtoms(a, node.b, atoms);
    default:
        return false;
    }
}

// A sum of pieces of different rays, or with a parallel's piece: a sum puts
// together the pieces of one ray only. In a relation of sums alone every
// length is a term; elsewhere each bracketed sum is looked at, where the
// pieces of one parallel may add up.
std::string acrossRays(const Figure& f, const ReadAnsatz& a, const Reading& r) {
    const std::string rule = ": eine Summe setzt nur Stücke eines Strahls zusammen";
    const auto across = [&](const std::vector<int>& atoms, bool parallelsApart) -> std::string {
        int first = -1;
        bool rays = false, parallels = false;
        for (int i : atoms) {
            const int id = r.ids[static_cast<std::size_t>(i)];
            if (id < 0)
                continue;
            if (isParallel(f, id)) {
                if (parallelsApart || rays)
                    return nameOf(f, id) + " liegt auf einer Parallele, nicht auf einem Strahl" +
                           rule;
                parallels = true;
                continue;
            }
            if (parallels)
                return nameOf(f, id) + " liegt auf einem Strahl, die anderen Stücke auf einer " +
                       "Parallele" + rule;
            rays = true;
            if (first < 0)
                first = id;
            else if (seg(f, id).ray != seg(f, first).ray)
                return nameOf(f, first) + " und " + nameOf(f, id) +
                       " liegen auf verschiedenen Strahlen" + rule;
        }
        return {};
    };
    if (linear(a)) {
        std::vector<int> all(r.ids.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        return across(all, true);
    }
    // Each whole sum once, not the sums inside it again: the work stays linear.
    std::vector<bool> inside(a.nodes.size(), false);
    for (const AnsatzNode& node : a.nodes)
        if (node.op == AnsatzNode::Op::Add || node.op == AnsatzNode::Op::Sub ||
            node.op == AnsatzNode::Op::Neg)
            for (const int child : {node.a, node.b})
                if (child >= 0)
                    inside[static_cast<std::size_t>(child)] = true;
    std::vector<int> atoms;
    for (int n = 0; n < static_cast<int>(a.nodes.size()); ++n) {
        const AnsatzNode::Op op = a.nodes[static_cast<std::size_t>(n)].op;
        atoms.clear();
        if ((op == AnsatzNode::Op::Add || op == AnsatzNode::Op::Sub) &&
            !inside[static_cast<std::size_t>(n)] && sumAtoms(a, n, &atoms))
            if (std::string reason = across(atoms, false); !reason.empty())
                return reason;
    }
    return {};
}

int precedence(AnsatzNode::Op op) {
    switch (op) {
    case AnsatzNode::Op::Add:
    case AnsatzNode::Op::Sub:
        return 1;
    case AnsatzNode::Op::Mul:
    case AnsatzNode::Op::Div:
        return 2;
    default:
        return 3;
    }
}

std::string nodeText(const ReadAnsatz& a, int n) {
    const AnsatzNode& node = a.nodes[static_cast<std::size_t>(n)];
    if (node.op == AnsatzNode::Op::Atom)
        return a.atoms[static_cast<std::size_t>(node.atom)].text;
    const int own = precedence(node.op);
    const auto operand = [&](int m, bool right) {
        const int inner = precedence(a.nodes[static_cast<std::size_t>(m)].op);
        const bool apart = node.op == AnsatzNode::Op::Sub || node.op == AnsatzNode::Op::Div;
        const std::string t = nodeText(a, m);
        return inner < own || (right && apart && inner == own) ? "(" + t + ")" : t;
    };
    switch (node.op) {
    case AnsatzNode::Op::Neg:
        return "−" + operand(node.a, true);
    case AnsatzNode::Op::Add:
        return operand(node.a, false) + " + " + operand(node.b, true);
    case AnsatzNode::Op::Sub:
        return operand(node.a, false) + " − " + operand(node.b, true);
    case AnsatzNode::Op::Mul:
        return operand(node.a, false) + " · " + operand(node.b, true);
    default:
        return operand(node.a, false) + " : " + operand(node.b, true);
    }
}

} // namespace

std::string sideText(const ReadAnsatz& a, int side, bool turned) {
    const int n = a.side[side];
    const AnsatzNode& node = a.nodes[static_cast<std::size_t>(n)];
    if (!turned)
        return nodeText(a, n);
    if (node.op == AnsatzNode::Op::Div) {
        // The quotient written the other way round, its brackets kept.
        ReadAnsatz t = a;
        std::swap(t.nodes[static_cast<std::size_t>(n)].a, t.nodes[static_cast<std::size_t>(n)].b);
        return nodeText(t, n);
    }
    return "1 : (" + nodeText(a, n) + ")";
}

std::string turnedText(const ReadAnsatz& a) {
    return "eine Seite ist umgedreht: zu " + sideText(a, 0) + " passt " + sideText(a, 1, true) +
           ", nicht " + sideText(a, 1);
}

std::string mistakeOf(const Figure& f, const ReadAnsatz& a, const Reading& r, bool held,
                      int* plainness) {
    Four p{};
    std::string reason;
    int rank = 0;
    if (proportion(a, r, &p)) {
        reason = notFromZ(f, p, held);
        if (!reason.empty()) {
            *plainness = 0;
            return reason;
        }
        for (auto* named : {&turnedOver, &wrongParallel, &mixedSides, &otherRay, &innerOuter}) {
            ++rank;
            if (reason = named(f, p); !reason.empty())
                break;
        }
    }
    // One side turned over in any form, "a : (a + 95) = 90 : 15".
    if (reason.empty() && holdsInShape(f, a, r, true) && !holdsAlways(a, r, true)) {
        reason = turnedText(a);
        rank = 1;
    }
    if (reason.empty()) {
        reason = acrossRays(f, a, r);
        rank = 6;
    }
    *plainness = reason.empty() ? 7 : rank;
    if (!held)
        return reason;
    const std::string lucky = "stimmt hier nur zufällig";
    if (reason.empty())
        return lucky + ": mit diesen Längen geht es auf, die Strahlensätze sagen es aber nicht";
    return lucky + " – " + reason;
}

bool withBrackets(const ReadAnsatz& a, ReadAnsatz* fixed, std::string* reason) {
    *fixed = a;
    reason->clear();
    const auto product = [](AnsatzNode::Op op) {
        return op == AnsatzNode::Op::Mul || op == AnsatzNode::Op::Div;
    };
    for (int side = 0; side < 2; ++side) {
        const int n = a.side[side];
        const AnsatzNode& sum = a.nodes[static_cast<std::size_t>(n)];
        if (sum.op != AnsatzNode::Op::Add && sum.op != AnsatzNode::Op::Sub)
            continue;
        const AnsatzNode &left = a.nodes[static_cast<std::size_t>(sum.a)],
                         &right = a.nodes[static_cast<std::size_t>(sum.b)];
        AnsatzNode &top = fixed->nodes[static_cast<std::size_t>(n)], inner = sum;
        // As written, the product bracketed: its text is a head or a tail of the side's.
        const std::string whole = nodeText(a, n);
        std::string read;
        if (product(left.op)) {
            // x : y + z, meant as x : (y + z)
            inner = {sum.op, left.b, sum.b, -1};
            top = {left.op, left.a, sum.a, -1};
            fixed->nodes[static_cast<std::size_t>(sum.a)] = inner;
            const std::size_t head = nodeText(a, sum.a).size();
            read.append(1, '(').append(whole, 0, head).append(1, ')').append(whole, head);
        } else if (product(right.op)) {
            // z + x : y, meant as (z + x) : y
            inner = {sum.op, sum.a, right.a, -1};
            top = {right.op, sum.b, right.b, -1};
            fixed->nodes[static_cast<std::size_t>(sum.b)] = inner;
            const std::size_t head = whole.size() - nodeText(a, sum.b).size();
            read.append(whole, 0, head).append(1, '(').append(whole, head).append(1, ')');
        } else {
            continue;
        }
        *reason += std::string(reason->empty() ? "Klammern fehlen: " : "; ") + nodeText(a, n) +
                   " heißt " + read + ", gemeint ist " + nodeText(*fixed, n);
    }
    return !reason->empty();
}

std::string anyMistakeOf(const Figure& f, const ReadAnsatz& a, const Reading& r) {
    // One length in place of another that makes it true, atom by atom: first
    // another piece of the same ray or parallel beside the unknown, which the
    // pupil chose; then any piece; the unknown itself last.
    if (r.ids.size() <= kRepairedAtoms) {
        const auto sameLine = [&](int x, int y) {
            const Segment &s = seg(f, x), &t = seg(f, y);
            return s.kind == t.kind &&
                   (s.kind == Segment::Kind::Ray ? s.ray == t.ray : s.parallel == t.parallel);
        };
        Reading q = r;
        for (int pass = 0; pass < 3; ++pass)
            for (std::size_t i = 0; i < r.ids.size(); ++i) {
                if ((r.ids[i] == f.target) != (pass == 2))
                    continue;
                for (int id = 0; id < static_cast<int>(f.L.segments.size()); ++id) {
                    if (id == r.ids[i] || (pass == 0 && !sameLine(id, r.ids[i])))
                        continue;
                    q.ids[i] = id;
                    if (holdsInShape(f, a, q) && !holdsAlways(a, q))
                        return "statt " + nameOf(f, r.ids[i]) + " gehört hier " + nameOf(f, id) +
                               " hin";
                }
                q.ids[i] = r.ids[i];
            }
        // Two lengths exchanged, as in the solved form a = 95 · 75 : 15 for
        // a = 95 · 15 : 75.
        const auto label = [&](std::size_t i) {
            const AnsatzAtom& at = a.atoms[i];
            return at.kind == AnsatzAtom::Kind::Number ? at.text + " (" + nameOf(f, r.ids[i]) + ")"
                                                       : nameOf(f, r.ids[i]);
        };
        // The unknown's place kept first, as above.
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < r.ids.size(); ++i)
                for (std::size_t j = i + 1; j < r.ids.size(); ++j) {
                    const bool unknown = r.ids[i] == f.target || r.ids[j] == f.target;
                    if (r.ids[i] == r.ids[j] || unknown != (pass == 1))
                        continue;
                    std::swap(q.ids[i], q.ids[j]);
                    if (holdsInShape(f, a, q) && !holdsAlways(a, q))
                        return label(i) + " und " + label(j) + " sind vertauscht";
                    std::swap(q.ids[i], q.ids[j]);
                }
    }
    if (linear(a))
        return "so setzen sich die Stücke nicht zusammen: prüfe, welche Stücke eines Strahls "
               "zusammen die ganze Strecke ergeben";
    return "die Strahlensätze geben diese Gleichung nicht: nach dem 1. verhalten sich Stücke "
           "auf einem Strahl wie die entsprechenden auf dem anderen, nach dem 2. die "
           "Parallelenstücke wie die Strecken ab Z";
}

} // namespace strahlen::ansatz
