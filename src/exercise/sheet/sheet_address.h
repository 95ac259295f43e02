#pragma once

#include "exercise/sheet/sheet_layout.h"

#include <string>
#include <string_view>
#include <vector>

namespace strahlen {

// A sheet's choices as the page's address carries them, after "#blatt=" or
// "#klasse=": "7&anzahl=12&typen=0,1,2" and, where they differ from the
// command line's defaults, "&seiten=eine", "&pro-seite=6", "&weg=nein",
// "&gruppen=2", "&stufe=2".
struct SheetAddress {
    SheetChoices choices;            // a key missing or unreadable keeps the default
    bool seedGiven = false;          // else the page draws a new number
    int exercise = 0;                // "&nr=3": the class's exercise, from 1; 0 none
    std::vector<std::string> errors; // German, one per key that was not taken
};

// Reads the keys; the separator of the numbers is ",", as on the page.
SheetAddress readSheetAddress(std::string_view text);

// The address of a sheet with all its choices; for the class (classLink) only
// the keys that decide group A's exercises.
std::string sheetAddress(const SheetChoices& choices, bool classLink = false);

} // namespace strahlen
