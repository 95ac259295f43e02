#include "exercise/task/task_number.h"

#include "exercise/solve/solver.h"
#include "exercise/task/task_kinds.h"

#include <algorithm>
#include <array>
#include <vector>

namespace strahlen {

namespace {

constexpr const char* kSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kBase = 32;
constexpr int kDataSymbols = 9; // 45 bits
constexpr int kRatios = 15;     // p/q with 1 <= p < q <= 6
constexpr int kAngles = 360;
constexpr std::int32_t kShortest = 10; // every side and distance is 10 or more
constexpr std::int32_t kSides = 20;    // L1, L2, L3 and D1 below 30
constexpr std::int32_t kGaps = 10;     // D2 below 20

// Today's numbers: a version symbol, the nine symbols of the task and a check
// symbol, "X001-0P2T-VAJ". The version is X: the numbers printed before it
// begin with 0 to W at most (the five types fill 0.88 of 32^9), so a number
// that lost or gained a symbol after its first is never taken for one of the
// other form, and ten symbols that begin with X, Y or Z lack one. Data past
// the five types and the version Z are free for later kinds.
constexpr int kVersion = 29;
// The other kinds of task (task_kinds.h) have numbers of their own, behind Y:
// the kind, then its variant and values in its radices. Behind Z the same for
// today's edition of the kinds' rules (wider ranges, easy questions), whose
// draws open other tasks than the first edition's; a kind's edition 0 keeps
// Y. Z is the last symbol: a later edition needs a longer number.
constexpr int kKindVersion = 30;
constexpr int kKindEditionVersion = 31;
constexpr std::size_t kNewSymbols = kDataSymbols + 2;
constexpr std::size_t kOldSymbols = kDataSymbols + 1;

// The most cells the unknown t of a type can choose from, whatever came before.
std::array<std::int32_t, 4> placementRadices(std::int32_t type) {
    const Placement p = placementOf(type);
    std::array<std::int32_t, 4> radices{1, 1, 1, 1};
    for (std::int32_t t = 0; t < p.count; ++t) {
        // With two rows a column takes one unknown, so each uses up a column.
        radices[static_cast<std::size_t>(t)] = p.rows * p.cols - (p.rows == 2 ? 2 : 1) * t;
    }
    return radices;
}

// Valid base triangles (L1, L2, D1) in order, and for each L2 the valid
// (L3, D2) of a third ray: ranks instead of raw digits keep the number short.
// The ranks are also indexed by the lengths, for writing a number.
struct Tables {
    std::vector<std::array<std::int32_t, 3>> triangles;
    std::vector<std::uint64_t> thirdBefore; // per triangle: third rays of the triangles before it
    std::array<std::vector<std::array<std::int32_t, 2>>, 30> third;
    std::uint64_t thirdTotal = 0;
    std::vector<std::int32_t> triangleRank; // by (L1, L2, D1); -1 for no triangle
    std::vector<std::int32_t> thirdRank;    // by (L2, L3, D2); -1 for no triangle
    std::array<std::uint64_t, kTaskTypeCount + 1> typeStart{};
    std::array<std::array<std::int32_t, 4>, kTaskTypeCount> radices{};

    Tables()
        : triangleRank(static_cast<std::size_t>(kSides * kSides * kSides), -1),
          thirdRank(static_cast<std::size_t>(kSides * kSides * kGaps), -1) {
        for (std::int32_t L2 = 10; L2 < 30; ++L2)
            for (std::int32_t L3 = 10; L3 < 30; ++L3)
                for (std::int32_t D2 = 10; D2 < 20; ++D2)
                    if (isTriangle(L2, L3, D2)) {
                        auto& list = third[static_cast<std::size_t>(L2)];
                        thirdRank[thirdSlot(L2, L3, D2)] = static_cast<std::int32_t>(list.size());
                        list.push_back({L3, D2});
                    }
        for (std::int32_t L1 = 10; L1 < 30; ++L1)
            for (std::int32_t L2 = 10; L2 < 30; ++L2)
                for (std::int32_t D1 = 10; D1 < 30; ++D1)
                    if (isTriangle(L1, L2, D1)) {
                        triangleRank[triangleSlot(L1, L2, D1)] =
                            static_cast<std::int32_t>(triangles.size());
                        triangles.push_back({L1, L2, D1});
                        thirdBefore.push_back(thirdTotal);
                        thirdTotal += third[static_cast<std::size_t>(L2)].size();
                    }
        for (std::int32_t type = 0; type < kTaskTypeCount; ++type) {
            const auto t = static_cast<std::size_t>(type);
            radices[t] = placementRadices(type);
            std::uint64_t count = type == kDreiStrahlenZweiPar ? thirdTotal : triangles.size();
            count *= 2 * kRatios * (type == kZweiStrahlenDreiPar ? kRatios : 1) * kAngles;
            for (std::int32_t r : radices[t])
                count *= static_cast<std::uint64_t>(r);
            typeStart[t + 1] = typeStart[t] + count;
        }
    }

    static bool inRange(std::int32_t v, std::int32_t n) {
        return v >= kShortest && v < kShortest + n;
    }
    static std::size_t triangleSlot(std::int32_t L1, std::int32_t L2, std::int32_t D1) {
        return static_cast<std::size_t>(((L1 - kShortest) * kSides + L2 - kShortest) * kSides + D1 -
                                        kShortest);
    }
    static std::size_t thirdSlot(std::int32_t L2, std::int32_t L3, std::int32_t D2) {
        return static_cast<std::size_t>(((L2 - kShortest) * kSides + L3 - kShortest) * kGaps + D2 -
                                        kShortest);
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

std::int32_t ratioIndex(std::int32_t q, std::int32_t p) {
    return (q - 2) * (q - 1) / 2 + (p - 1);
}

void ratioOf(std::int32_t index, std::int32_t& q, std::int32_t& p) {
    q = 2;
    while (index >= q - 1) {
        index -= q - 1;
        ++q;
    }
    p = index + 1;
}

// Calls visit(cell, rank) for each cell still open to the next unknown after
// the first n, in row-major order, as aufgabe's budgets allow them, until it
// returns true.
template <class Visit>
void forOpenCells(const Placement& p, const TaskRecipe::Cell* placed, int n, Visit visit) {
    int rank = 0;
    for (int r = 1; r <= p.rows; ++r)
        for (int c = 1; c <= p.cols; ++c) {
            int inRow = 0, inCol = 0;
            bool taken = false;
            for (int i = 0; i < n; ++i) {
                taken |= placed[i].row == r && placed[i].col == c;
                inRow += placed[i].row == r;
                inCol += placed[i].col == c;
            }
            if (!taken && inRow < p.cols - 1 && inCol < p.rows - 1 &&
                visit(TaskRecipe::Cell{static_cast<std::int8_t>(r), static_cast<std::int8_t>(c)},
                      rank++))
                return;
        }
}

// The task's place among all tasks of the five types: what a number holds.
std::uint64_t taskValue(const TaskRecipe& s) {
    const Tables& t = tables();
    const Placement p = placementOf(s.type);
    const auto type = static_cast<std::size_t>(s.type);
    const std::int32_t tri = Tables::inRange(s.L1, kSides) && Tables::inRange(s.L2, kSides) &&
                                     Tables::inRange(s.D1, kSides)
                                 ? t.triangleRank[Tables::triangleSlot(s.L1, s.L2, s.D1)]
                                 : -1;
    if (tri < 0)
        throw std::invalid_argument("Aufgabe ohne gültiges Dreieck");
    std::uint64_t x = static_cast<std::uint64_t>(tri);
    if (s.type == kDreiStrahlenZweiPar) {
        const std::int32_t k = Tables::inRange(s.L3, kSides) && Tables::inRange(s.D2, kGaps)
                                   ? t.thirdRank[Tables::thirdSlot(s.L2, s.L3, s.D2)]
                                   : -1;
        if (k < 0)
            throw std::invalid_argument("Aufgabe ohne gültigen dritten Strahl");
        x = t.thirdBefore[static_cast<std::size_t>(tri)] + static_cast<std::uint64_t>(k);
    }
    x = x * 2 * kRatios +
        static_cast<std::uint64_t>(ratioIndex(s.q, s.p < 0 ? -s.p : s.p) * 2 + (s.p < 0));
    if (s.type == kZweiStrahlenDreiPar)
        x = x * kRatios + static_cast<std::uint64_t>(ratioIndex(s.q2, s.p2));
    for (int i = 0; i < p.count; ++i) {
        int rank = -1;
        forOpenCells(p, s.cells.data(), i, [&](TaskRecipe::Cell c, int k) {
            rank = c == s.cells[static_cast<std::size_t>(i)] ? k : -1;
            return rank >= 0;
        });
        if (rank < 0)
            throw std::invalid_argument("Aufgabe mit unmöglicher Lage der Unbekannten");
        x = x * static_cast<std::uint64_t>(t.radices[type][static_cast<std::size_t>(i)]) +
            static_cast<std::uint64_t>(rank);
    }
    return x * kAngles + static_cast<std::uint64_t>(s.angle) + t.typeStart[type];
}

const TaskNumberError kNoTask("Zu dieser Nummer gibt es keine Aufgabe. Bitte die Nummer prüfen.");

// The task at a place; only solvable tasks have a number.
TaskRecipe taskAt(std::uint64_t x) {
    const Tables& t = tables();
    TaskRecipe s;
    s.type = -1;
    for (std::int32_t type = 0; type < kTaskTypeCount; ++type)
        if (x < t.typeStart[static_cast<std::size_t>(type) + 1]) {
            s.type = type;
            x -= t.typeStart[static_cast<std::size_t>(type)];
            break;
        }
    if (s.type < 0)
        throw kNoTask; // room for later kinds

    s.angle = static_cast<std::int32_t>(x % kAngles);
    x /= kAngles;
    const Placement p = placementOf(s.type);
    const auto& radices = t.radices[static_cast<std::size_t>(s.type)];
    std::array<std::int32_t, 4> choice{};
    for (int i = p.count - 1; i >= 0; --i) {
        const auto radix = static_cast<std::uint64_t>(radices[static_cast<std::size_t>(i)]);
        choice[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(x % radix);
        x /= radix;
    }
    for (int i = 0; i < p.count; ++i) {
        bool found = false;
        forOpenCells(p, s.cells.data(), i, [&](TaskRecipe::Cell c, int k) {
            found = k == choice[static_cast<std::size_t>(i)];
            if (found)
                s.cells[static_cast<std::size_t>(i)] = c;
            return found;
        });
        if (!found)
            throw kNoTask;
    }
    if (s.type == kZweiStrahlenDreiPar) {
        ratioOf(static_cast<std::int32_t>(x % kRatios), s.q2, s.p2);
        x /= kRatios;
    }
    const auto ratio = static_cast<std::int32_t>(x % (2 * kRatios));
    x /= 2 * kRatios;
    ratioOf(ratio / 2, s.q, s.p);
    if (ratio % 2 == 1)
        s.p = -s.p;

    std::uint64_t triIndex = x;
    if (s.type == kDreiStrahlenZweiPar) {
        const auto after = std::upper_bound(t.thirdBefore.begin(), t.thirdBefore.end(), x);
        triIndex = static_cast<std::uint64_t>(after - t.thirdBefore.begin()) - 1;
        const auto& tri = t.triangles[triIndex];
        const auto& third = t.third[static_cast<std::size_t>(tri[1])];
        const std::uint64_t k = x - t.thirdBefore[triIndex];
        s.L3 = third[k][0];
        s.D2 = third[k][1];
    }
    const auto& tri = t.triangles[triIndex];
    s.L1 = tri[0];
    s.L2 = tri[1];
    s.D1 = tri[2];
    if (s.type == kZweiStrahlenDreiPar && !ratiosApart(s.p, s.q, s.p2, s.q2))
        throw kNoTask;
    if (!allDetermined(*buildTask(s, false)))
        throw kNoTask;
    return s;
}

// A kind's slots: the variant, then its values; a radix of 0 holds nothing.
std::array<std::int32_t, 5> slotsOf(const TaskRecipe& s) {
    return {s.variant, s.values[0], s.values[1], s.values[2], s.values[3]};
}

// A kind's radices in an edition: numbers behind Y hold the first one's, those
// behind Z today's, where the kind's draws changed.
const std::array<std::int32_t, 5>& radicesOf(const TaskKind& k, std::int32_t edition) {
    const auto& later = k.rules->editionRadices;
    const bool changed =
        std::any_of(later.begin(), later.end(), [](std::int32_t r) { return r > 0; });
    return edition > 0 && changed ? later : k.rules->radices;
}

std::uint64_t spanOf(const TaskKind& k, std::int32_t edition) {
    std::uint64_t n = 1;
    for (std::int32_t r : radicesOf(k, edition))
        if (r > 0)
            n *= static_cast<std::uint64_t>(r);
    return n;
}

std::uint64_t kindValue(const TaskRecipe& s) {
    if (s.edition < 0 || s.edition > kKindEdition)
        throw std::invalid_argument("unbekannte Ausgabe der Aufgabenart");
    std::uint64_t start = 0;
    for (const TaskKind& k : taskKinds()) {
        const auto& radices = radicesOf(k, s.edition);
        if (k.type == s.type) {
            if (!k.rules->valid(s))
                throw std::invalid_argument("Aufgabe mit unmöglichen Zahlen");
            const auto slots = slotsOf(s);
            std::uint64_t x = 0;
            for (std::size_t i = 0; i < slots.size(); ++i)
                if (const std::int32_t r = radices[i]; r > 0)
                    x = x * static_cast<std::uint64_t>(r) + static_cast<std::uint64_t>(slots[i]);
            return start + x;
        }
        start += spanOf(k, s.edition);
    }
    throw std::invalid_argument("unbekannte Aufgabenart");
}

TaskRecipe kindTaskAt(std::uint64_t x, std::int32_t edition) {
    for (const TaskKind& k : taskKinds()) {
        const std::uint64_t span = spanOf(k, edition);
        if (x >= span) {
            x -= span;
            continue;
        }
        const auto& radices = radicesOf(k, edition);
        TaskRecipe s;
        s.type = k.type;
        s.edition = edition;
        std::array<std::int32_t, 5> slots{};
        for (std::size_t i = slots.size(); i-- > 0;)
            if (const std::int32_t r = radices[i]; r > 0) {
                slots[i] = static_cast<std::int32_t>(x % static_cast<std::uint64_t>(r));
                x /= static_cast<std::uint64_t>(r);
            }
        s.variant = slots[0];
        for (std::size_t i = 0; i < s.values.size(); ++i)
            s.values[i] = slots[i + 1];
        if (!k.rules->valid(s))
            throw kNoTask;
        return s;
    }
    throw kNoTask; // room for later kinds
}

int symbolValue(char c) {
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O')
        c = '0';
    if (c == 'I' || c == 'L')
        c = '1';
    for (int i = 0; i < kBase; ++i)
        if (kSymbols[i] == c)
            return i;
    return -1;
}

// The check of the numbers printed before the version symbol: Luhn's scheme
// over base 32. It catches every single wrong character, but not a swap of 0
// and Z, since Z doubled adds up to Z again.
int oldCheck(const int* data) {
    int sum = 0;
    bool twice = true;
    for (int i = kDataSymbols - 1; i >= 0; --i) {
        int addend = data[i] * (twice ? 2 : 1);
        addend = addend / kBase + addend % kBase;
        sum += addend;
        twice = !twice;
    }
    return (kBase - sum % kBase) % kBase;
}

// x times the root α of x^5 + x^2 + 1, in GF(32), whose 31 powers are all
// different.
int timesRoot(int x) {
    x <<= 1;
    return x & kBase ? x ^ 0b100101 : x;
}

// Today's check: the symbols taken as elements of GF(32) with the weights
// α^n, ..., α^1, and the check symbol, weight 1, makes the sum zero. A wrong
// symbol e at weight w changes the sum by w·e, and swapping two different
// symbols a and b at weights v and w by (v + w)(a + b); neither is zero, so
// every single wrong character and every swap, of neighbours or not, is caught.
int checkOf(const int* symbols, std::size_t n) {
    int sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum = timesRoot(sum) ^ symbols[i];
    return timesRoot(sum);
}

} // namespace

std::string taskNumber(const TaskRecipe& s) {
    const bool kind = isKind(s.type);
    std::uint64_t x = kind ? kindValue(s) : taskValue(s);
    std::array<int, kNewSymbols> symbols{};
    symbols[0] = !kind ? kVersion : s.edition > 0 ? kKindEditionVersion : kKindVersion;
    for (std::size_t i = kDataSymbols; i >= 1; --i) {
        symbols[i] = static_cast<int>(x % kBase);
        x /= kBase;
    }
    symbols[kNewSymbols - 1] = checkOf(symbols.data(), kNewSymbols - 1);
    std::string out;
    for (std::size_t i = 0; i < kNewSymbols; ++i) {
        if (i == 4 || i == 8)
            out += '-';
        out += kSymbols[symbols[i]];
    }
    return out;
}

TaskRecipe parseTaskNumber(std::string_view text) {
    // As it is copied from a sheet: "Nr. X001-0P2T-VAJ".
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // N and R are symbols of the number too, so "Nr" goes only with its dot.
    if (text.size() >= 3 && (text[0] == 'N' || text[0] == 'n') &&
        (text[1] == 'r' || text[1] == 'R') && (text[2] == '.' || text[2] == ':'))
        text.remove_prefix(3);
    std::vector<int> values;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '-' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            // One UTF-8 character: the dashes that word processors write count
            // as dashes, anything else is named in the message.
            std::size_t n = 1;
            while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
                ++n;
            const std::string_view ch = text.substr(i, n);
            i += n;
            if (ch == "‐" || ch == "‑" || ch == "‒" || ch == "–" || ch == "—" || ch == "−")
                continue;
            throw TaskNumberError("Das Zeichen „" + std::string(ch) +
                                  "“ kommt in Aufgabennummern nicht vor.");
        }
        ++i;
        const int v = symbolValue(c);
        if (v < 0) {
            const bool printable = byte >= 0x20 && byte < 0x7f;
            throw TaskNumberError(printable ? "Das Zeichen „" + std::string(1, c) +
                                                  "“ kommt in Aufgabennummern nicht vor."
                                            : std::string("Die Aufgabennummer enthält ein "
                                                          "Steuerzeichen."));
        }
        values.push_back(v);
    }
    if (values.empty())
        throw TaskNumberError("Es ist keine Aufgabennummer angegeben.");
    const TaskNumberError mistyped("Die Aufgabennummer stimmt nicht: ein Zeichen ist vertippt.");
    const int* data = values.data();
    // Ten symbols that begin with the version symbol or a later one are today's
    // form short by one: the old numbers never begin so (see kVersion).
    if (values.size() == kNewSymbols - 1 && values[0] >= kVersion)
        throw TaskNumberError("Die Aufgabennummer stimmt nicht: ein Zeichen fehlt.");
    if (values.size() == kNewSymbols) {
        if (checkOf(values.data(), kNewSymbols - 1) != values.back())
            throw mistyped;
        if (values[0] != kVersion && values[0] != kKindVersion && values[0] != kKindEditionVersion)
            throw kNoTask; // a later version's number
        ++data;
    } else if (values.size() == kOldSymbols) {
        if (oldCheck(values.data()) != values.back())
            throw mistyped;
    } else {
        throw TaskNumberError("Eine Aufgabennummer hat elf Zeichen, zum Beispiel X001-0P2T-VAJ "
                              "(ältere Nummern zehn); hier sind es " +
                              std::to_string(values.size()) + ".");
    }
    std::uint64_t x = 0;
    for (int i = 0; i < kDataSymbols; ++i)
        x = x * kBase + static_cast<std::uint64_t>(data[i]);
    if (values.size() == kNewSymbols && values[0] >= kKindVersion)
        return kindTaskAt(x, values[0] == kKindEditionVersion ? kKindEdition : 0);
    return taskAt(x);
}

} // namespace strahlen
