/*
 * Builds a SCORM 1.2 zip around a prebuilt web page, for one group of a sheet. Callers get that
 * group's exercises from groupExercises, turn them into a ScormAssignment with scormAssignment,
 * which checks group and mastery, and pass it with the page to scormPackage. There the same
 * assignment goes two ways: as JSON into the page's slot and as title, identifier and mastery
 * score into the manifest. Nothing is kept between calls, and bad input ends in
 * std::invalid_argument.
 */
#include "exercise/sheet/scorm_package.h"

#include "platform/xml_writer.h"
#include "platform/zip_writer.h"

#include <stdexcept>

namespace strahlen {

namespace {

// Serves as the zip entry's name and as both href values in the manifest; the platform launches
// the page by that href, so they have to stay the same.
constexpr const char* kPageName = "index.html";

// Expects a group already checked against 0 to kMaxGroups - 1: 0 gives "A", 3 gives "D".
std::string groupLetter(int group) {
    return std::string(1, static_cast<char>('A' + group));
}

// A JSON string; "<" escaped too, so that no "</script" closes the page's
// script element early.
std::string jsonString(std::string_view text) {
    std::string s = "\"";
    for (const char c : text) {
        // Without the cast, bytes of UTF-8 letters such as "ä" could be negative where char is
        // signed and count as control characters; as unsigned they are 128 or more and pass
        // through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20 || c == '<') {
            static constexpr char kHex[] = "0123456789abcdef";
            s += "\\u00";
            s += kHex[u >> 4];
            s += kHex[u & 15];
        } else {
            s += c;
        }
    }
    return s + "\"";
}

} // namespace

// Takes choices by value because it overwrites the number of groups. It builds the sheet up to the
// wanted group and hands out the last one: group 2 makes A, B and C and returns C.
std::vector<SheetExercise> groupExercises(SheetChoices choices, int group, RandomSource& random) {
    if (group < 0 || group >= kMaxGroups)
        throw std::invalid_argument("Gruppe A bis " + groupLetter(kMaxGroups - 1) + ", nicht " +
                                    std::to_string(group + 1));
    choices.groups = group + 1; // each group's tasks follow from the sheet alone
    checkSheetChoices(choices);
    // The vector of groups is a temporary that lives until the statement ends, so its element can
    // be moved out rather than copied.
    return std::move(sheetExercises(choices, random)[static_cast<std::size_t>(group)]);
}

std::string packageTitle(std::uint64_t sheet, std::size_t count, int group) {
    std::string s = "Strahlensätze – " + std::to_string(count) +
                    (count == 1 ? " Aufgabe" : " Aufgaben") + " – Blatt " + std::to_string(sheet);
    return group > 0 ? s + ", Gruppe " + groupLetter(group) : s;
}

// The mastery is a percentage compared with the raw score of 0 to 100, hence its range. Title and
// number of tasks come from exercises, the sheet's number from choices.seed, so both arguments
// have to belong to the same sheet.
ScormAssignment scormAssignment(const SheetChoices& choices, int group, int mastery,
                                const std::vector<SheetExercise>& exercises) {
    if (group < 0 || group >= kMaxGroups)
        throw std::invalid_argument("Gruppe A bis " + groupLetter(kMaxGroups - 1));
    if (mastery < 0 || mastery > 100)
        throw std::invalid_argument("bestanden ab 0 bis 100 Prozent, nicht " +
                                    std::to_string(mastery));
    ScormAssignment a;
    a.title = packageTitle(choices.seed, exercises.size(), group);
    a.sheet = choices.seed;
    a.group = group;
    a.mastery = mastery;
    a.stufe = choices.stufe;
    for (const SheetExercise& ex : exercises)
        a.numbers.push_back(ex.number);
    return a;
}

// The sheet's number is written as a string: it may take all 64 bits, and a JavaScript number
// holds whole numbers exactly only up to 2^53.
std::string assignmentJson(const ScormAssignment& a) {
    std::string s = "{\"version\":1,\"titel\":" + jsonString(a.title) +
                    ",\"blatt\":" + jsonString(std::to_string(a.sheet)) +
                    ",\"gruppe\":" + jsonString(groupLetter(a.group)) +
                    ",\"bestanden\":" + std::to_string(a.mastery) +
                    ",\"stufe\":" + std::to_string(a.stufe) + ",\"aufgaben\":[";
    // Appended piece by piece: GCC 12 at -O3 warns falsely of overlapping
    // copies in a sum of strings here.
    for (std::size_t i = 0; i < a.numbers.size(); ++i) {
        if (i > 0)
            s += ',';
        s += jsonString(a.numbers[i]);
    }
    s += "]}";
    return s;
}

std::string assignmentPage(std::string_view page, const ScormAssignment& assignment) {
    // The slot is searched for as exact text, so a page whose script element differs by a single
    // character is refused; the second search starts behind the first hit to find a duplicate.
    const std::size_t at = page.find(kAssignmentSlot);
    if (at == std::string_view::npos ||
        page.find(kAssignmentSlot, at + kAssignmentSlot.size()) != std::string_view::npos)
        throw std::invalid_argument(
            "die Seite hat keinen Platz für die Aufgaben: sie ist nicht die gebaute "
            "strahlensaetze.html dieses Programms");
    const std::string_view close = "</script>";
    // Points between the opening tag and "</script>": the slot has 61 characters, the closing tag
    // 9, so the JSON goes in 52 characters after at and both tags stay whole.
    const std::size_t inside = at + kAssignmentSlot.size() - close.size();
    std::string s;
    s.reserve(page.size() + 64 * assignment.numbers.size() + 256);
    s.append(page.substr(0, inside));
    s += assignmentJson(assignment);
    s.append(page.substr(inside));
    return s;
}

// The parts refer to each other by identifier: the default of organizations names the organization
// "aufgaben", and the item's identifierref names the resource "seite". Renaming one side alone
// leaves the platform without a page to launch.
std::string scormManifest(const ScormAssignment& a) {
    const std::string id =
        "strahlensaetze-blatt-" + std::to_string(a.sheet) + "-" + static_cast<char>('a' + a.group);
    XmlWriter w;
    w.start("manifest");
    w.attribute("identifier", id);
    w.attribute("version", "1.2");
    w.attribute("xmlns", "http://www.imsproject.org/xsd/imscp_rootv1p1p2");
    w.attribute("xmlns:adlcp", "http://www.adlnet.org/xsd/adlcp_rootv1p2");
    w.attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    w.attribute("xsi:schemaLocation",
                "http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd "
                "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd "
                "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd");
    w.start("metadata");
    w.textElement("schema", "ADL SCORM");
    w.textElement("schemaversion", "1.2");
    w.end();
    w.start("organizations");
    w.attribute("default", "aufgaben");
    w.start("organization");
    w.attribute("identifier", "aufgaben");
    w.textElement("title", a.title);
    w.start("item");
    w.attribute("identifier", "uebung");
    w.attribute("identifierref", "seite");
    w.attribute("isvisible", "true");
    w.textElement("title", a.title);
    w.textElement("adlcp:masteryscore", std::to_string(a.mastery));
    // These three close item, organization and organizations, so that resources becomes their
    // sibling under manifest.
    w.end();
    w.end();
    w.end();
    w.start("resources");
    w.start("resource");
    w.attribute("identifier", "seite");
    w.attribute("type", "webcontent");
    w.attribute("adlcp:scormtype", "sco");
    w.attribute("href", kPageName);
    w.start("file");
    w.attribute("href", kPageName);
    w.end();
    w.end();
    w.end();
    return w.finish();
}

// An exception from assignmentPage for an unsuitable page passes through to the caller, and no
// package is returned.
std::string scormPackage(std::string_view page, const ScormAssignment& assignment) {
    ZipWriter zip;
    zip.add("imsmanifest.xml", scormManifest(assignment));
    zip.add(kPageName, assignmentPage(page, assignment));
    return zip.finish();
}

} // namespace strahlen
