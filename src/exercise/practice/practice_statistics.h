#pragma once

// What practice counts, and the text that keeps the counts between runs: the
// window keeps it in its settings, the browser page in its local storage. One
// reader and one writer for both, so that neither front end can lose counts
// the other would keep.

#include "exercise/task/task_selection.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strahlen {

// How a task ended for the statistics. Open until it is settled; once settled
// it stays.
//  - FirstTry: every answer richtig at the first "Prüfen" that had every field
//    filled, with no hint before and no earlier verdict other than richtig;
//  - WithHints: every answer richtig later, or after a hint;
//  - GivenUp: the solution line, the worked solution or the ladder's last rung
//    shown, or the task left after it was begun, before every answer was
//    richtig. A task left untouched stays open and counts nothing.
enum class Outcome : std::uint8_t { Open, FirstTry, WithHints, GivenUp };

// The levels below the last, whose counts the text keeps apart.
inline constexpr int kCountedStufen = 2;

// The three counts of one task type, or of all. They stop at the largest
// 64-bit value rather than wrap.
struct Tally {
    std::int64_t firstTry = 0;
    std::int64_t withHints = 0;
    std::int64_t givenUp = 0;

    Tally& operator+=(const Tally& other);
    std::int64_t total() const;
    friend bool operator==(const Tally&, const Tally&) = default;
};

// "first try,with hints,given up" in decimals: "3,0,12".
std::string tallyText(const Tally& t);

// What a stored statistics text was found to be.
enum class StoredText : std::uint8_t {
    Readable,  // empty, or a text of this version or an older one
    Later,     // of a later version: left as it is
    Unreadable // not of any version's form: left as it is
};

// Counts by type number: the five figure types and the kinds of task (5 and
// up). A type not counted yet has no slot.
using Tallies = std::vector<Tally>;

// Whether a type number is one that the statistics count: a figure type or
// a kind of task.
bool countedType(std::int32_t type);

// The counts of one store: all of them, or one day's (dated), as they are
// read from and written to their text. Groups of the text that this program
// does not know are kept and written back as they stood.
class StoredCounts {
public:
    // A store of one day's counts; date as "2026-03-14" (the device's local
    // date). Another date starts from zero.
    void setDate(std::string_view date);
    const std::string& date() const { return date_; }

    // stufe: the level the task was practised at; Stufe 1 and 2 are counted
    // apart as well ("0/stufe1=…", part of type 0's counts), Stufe 3 only in
    // the type's counts.
    void add(std::int32_t type, Outcome outcome, int stufe = kCountedStufen + 1);
    void clear(); // the counts and the groups kept, also in the store at the next write
    const Tally& of(std::int32_t type) const;
    // The counts of the type's tasks practised at Stufe 1 or 2.
    const Tally& at(int stufe, std::int32_t type) const;
    Tally total() const;
    // Of all types, the tasks practised at Stufe 1 or 2 (none at another level).
    Tally totalAt(int stufe) const;

    // Replaces the counts with those of text (none where it is not readable).
    StoredText load(std::string_view text);
    // The text to write over a store that other windows or browser tabs write
    // too (stored: what it holds now): its counts plus what this one counted
    // since it last read or wrote them, which the counts then are. After a
    // clear this one's counts stand. Nothing where the store holds a text of a
    // later version or one that cannot be read: it stays as it is, and what is
    // counted waits in memory for a store that can take it.
    std::optional<std::string> saveOver(std::string_view stored);
    // The counts as text, in this version's form.
    std::string save() const;

    // How the stored text was found at the last load or saveOver.
    StoredText stored() const { return stored_; }

private:
    void empty(bool cleared);

    Tallies counts_;
    Tallies pending_; // counted since the last read or write
    std::array<Tallies, kCountedStufen> levels_{};
    std::array<Tallies, kCountedStufen> levelsPending_{};
    std::vector<std::string> kept_; // groups not known here, "key=value"
    std::string date_;              // empty: all counts, not one day's
    bool cleared_ = false;
    StoredText stored_ = StoredText::Readable;
};

// Settled tasks per task type: in this session, over all sessions, and (for
// a front end that shows them by the day) today.
class Statistics {
public:
    void record(std::int32_t type, Outcome outcome, int stufe = kCountedStufen + 1);
    void reset(); // session, overall and today

    const Tally& session(std::int32_t type) const;
    const Tally& overall(std::int32_t type) const { return overall_.of(type); }
    const Tally& today(std::int32_t type) const { return today_.of(type); }
    const Tally& overallAt(int stufe, std::int32_t type) const { return overall_.at(stufe, type); }
    Tally sessionTotal() const;
    Tally overallTotal() const { return overall_.total(); }
    Tally todayTotal() const { return today_.total(); }
    // Of all types, the tasks practised at Stufe 1 or 2; none at another level.
    Tally sessionTotalAt(int stufe) const;
    Tally overallTotalAt(int stufe) const { return overall_.totalAt(stufe); }
    Tally todayTotalAt(int stufe) const { return today_.totalAt(stufe); }

    // The overall counts' text (see StoredCounts).
    std::string save() const { return overall_.save(); }
    StoredText load(std::string_view text) { return load(overall_, text); }
    std::optional<std::string> saveOver(std::string_view stored) {
        return saveOver(overall_, stored);
    }

    // Today's counts with their date, in a store of their own. A new date
    // (midnight passed) starts them at zero.
    void setToday(std::string_view date);
    StoredText loadToday(std::string_view text) { return load(today_, text); }
    std::optional<std::string> saveTodayOver(std::string_view stored) {
        return saveOver(today_, stored);
    }

    // "" while every store could be read; otherwise the one German message
    // that says the stored statistics were left as they are.
    std::string storeMessage() const;

    // Grows with every change, so that a front end stores only what changed.
    std::uint64_t revision() const { return revision_; }

private:
    StoredText load(StoredCounts& store, std::string_view text);
    std::optional<std::string> saveOver(StoredCounts& store, std::string_view stored);

    Tallies session_;
    std::array<Tallies, kCountedStufen> sessionLevels_{};
    StoredCounts overall_;
    StoredCounts today_;
    std::uint64_t revision_ = 0;
};

} // namespace strahlen
