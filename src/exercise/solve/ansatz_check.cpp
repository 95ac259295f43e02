// Judging an Ansatz: what each atom stands for, every reading of the numbers
// (bounded), and the verdict of a relation that holds in the figure's shape.
// Numbers that stand for no length are judged by value (ansatz_value.cpp);
// the mistakes are named in ansatz_mistakes.cpp.

#include "exercise/solve/ansatz_check.h"

#include "exercise/solve/ansatz_judging.h"
#include "figure/number_text.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace strahlen {

const char* ansatzVerdictWord(AnsatzVerdict v) {
    switch (v) {
    case AnsatzVerdict::Richtig:
        return "richtig";
    case AnsatzVerdict::HilftNicht:
        return "stimmt, hilft aber nicht";
    case AnsatzVerdict::Falsch:
        return "falsch";
    case AnsatzVerdict::NichtLesbar:
        return "nicht lesbar";
    }
    return "";
}

namespace ansatz {

int letterId(const Figure& f, char c) {
    if (c == 'x')
        return f.target;
    for (int id = 0; id < static_cast<int>(f.L.segments.size()); ++id)
        if (f.arr.letter[id] == c)
            return id;
    return -1;
}

namespace {

std::string pointText(const AnsatzAtom::Point& p) {
    std::string s(1, p.letter);
    s.append(static_cast<std::size_t>(p.primes), '\'');
    s.append(static_cast<std::size_t>(p.stars), '*');
    return s;
}

// The factor index of a point on a ray, or false where the figure has no such
// point; ray 0 is the centre.
bool resolvePoint(const Figure& f, const AnsatzAtom::Point& p, int* ray, int* index) {
    const int zero = f.L.zero;
    if (p.letter == 'Z') {
        *ray = 0;
        *index = zero;
        return p.primes == 0 && p.stars == 0;
    }
    *ray = p.letter - 'A' + 1;
    if (*ray > f.L.nbeam || (p.primes > 0 && p.stars > 0))
        return false;
    *index = p.stars > 0 ? zero - p.stars : zero + 1 + p.primes;
    return *index >= 0 && *index <= f.L.nfactor;
}

// The segment that two points bound, or -1 with a reason.
int segmentId(const Figure& f, const AnsatzAtom& a, std::string* reason) {
    int r[2] = {}, i[2] = {};
    const AnsatzAtom::Point* points[2] = {&a.p, &a.q};
    for (int k = 0; k < 2; ++k)
        if (!resolvePoint(f, *points[k], &r[k], &i[k])) {
            *reason = "einen Punkt " + pointText(*points[k]) + " hat die Figur nicht";
            return -1;
        }
    const auto none = [&] {
        *reason = a.text + " ist keine Strecke der Figur";
        return -1;
    };
    if (r[0] == 0)
        r[0] = r[1];
    if (r[1] == 0)
        r[1] = r[0];
    if (i[0] == i[1]) {
        if (i[0] == f.L.zero || std::abs(r[0] - r[1]) != 1)
            return none();
        return f.L.parId[i[0]][std::min(r[0], r[1])];
    }
    if (r[0] != r[1])
        return none();
    return f.L.rayId[r[0]][std::min(i[0], i[1])][std::max(i[0], i[1])];
}

// Whether a number may stand for a known length: its shown number, or for
// one that was found or follows, its exact length or the value the worked
// solution gives it, each to three digits.
bool writtenAs(const Figure& f, int id, const Extended& v) {
    const Segment& s = f.L.segments[static_cast<std::size_t>(id)];
    const auto same = [&](const Extended& w) {
        return magnitude(w - v) <= Extended(1e-9) * (v + 1);
    };
    if (f.sol.shown(s))
        return same(f.sol.shownValue(s));
    if (same(shownNumber(f.sol.exactLength(s))))
        return true;
    for (const Step& st : f.sol.steps())
        if (st.finds == s && same(shownNumber(st.value)))
            return true;
    return false;
}

// The powers of ten between the unit of reckoning and the units a pupil may
// reckon in instead: none for the figure tasks.
std::vector<int> unitShifts(const Figure& f) {
    if (f.sol.figure().calcUnit == LengthUnit::None)
        return {0};
    std::vector<int> shifts{0};
    for (LengthUnit u :
         {LengthUnit::Mm, LengthUnit::Cm, LengthUnit::Dm, LengthUnit::M, LengthUnit::Km})
        if (const int s = f.calcExponent - unitExponent(u); s != 0)
            shifts.push_back(s);
    return shifts;
}

struct Choice {
    int id = -1;
    int shift = 0;
    bool bare = false; // a number without its unit
};

// Each atom's possible segments; a reason where a name fits none.
std::optional<AnsatzCheck> choicesOf(const Figure& f, const ReadAnsatz& a,
                                     std::vector<std::vector<Choice>>& choices) {
    choices.assign(a.atoms.size(), {});
    const std::vector<int> shifts = unitShifts(f);
    for (std::size_t i = 0; i < a.atoms.size(); ++i) {
        const AnsatzAtom& atom = a.atoms[i];
        std::string reason;
        if (atom.kind == AnsatzAtom::Kind::Points) {
            const int id = segmentId(f, atom, &reason);
            if (id < 0)
                return AnsatzCheck{AnsatzVerdict::NichtLesbar, reason, {}};
            choices[i].push_back({id, 0, false});
        } else if (atom.kind == AnsatzAtom::Kind::Letter) {
            const int id = letterId(f, atom.letter);
            if (id < 0)
                return AnsatzCheck{AnsatzVerdict::NichtLesbar,
                                   std::string("die Aufgabe hat keine Unbekannte ") + atom.letter,
                                   {}};
            choices[i].push_back({id, 0, false});
        } else {
            const bool bare = atom.unit == LengthUnit::None;
            for (int s : bare ? shifts : std::vector<int>{0}) {
                const int e = bare ? -s : unitExponent(atom.unit) - f.calcExponent;
                const Extended v = atom.number.value() * powerOfTen(e);
                for (int id = 0; id < static_cast<int>(f.L.segments.size()); ++id)
                    if ((f.known & bit(id)) && writtenAs(f, id, v))
                        choices[i].push_back({id, bare ? s : 0, bare});
            }
        }
    }
    return std::nullopt;
}

// Whether the relation still holds with the lengths in `moved` changed: the
// segment's own by a random amount, along's with it.
bool holdsMoved(const Figure& f, const ReadAnsatz& a, const Reading& r, int id,
                const Along* along) {
    for (int d = 0; d < 2; ++d) {
        std::vector<Mod> lengths = f.shape->lengths[d];
        const Mod delta = f.shape->lengths[kDraws - 1][static_cast<std::size_t>(id)];
        lengths[static_cast<std::size_t>(id)] = lengths[static_cast<std::size_t>(id)] + delta;
        if (along != nullptr)
            for (int g = 0; g < static_cast<int>(lengths.size()); ++g)
                if (along->mask & bit(g))
                    lengths[static_cast<std::size_t>(g)] =
                        along->sign[g] > 0 ? lengths[static_cast<std::size_t>(g)] + delta
                                           : lengths[static_cast<std::size_t>(g)] - delta;
        if (holdsWith(a, r, lengths) != std::optional<bool>(true))
            return false;
    }
    return true;
}

} // namespace

Along alongTarget(const Figure& f) {
    Along along;
    const Mask x = bit(f.target);
    for (const planning::Instance& in : f.L.instances) {
        const Mask b = bit(in.target);
        if (in.kind != StepKind::Sum || !(in.needs & x) || (in.needs & ~(f.known | x)) ||
            (f.known & b) || (along.mask & b) || in.target == f.target)
            continue;
        along.sign[in.target] = in.rule == Rule::Differenz && in.uses[1] == f.target ? -1 : 1;
        along.mask |= b;
    }
    return along;
}

bool leadsToTarget(const Figure& f, int id) {
    const Mask more = f.base | bit(id);
    for (const planning::Instance& in : f.L.instances)
        if (in.target == f.target && (in.needs & bit(id)) && !(in.needs & ~more))
            return true;
    planning::Planner planner(f.L, bit(f.target));
    return planner.stepsFrom(more) < planner.stepsFrom(f.base);
}

AnsatzCheck betweenStep(const Figure& f, int id, char letter) {
    if (id >= 0 && leadsToTarget(f, id))
        return {AnsatzVerdict::Richtig,
                "ein Zwischenschritt (damit findest du " + nameOf(f, id) + ")",
                {}};
    return {AnsatzVerdict::HilftNicht, std::string(1, letter) + " kommt nicht vor", {}};
}

// Of the lengths the steps find, the later one; an unfound one last.
int laterFound(const Figure& f, int x, int y) {
    const auto order = [&](int id) {
        const auto& steps = f.sol.steps();
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].finds == f.L.segments[static_cast<std::size_t>(id)])
                return static_cast<int>(i);
        return -1;
    };
    return x < 0 || order(y) > order(x) ? y : x;
}

namespace {

// The verdict of a relation that holds in the figure's shape.
AnsatzCheck verdictFor(const Figure& f, const ReadAnsatz& a, const Reading& r, char letter) {
    const Along along = alongTarget(f);
    Mask used = 0;
    for (int id : r.ids)
        used |= bit(id);
    const Mask mine = bit(f.target) | along.mask;
    const Mask others = used & ~f.known & ~mine;
    if (used & mine) {
        if (others != 0)
            return {AnsatzVerdict::HilftNicht,
                    "mit " + nameOf(f, std::countr_zero(others)) + ", das noch nicht bekannt ist",
                    {}};
        if (holdsMoved(f, a, r, f.target, &along))
            return {AnsatzVerdict::HilftNicht, std::string(1, letter) + " fällt heraus", {}};
        return {AnsatzVerdict::Richtig, "", {}};
    }
    const std::string without = std::string(1, letter) + " kommt nicht vor";
    if (others != 0)
        return {AnsatzVerdict::HilftNicht, without, {}};
    // A step between: a length not given that the relation finds.
    int found = -1;
    for (Mask n = used & ~f.base; n != 0; n &= n - 1)
        if (const int id = std::countr_zero(n); !holdsMoved(f, a, r, id, nullptr))
            found = laterFound(f, found, id);
    return betweenStep(f, found, letter);
}

// How good a verdict is among the readings: right first, then a step
// between, then true but no help, then a named mistake.
int rank(const AnsatzCheck& c) {
    switch (c.verdict) {
    case AnsatzVerdict::Richtig:
        return c.reason.empty() ? 0 : 1;
    case AnsatzVerdict::HilftNicht:
        return 2;
    case AnsatzVerdict::Falsch:
        return c.reason.empty() ? 4 : 3;
    case AnsatzVerdict::NichtLesbar:
        return 5;
    }
    return 5;
}

std::string unitOfShift(const Figure& f, int shift) {
    for (LengthUnit u :
         {LengthUnit::Mm, LengthUnit::Cm, LengthUnit::Dm, LengthUnit::M, LengthUnit::Km})
        if (f.calcExponent - unitExponent(u) == shift)
            return std::string(unitName(u));
    return {};
}

// The reason where the numbers are written in two units: "5 steht in m, die
// anderen Längen in cm: 5 m = 500 cm".
std::string mixedUnits(const Figure& f, const ReadAnsatz& a, const Reading& r, int common) {
    for (std::size_t i = 0; i < r.ids.size(); ++i)
        if (a.atoms[i].kind == AnsatzAtom::Kind::Number && a.atoms[i].unit == LengthUnit::None &&
            r.shifts[i] != common) {
            const std::string u = unitOfShift(f, r.shifts[i]), v = unitOfShift(f, common);
            const Extended inCommon = a.atoms[i].number.value() * powerOfTen(common - r.shifts[i]);
            return "Einheiten gemischt: " + a.atoms[i].text + " steht in " + u +
                   ", die anderen Längen in " + v + ": " + a.atoms[i].text + " " + u + " = " +
                   numberText(inCommon, ",") + " " + v;
        }
    return {};
}

// One reading of the numbers judged: its verdict, or a mistake and how plain
// it is (as mistakeOf orders them; units mixed the plainest).
AnsatzCheck judgeReading(const Figure& f, const ReadAnsatz& a, Reading& r,
                         const std::vector<Choice>& picked, char letter, bool* held,
                         int* plainness) {
    *plainness = 0;
    // The unit the pupil reckons in: that of most bare numbers, the task's on a tie.
    int common = 0, most = 0;
    for (const Choice& c : picked) {
        int n = 0;
        for (const Choice& d : picked)
            n += d.bare && d.shift == c.shift;
        if (c.bare && (n > most || (n == most && std::abs(c.shift) < std::abs(common)))) {
            most = n;
            common = c.shift;
        }
    }
    bool mixed = false;
    for (std::size_t i = 0; i < picked.size(); ++i) {
        r.ids[i] = picked[i].id;
        r.shifts[i] = picked[i].bare ? picked[i].shift : common;
        mixed = mixed || r.shifts[i] != common;
    }
    if (holdsInShape(f, a, r))
        return verdictFor(f, a, r, letter);
    if (mixed) {
        Reading same = r;
        std::fill(same.shifts.begin(), same.shifts.end(), common);
        if (holdsInShape(f, a, same)) {
            *plainness = -1;
            return {AnsatzVerdict::Falsch, mixedUnits(f, a, r, common), {}};
        }
    }
    const bool here = holdsHere(f, a, r);
    *held = *held || here;
    return {AnsatzVerdict::Falsch, mistakeOf(f, a, r, here, plainness), {}};
}

// Each side's degree in lengths, or nullopt where a sum adds terms of
// different degrees ("48 · a + 480"): then its numbers are no lengths but
// the pupil's products.
std::optional<int> degree(const ReadAnsatz& a, int n) {
    const AnsatzNode& node = a.nodes[static_cast<std::size_t>(n)];
    if (node.op == AnsatzNode::Op::Atom)
        return 1;
    const std::optional<int> x = degree(a, node.a);
    if (!x || node.op == AnsatzNode::Op::Neg)
        return x;
    const std::optional<int> y = degree(a, node.b);
    if (!y)
        return std::nullopt;
    switch (node.op) {
    case AnsatzNode::Op::Mul:
        return *x + *y;
    case AnsatzNode::Op::Div:
        return *x - *y;
    default:
        return *x == *y ? x : std::nullopt;
    }
}

bool homogeneous(const ReadAnsatz& a) {
    const std::optional<int> left = degree(a, a.side[0]), right = degree(a, a.side[1]);
    return left && right && *left == *right;
}

// Why a relation whose numbers all fit is wrong where no mistake was named:
// a ratio set equal to a length, or values that do not agree.
std::string unexplained(const ReadAnsatz& a) {
    const std::optional<int> left = degree(a, a.side[0]), right = degree(a, a.side[1]);
    if (left && right && *left != *right) {
        const auto what = [](int d) {
            return d == 0 ? "ein Verhältnis" : d == 1 ? "eine Länge" : "ein Produkt von Längen";
        };
        if (*left >= 0 && *left <= 2 && *right >= 0 && *right <= 2)
            return sideText(a, 0) + " ist " + what(*left) + ", " + sideText(a, 1) + " aber " +
                   what(*right) + ": die beiden Seiten passen nicht zusammen";
    }
    return "mit den Längen der Figur ergeben beide Seiten nicht dasselbe";
}

// Whether the Ansatz is the sought length against a number alone, "b = 120":
// the result, not the relation that leads to it.
bool resultAlone(const Figure& f, const ReadAnsatz& a, const std::vector<int>& names) {
    const auto atomOf = [&](int side) {
        const AnsatzNode& n = a.nodes[static_cast<std::size_t>(a.side[side])];
        return n.op == AnsatzNode::Op::Atom ? n.atom : -1;
    };
    const int x = atomOf(0), y = atomOf(1);
    if (x < 0 || y < 0)
        return false;
    const auto number = [&](int i) {
        return a.atoms[static_cast<std::size_t>(i)].kind == AnsatzAtom::Kind::Number;
    };
    const auto sought = [&](int i) { return names[static_cast<std::size_t>(i)] == f.target; };
    return (sought(x) && number(y)) || (number(x) && sought(y));
}

// The lengths known: the shown ones, the unknowns found, and every length
// that follows from them without another unknown not yet found (the lengths
// that the worked solution finds on its way).
void knownLengths(Figure& f, std::string_view found, char letter) {
    f.base = f.arr.known;
    for (char c : found)
        if (const int id = letterId(f, c); id >= 0 && c != letter && c != 'x')
            f.base |= bit(id);
    Mask open = 0;
    for (int id = 0; id < static_cast<int>(f.L.segments.size()); ++id)
        if (f.arr.letter[id] != 0 && !(f.base & bit(id)))
            open |= bit(id);
    f.known = f.base;
    for (bool grew = true; grew;) {
        grew = false;
        for (const planning::Instance& in : f.L.instances)
            if (!(in.needs & ~f.known) && !(f.known & bit(in.target)) && !(open & bit(in.target))) {
                f.known |= bit(in.target);
                grew = true;
            }
    }
}

// Every reading of the numbers, up to the limit; the best verdict.
AnsatzCheck judgeReadings(const Figure& f, const ReadAnsatz& a,
                          const std::vector<std::vector<Choice>>& choices, char letter,
                          AnsatzWork& work, bool* held) {
    Reading r{std::vector<int>(a.atoms.size()), std::vector<int>(a.atoms.size())};
    std::vector<std::size_t> at(a.atoms.size(), 0);
    std::vector<Choice> picked(a.atoms.size());
    AnsatzCheck best{AnsatzVerdict::NichtLesbar, "", {}};
    int bestPlainness = 0;
    std::optional<Reading> unexplained; // the first wrong reading without a named mistake
    while (work.readings < kAnsatzMaxReadings) {
        ++work.readings;
        for (std::size_t i = 0; i < at.size(); ++i)
            picked[i] = choices[i][at[i]];
        int plainness = 0;
        const AnsatzCheck c = judgeReading(f, a, r, picked, letter, held, &plainness);
        if (c.verdict == AnsatzVerdict::Falsch && c.reason.empty() && !unexplained)
            unexplained = r;
        if (rank(c) < rank(best) || (rank(c) == rank(best) && plainness < bestPlainness)) {
            best = c;
            bestPlainness = plainness;
        }
        if (rank(best) == 0)
            break;
        std::size_t i = 0;
        while (i < at.size() && ++at[i] == choices[i].size())
            at[i++] = 0;
        if (i == at.size())
            break;
    }
    if (best.verdict == AnsatzVerdict::Falsch && best.reason.empty() && unexplained)
        best.reason = anyMistakeOf(f, a, *unexplained);
    return best;
}

} // namespace
} // namespace ansatz

namespace ansatz {
namespace {

// The unit the lengths are reckoned in: a word problem's own; a figure task has
// none, and a pupil who writes units ("20 cm") reckons the figure's lengths in
// the unit most numbers carry (the first of those on a tie), the others
// converted to it.
int reckoningExponent(const TTriangle& fig, const ReadAnsatz& read) {
    if (fig.calcUnit != LengthUnit::None)
        return unitExponent(fig.calcUnit);
    std::vector<std::pair<LengthUnit, int>> counts;
    for (const AnsatzAtom& a : read.atoms) {
        if (a.kind != AnsatzAtom::Kind::Number || a.unit == LengthUnit::None)
            continue;
        const auto at = std::find_if(counts.begin(), counts.end(),
                                     [&](const auto& c) { return c.first == a.unit; });
        if (at == counts.end())
            counts.emplace_back(a.unit, 1);
        else
            ++at->second;
    }
    if (counts.empty())
        return 0;
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& x, const auto& y) { return x.second < y.second; });
    return unitExponent(most->first);
}

} // namespace
} // namespace ansatz

namespace ansatz {
namespace {
AnsatzCheck judgeAnsatz(const Solution& sol, char letter, const ReadAnsatz& read,
                        std::string_view found, bool bracketsPut);
}
} // namespace ansatz

AnsatzCheck judgeAnsatz(const Solution& sol, char letter, const ReadAnsatz& read,
                        std::string_view found) {
    return ansatz::judgeAnsatz(sol, letter, read, found, false);
}

namespace ansatz {
namespace {
// bracketsPut: read is already the pupil's Ansatz with the brackets put in.
AnsatzCheck judgeAnsatz(const Solution& sol, char letter, const ReadAnsatz& read,
                        std::string_view found, bool bracketsPut) {
    if (!read.ok)
        return {AnsatzVerdict::NichtLesbar, read.reason, read.work};
    const TTriangle& fig = sol.figure();
    const planning::Layout& L = planning::layoutFor(fig.nbeam, fig.nfactor, fig.zeroIndex());
    Figure f{sol, L,           planning::arrangementOf(fig), 0, 0,
             -1,  &shapeOf(L), reckoningExponent(fig, read)};
    if (letter != 'x')
        f.target = letterId(f, letter);
    if (f.target < 0)
        return {AnsatzVerdict::NichtLesbar,
                std::string("die Aufgabe hat keine Unbekannte ") + letter, read.work};
    knownLengths(f, found, letter);

    std::vector<std::vector<Choice>> choices;
    if (std::optional<AnsatzCheck> bad = choicesOf(f, read, choices)) {
        bad->work = read.work;
        return *bad;
    }
    AnsatzWork work = read.work;
    AnsatzCheck best{AnsatzVerdict::Falsch, "", {}};
    bool held = false;
    std::vector<bool> fits(choices.size());
    std::vector<int> names(choices.size(), -1);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        fits[i] = !choices[i].empty();
        if (read.atoms[i].kind != AnsatzAtom::Kind::Number)
            names[i] = choices[i][0].id;
    }
    const bool everyNumberFits = std::all_of(fits.begin(), fits.end(), [](bool b) { return b; });
    // The result alone is judged by its value only: a number that another
    // length shows by chance does not make it a relation.
    if (resultAlone(f, read, names)) {
        AnsatzCheck byValue = judgeByValue(f, read, letter, names, fits);
        if (rank(byValue) <= 2)
            byValue = {AnsatzVerdict::HilftNicht,
                       "das ist schon das Ergebnis, der Ansatz ist die Gleichung, die dahin führt",
                       {}};
        else if (byValue.reason.empty())
            byValue.reason = "das ist schon ein Ergebnis, und es stimmt nicht; der Ansatz ist die "
                             "Gleichung, die zum Ergebnis führt";
        byValue.work = work;
        return byValue;
    }
    if (everyNumberFits && homogeneous(read))
        best = judgeReadings(f, read, choices, letter, work, &held);
    // Numbers that stand for no length, or fit none that makes it true: the
    // pupil's own arithmetic, judged by its values. Names alone are judged
    // by the relation only.
    const bool numbers =
        std::any_of(read.atoms.begin(), read.atoms.end(),
                    [](const AnsatzAtom& at) { return at.kind == AnsatzAtom::Kind::Number; });
    if (rank(best) > 2 && !held && numbers) {
        const AnsatzCheck byValue = judgeByValue(f, read, letter, names, fits);
        if (rank(byValue) <= 2 || !everyNumberFits)
            best = byValue;
    }
    // Brackets left out, where the Ansatz with them is right; the second
    // judging shares the first one's bound on readings.
    if (best.verdict == AnsatzVerdict::Falsch && !bracketsPut) {
        ReadAnsatz fixed;
        std::string why;
        if (withBrackets(read, &fixed, &why)) {
            fixed.work = work;
            const AnsatzCheck meant = judgeAnsatz(sol, letter, fixed, found, true);
            work = meant.work;
            if (meant.verdict == AnsatzVerdict::Richtig)
                best = {AnsatzVerdict::Falsch, why, {}};
        }
    }
    // "falsch" always says why.
    if (best.verdict == AnsatzVerdict::Falsch && best.reason.empty())
        best.reason = unexplained(read);
    best.work = work;
    return best;
}
} // namespace
} // namespace ansatz

namespace {

// The next equation of a pupil's working, up to "⇒" or "=>"; rest is what
// follows the arrow, and more says whether an arrow came.
std::string_view nextEquation(std::string_view& rest, bool* more) {
    const std::size_t arrow = std::min(rest.find("\u21d2"), rest.find("=>"));
    const std::string_view part = rest.substr(0, arrow);
    *more = arrow != std::string_view::npos;
    rest = *more ? rest.substr(arrow + (rest[arrow] == '=' ? 2 : 3)) : std::string_view{};
    return part;
}

// A length's letter against a number alone, "b = 120".
bool resultLine(const ReadAnsatz& a) {
    const auto kind = [&](int side) {
        const AnsatzNode& n = a.nodes[static_cast<std::size_t>(a.side[side])];
        return n.op == AnsatzNode::Op::Atom ? a.atoms[static_cast<std::size_t>(n.atom)].kind
                                            : AnsatzAtom::Kind::Points;
    };
    const AnsatzAtom::Kind x = kind(0), y = kind(1);
    return (x == AnsatzAtom::Kind::Letter && y == AnsatzAtom::Kind::Number) ||
           (x == AnsatzAtom::Kind::Number && y == AnsatzAtom::Kind::Letter);
}

// A line of numbers alone, the pupil's own arithmetic ("68 − 34 = 34",
// "29 · 125 : 26,1 ≈ 139", "150 cm = 1,5 m"): nullopt where it holds a name or
// a letter; empty where both sides agree, a side of one number within half a
// unit of its last digit; otherwise what the other side gives.
std::optional<std::string> arithmetic(const ReadAnsatz& a) {
    LengthUnit unit = LengthUnit::None;
    for (const AnsatzAtom& at : a.atoms) {
        if (at.kind != AnsatzAtom::Kind::Number)
            return std::nullopt;
        if (unit == LengthUnit::None)
            unit = at.unit;
    }
    const auto value = [&](int i) -> std::optional<long double> {
        const AnsatzAtom& at = a.atoms[static_cast<std::size_t>(i)];
        const LengthUnit u = at.unit == LengthUnit::None ? unit : at.unit;
        const int e = u == LengthUnit::None ? 0 : unitExponent(u);
        return asLongDouble(at.number.value() * powerOfTen(e));
    };
    const std::optional<long double> v[2] = {ansatz::valueOf(a, 0, value),
                                             ansatz::valueOf(a, 1, value)};
    if (!v[0] || !v[1])
        return std::string("durch 0 geteilt");
    long double slack = 1e-9L * std::max({std::fabs(*v[0]), std::fabs(*v[1]), 1.0L});
    int written = -1; // the side that is one number, as the result is written
    for (int side = 0; side < 2; ++side) {
        const AnsatzNode& n = a.nodes[static_cast<std::size_t>(a.side[side])];
        if (n.op != AnsatzNode::Op::Atom)
            continue;
        const AnsatzAtom& at = a.atoms[static_cast<std::size_t>(n.atom)];
        const std::size_t mark = at.text.find_first_of(",.");
        std::size_t decimals = 0;
        if (mark != std::string::npos)
            while (mark + 1 + decimals < at.text.size() &&
                   std::isdigit(static_cast<unsigned char>(at.text[mark + 1 + decimals])))
                ++decimals;
        const LengthUnit u = at.unit == LengthUnit::None ? unit : at.unit;
        const long double half =
            0.5L * asLongDouble(powerOfTen(-static_cast<int>(decimals) +
                                           (u == LengthUnit::None ? 0 : unitExponent(u))));
        if (half > slack) {
            slack = half * (1 + 1e-9L);
            written = side;
        }
    }
    if (std::fabs(*v[0] - *v[1]) <= slack)
        return std::string();
    const int other = written < 0 ? 0 : 1 - written;
    // What the other side gives, in the unit of the result as written.
    LengthUnit in = unit;
    if (written >= 0) {
        const AnsatzNode& n = a.nodes[static_cast<std::size_t>(a.side[written])];
        if (const LengthUnit u = a.atoms[static_cast<std::size_t>(n.atom)].unit;
            u != LengthUnit::None)
            in = u;
    }
    const long double exact =
        *v[other] / asLongDouble(powerOfTen(in == LengthUnit::None ? 0 : unitExponent(in)));
    const long double shown = asLongDouble(shownNumber(Extended(exact)));
    const bool rounded = std::fabs(shown - exact) > 1e-12L * std::fabs(exact);
    const AnsatzNode& side = a.nodes[static_cast<std::size_t>(a.side[other])];
    const bool conversion = side.op == AnsatzNode::Op::Atom && in != LengthUnit::None;
    std::string reason = "verrechnet: ";
    reason.append(ansatz::sideText(a, other))
        .append(conversion ? " sind " : " ergibt ")
        .append(rounded ? "etwa " : "")
        .append(numberText(exact, ","));
    if (in != LengthUnit::None)
        reason.append(" ").append(unitName(in));
    return reason;
}

// "A = B = 120": an equation that a pupil's result ends, read as A = B and
// then B = 120; empty where the line has one "=" or does not end in a number.
std::vector<std::string> resultChain(std::string_view line) {
    std::vector<std::string_view> pieces;
    for (std::size_t at; (at = line.find('=')) != std::string_view::npos;
         line.remove_prefix(at + 1))
        pieces.push_back(line.substr(0, at));
    pieces.push_back(line);
    if (pieces.size() < 3)
        return {};
    const ReadAnsatz last = readAnsatz(std::string(pieces.back()) + " = 1");
    const AnsatzNode* n = last.ok ? &last.nodes[static_cast<std::size_t>(last.side[0])] : nullptr;
    if (n == nullptr || n->op != AnsatzNode::Op::Atom ||
        last.atoms[static_cast<std::size_t>(n->atom)].kind != AnsatzAtom::Kind::Number)
        return {};
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
        out.push_back(std::string(pieces[i]) + "=" + std::string(pieces[i + 1]));
    return out;
}

std::string trimmed(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

// What a pupil writes beside a line of working, not in it: the operation of
// a rearranging step after "|" ("b : 20 = 90 : 15 | · 20") and a remark in
// brackets at its end ("(2. Strahlensatz)", "(1. SS)"), known by a word or
// an ordinal in it: point names and letters are at most two letters long.
std::string withoutRemark(std::string line) {
    if (const std::size_t bar = line.find('|'); bar != std::string::npos)
        line.erase(bar);
    const std::size_t e = line.find_last_not_of(" \t");
    if (e == std::string::npos || line[e] != ')')
        return line;
    const std::size_t open = line.rfind('(', e);
    if (open == std::string::npos)
        return line;
    int run = 0, longest = 0;
    bool ordinal = false; // "1. SS": a full stop that ends no decimal
    for (std::size_t i = open + 1; i < e; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
        run = letter ? run + 1 : 0;
        longest = std::max(longest, run);
        ordinal = ordinal || (c == '.' && (line[i + 1] == ' ' || line[i + 1] == '\t'));
    }
    if (longest >= 3 || ordinal)
        line.erase(open);
    return line;
}

// A pupil ends a line as a sentence: one full stop or semicolon at its end is
// no part of the last number.
std::string_view withoutFullStop(std::string_view s) {
    const std::size_t e = s.find_last_not_of(" \t");
    if (e == std::string_view::npos || (s[e] != '.' && s[e] != ';'))
        return s;
    const std::string_view before = s.substr(0, e);
    const std::size_t p = before.find_last_not_of(" \t");
    return p != std::string_view::npos && before[p] != '.' && before[p] != ';' ? before : s;
}

} // namespace

AnsatzCheck checkAnsatz(const Solution& sol, char letter, std::string_view text,
                        std::string_view found) {
    text = withoutFullStop(text);
    // The Ansatz is the first equation; what a pupil writes after it is its
    // working: lines after "⇒" ("b : 20 = 90 : 15 ⇒ b = 120", a rounded result
    // with "≈", a remark after ";") and a result at the end of a line
    // ("b = 20 · 90 : 15 = 120"). Each line is judged, all within one bound
    // on tokens and readings.
    std::vector<std::string> lines;
    bool more = true;
    for (std::string_view rest = text; more;) {
        const std::string_view part = nextEquation(rest, &more);
        const std::string line = withoutRemark(
            lines.empty() ? std::string(part) : trimmed(part.substr(0, part.find(';'))));
        const std::string_view approx = "\u2248";
        std::string equation;
        for (std::size_t i = 0; i < line.size(); ++i)
            if (std::string_view(line).substr(i, approx.size()) == approx) {
                equation += '=';
                i += approx.size() - 1;
            } else {
                equation += line[i];
            }
        std::vector<std::string> chain = resultChain(equation);
        if (chain.empty())
            chain.push_back(lines.empty() && !more ? line : equation);
        for (std::string& c : chain)
            lines.push_back(lines.empty() ? std::move(c) : trimmed(c));
        if (lines.size() > kAnsatzMaxTokens)
            break; // too long in any case: each line is a token at least
    }
    const AnsatzCheck first = judgeAnsatz(sol, letter, readAnsatz(lines[0]), found);
    if (lines.size() == 1 || first.verdict == AnsatzVerdict::Falsch ||
        first.verdict == AnsatzVerdict::NichtLesbar)
        return first;
    AnsatzWork work = first.work;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        ReadAnsatz read = readAnsatz(line);
        std::string reason;
        if (work.tokens + std::max<std::size_t>(read.work.tokens, 1) > kAnsatzMaxTokens) {
            reason.append("zu lang: höchstens ")
                .append(std::to_string(kAnsatzMaxTokens))
                .append(" Zeichen und Längen");
            return {AnsatzVerdict::NichtLesbar, reason, work};
        }
        work.tokens += read.work.tokens;
        work.depth = std::max(work.depth, read.work.depth);
        if (!read.ok) {
            reason.append("nach „⇒“: ").append(read.reason);
            return {AnsatzVerdict::NichtLesbar, reason, work};
        }
        // The result itself is the answer field's to judge, as the shown
        // numbers round it.
        if (resultLine(read))
            continue;
        std::optional<std::string> wrong = arithmetic(read);
        if (!wrong) {
            read.work.readings = work.readings;
            const AnsatzCheck c = judgeAnsatz(sol, letter, read, found);
            work.readings = c.work.readings;
            if (c.verdict == AnsatzVerdict::Falsch)
                wrong = c.reason;
        }
        if (wrong && !wrong->empty()) {
            reason.append("der Ansatz stimmt, aber „").append(line).append("“ nicht: ");
            reason.append(*wrong);
            return {AnsatzVerdict::Falsch, reason, work};
        }
    }
    AnsatzCheck out = first;
    out.work = work;
    return out;
}

} // namespace strahlen
