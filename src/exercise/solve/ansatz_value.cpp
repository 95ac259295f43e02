// An Ansatz whose numbers stand for no length ("1 : 6" for 15 : 90,
// "52 · d = 1456"): the pupil's own arithmetic, judged by what it gives for
// the length it finds, against what the shown numbers give.

#include "exercise/solve/ansatz_judging.h"

#include "figure/number_text.h"

#include <bit>
#include <cmath>

namespace strahlen::ansatz {

namespace {

// The value a pupil reckons with: the shown number, or the one an earlier
// step wrote.
long double pupilValue(const Figure& f, int id) {
    const Segment& s = f.L.segments[static_cast<std::size_t>(id)];
    if (f.sol.shown(s))
        return asLongDouble(f.sol.shownValue(s));
    for (const Step& st : f.sol.steps())
        if (st.finds == s)
            return asLongDouble(shownNumber(st.value));
    return exactLength(f, id);
}

// Half a unit of the last digit written after the separator; 0 for a whole
// number, which the pupil's arithmetic gives exactly.
long double halfLastDigit(const AnsatzAtom& a) {
    const std::size_t point = a.text.find_first_of(",.");
    if (point == std::string::npos)
        return 0;
    std::size_t digits = 0;
    while (point + 1 + digits < a.text.size() && a.text[point + 1 + digits] >= '0' &&
           a.text[point + 1 + digits] <= '9')
        ++digits;
    return 0.5L * std::pow(10.0L, -static_cast<long double>(digits));
}

struct Equation {
    const Figure& f;
    const ReadAnsatz& a;
    std::vector<int> ids; // per atom, -1 for a number
    int var = -1;
    long double ref = 0; // var's value from the shown numbers
    Along along;
    int nudged = -1; // a number moved by nudge
    long double nudge = 0;
    bool turned = false; // the right side's quotient the other way round

    std::optional<long double> gap(long double t) const {
        const auto atom = [&](int i) -> std::optional<long double> {
            const AnsatzAtom& at = a.atoms[static_cast<std::size_t>(i)];
            const int id = ids[static_cast<std::size_t>(i)];
            if (id < 0) {
                long double v = asLongDouble(at.number.value()) + (i == nudged ? nudge : 0);
                if (at.unit != LengthUnit::None)
                    v *= std::pow(10.0L, unitExponent(at.unit) - f.calcExponent);
                return v;
            }
            if (id == var)
                return t;
            if (along.mask & bit(id))
                return pupilValue(f, id) + along.sign[id] * (t - ref);
            return pupilValue(f, id);
        };
        const std::optional<long double> l = valueOf(a, 0, atom), r = valueOf(a, 1, atom);
        if (!l || !r || (turned && *r == 0))
            return std::nullopt;
        return *l - (turned ? 1 / *r : *r);
    }

    // The root near ref by secants; nullopt where there is none or var does
    // not matter.
    std::optional<long double> root() const {
        long double t0 = ref, t1 = ref * 1.01L + 1e-6L;
        std::optional<long double> g0 = gap(t0), g1 = gap(t1);
        for (int i = 0; i < 30 && g0 && g1; ++i) {
            if (*g1 == *g0)
                return *g1 == 0 ? std::optional<long double>(t1) : std::nullopt;
            const long double t2 = t1 - *g1 * (t1 - t0) / (*g1 - *g0);
            if (!std::isfinite(t2))
                return std::nullopt;
            t0 = t1;
            g0 = g1;
            t1 = t2;
            g1 = gap(t1);
            if (g1 && std::fabs(t1 - t0) <= 1e-15L * std::fabs(t1))
                return t1;
        }
        return std::nullopt;
    }

    bool fallsOut() const {
        const std::optional<long double> g0 = gap(ref), g1 = gap(ref * 1.5L + 1);
        return g0 && g1 && std::fabs(*g0 - *g1) <= 1e-12L * (std::fabs(*g0) + std::fabs(*g1));
    }
};

// Whether t agrees with what the shown numbers give for var, the pupil's
// decimals each within their last digit.
bool agrees(Equation& e, long double t) {
    long double slack = 1e-6L * std::fabs(e.ref);
    for (std::size_t i = 0, moved = 0; i < e.ids.size() && moved < 8; ++i) {
        const long double h = halfLastDigit(e.a.atoms[i]);
        if (e.ids[i] >= 0 || h == 0)
            continue;
        ++moved;
        e.nudged = static_cast<int>(i);
        e.nudge = h;
        if (const std::optional<long double> t2 = e.root())
            slack += std::fabs(*t2 - t);
        e.nudged = -1;
    }
    const long double exact = exactLength(e.f, e.var);
    return std::fabs(t - e.ref) <= slack || std::fabs(t - exact) <= slack;
}

// Whether a side holds numbers only.
bool numbersOnly(const ReadAnsatz& a, const std::vector<int>& ids, int side) {
    bool only = true;
    const auto walk = [&](auto& self, int n) -> void {
        const AnsatzNode& node = a.nodes[static_cast<std::size_t>(n)];
        if (node.op == AnsatzNode::Op::Atom) {
            only = only && ids[static_cast<std::size_t>(node.atom)] < 0;
            return;
        }
        self(self, node.a);
        if (node.b >= 0)
            self(self, node.b);
    };
    walk(walk, a.side[side]);
    return only;
}

// One side turned over, where that side is the pupil's own ratio of numbers
// ("1 : 6" for 15 : 90): which two lengths it stands for, and what belongs
// there instead.
std::string turnedNumbers(const Equation& e) {
    const Figure& f = e.f;
    const ReadAnsatz& a = e.a;
    const int side = numbersOnly(a, e.ids, 1) ? 1 : 0;
    const std::string other = sideText(a, 1 - side);
    if (!numbersOnly(a, e.ids, side))
        return turnedText(a);
    const std::optional<long double> v = valueOf(a, side, [&](int i) -> std::optional<long double> {
        return asLongDouble(a.atoms[static_cast<std::size_t>(i)].number.value());
    });
    // Two lengths the pupil knows whose quotient it is: pieces from Z on
    // one ray first, then pieces of one ray, then the parallels'.
    int best[2] = {-1, -1}, bestScore = -1;
    for (Mask x = f.known; v && *v > 0 && x != 0; x &= x - 1)
        for (Mask y = f.known; y != 0; y &= y - 1) {
            const int i = std::countr_zero(x), j = std::countr_zero(y);
            const long double q = pupilValue(f, i) / pupilValue(f, j);
            if (i == j || std::fabs(q - *v) > 1e-9L * *v)
                continue;
            const Segment &s = f.L.segments[static_cast<std::size_t>(i)],
                          &t = f.L.segments[static_cast<std::size_t>(j)];
            const bool fromZ = s.kind == Segment::Kind::Ray && t.kind == Segment::Kind::Ray &&
                               (s.from == f.L.zero || s.to == f.L.zero) &&
                               (t.from == f.L.zero || t.to == f.L.zero);
            const int score =
                s.kind == t.kind && (s.kind == Segment::Kind::Parallel || s.ray == t.ray)
                    ? (s.kind == Segment::Kind::Ray ? 1 + fromZ : 0) + 1
                    : 0;
            if (score > bestScore) {
                bestScore = score;
                best[0] = i;
                best[1] = j;
            }
        }
    const std::string mine = sideText(a, side);
    if (best[0] < 0)
        return "eine Seite ist umgedreht: zu " + other + " passt " + sideText(a, side, true) +
               ", nicht " + mine;
    const auto number = [&](int id) { return numberText(Extended(pupilValue(f, id)), ","); };
    return "eine Seite ist umgedreht: " + mine + " steht für " + number(best[0]) + " : " +
           number(best[1]) + " (" + nameOf(f, best[0]) + " : " + nameOf(f, best[1]) + "), zu " +
           other + " passt aber " + number(best[1]) + " : " + number(best[0]);
}

std::string unfitting(const ReadAnsatz& a, const std::vector<bool>& fits) {
    for (std::size_t i = 0; i < a.atoms.size(); ++i)
        if (!fits[i])
            return "keine Strecke der Figur ist " + a.atoms[i].text +
                   " lang, und keine Rechnung mit ihren Längen ergibt hier " + a.atoms[i].text;
    return {};
}

} // namespace

AnsatzCheck judgeByValue(const Figure& f, const ReadAnsatz& a, char letter,
                         const std::vector<int>& names, const std::vector<bool>& fits) {
    const AnsatzCheck wrong{AnsatzVerdict::Falsch, unfitting(a, fits), {}};
    Equation e{f, a, names, -1, 0, alongTarget(f), -1, 0};
    Mask used = 0;
    for (int id : names)
        if (id >= 0)
            used |= bit(id);
    const Mask mine = bit(f.target) | e.along.mask;
    if (used & ~f.known & ~mine)
        return wrong; // another unknown: no value to judge it by
    if (used & mine) {
        e.var = f.target;
        for (const Solution::Unknown& u : f.sol.unknowns())
            if (u.segment == f.L.segments[static_cast<std::size_t>(f.target)])
                e.ref = asLongDouble(u.worked);
    } else {
        for (Mask n = used & ~f.base; n != 0; n &= n - 1)
            e.var = laterFound(f, e.var, std::countr_zero(n));
        if (e.var < 0)
            return wrong;
        e.ref = pupilValue(f, e.var);
    }
    if (e.fallsOut())
        return wrong;
    const std::optional<long double> t = e.root();
    if (!t || !agrees(e, *t)) {
        // One side turned over: the pupil's ratio the other way round fits.
        e.turned = true;
        if (const std::optional<long double> u = e.root(); u && !e.fallsOut() && agrees(e, *u))
            return {AnsatzVerdict::Falsch, turnedNumbers(e), {}};
        return wrong;
    }
    if (e.var == f.target)
        return {AnsatzVerdict::Richtig, "", {}};
    return betweenStep(f, e.var, letter);
}

} // namespace strahlen::ansatz
