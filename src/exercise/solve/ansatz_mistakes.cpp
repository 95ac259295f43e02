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

bool trueInShape(const Figure& f, const Four& p) {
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

} // namespace

std::string mistakeOf(const Figure& f, const ReadAnsatz& a, const Reading& r, bool held) {
    Four p{};
    std::string reason;
    if (proportion(a, r, &p)) {
        reason = notFromZ(f, p, held);
        if (!reason.empty())
            return reason;
        for (auto* named : {&turnedOver, &wrongParallel, &mixedSides, &innerOuter})
            if (reason = named(f, p); !reason.empty())
                break;
    }
    // One side turned over in any form, "a : (a + 95) = 90 : 15".
    if (reason.empty() && holdsInShape(f, a, r, true))
        reason = "eine Seite ist umgedreht: was links oben steht, muss zu dem passen, was rechts "
                 "oben steht";
    if (!held)
        return reason;
    const std::string lucky = "stimmt hier nur zufällig";
    if (reason.empty())
        return lucky + ": mit diesen Längen geht es auf, die Strahlensätze sagen es aber nicht";
    return lucky + " – " + reason;
}

} // namespace strahlen::ansatz
