/*
 * Counts how tasks ended, by type and level, and keeps these counts in step with stored text.
 * Statistics::record() adds an outcome to the session and to two StoredCounts, one for all days
 * and one for a single day. A StoredCounts also tracks what was added since its last save, so that
 * saveOver() can merge into text that has changed meanwhile. Reading splits the text into groups
 * and parses them by version into a Parsed, giving up on the whole text at the first bad group;
 * save() writes it anew.
 */
#include "exercise/practice/practice_statistics.h"

#include "exercise/task/task_kinds.h"

#include <charconv>
#include <limits>

namespace strahlen {

namespace {

constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

// The version this program writes; older ones are read, later ones left alone.
constexpr std::uint64_t kVersion = 2;

// Counts are never negative: a sum that would pass the largest value stops there.
std::int64_t plus(std::int64_t a, std::int64_t b) {
    // Written as a subtraction because a + b could overflow before it is compared: with a one
    // below kMost and b = 3, kMost - a is 1 and the result is kMost.
    return b > kMost - a ? kMost : a + b;
}

// A negative type would become a huge index, so callers rule it out first.
std::size_t slot(std::int32_t type) {
    return static_cast<std::size_t>(type);
}

const Tally& tallyOf(const Tallies& tallies, std::int32_t type) {
    // Shared by all types without a slot, so that reading a count does not grow the vector.
    static const Tally none;
    return countedType(type) && slot(type) < tallies.size() ? tallies[slot(type)] : none;
}

// The type's slot, made where it has none yet.
Tally& tallyAt(Tallies& tallies, std::int32_t type) {
    // Type 7 in a vector of 5 grows it to 8. Growing may move the tallies, so a reference taken
    // earlier must not be used afterwards.
    if (tallies.size() <= slot(type))
        tallies.resize(slot(type) + 1);
    return tallies[slot(type)];
}

// to += from, slot by slot.
void addTo(Tallies& to, const Tallies& from) {
    if (to.size() < from.size())
        to.resize(from.size());
    for (std::size_t t = 0; t < from.size(); ++t)
        to[t] += from[t];
}

Tally sum(const Tallies& tallies) {
    Tally t;
    for (const Tally& one : tallies)
        t += one;
    return t;
}

// Whether a level's counts are kept apart: Stufe 1 and 2.
bool counted(int stufe) {
    return stufe >= 1 && stufe <= kCountedStufen;
}

void count(Tally& t, Outcome outcome) {
    // Whatever is not one of the first two lands in givenUp, Open included, so callers turn Open
    // away beforehand.
    std::int64_t& n = outcome == Outcome::FirstTry    ? t.firstTry
                      : outcome == Outcome::WithHints ? t.withHints
                                                      : t.givenUp;
    n = plus(n, 1);
}

bool space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// The parts are views into the text of s and must not outlive it. There is always at least one:
// "1;;2" gives "1", "" and "2", and an empty s gives one empty part.
std::vector<std::string_view> split(std::string_view s, char at) {
    std::vector<std::string_view> parts;
    for (std::size_t end; (end = s.find(at)) != std::string_view::npos; s.remove_prefix(end + 1))
        parts.push_back(s.substr(0, end));
    parts.push_back(s);
    return parts;
}

// Used before from_chars, which would accept a leading minus.
bool digits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A decimal count from 0 to 2^63 - 1, with space around it.
bool readCount(std::string_view s, std::int64_t& out) {
    s = trimmed(s);
    if (!digits(s))
        return false;
    // A number beyond the range is reported as an error rather than wrapped, so such a count is
    // refused.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

// "first try, with hints, given up".
bool readTally(std::string_view s, Tally& t) {
    // On failure t may be partly filled; callers then discard the whole Parsed.
    const std::vector<std::string_view> n = split(s, ',');
    return n.size() == 3 && readCount(n[0], t.firstTry) && readCount(n[1], t.withHints) &&
           readCount(n[2], t.givenUp);
}

// The type whose counts a version-2 key names, or -1.
std::int32_t typeKey(std::string_view key) {
    std::int32_t type = -1;
    // A leading zero is refused, or "03" and "3" would be two keys for one slot and pass the
    // duplicate test in readVersion2().
    if (!digits(key) || (key.size() > 1 && key.front() == '0'))
        return -1;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), type);
    return ec == std::errc{} && end == key.data() + key.size() && countedType(type) ? type : -1;
}

// The level and type of a key "T/stufeN" for Stufe 1 or 2, or false.
bool levelKey(std::string_view key, int& stufe, std::int32_t& type) {
    const std::size_t slash = key.find('/');
    if (slash == std::string_view::npos)
        return false;
    // "3/stufe2" gives type 3 and stufe 2. A type or level that is not counted gives false, and
    // the caller keeps the group as text.
    type = typeKey(key.substr(0, slash));
    for (stufe = 1; stufe <= kCountedStufen; ++stufe)
        if (key.substr(slash + 1) == "stufe" + std::to_string(stufe))
            return type >= 0;
    return false;
}

using Levels = std::array<Tallies, kCountedStufen>;

// What one stored text says. kept holds the groups not understood, as "key=value", for save() to
// write back; date is empty where the text has no tag.
struct Parsed {
    StoredText kind = StoredText::Readable;
    Tallies counts = Tallies(kTaskTypeCount);
    Levels levels{};
    std::vector<std::string> kept;
    std::string date;
};

// Starts from a fresh Parsed, so that no half-read counts get out.
Parsed notRead(StoredText kind) {
    Parsed p;
    p.kind = kind;
    return p;
}

// Version 1: "1;f,h,g;f,h,g;f,h,g;f,h,g;f,h,g", the counts of types 0..4 by
// position. Groups beyond them are the counts of the type of their position
// where it is a kind, and are kept under their position's number otherwise.
Parsed readVersion1(const std::vector<std::string_view>& groups) {
    Parsed p;
    // groups[0] is the version, hence one group more than there are figure types.
    if (groups.size() < 1 + p.counts.size())
        return notRead(StoredText::Unreadable);
    for (std::size_t i = 0; i < p.counts.size(); ++i)
        if (!readTally(groups[1 + i], p.counts[i]))
            return notRead(StoredText::Unreadable);
    for (std::size_t i = p.counts.size(); i + 1 < groups.size(); ++i) {
        const std::string_view g = trimmed(groups[1 + i]);
        const auto type = static_cast<std::int32_t>(i);
        // A closing semicolon leaves such an empty group.
        if (g.empty())
            continue;
        // Given the key=value form of version 2, since save() writes that version.
        if (!countedType(type))
            p.kept.push_back(std::to_string(i) + "=" + std::string(g));
        else if (!readTally(g, tallyAt(p.counts, type)))
            return notRead(StoredText::Unreadable);
    }
    return p;
}

// Version 2: "2;key=value;…" in any order; see the README.
Parsed readVersion2(const std::vector<std::string_view>& groups) {
    Parsed p;
    std::vector<std::string_view> seen;
    std::int32_t levelType = 0;
    for (std::size_t i = 1; i < groups.size(); ++i) {
        const std::string_view g = trimmed(groups[i]);
        if (g.empty())
            continue;
        // The first equals sign divides, so the value may contain more of them.
        const std::size_t eq = g.find('=');
        if (eq == std::string_view::npos)
            return notRead(StoredText::Unreadable);
        const std::string_view key = trimmed(g.substr(0, eq));
        const std::string_view value = trimmed(g.substr(eq + 1));
        // A key must be non-empty, free of inner space and new; a repeated one would overwrite the
        // counts read before it.
        bool plain = !key.empty();
        for (char c : key)
            plain = plain && !space(c);
        for (std::string_view k : seen)
            plain = plain && k != key;
        if (!plain)
            return notRead(StoredText::Unreadable);
        seen.push_back(key);
        if (key == "tag") {
            p.date = std::string(value);
            for (char c : value)
                if (space(c))
                    return notRead(StoredText::Unreadable);
            // An empty date would be indistinguishable from a text without a tag.
            if (p.date.empty())
                return notRead(StoredText::Unreadable);
        } else if (const std::int32_t type = typeKey(key); type >= 0) {
            if (!readTally(value, tallyAt(p.counts, type)))
                return notRead(StoredText::Unreadable);
        } else if (int stufe = 0; levelKey(key, stufe, levelType)) {
            if (!readTally(value,
                           tallyAt(p.levels[static_cast<std::size_t>(stufe - 1)], levelType)))
                return notRead(StoredText::Unreadable);
        } else {
            p.kept.push_back(std::string(key) + "=" + std::string(value));
        }
    }
    return p;
}

// dated: the text belongs in a store of one day's counts.
Parsed parse(std::string_view text, bool dated) {
    if (trimmed(text).empty())
        return {}; // nothing stored yet
    const std::vector<std::string_view> groups = split(text, ';');
    const std::string_view v = trimmed(groups[0]);
    std::uint64_t version = 0;
    if (!digits(v))
        return notRead(StoredText::Unreadable);
    // A version too long for 64 bits is a later one too. The error needs its own test, because
    // version stays 0 then and would pass the comparison.
    if (std::from_chars(v.data(), v.data() + v.size(), version).ec != std::errc{} ||
        version > kVersion)
        return notRead(StoredText::Later);
    // Version 0 passes the test above but has no reader, so it is Unreadable.
    Parsed p = version == 1   ? readVersion1(groups)
               : version == 2 ? readVersion2(groups)
                              : notRead(StoredText::Unreadable);
    // One day's counts where all of them belong would be taken for all.
    if (!dated && !p.date.empty())
        return notRead(StoredText::Unreadable);
    return p;
}

} // namespace

bool countedType(std::int32_t type) {
    return (type >= 0 && type < kTaskTypeCount) || isKind(type);
}

Tally& Tally::operator+=(const Tally& other) {
    firstTry = plus(firstTry, other.firstTry);
    withHints = plus(withHints, other.withHints);
    givenUp = plus(givenUp, other.givenUp);
    return *this;
}

// Built by appending: GCC 12 warns wrongly (-Wrestrict) at -O3 where a short
// literal goes in front of a temporary string.
std::string tallyText(const Tally& t) {
    // The order that readTally() expects: 3 first tries, 1 with hints and none given up make
    // "3,1,0".
    std::string s = std::to_string(t.firstTry);
    s.append(",").append(std::to_string(t.withHints)).append(",");
    return s.append(std::to_string(t.givenUp));
}

std::int64_t Tally::total() const {
    return plus(plus(firstTry, withHints), givenUp);
}

void StoredCounts::setDate(std::string_view date) {
    if (date == date_)
        return;
    date_ = std::string(date);
    // Pending counts of the old date go too, so they have to be saved before the date changes.
    // cleared_ becomes false so that saveOver() still merges with text already stored for the new
    // date.
    empty(false);
}

void StoredCounts::add(std::int32_t type, Outcome outcome, int stufe) {
    if (!countedType(type) || outcome == Outcome::Open)
        return;
    // Counted in pairs: counts_ is the total to show, pending_ the part saveOver() still has to
    // add to the stored text. Stufe 1 and 2 are counted in their own pair as well, so a level is a
    // part of the total, not an addition to it.
    count(tallyAt(counts_, type), outcome);
    count(tallyAt(pending_, type), outcome);
    if (counted(stufe)) {
        const auto level = static_cast<std::size_t>(stufe - 1);
        count(tallyAt(levels_[level], type), outcome);
        count(tallyAt(levelsPending_[level], type), outcome);
    }
}

const Tally& StoredCounts::at(int stufe, std::int32_t type) const {
    static const Tally none;
    return counted(stufe) ? tallyOf(levels_[static_cast<std::size_t>(stufe - 1)], type) : none;
}

void StoredCounts::clear() {
    empty(true);
}

// cleared tells the next saveOver() to replace the stored counts instead of adding to them.
// stored_ keeps its state.
void StoredCounts::empty(bool cleared) {
    counts_ = {};
    pending_ = {};
    levels_ = {};
    levelsPending_ = {};
    kept_.clear();
    cleared_ = cleared;
}

const Tally& StoredCounts::of(std::int32_t type) const {
    return tallyOf(counts_, type);
}

Tally StoredCounts::total() const {
    return sum(counts_);
}

Tally StoredCounts::totalAt(int stufe) const {
    return counted(stufe) ? sum(levels_[static_cast<std::size_t>(stufe - 1)]) : Tally{};
}

StoredText StoredCounts::load(std::string_view text) {
    Parsed p = parse(text, !date_.empty());
    stored_ = p.kind;
    // Whatever was held goes, pending counts included. Unreadable text leaves the store at zero,
    // and so does text of another date, although that returns Readable.
    empty(false);
    // Another day's counts are not today's.
    if (p.kind == StoredText::Readable && p.date == date_) {
        counts_ = p.counts;
        levels_ = p.levels;
        kept_ = std::move(p.kept);
    }
    return stored_;
}

std::optional<std::string> StoredCounts::saveOver(std::string_view stored) {
    Parsed p = parse(stored, !date_.empty());
    stored_ = p.kind;
    // pending_ is untouched here, so a later call can still merge these counts.
    if (p.kind != StoredText::Readable)
        return std::nullopt;
    // Over another day's text, and after a clear, this one's counts stand.
    if (!cleared_ && p.date == date_) {
        // The stored text is the base, not counts_, as it may have changed since the load. If 5
        // was loaded, 2 counted here and the text now says 8, the result is 8 + 2 = 10.
        counts_ = p.counts;
        addTo(counts_, pending_);
        levels_ = p.levels;
        for (std::size_t l = 0; l < levels_.size(); ++l)
            addTo(levels_[l], levelsPending_[l]);
        kept_ = std::move(p.kept);
    }
    // Now part of counts_; kept longer, the next merge would add them twice. The caller has to
    // store the returned text, or that merge will lack them.
    pending_ = {};
    levelsPending_ = {};
    cleared_ = false;
    return save();
}

std::string StoredCounts::save() const {
    // Written as version 2 whichever version was read. After a clear counts_ is empty, and
    // tallyOf() still supplies zeros for the figure types.
    std::string s = std::to_string(kVersion);
    if (!date_.empty())
        s.append(";tag=").append(date_);
    // The figure types always; a kind's group, as a level's, only once it
    // has counted, so that a text without them stays as it was.
    for (std::int32_t t = 0; t < kTaskTypeCount; ++t)
        s.append(";").append(std::to_string(t)).append("=").append(tallyText(tallyOf(counts_, t)));
    for (std::size_t t = kTaskTypeCount; t < counts_.size(); ++t)
        if (counts_[t].total() > 0)
            s.append(";").append(std::to_string(t)).append("=").append(tallyText(counts_[t]));
    // Index 0 is Stufe 1: two first tries of type 3 at Stufe 2 give "3/stufe2=2,0,0", which
    // levelKey() takes apart again.
    for (std::size_t l = 0; l < levels_.size(); ++l)
        for (std::size_t t = 0; t < levels_[l].size(); ++t)
            if (levels_[l][t].total() > 0)
                s.append(";")
                    .append(std::to_string(t))
                    .append("/stufe")
                    .append(std::to_string(l + 1))
                    .append("=")
                    .append(tallyText(levels_[l][t]));
    for (const std::string& group : kept_)
        s.append(";").append(group);
    return s;
}

void Statistics::record(std::int32_t type, Outcome outcome, int stufe) {
    // StoredCounts::add() makes the same test, but session_ is filled directly and needs it here.
    if (!countedType(type) || outcome == Outcome::Open)
        return;
    count(tallyAt(session_, type), outcome);
    if (counted(stufe))
        count(tallyAt(sessionLevels_[static_cast<std::size_t>(stufe - 1)], type), outcome);
    overall_.add(type, outcome, stufe);
    today_.add(type, outcome, stufe);
    // Raised on the paths where shown counts can change: here, in reset() and load(), after a
    // successful saveOver() and on a new date.
    ++revision_;
}

void Statistics::reset() {
    session_ = {};
    sessionLevels_ = {};
    // clear() marks both stores, so that the next save replaces the stored counts instead of
    // merging them back in.
    overall_.clear();
    today_.clear();
    ++revision_;
}

const Tally& Statistics::session(std::int32_t type) const {
    return tallyOf(session_, type);
}

Tally Statistics::sessionTotal() const {
    return sum(session_);
}

Tally Statistics::sessionTotalAt(int stufe) const {
    return counted(stufe) ? sum(sessionLevels_[static_cast<std::size_t>(stufe - 1)]) : Tally{};
}

// The session's tallies stay as they are; only the given store is replaced.
StoredText Statistics::load(StoredCounts& store, std::string_view text) {
    ++revision_;
    return store.load(text);
}

std::optional<std::string> Statistics::saveOver(StoredCounts& store, std::string_view stored) {
    std::optional<std::string> text = store.saveOver(stored);
    if (text)
        ++revision_; // the other writers' counts have come in
    return text;
}

void Statistics::setToday(std::string_view date) {
    if (date == today_.date())
        return;
    today_.setDate(date);
    ++revision_;
}

std::string Statistics::storeMessage() const {
    const auto state = [this] {
        // The overall store is asked first; today's state shows only while that one is Readable.
        return overall_.stored() != StoredText::Readable ? overall_.stored() : today_.stored();
    }();
    const char* why = state == StoredText::Later ? "stammt von einer neueren Version des Programms"
                      : state == StoredText::Unreadable ? "ist nicht lesbar"
                                                        : nullptr;
    if (why == nullptr)
        return {};
    // The promise that nothing was changed rests on saveOver(), which returns no text to write for
    // such a store.
    return std::string("Die gespeicherte Statistik ") + why +
           " und wurde nicht verändert. Gezählt wird nur in dieser Sitzung.";
}

} // namespace strahlen
