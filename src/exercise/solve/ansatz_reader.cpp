// Reading an Ansatz: the characters pupils type, into atoms and an expression
// per side. Every loop is bounded by the limits in ansatz_check.h, and every
// reason quotes only valid UTF-8.

#include "exercise/solve/ansatz_check.h"

#include "exercise/solve/solution_text.h"

#include <cstdint>
#include <cstdio>

namespace strahlen {

namespace {

// One lexical unit. op is meaningful only for Kind::Op and atom, an index into the result's atoms,
// only for Kind::Atom; a default Token is the End mark that closes the list.
struct Token {
    enum class Kind { Op, Atom, End };
    Kind kind = Kind::End;
    char op = 0; // '=', ':', '*', '+', '-', '(', ')'
    int atom = -1;
};

// The code point at i and its length in bytes, or length 0 where the bytes
// there are no valid UTF-8.
struct CodePoint {
    // A length of 0 means no progress can be made, so callers test it before they advance by it.
    char32_t value = 0;
    std::size_t length = 0;
};

// Needs i < s.size(). The lead byte gives the length and the top bits, and each following byte
// adds six more: E2 80 99 starts as 2, becomes 0x80, then 0x2019, with length 3.
CodePoint decode(std::string_view s, std::size_t i) {
    const auto u = static_cast<unsigned char>(s[i]);
    if (u < 0x80)
        return {u, 1};
    std::size_t n = 0;
    char32_t v = 0;
    // C0 and C1 are left out because they could only begin an overlong form of an ASCII character.
    if (u >= 0xC2 && u <= 0xDF) {
        n = 2;
        v = u & 0x1Fu;
    } else if (u >= 0xE0 && u <= 0xEF) {
        n = 3;
        v = u & 0x0Fu;
    } else if (u >= 0xF0 && u <= 0xF4) {
        n = 4;
        v = u & 0x07u;
    } else {
        return {};
    }
    // A sequence cut off by the end of the text is invalid; the test also keeps the loop below
    // inside s.
    if (i + n > s.size())
        return {};
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0u) != 0x80u)
            return {};
        v = (v << 6) | (c & 0x3Fu);
    }
    // A value that would have fitted in fewer bytes is refused, as are surrogates and anything
    // above 0x10FFFF, so each character has just one accepted spelling.
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (v < least || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return {};
    return {v, n};
}

bool isSpace(char32_t c) {
    // The no-break and thin spaces that pasted text brings count as spaces.
    return c == ' ' || c == '\t' || c == 0xA0 || c == 0x2009 || c == 0x202F || c == 0x2007;
}

// Primes as pupils type them: ', ´, `, ’, ‘, ′; ″, " and ” stand for two.
int primesOf(char32_t c) {
    if (c == '\'' || c == 0xB4 || c == '`' || c == 0x2019 || c == 0x2018 || c == 0x2032)
        return 1;
    // The double acute accent U+02DD counts as two as well.
    if (c == 0x2033 || c == '"' || c == 0x201D || c == 0x2DD)
        return 2;
    return 0;
}

// Folds the spellings of an operator into one character, so the parser knows a single sign for
// division and a single one for multiplication. 0 means that c is no operator.
char operatorOf(char32_t c) {
    switch (c) {
    case '=':
    case ':':
    case '+':
    case '-':
    case '(':
    case ')':
        return static_cast<char>(c);
    case '/':
    case 0xF7:   // ÷
    case 0x2236: // ∶
        return ':';
    case '*':
    case 0xB7:   // ·
    case 0x22C5: // ⋅
    case 0xD7:   // ×
        return '*';
    case 0x2212: // −
    case 0x2013: // –
        return '-';
    default:
        return 0;
    }
}

// Writes the marks in a fixed form, primes before stars and in ASCII, so that A′ and A' give the
// same text.
std::string pointText(const AnsatzAtom::Point& p) {
    std::string s(1, p.letter);
    s.append(static_cast<std::size_t>(p.primes), '\'');
    s.append(static_cast<std::size_t>(p.stars), '*');
    return s;
}

// A character for a reason: quoted where it shows, by its code point where
// it would be invisible.
std::string named(std::string_view s, const CodePoint& cp, std::size_t i) {
    // The raw byte must not be copied into the reason, which would then be invalid UTF-8 itself.
    if (cp.length == 0)
        return "ein Byte, das kein gültiges Zeichen ist";
    const char32_t v = cp.value;
    // Combining marks (0x300 to 0x36F) belong here too: quoted alone they would attach themselves
    // to the opening quotation mark.
    const bool invisible = v < 0x20 || (v >= 0x7F && v <= 0x9F) || (v >= 0x2000 && v <= 0x200F) ||
                           (v >= 0x2028 && v <= 0x202E) || (v >= 0x205F && v <= 0x206F) ||
                           v == 0xFEFF || v == 0xAD || v == 0x3000 || v == 0x1680 ||
                           (v >= 0x300 && v <= 0x36F);
    if (invisible) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(v));
        return std::string("das unsichtbare Zeichen ") + code;
    }
    return "„" + std::string(s.substr(i, cp.length)) + "“";
}

// Works in two passes: tokenize() turns the whole text into tokens_ and atoms, then readSum(),
// readProduct() and readFactor() walk tokens_ by pos_ and append nodes. Good for one read() only,
// since the result is moved out. It holds a view, so the text must outlive the call.
class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    ReadAnsatz read() {
        if (!tokenize())
            return fail();
        // The closing End token is counted here, which is why a text of nothing but spaces has
        // size 1 below.
        r_.work.tokens = tokens_.size();
        // Counting the signs before parsing gives a clearer reason than a failed parse would, and
        // lets the loop below rely on exactly one "=".
        std::size_t equals = 0;
        for (const Token& t : tokens_)
            equals += t.kind == Token::Kind::Op && t.op == '=';
        if (tokens_.size() == 1)
            return fail("kein Ansatz");
        if (equals == 0)
            return fail("kein „=“");
        if (equals > 1)
            return fail("mehr als ein „=“");
        for (int side = 0; side < 2; ++side) {
            // A side is the index of its root node. It is negative when the parse failed, and then
            // error_ already holds the reason.
            r_.side[side] = readSum();
            if (r_.side[side] < 0)
                return fail();
            if (side == 0 && !take('='))
                return fail("vor „=“ steht noch etwas, das nicht dazugehört");
        }
        // The only "=" is used up by now, so a bracket closed without being opened, as in "a =
        // b)", ends up here.
        if (peek().kind != Token::Kind::End)
            return fail(peek().op == ')' ? "eine Klammer ist zu viel geschlossen"
                                         : "nach der rechten Seite steht noch etwas");
        r_.ok = true;
        return std::move(r_);
    }

private:
    // A reason passed in wins over the one kept in error_. Atoms and nodes read before the failure
    // stay in the result, so callers have to look at ok first.
    ReadAnsatz fail(std::string reason = {}) {
        r_.ok = false;
        r_.reason = reason.empty() ? error_ : std::move(reason);
        if (r_.reason.empty())
            r_.reason = "kein Ansatz";
        return std::move(r_);
    }
    // Keeps the first error, the one nearest the cause, and returns false so that a caller can
    // report and leave in one statement.
    bool setError(std::string e) {
        if (error_.empty())
            error_ = std::move(e);
        return false;
    }

    // Every token passes through here, so this is where length and nesting are limited, before the
    // parser recurses at all. depth_ is the number of brackets open at this point and work.depth
    // its maximum: "((a))" gives 2.
    bool pushToken(Token t) {
        if (tokens_.size() >= kAnsatzMaxTokens)
            return setError("zu lang: höchstens " + std::to_string(kAnsatzMaxTokens) +
                            " Zeichen und Längen");
        if (t.kind == Token::Kind::Op && t.op == '(' && ++depth_ > kAnsatzMaxDepth)
            return setError("zu viele Klammern: höchstens " + std::to_string(kAnsatzMaxDepth) +
                            " ineinander");
        if (t.kind == Token::Kind::Op && t.op == ')')
            --depth_;
        if (depth_ > r_.work.depth)
            r_.work.depth = depth_;
        tokens_.push_back(t);
        return true;
    }
    // The atom goes in first, as its token refers to it by index, which stays valid when the
    // vector grows.
    bool pushAtom(AnsatzAtom a) {
        r_.atoms.push_back(std::move(a));
        return pushToken({Token::Kind::Atom, 0, static_cast<int>(r_.atoms.size()) - 1});
    }

    // The first byte sequence decides which reader takes over. Each branch moves i forward or
    // returns, so the loop ends.
    bool tokenize() {
        std::size_t i = 0;
        while (i < s_.size()) {
            const CodePoint cp = decode(s_, i);
            if (cp.length == 0)
                return setError("unbekanntes Zeichen: " + named(s_, cp, i));
            const char32_t c = cp.value;
            bool ok = true;
            if (isSpace(c)) {
                i += cp.length;
            } else if (const char op = operatorOf(c); op != 0) {
                ok = pushToken({Token::Kind::Op, op, -1});
                i += cp.length;
            } else if (c >= '0' && c <= '9') {
                // Units are consumed inside readNumber(), so "3 m" is one atom, while an m without
                // a number falls through to the reason about an unknown letter.
                ok = readNumber(&i);
            } else if ((c >= 'a' && c <= 'd') || c == 'x') {
                ok = readLetter(&i);
            } else if (c >= 'A' && c <= 'Z') {
                ok = readPoints(&i);
            } else if (c >= 'a' && c <= 'z') {
                return setError(std::string("die Aufgabe hat keine Unbekannte ") +
                                static_cast<char>(c));
            } else {
                return setError("unbekanntes Zeichen " + named(s_, cp, i));
            }
            if (!ok)
                return false;
        }
        // The parser never steps past this End token, so peek() needs no range check.
        return pushToken({});
    }

    // Reads digits with at most one comma or point into num/den, then a unit if one follows. For
    // "1,8 m" num goes 1, 18 and den becomes 10, which gives 18/10 and the text "1,8 m".
    bool readNumber(std::size_t* at) {
        std::size_t i = *at;
        std::int64_t num = 0, den = 1;
        int digits = 0;
        bool point = false;
        const auto digit = [&](std::size_t k) {
            return k < s_.size() && s_[k] >= '0' && s_[k] <= '9';
        };
        // A separator belongs to the number only if a digit follows and none came before. In
        // "1,2,3" the number ends after "1,2", and the second comma is reported as an unknown
        // character.
        while (digit(i) ||
               (!point && i < s_.size() && (s_[i] == ',' || s_[i] == '.') && digit(i + 1))) {
            if (s_[i] == ',' || s_[i] == '.') {
                point = true;
            } else {
                // Leading zeros count too. The limit keeps num and den inside 64 bits, which hold
                // any number of 18 digits, so it must not be raised beyond that.
                if (++digits > kAnsatzMaxDigits)
                    return setError("zu viele Ziffern: höchstens " +
                                    std::to_string(kAnsatzMaxDigits));
                num = num * 10 + (s_[i] - '0');
                if (point)
                    den *= 10;
            }
            ++i;
        }
        AnsatzAtom a;
        a.kind = AnsatzAtom::Kind::Number;
        a.text = std::string(s_.substr(*at, i - *at));
        a.number = Fraction::of(num, den);
        // A unit after the number, with or without a space: "1,8 m", "180cm".
        std::size_t j = i;
        while (j < s_.size() && decode(s_, j).length > 0 && isSpace(decode(s_, j).value))
            j += decode(s_, j).length;
        // Looks at no more than three small letters. j and e only look ahead: without a unit, i
        // stays at the end of the number and the letters are read again as atoms, so "2a" becomes
        // 2 times a.
        std::size_t e = j;
        while (e < s_.size() && s_[e] >= 'a' && s_[e] <= 'z' && e - j < 3)
            ++e;
        // A unit must not run on into another letter: in "3 cmA" the cm is not taken as a unit.
        const bool letterAfter =
            e < s_.size() && ((s_[e] >= 'a' && s_[e] <= 'z') || (s_[e] >= 'A' && s_[e] <= 'Z'));
        if (const LengthUnit u = unitOfName(s_.substr(j, e - j));
            u != LengthUnit::None && !letterAfter) {
            a.unit = u;
            // Appended piece by piece: GCC 12 at -O3 warns falsely on " " + string.
            a.text += ' ';
            a.text.append(s_.data() + j, e - j);
            i = e;
        }
        *at = i;
        return pushAtom(std::move(a));
    }

    // Two letters side by side are refused rather than multiplied. A product needs a sign, a space
    // or a bracket between them, as in "a·b", "a b" or "a(b)".
    bool readLetter(std::size_t* at) {
        const std::size_t i = *at;
        if (i + 1 < s_.size() &&
            ((s_[i + 1] >= 'a' && s_[i + 1] <= 'z') || (s_[i + 1] >= 'A' && s_[i + 1] <= 'Z')))
            return setError("„" + std::string(s_.substr(i, 2)) +
                            "“: eine Unbekannte ist ein einzelner Buchstabe");
        AnsatzAtom a;
        a.kind = AnsatzAtom::Kind::Letter;
        a.letter = s_[i];
        a.text = std::string(1, s_[i]);
        *at = i + 1;
        return pushAtom(std::move(a));
    }

    // Reads a segment as two capital letters, each with its own primes and stars: "AA'" gives A
    // and A with one prime.
    bool readPoints(std::size_t* at) {
        std::size_t i = *at;
        std::vector<AnsatzAtom::Point> points;
        // A third letter is read only so that the reason can show it: "ABC" is reported whole
        // instead of leaving a stray C behind.
        while (i < s_.size() && s_[i] >= 'A' && s_[i] <= 'Z' && points.size() < 3) {
            AnsatzAtom::Point p;
            p.letter = s_[i++];
            while (i < s_.size()) {
                const CodePoint cp = decode(s_, i);
                if (const int n = cp.length > 0 ? primesOf(cp.value) : 0; n > 0) {
                    p.primes += n;
                    i += cp.length;
                } else if (s_[i] == '*' && !operandAfter(i + 1)) {
                    // A star right after a point's letter; before a length, it is a product.
                    ++p.stars;
                    ++i;
                } else {
                    break;
                }
                // Checked after each mark, since a double prime adds two at once.
                if (p.primes + p.stars > 4)
                    return setError("zu viele Striche an einem Punkt");
            }
            points.push_back(p);
        }
        // Rebuilt from the points, not cut from the input, so differently typed primes yield the
        // same text.
        std::string text;
        for (const auto& p : points)
            text += pointText(p);
        if (points.size() != 2) {
            // A letter that runs on in a character of its own ("ZÁ") is named.
            if (const CodePoint cp = i < s_.size() ? decode(s_, i) : CodePoint{};
                points.size() < 2 && i < s_.size() && (cp.length == 0 || cp.value >= 0x80) &&
                operatorOf(cp.value) == 0 && !isSpace(cp.value))
                return setError("unbekanntes Zeichen " + named(s_, cp, i) + " in „" + text + "…“");
            return setError("„" + text + "“ ist keine Strecke aus zwei Punkten");
        }
        AnsatzAtom a;
        a.kind = AnsatzAtom::Kind::Points;
        a.p = points[0];
        a.q = points[1];
        a.text = text;
        *at = i;
        return pushAtom(std::move(a));
    }

    // Whether a length or a bracket begins at i, after spaces.
    bool operandAfter(std::size_t i) const {
        // "A*B*": a point's name right after the star goes on the segment.
        if (i < s_.size() && s_[i] >= 'A' && s_[i] <= 'Z')
            return false;
        // Only plain spaces and tabs are skipped. A capital after such a gap does count as a
        // length, so "AB* CD" is a product although "A*B" is not.
        while (i < s_.size() && (s_[i] == ' ' || s_[i] == '\t'))
            ++i;
        if (i >= s_.size())
            return false;
        const char c = s_[i];
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '(';
    }

    const Token& peek() const { return tokens_[pos_]; }
    bool isOp(char op) const { return peek().kind == Token::Kind::Op && peek().op == op; }
    // Moves on only if the operator matches, so it serves as test and step in one. End is no
    // operator and is never taken.
    bool take(char op) {
        if (isOp(op)) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Operands are appended before the node that uses them, so a child's index is smaller than its
    // parent's. Indices are used because nodes may move as the vector grows.
    int node(AnsatzNode::Op op, int a, int b = -1) {
        r_.nodes.push_back({op, a, b, -1});
        return static_cast<int>(r_.nodes.size()) - 1;
    }

    // sum := [+|-] product {(+|-) product}
    int readSum() {
        bool negate = false;
        if (take('-'))
            negate = true;
        else
            take('+');
        int left = readProduct();
        if (left < 0)
            return -1;
        // The sign covers the whole first product and nothing after it: "-a·b + c" is (-(a·b)) +
        // c.
        if (negate)
            left = node(AnsatzNode::Op::Neg, left);
        while (isOp('+') || isOp('-')) {
            // Takes exactly one sign: "+" ends the test at once, otherwise the "-" is taken and
            // plus becomes false.
            const bool plus = take('+') || !take('-');
            const int right = readProduct();
            if (right < 0)
                return -1;
            left = node(plus ? AnsatzNode::Op::Add : AnsatzNode::Op::Sub, left, right);
        }
        return left;
    }

    // product := factor {(·|:|nothing) factor}; ":" and "/" divide, left to right.
    int readProduct() {
        // Multiplication, division and the unwritten product share one rank and group to the left,
        // so "a:2b" is (a:2)·b and "a:b:c" is (a:b):c.
        int left = readFactor();
        while (left >= 0) {
            AnsatzNode::Op op = AnsatzNode::Op::Mul;
            if (take(':'))
                op = AnsatzNode::Op::Div;
            else if (!take('*') && peek().kind != Token::Kind::Atom && !isOp('('))
                return left;
            const int right = readFactor();
            if (right < 0)
                return -1;
            left = node(op, left, right);
        }
        return -1;
    }

    // factor := atom | ( sum ) | - factor. The depth is bounded while reading
    // the tokens, so is this recursion.
    int readFactor() {
        // Lets a sign stand after an operator, as in "a·-b". A run of signs recurses once per
        // sign, which the token limit bounds.
        if (take('-')) {
            const int f = readFactor();
            return f < 0 ? -1 : node(AnsatzNode::Op::Neg, f);
        }
        if (take('(')) {
            const int inner = readSum();
            if (inner < 0)
                return -1;
            // An "=" inside a bracket ends up here as well: in "(a = b)" the inner sum stops at
            // "=" where ")" is due.
            if (!take(')'))
                return setError("eine Klammer ist nicht geschlossen"), -1;
            return inner;
        }
        if (peek().kind == Token::Kind::Atom) {
            r_.nodes.push_back({AnsatzNode::Op::Atom, -1, -1, peek().atom});
            ++pos_;
            return static_cast<int>(r_.nodes.size()) - 1;
        }
        if (peek().kind == Token::Kind::End)
            return setError("am Ende fehlt eine Länge"), -1;
        // The product sign is shown as "·", whichever way it was typed.
        const char op = peek().op == '*' ? '*' : peek().op;
        return setError(std::string("vor „") + (op == '*' ? "·" : std::string(1, op)) +
                        "“ fehlt eine Länge"),
               -1;
    }

    std::string_view s_;
    ReadAnsatz r_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string error_;
};

// The text without the rule's name that a hint writes before the relation
// ("1. Strahlensatz: AA' : ZA = BB' : ZB"), so that a hint typed back reads.
std::string_view withoutRule(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return text;
    const std::string_view rest = text.substr(start);
    for (Rule rule : {Rule::Summe, Rule::Differenz, Rule::Strahlensatz1, Rule::Strahlensatz2}) {
        const std::string head = std::string(ruleName(rule)) + ":";
        if (rest.substr(0, head.size()) == head)
            return rest.substr(head.size());
    }
    return text;
}

} // namespace

ReadAnsatz readAnsatz(std::string_view text) {
    return Reader(withoutRule(text)).read();
}

} // namespace strahlen
