#pragma once

// The assignment as a package for the school's learning platform (SCORM 1.2):
// the page as one file with the exercises of one group of a sheet put in, and
// the manifest that tells the platform what to launch and when the pupil has
// passed. The same choices and the same page make the same bytes in the
// window, strahlen-blatt and the browser.

#include "exercise/sheet/sheet_layout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace strahlen {

inline constexpr int kDefaultMastery = 50; // per cent needed to pass

// What the package's page practises: one group's task numbers, in order.
struct ScormAssignment {
    std::string title; // "Strahlensätze – 8 Aufgaben – Blatt 2026"
    std::uint64_t sheet = 0;
    int group = 0;   // 0 for group A
    int mastery = 0; // 0..100
    int stufe = kStufen;
    std::vector<std::string> numbers;
};

// The exercises of group (0 for A) of the sheet that choices make, whatever
// number of groups they name: A's tasks, or A's look-alikes of that group.
std::vector<SheetExercise> groupExercises(SheetChoices choices, int group, RandomSource& random);

// The assignment of those exercises. Throws std::invalid_argument for a group
// outside A..D or a mastery outside 0..100.
ScormAssignment scormAssignment(const SheetChoices& choices, int group, int mastery,
                                const std::vector<SheetExercise>& exercises);

// "Strahlensätze – 8 Aufgaben – Blatt 2026", with ", Gruppe B" after it for a
// group other than A.
std::string packageTitle(std::uint64_t sheet, std::size_t count, int group);

// The assignment as the page reads it: one line of JSON.
std::string assignmentJson(const ScormAssignment& assignment);

// The place in the page's index.html that carries the assignment; empty in
// the page itself.
inline constexpr std::string_view kAssignmentSlot =
    R"(<script type="application/json" id="strahlen-paket"></script>)";

// page (the built single file, strahlensaetze.html) with the assignment in its
// slot. Throws std::invalid_argument where the page has no slot, or more than
// one: it is no page of this program, or of an older version.
std::string assignmentPage(std::string_view page, const ScormAssignment& assignment);

// The manifest: one organisation with one item, the page as its SCO, every
// file of the package listed, the mastery score.
std::string scormManifest(const ScormAssignment& assignment);

// The package: imsmanifest.xml and index.html, stored, in a zip.
std::string scormPackage(std::string_view page, const ScormAssignment& assignment);

} // namespace strahlen
