/*
 * Translates between a sheet's choices and the text in the page's address. readSheetAddress splits
 * at "&", takes the first part as the sheet's number and the others as key=value, and collects a
 * German message for what it can't take instead of stopping. Rules that involve two keys are
 * applied after the loop, because keys may come in any order. sheetAddress writes the same keys
 * back, so a new key needs a place in both functions.
 */
#include "exercise/sheet/sheet_address.h"

#include "exercise/task/task_kinds.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace strahlen {

namespace {

// The whole text has to be digits: std::from_chars takes no leading blank or "+", and for an
// unsigned type no "-" either. Comparing ptr with the end refuses "12x", and ec reports a number
// beyond 64 bits.
bool readNumber(std::string_view text, std::uint64_t& value) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// A whole number from min to max, or an error in the key's words.
bool readInRange(std::string_view key, std::string_view text, int min, int max, int& out,
                 std::vector<std::string>& errors) {
    // Parsed into a local value first, so out keeps its default when the text is refused. min and
    // max must not be negative, as they are compared as unsigned numbers.
    std::uint64_t v = 0;
    if (!readNumber(text, v) || v < static_cast<std::uint64_t>(min) ||
        v > static_cast<std::uint64_t>(max)) {
        errors.push_back(std::string(key) + "=" + std::string(text) + ": eine ganze Zahl von " +
                         std::to_string(min) + " bis " + std::to_string(max));
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// The figure types by number, the kinds of task (task_kinds.h) by number or
// by name: "0,2,baum".
bool readTypes(std::string_view text, TaskTypes& out) {
    // A figure type named twice sets the same flag twice; kinds of task are collected in the order
    // given.
    std::array<bool, kTaskTypeCount> checked{};
    std::vector<std::int32_t> kinds;
    // "<=" lets an empty piece at the end be seen too, so "0,2," has three pieces. The loop ends
    // because from becomes size + 1 after the last comma.
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t comma = text.find(',', from);
        if (comma == std::string_view::npos)
            comma = text.size();
        const std::string_view piece = text.substr(from, comma - from);
        from = comma + 1;
        std::uint64_t t = 0;
        // Names are tried before numbers. A number below kTaskTypeCount is a figure type, a larger
        // one up to the last kind is a kind of task, anything beyond refuses the whole list.
        if (const TaskKind* kind = kindNamed(piece))
            kinds.push_back(kind->type);
        else if (!readNumber(piece, t))
            return false;
        else if (t < kTaskTypeCount)
            checked[t] = true;
        else if (t < static_cast<std::uint64_t>(kFirstKind + taskKinds().size()))
            kinds.push_back(static_cast<std::int32_t>(t));
        else
            return false;
    }
    // Reached only when all pieces were understood, so a refused list leaves out as it was.
    out = auswahl(checked, kinds);
    return true;
}

// Types are stored from index 1 to anzahl, not from 0. Kinds of task come out as numbers, which
// readTypes accepts as well as their names.
std::string typesText(const TaskTypes& types) {
    std::string s;
    for (int i = 1; i <= types.anzahl; ++i) {
        if (i > 1)
            s += ',';
        s += std::to_string(types.typen[i]);
    }
    return s;
}

} // namespace

SheetAddress readSheetAddress(std::string_view text) {
    SheetAddress a;
    SheetChoices& c = a.choices;
    c.separator = ",";
    std::vector<std::string>& errors = a.errors;
    bool first = true;
    // first is cleared in the loop's header, so that the continue statements below clear it too.
    for (std::size_t from = 0; from <= text.size(); first = false) {
        std::size_t amp = text.find('&', from);
        if (amp == std::string_view::npos)
            amp = text.size();
        const std::string_view part = text.substr(from, amp - from);
        from = amp + 1;
        // An empty first part, as in "&anzahl=5", is no error: seedGiven stays false.
        if (first) { // the sheet's number
            if (part.empty())
                continue;
            if (readNumber(part, c.seed))
                a.seedGiven = true;
            else
                errors.push_back("Blatt-Nr. " + std::string(part) +
                                 ": eine ganze Zahl von 0 bis 18446744073709551615");
            continue;
        }
        if (part.empty())
            continue;
        // Without "=" the key is the whole part and the value is empty, which then gives the key's
        // own error message. A key given twice is read twice, and the later valid value wins.
        const std::size_t eq = part.find('=');
        const std::string_view key = part.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
        if (key == "anzahl")
            readInRange(key, value, 1, kMaxExercises, c.count, errors);
        else if (key == "typen") {
            if (!readTypes(value, c.selection.types))
                errors.push_back("typen=" + std::string(value) + ": Aufgabentypen von 0 bis " +
                                 std::to_string(kTaskTypeCount - 1) +
                                 " und Namen von Sachaufgaben, durch Kommas getrennt");
        } else if (key == "seiten") {
            if (value == "beide" || value == "eine")
                c.selection.bothSides = value == "beide";
            else
                errors.push_back("seiten=" + std::string(value) + ": beide oder eine");
        } else if (key == "pro-seite") {
            if (value == "2" || value == "4" || value == "6")
                c.perPage = value[0] - '0';
            else
                errors.push_back("pro-seite=" + std::string(value) + ": 2, 4 oder 6");
        } else if (key == "weg") {
            if (value == "ja" || value == "nein")
                c.workedSteps = value == "ja";
            else
                errors.push_back("weg=" + std::string(value) + ": ja oder nein");
        } else if (key == "gruppen")
            readInRange(key, value, 1, kMaxGroups, c.groups, errors);
        else if (key == "stufe")
            readInRange(key, value, 1, kStufen, c.stufe, errors);
        else if (key == "nr")
            readInRange(key, value, 1, kMaxExercises, a.exercise, errors);
        else
            errors.push_back(std::string(key) + ": unbekannt");
    }
    // Whether a level offers the chosen types depends on both typen and stufe, so it is tested
    // once both are known. The highest level then replaces the one asked for, and the message is
    // built before that to name the refused one.
    if (offeredTypes(c.selection, c.stufe).anzahl == 0) {
        errors.push_back("stufe=" + std::to_string(c.stufe) +
                         ": die Stufe bietet keinen der Aufgabentypen");
        c.stufe = kStufen;
    }
    // nr may stand before anzahl, so it is limited here: "7&nr=5&anzahl=3" ends with exercise 3.
    if (a.exercise > c.count)
        a.exercise = c.count;
    return a;
}

// Number, count and types are written in any case; the others only where they differ from the
// default, which must be the value the reader starts from. The class link leaves out page layout,
// worked steps and groups, since they don't change group A's exercises.
std::string sheetAddress(const SheetChoices& c, bool classLink) {
    std::string s = std::to_string(c.seed);
    s += "&anzahl=";
    s += std::to_string(c.count);
    s += "&typen=";
    s += typesText(c.selection.types);
    if (!c.selection.bothSides)
        s += "&seiten=eine";
    if (!classLink) {
        if (c.perPage != 4)
            s += "&pro-seite=" + std::to_string(c.perPage);
        if (!c.workedSteps)
            s += "&weg=nein";
        if (c.groups > 1)
            s += "&gruppen=" + std::to_string(c.groups);
    }
    if (c.stufe < kStufen)
        s += "&stufe=" + std::to_string(c.stufe);
    return s;
}

} // namespace strahlen
