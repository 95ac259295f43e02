#include "exercise/solve/ansatz_check.h"

#include "exercise/solve/solution_text.h"
#include "exercise/solve/solver_plan.h"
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

namespace {

// ---- Reading ----

struct Token {
    enum class Kind { Op, Atom, End };
    Kind kind = Kind::End;
    char op = 0; // '=', ':', '+', '-', '(', ')'
    int atom = -1;
};

bool isPrime(std::string_view s, std::size_t i, std::size_t* length) {
    if (s[i] == '\'') {
        *length = 1;
        return true;
    }
    // ′ (U+2032) and ’ (U+2019)
    if (s.substr(i, 3) == "\xE2\x80\xB2" || s.substr(i, 3) == "\xE2\x80\x99") {
        *length = 3;
        return true;
    }
    return false;
}

std::string pointText(const AnsatzAtom::Point& p) {
    std::string s(1, p.letter);
    s.append(static_cast<std::size_t>(p.primes), '\'');
    s.append(static_cast<std::size_t>(p.stars), '*');
    return s;
}

class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    ReadAnsatz read() {
        ReadAnsatz r;
        if (!tokenize(r))
            return fail(r);
        std::size_t equals = 0;
        for (const Token& t : tokens_)
            equals += t.kind == Token::Kind::Op && t.op == '=';
        if (equals == 0)
            return fail(r, "kein „=“");
        if (equals > 1)
            return fail(r, "mehr als ein „=“");
        bool ratio[2]{};
        for (int side = 0; side < 2; ++side) {
            if (!readSide(r, side, &ratio[side]))
                return fail(r);
            if (side == 0 && !take('='))
                return fail(r, error_.empty()
                                   ? "vor „=“ steht mehr als eine Länge oder ein Verhältnis"
                                   : error_);
        }
        if (peek().kind != Token::Kind::End)
            return fail(r, "nach der rechten Seite steht noch etwas");
        if (ratio[0] != ratio[1])
            return fail(r, "ein Verhältnis steht nur auf einer Seite");
        r.ratio = ratio[0];
        r.ok = true;
        return r;
    }

private:
    ReadAnsatz fail(ReadAnsatz& r, std::string reason = {}) {
        r.ok = false;
        r.reason = reason.empty() ? error_ : std::move(reason);
        if (r.reason.empty())
            r.reason = "kein Ansatz";
        return r;
    }

    bool tokenize(ReadAnsatz& r) {
        std::size_t i = 0;
        while (i < s_.size()) {
            const char c = s_[i];
            std::size_t n = 0;
            if (c == ' ' || c == '\t') {
                ++i;
            } else if (c == '=' || c == ':' || c == '/' || c == '+' || c == '-' || c == '(' ||
                       c == ')') {
                tokens_.push_back({Token::Kind::Op, c == '/' ? ':' : c, -1});
                ++i;
            } else if (s_.substr(i, 3) == "\xE2\x88\x92") { // −
                tokens_.push_back({Token::Kind::Op, '-', -1});
                i += 3;
            } else if (c >= '0' && c <= '9') {
                AnsatzAtom a;
                a.kind = AnsatzAtom::Kind::Number;
                std::int64_t num = 0, den = 1;
                bool point = false;
                const std::size_t start = i;
                while (i < s_.size() &&
                       ((s_[i] >= '0' && s_[i] <= '9') ||
                        (!point && (s_[i] == ',' || s_[i] == '.') && i + 1 < s_.size() &&
                         s_[i + 1] >= '0' && s_[i + 1] <= '9'))) {
                    if (s_[i] == ',' || s_[i] == '.') {
                        point = true;
                    } else {
                        if (num > 100000000000LL)
                            return setError("zu viele Ziffern");
                        num = num * 10 + (s_[i] - '0');
                        if (point)
                            den *= 10;
                    }
                    ++i;
                }
                a.text = std::string(s_.substr(start, i - start));
                a.number = Fraction::of(num, den);
                push(r, std::move(a));
            } else if (c >= 'a' && c <= 'z') {
                if (i + 1 < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i + 1])))
                    return setError("„" + std::string(s_.substr(i, 2)) +
                                    "“: eine Unbekannte ist ein einzelner Buchstabe");
                AnsatzAtom a;
                a.kind = AnsatzAtom::Kind::Letter;
                a.letter = c;
                a.text = std::string(1, c);
                push(r, std::move(a));
                ++i;
            } else if (c >= 'A' && c <= 'Z') {
                std::vector<AnsatzAtom::Point> points;
                while (i < s_.size() && s_[i] >= 'A' && s_[i] <= 'Z') {
                    AnsatzAtom::Point p;
                    p.letter = s_[i++];
                    while (i < s_.size()) {
                        if (isPrime(s_, i, &n)) {
                            ++p.primes;
                            i += n;
                        } else if (s_[i] == '*') {
                            ++p.stars;
                            ++i;
                        } else {
                            break;
                        }
                    }
                    points.push_back(p);
                }
                std::string text;
                for (const auto& p : points)
                    text += pointText(p);
                if (points.size() != 2)
                    return setError("„" + text + "“ ist keine Strecke aus zwei Punkten");
                AnsatzAtom a;
                a.kind = AnsatzAtom::Kind::Points;
                a.p = points[0];
                a.q = points[1];
                a.text = text;
                push(r, std::move(a));
            } else {
                std::size_t len = 1;
                const auto u = static_cast<unsigned char>(c);
                if (u >= 0xF0)
                    len = 4;
                else if (u >= 0xE0)
                    len = 3;
                else if (u >= 0xC0)
                    len = 2;
                return setError("unbekanntes Zeichen „" + std::string(s_.substr(i, len)) + "“");
            }
        }
        tokens_.push_back({});
        return true;
    }

    void push(ReadAnsatz& r, AnsatzAtom a) {
        r.atoms.push_back(std::move(a));
        tokens_.push_back({Token::Kind::Atom, 0, static_cast<int>(r.atoms.size()) - 1});
    }
    bool setError(std::string e) {
        error_ = std::move(e);
        return false;
    }

    const Token& peek() const { return tokens_[pos_]; }
    bool take(char op) {
        if (peek().kind == Token::Kind::Op && peek().op == op) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool readSide(ReadAnsatz& r, int side, bool* ratio) {
        if (!readTerm(r.side[side][0], 1))
            return false;
        *ratio = take(':');
        if (*ratio && !readTerm(r.side[side][1], 1))
            return false;
        if (peek().kind == Token::Kind::Op && peek().op == ':')
            return setError("mehr als ein „:“ auf einer Seite");
        return true;
    }

    bool readTerm(AnsatzTerm& t, int sign) {
        if (!readFactor(t, sign))
            return false;
        while (true) {
            if (take('+')) {
                if (!readFactor(t, sign))
                    return false;
            } else if (take('-')) {
                if (!readFactor(t, -sign))
                    return false;
            } else {
                return true;
            }
        }
    }

    bool readFactor(AnsatzTerm& t, int sign) {
        if (take('(')) {
            if (!readTerm(t, sign))
                return false;
            if (!take(')'))
                return setError("eine Klammer ist nicht geschlossen");
            return true;
        }
        if (peek().kind != Token::Kind::Atom) {
            if (peek().kind == Token::Kind::End)
                return setError("am Ende fehlt eine Länge");
            return setError(std::string("vor „") +
                            (peek().op == ':' ? ":" : std::string(1, peek().op)) +
                            "“ fehlt eine Länge");
        }
        t.parts.emplace_back(sign, peek().atom);
        ++pos_;
        return true;
    }

    std::string_view s_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    std::string error_;
};

// ---- Judging ----

// An exact rational with room for products of four lengths.
struct Q {
    Int128 n = 0, d = 1;
    static Int128 abs(Int128 v) { return v < 0 ? -v : v; }
    static Int128 gcd(Int128 a, Int128 b) {
        a = abs(a);
        b = abs(b);
        while (b != 0) {
            const Int128 t = a % b;
            a = b;
            b = t;
        }
        return a == 0 ? 1 : a;
    }
    static Q make(Int128 n, Int128 d) {
        if (d < 0) {
            n = -n;
            d = -d;
        }
        const Int128 g = gcd(n, d);
        return {n / g, d / g};
    }
    friend Q operator+(Q a, Q b) { return make(a.n * b.d + b.n * a.d, a.d * b.d); }
    friend Q operator-(Q a, Q b) { return make(a.n * b.d - b.n * a.d, a.d * b.d); }
    friend Q operator*(Q a, Q b) { return make(a.n * b.n, a.d * b.d); }
    bool zero() const { return n == 0; }
};

// c0 + c1 v + c2 v^2 in one variable v.
struct Poly {
    Q c[3];
    bool zero() const { return c[0].zero() && c[1].zero() && c[2].zero(); }
};
Poly operator*(const Poly& a, const Poly& b) {
    Poly p;
    p.c[0] = a.c[0] * b.c[0];
    p.c[1] = a.c[0] * b.c[1] + a.c[1] * b.c[0];
    p.c[2] = a.c[1] * b.c[1] + a.c[2] * b.c[0] + a.c[0] * b.c[2];
    return p;
}
Poly operator-(const Poly& a, const Poly& b) {
    Poly p;
    for (int i = 0; i < 3; ++i)
        p.c[i] = a.c[i] - b.c[i];
    return p;
}

struct Figure {
    const Solution& sol;
    const planning::Layout& L;
    planning::Arrangement arr;
    planning::Mask base = 0;  // shown or found
    planning::Mask known = 0; // and what follows from them
};

// The factor index of a point on a ray, or -1 where the figure has no such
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

// The quantity that two points bound, or -1 with a reason.
int segmentId(const Figure& f, const AnsatzAtom& a, std::string* reason) {
    int r1 = 0, i1 = 0, r2 = 0, i2 = 0;
    for (const auto* p : {&a.p, &a.q}) {
        int r = 0, i = 0;
        if (!resolvePoint(f, *p, &r, &i)) {
            *reason = "einen Punkt " + pointText(*p) + " hat die Figur nicht";
            return -1;
        }
        (p == &a.p ? r1 : r2) = r;
        (p == &a.p ? i1 : i2) = i;
    }
    const auto none = [&] {
        *reason = a.text + " ist keine Strecke der Figur";
        return -1;
    };
    if (r1 == 0)
        r1 = r2;
    if (r2 == 0)
        r2 = r1;
    if (i1 == i2) {
        if (i1 == f.L.zero || std::abs(r1 - r2) != 1)
            return none();
        return f.L.parId[i1][std::min(r1, r2)];
    }
    if (r1 != r2)
        return none();
    return f.L.rayId[r1][std::min(i1, i2)][std::max(i1, i2)];
}

Q exact(const Figure& f, int id) {
    const Fraction x = f.sol.exactFraction(f.L.segments[static_cast<std::size_t>(id)]);
    return Q::make(x.num, x.den);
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

// Lengths along the unknown's ray written through it, such as ZA' = a + AA'
// for a = ZA: each as a polynomial in the unknown.
struct Along {
    planning::Mask mask = 0;
    Poly of[planning::kMaxQuantities];
};

// The term as a polynomial in the length `var` (the others at their exact
// values, those along var through it).
Poly termPoly(const Figure& f, const AnsatzTerm& t, const std::vector<int>& ids, int var,
              const Along* along = nullptr) {
    Poly p;
    for (const auto& [sign, atom] : t.parts) {
        const int id = ids[static_cast<std::size_t>(atom)];
        const Q s = Q::make(sign, 1);
        if (id == var) {
            p.c[1] = p.c[1] + s;
        } else if (along != nullptr && (along->mask & (planning::Mask{1} << id))) {
            for (int i = 0; i < 2; ++i)
                p.c[i] = p.c[i] + s * along->of[id].c[i];
        } else {
            p.c[0] = p.c[0] + s * exact(f, id);
        }
    }
    return p;
}

// The equation moved to one side, as a polynomial in var.
Poly equationPoly(const Figure& f, const ReadAnsatz& a, const std::vector<int>& ids, int var,
                  const Along* along = nullptr) {
    const auto side = [&](int s, int part) {
        return termPoly(f, a.side[s][part], ids, var, along);
    };
    if (!a.ratio)
        return side(0, 0) - side(1, 0);
    return side(0, 0) * side(1, 1) - side(1, 0) * side(0, 1);
}

// The unknown lengths that a sum or difference gives from the target and
// known pieces of its ray.
Along alongTarget(const Figure& f, int target) {
    Along along;
    const planning::Mask x = planning::Mask{1} << target;
    for (const planning::Instance& in : f.L.instances) {
        const planning::Mask bit = planning::Mask{1} << in.target;
        if (in.kind != StepKind::Sum || !(in.needs & x) || (in.needs & ~(f.known | x)) ||
            (f.known & bit) || (along.mask & bit) || in.target == target)
            continue;
        Poly p;
        for (int u = 0; u < 2; ++u) {
            const Q sign = Q::make(u == 1 && in.rule == Rule::Differenz ? -1 : 1, 1);
            if (in.uses[u] == target)
                p.c[1] = p.c[1] + sign;
            else
                p.c[0] = p.c[0] + sign * exact(f, in.uses[u]);
        }
        along.of[in.target] = p;
        along.mask |= bit;
    }
    return along;
}

bool holds(const Figure& f, const ReadAnsatz& a, const std::vector<int>& ids) {
    // No variable: every length at its exact value. A ratio over nothing is
    // not true.
    if (a.ratio)
        for (int s = 0; s < 2; ++s)
            if (termPoly(f, a.side[s][1], ids, -1).zero())
                return false;
    return equationPoly(f, a, ids, -1).zero();
}

AnsatzCheck verdictFor(const Figure& f, const ReadAnsatz& a, const std::vector<int>& ids,
                       int target, char letter) {
    const Along along = alongTarget(f, target);
    planning::Mask others = 0;
    bool hasTarget = false;
    for (int id : ids) {
        if (id == target || (along.mask & (planning::Mask{1} << id)))
            hasTarget = true;
        else if (!(f.known & (planning::Mask{1} << id)))
            others |= planning::Mask{1} << id;
    }
    const auto name = [&](int id) {
        return segmentName(f.sol, f.L.segments[static_cast<std::size_t>(id)]);
    };
    if (hasTarget) {
        if (others != 0)
            return {AnsatzVerdict::HilftNicht,
                    "mit " + name(std::countr_zero(others)) + ", das noch nicht bekannt ist"};
        if (equationPoly(f, a, ids, target, &along).zero())
            return {AnsatzVerdict::HilftNicht, std::string(1, letter) + " fällt heraus"};
        return {AnsatzVerdict::Richtig, ""};
    }
    // A sum along a ray that gives one more length, from which the unknown
    // follows in one step or sooner than before.
    const std::string without = std::string(1, letter) + " kommt nicht vor";
    if (a.ratio || std::popcount(others) > 1)
        return {AnsatzVerdict::HilftNicht, without};
    // The length it gives is new to the pupil even where sums of known ones
    // would lead to it.
    others = 0;
    for (int id : ids)
        if (!(f.base & (planning::Mask{1} << id)))
            others |= planning::Mask{1} << id;
    if (std::popcount(others) != 1)
        return {AnsatzVerdict::HilftNicht, without};
    const planning::Mask more = f.base | others;
    bool follows = false;
    for (const planning::Instance& in : f.L.instances)
        if (in.target == target && (in.needs & others) && !(in.needs & ~more))
            follows = true;
    if (!follows) {
        planning::Planner planner(f.L, planning::Mask{1} << target);
        follows = planner.stepsFrom(more) < planner.stepsFrom(f.base);
    }
    if (follows && !equationPoly(f, a, ids, std::countr_zero(others)).zero())
        return {AnsatzVerdict::Richtig, ""};
    return {AnsatzVerdict::HilftNicht, without};
}

} // namespace

ReadAnsatz readAnsatz(std::string_view text) {
    return Reader(text).read();
}

AnsatzCheck judgeAnsatz(const Solution& sol, char letter, const ReadAnsatz& ansatz,
                        std::string_view found) {
    if (!ansatz.ok)
        return {AnsatzVerdict::NichtLesbar, ansatz.reason};
    const TTriangle& fig = sol.figure();
    Figure f{sol, planning::layoutFor(fig.nbeam, fig.nfactor, fig.zeroIndex()),
             planning::arrangementOf(fig), 0, 0};
    const auto letterId = [&](char c) {
        for (int id = 0; id < static_cast<int>(f.L.segments.size()); ++id)
            if (f.arr.letter[id] == c)
                return id;
        return -1;
    };
    const int target = letterId(letter);
    if (target < 0)
        return {AnsatzVerdict::NichtLesbar,
                std::string("die Aufgabe hat keine Unbekannte ") + letter};

    // Known: the shown lengths, the unknowns found, and every length that
    // follows from them without another unknown not yet found (the lengths
    // that the worked solution finds on its way).
    f.base = f.arr.known;
    for (char c : found)
        if (const int id = letterId(c); id >= 0 && c != letter)
            f.base |= planning::Mask{1} << id;
    planning::Mask open = 0;
    for (int id = 0; id < static_cast<int>(f.L.segments.size()); ++id)
        if (f.arr.letter[id] != 0 && !(f.base & (planning::Mask{1} << id)))
            open |= planning::Mask{1} << id;
    f.known = f.base;
    for (bool grew = true; grew;) {
        grew = false;
        for (const planning::Instance& in : f.L.instances) {
            const planning::Mask bit = planning::Mask{1} << in.target;
            if (!(in.needs & ~f.known) && !(f.known & bit) && !(open & bit)) {
                f.known |= bit;
                grew = true;
            }
        }
    }

    // Each atom's possible lengths: one for names, the known lengths of that
    // value for a number.
    std::vector<std::vector<int>> choices(ansatz.atoms.size());
    for (std::size_t i = 0; i < ansatz.atoms.size(); ++i) {
        const AnsatzAtom& a = ansatz.atoms[i];
        std::string reason;
        if (a.kind == AnsatzAtom::Kind::Points) {
            const int id = segmentId(f, a, &reason);
            if (id < 0)
                return {AnsatzVerdict::NichtLesbar, reason};
            choices[i].push_back(id);
        } else if (a.kind == AnsatzAtom::Kind::Letter) {
            const int id = letterId(a.letter);
            if (id < 0)
                return {AnsatzVerdict::NichtLesbar,
                        std::string("die Aufgabe hat keine Unbekannte ") + a.letter};
            choices[i].push_back(id);
        }
    }
    for (std::size_t i = 0; i < ansatz.atoms.size(); ++i) {
        const AnsatzAtom& a = ansatz.atoms[i];
        if (a.kind != AnsatzAtom::Kind::Number)
            continue;
        const Extended v = a.number.value();
        for (int id = 0; id < static_cast<int>(f.L.segments.size()); ++id)
            if ((f.known & (planning::Mask{1} << id)) && writtenAs(f, id, v))
                choices[i].push_back(id);
        if (choices[i].empty())
            return {AnsatzVerdict::Falsch, "keine Strecke der Figur ist " + a.text + " lang"};
    }

    // Every reading of the numbers; the best verdict among those that hold.
    std::vector<int> ids(ansatz.atoms.size());
    std::vector<std::size_t> at(ansatz.atoms.size(), 0);
    AnsatzCheck best{AnsatzVerdict::Falsch, ""};
    for (int guard = 0; guard < 4096; ++guard) {
        for (std::size_t i = 0; i < ids.size(); ++i)
            ids[i] = choices[i][at[i]];
        if (holds(f, ansatz, ids)) {
            const AnsatzCheck c = verdictFor(f, ansatz, ids, target, letter);
            if (best.verdict == AnsatzVerdict::Falsch || c.verdict == AnsatzVerdict::Richtig)
                best = c;
            if (best.verdict == AnsatzVerdict::Richtig)
                break;
        }
        std::size_t i = 0;
        while (i < at.size() && ++at[i] == choices[i].size())
            at[i++] = 0;
        if (i == at.size())
            break;
    }
    return best;
}

AnsatzCheck checkAnsatz(const Solution& sol, char letter, std::string_view text,
                        std::string_view found) {
    return judgeAnsatz(sol, letter, readAnsatz(text), found);
}

} // namespace strahlen
