/*
 * Turns the command line of strahlen-blatt into SheetOptions, has the sheet written and reports
 * the result as an exit status. Reading and checking are two passes: readOption and its two
 * helpers fill a Reading one option at a time, and checkTogether judges the combination only after
 * the last option, so the order of options on the command line does not decide what is allowed.
 * The target and the seed are settled after that, because the default target depends on the final
 * format. The remaining functions put options back into words, as a command to repeat or as the
 * line that confirms the file.
 */
#include "blatt_cli.h"

#include "exercise/task/task_kinds.h"

#include "common/cli.h"
#include "exercise/task/levels.h"
#include "exercise/task/task_shares.h"
#include "platform/decimal_separator.h"
#include "platform/path_check.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string_view>

namespace strahlen {

namespace {

// The help is cut in two because usage() puts the generated list of task types between the halves.
// Ranges and defaults in it are typed text, so a change to a limit such as kMaxExercises or to the
// default types in runBlatt has to be repeated here by hand.
constexpr const char* kUsageHead = R"(Aufruf: strahlen-blatt [Optionen]
Schreibt ein A4-Arbeitsblatt mit Aufgaben zu den Strahlensätzen als PDF: oben
Name, Klasse und Datum und die Aufgabenstellung, je Aufgabe die Figur mit
Platz zum Rechnen und einer Zeile für die Lösung, danach die Lösungen mit dem
Lösungsweg. Die Blatt-Nr. steht auf jeder Seite; dieselbe Nummer mit denselben
Optionen ergibt dasselbe Blatt wieder.

  --count N           Aufgaben auf dem Blatt, 1..120 (Vorgabe 6)
  --types LISTE       Aufgabentypen, durch Kommas getrennt, 0..4 (Vorgabe 0,1):
)";
constexpr const char* kUsageTail =
    R"(  --both-sides        Parallelen auch jenseits des Zentrums (Vorgabe)
  --one-side          Parallelen nur zwischen Zentrum und Strahlenden
  --seed N            die Blatt-Nr. (Vorgabe: aus der Uhrzeit)
  --pro-seite N       Aufgaben je Seite: 2, 4 oder 6 (Vorgabe 4; nur PDF)
  --loesungsweg       Lösungen mit dem Lösungsweg (Vorgabe; nur PDF)
  --nur-ergebnisse    Lösungen nur als Ergebniszeile (nur PDF)
  --stufe N           nur Aufgaben der Stufe N, 1..3 (Vorgabe 3: alle):
                      1 je Unbekannte eine Verhältnisgleichung aus gegebenen
                      Längen, ganze Zahlen; 2 höchstens drei Schritte, kein
                      x : (x + s), ganze gegebene Zahlen; Sachaufgaben auf 1
                      und 2 mit ihrer leichten Frage
  --gruppen N         N Gruppen A, B, ... für eine Arbeit, 1..4 (Vorgabe 1;
                      nur PDF): dieselben Aufgabentypen, andere Zahlen,
                      dieselben Schritte, ebenso viele Dezimalzahlen und
                      gerundete Schritte
  --titel TEXT        Arbeitsblatt (Vorgabe), Test, Klassenarbeit,
                      Hausaufgabe oder eigener Text (nur PDF)
  --punkte            Punkte je Aufgabe (1 je Schritt, 1 für den Antwortsatz
                      einer Sachaufgabe), die Summe und der Notenschlüssel
                      auf der ersten Seite (nur PDF)
  --notenschluessel L ab wie viel Prozent der Punkte die Noten 1 bis 5
                      gelten, fünf fallende Zahlen (Vorgabe 87,73,59,45,18;
                      mit --punkte)
  --format F          pdf (Vorgabe), moodle (Fragen als Moodle-XML), svg oder
                      png (je Aufgabe ein Bild in einem neuen Ordner), scorm
                      (SCORM-1.2-Paket für die Lernplattform)
  --gruppe G          die Gruppe A..D des Pakets (Vorgabe A; nur scorm)
  --bestanden P       bestanden ab P Prozent, 0..100 (Vorgabe 50; nur scorm)
  --seite ORDNER      die gebaute Seite, die das Paket trägt: ihr Ordner oder
                      strahlensaetze.html (Vorgabe build-web/site; nur scorm)
  --output ZIEL       Datei oder neuer Ordner (Vorgabe arbeitsblatt.pdf,
                      quiz.xml, aufgaben, klasse.zip); - für die
                      Standardausgabe (pdf, moodle, scorm)
  --help              dieser Text
)";

// The usage text with the task types numbered, two to a line in columns:
// "0 1. Strahlensatz          1 2. Strahlensatz".
std::string usage() {
    const auto entry = [](int t) { return std::to_string(t) + " " + kTaskTypeNames[t]; };
    std::size_t column = 0; // the longest entry and a space
    for (int t = 0; t < kTaskTypeCount; ++t)
        column = std::max(column, entry(t).size() + 1);
    // The head ends in a line break after its colon, so the list starts on a line of its own.
    std::string s = kUsageHead;
    for (int t = 0; t < kTaskTypeCount; t += 2) {
        s += std::string(24, ' ') + entry(t);
        // With an odd number of types the last one stands alone in its row. The padding fills up
        // to the shared column: if the longest entry has 26 bytes, column is 27 and an entry of 17
        // bytes is followed by 10 spaces.
        if (t + 1 < kTaskTypeCount)
            s += std::string(column - entry(t).size(), ' ') + entry(t + 1);
        s += "\n";
    }
    // The kinds of task beside them, from the core's table.
    std::string line = std::string(24, ' ') + "dazu mit Namen oder Nummer:";
    for (const TaskKind& k : taskKinds()) {
        const std::string entry = std::string(" ") + k.name + " (" + std::to_string(k.type) + ")";
        // The line is flushed before an entry would push it past 78: 70 bytes so far and an entry
        // of 9 make 79, so the entry opens the next line.
        if (line.size() + entry.size() > 78) {
            s += line + "\n";
            // One space less than the indent of 24, since each entry brings its own leading space.
            line = std::string(23, ' ');
        }
        line += entry;
    }
    // The loop flushes a line only when the next entry does not fit, so the last line is still
    // pending here.
    return s + line + "\n" + kUsageTail;
}

} // namespace

const char* defaultOutput(SheetFormat format) {
    switch (format) {
    case SheetFormat::Pdf:
        return "arbeitsblatt.pdf";
    case SheetFormat::Moodle:
        return "quiz.xml";
    case SheetFormat::Scorm:
        return "klasse.zip";
    case SheetFormat::Svg:
    case SheetFormat::Png:
        break;
    }
    // Svg and Png share this name: they produce one picture per task, so their target is a folder
    // and not a file.
    return "aufgaben";
}

std::string writingCommand(const SheetOptions& o) {
    // Starts from the command that repeats the sheet; what follows adds only what differs from the
    // defaults of runBlatt. PDF therefore gets no --format.
    std::string s = againCommand(o, o.format == SheetFormat::Pdf);
    switch (o.format) {
    case SheetFormat::Pdf:
        break;
    case SheetFormat::Moodle:
        s += " --format moodle";
        break;
    case SheetFormat::Svg:
        s += " --format svg";
        break;
    case SheetFormat::Png:
        s += " --format png";
        break;
    case SheetFormat::Scorm:
        s += " --format scorm";
        // Group 0 is A, the default, and is left out; group 2 gives 'A' + 2, so " --gruppe C".
        if (o.group > 0)
            s += std::string(" --gruppe ") + static_cast<char>('A' + o.group);
        if (o.mastery != kDefaultMastery)
            s += " --bestanden " + std::to_string(o.mastery);
        break;
    }
    // Compared with the default of this very format: quiz.xml is left out for Moodle but spelled
    // out for a PDF.
    if (o.output != defaultOutput(o.format))
        s += " --output " + shellWord(o.output);
    return s;
}

std::string writtenLine(const SheetOptions& o) {
    const std::string what = o.format == SheetFormat::Pdf      ? o.title + " "
                             : o.format == SheetFormat::Moodle ? "Quiz zu Blatt "
                             : o.format == SheetFormat::Scorm  ? "SCORM-Paket zu Blatt "
                                                               : "Bilder zu Blatt ";
    std::string s = what + std::to_string(o.seed) + " mit " + std::to_string(o.count) +
                    (o.count == 1 ? " Aufgabe" : " Aufgaben");
    if (o.groups > 1)
        s += " in " + std::to_string(o.groups) + " Gruppen";
    // Unlike in writingCommand, the letter appears for group A too, so that the line always tells
    // which group the package holds.
    if (o.format == SheetFormat::Scorm)
        s += std::string(", Gruppe ") + static_cast<char>('A' + o.group);
    s += ": " + o.output;
    // The layout may put fewer tasks on a page than asked for. If 6 were wanted and 4 result, the
    // line adds "(4 statt 6 Aufgaben je Seite, ...)"; if both agree, nothing is said.
    if (const int perPage = effectivePerPage(o);
        o.format == SheetFormat::Pdf && perPage != o.perPage)
        s += " (" + std::to_string(perPage) + " statt " + std::to_string(o.perPage) +
             " Aufgaben je Seite, damit jede mindestens " + std::to_string(kMinWritingLines) +
             " Zeilen zum Rechnen hat)";
    return s;
}

namespace {

// What the command line said: the options, and what must be checked against
// the format once every option is read.
struct Reading {
    SheetOptions options;
    // Empty means not given, which keeps an explicit --seed 0 apart from a missing one; runBlatt
    // then takes the clock.
    std::optional<std::uint64_t> seed;
    // Stays empty until runBlatt knows the final format, since --format may come after the point
    // where a default would be needed.
    std::optional<std::string> output;
    bool help = false;
    // Options that shape the PDF's pages, for the check against the format.
    bool perPageGiven = false;
    // The flags record that an option was typed, which its value cannot show: --pro-seite 4 equals
    // the default and must still be refused for a quiz.
    bool titleGiven = false;
    bool keyGiven = false;
    // Holds the option as typed, for the message in checkTogether; of --loesungsweg and
    // --nur-ergebnisse the later one wins, here and in workedSteps.
    std::string stepsOption;
    std::string packageOption; // the first option that only a package takes
};

SheetFormat formatNamed(const std::string& v) {
    // The match is exact, so "PDF" in capitals is refused.
    if (v == "pdf")
        return SheetFormat::Pdf;
    if (v == "moodle")
        return SheetFormat::Moodle;
    if (v == "svg")
        return SheetFormat::Svg;
    if (v == "png")
        return SheetFormat::Png;
    if (v == "scorm")
        return SheetFormat::Scorm;
    throw cli::UsageError("--format: pdf, moodle, svg, png oder scorm, nicht " + cli::shown(v));
}

// The options of the PDF's pages and head; false where opt is none of them.
bool readPageOption(const std::string& opt, cli::ArgReader& reader, Reading& r) {
    // Returning false must leave the reader untouched: readOption then offers the same option to
    // readPackageOption, which fetches the value itself. So value() is called only inside a branch
    // that has recognised its option.
    SheetOptions& options = r.options;
    if (opt == "--pro-seite") {
        const std::string v = reader.value();
        if (v != "2" && v != "4" && v != "6")
            throw cli::UsageError("--pro-seite: 2, 4 oder 6, nicht " + cli::shown(v));
        // The check above leaves exactly one digit, so '6' - '0' gives 6.
        options.perPage = v[0] - '0';
        r.perPageGiven = true;
    } else if (opt == "--loesungsweg" || opt == "--nur-ergebnisse") {
        options.workedSteps = opt == "--loesungsweg";
        r.stepsOption = opt;
    } else if (opt == "--gruppen") {
        options.groups = static_cast<int>(cli::parseInteger(opt, reader.value(), 1, kMaxGroups));
    } else if (opt == "--titel") {
        options.title = reader.value();
        if (options.title.empty() || options.title.size() > 80)
            throw cli::UsageError("--titel: 1 bis 80 Zeichen");
        r.titleGiven = true;
    } else if (opt == "--punkte") {
        options.points = true;
    } else if (opt == "--notenschluessel") {
        try {
            // An invalid key arrives as std::invalid_argument and is rethrown as a UsageError, the
            // type runBlatt catches to end with status 2.
            options.gradeKey = parseGradeKey(reader.value());
        } catch (const std::invalid_argument& e) {
            throw cli::UsageError(std::string("--notenschluessel: ") + e.what());
        }
        r.keyGiven = true;
    } else {
        return false;
    }
    return true;
}

// The options that only a package takes; false where opt is none of them.
bool readPackageOption(const std::string& opt, cli::ArgReader& reader, Reading& r) {
    SheetOptions& options = r.options;
    if (opt == "--gruppe") {
        // Either case is accepted: "c" becomes 'C' and so group 2. The upper bound follows
        // kMaxGroups, while the letters in the message are fixed text. The cast to unsigned char
        // is needed because std::toupper is undefined for negative values, which bytes of an
        // umlaut can have.
        const std::string v = reader.value();
        if (v.size() != 1 || std::toupper(static_cast<unsigned char>(v[0])) < 'A' ||
            std::toupper(static_cast<unsigned char>(v[0])) >= 'A' + kMaxGroups)
            throw cli::UsageError("--gruppe: A, B, C oder D, nicht " + cli::shown(v));
        options.group = std::toupper(static_cast<unsigned char>(v[0])) - 'A';
    } else if (opt == "--bestanden") {
        options.mastery = static_cast<int>(cli::parseInteger(opt, reader.value(), 0, 100));
    } else if (opt == "--seite") {
        options.site = reader.value();
        if (options.site.empty())
            throw cli::UsageError("--seite braucht den Ordner der gebauten Seite");
    } else {
        return false;
    }
    // Reached only for a recognised option. The first one is kept, so the message in checkTogether
    // names the option that came first.
    r.packageOption = r.packageOption.empty() ? opt : r.packageOption;
    return true;
}

// One option and its value, into r.
void readOption(const std::string& opt, cli::ArgReader& reader, Reading& r) {
    // An option given twice simply overwrites, so the last one counts, as with --one-side after
    // --both-sides. --help only sets a flag and does not stop the reading: a bad option beside it
    // still ends in a usage error instead of the help.
    SheetOptions& options = r.options;
    if (opt == "--help" || opt == "-h")
        r.help = true;
    else if (opt == "--count")
        options.count = static_cast<int>(cli::parseInteger(opt, reader.value(), 1, kMaxExercises));
    else if (opt == "--types")
        options.selection.types = cli::parseTypes(reader.value());
    else if (opt == "--both-sides")
        options.selection.bothSides = true;
    else if (opt == "--one-side")
        options.selection.bothSides = false;
    else if (opt == "--seed")
        r.seed = cli::parseUnsigned(opt, reader.value());
    else if (opt == "--stufe")
        options.stufe = static_cast<int>(cli::parseInteger(opt, reader.value(), 1, kStufen));
    else if (opt == "--format")
        options.format = formatNamed(reader.value());
    else if (opt == "--output") {
        // The other names of standard output are folded into "-" below, because checkTogether,
        // writeTarget and writeAndConfirm compare with "-" alone.
        r.output = reader.value();
        if (r.output->empty())
            throw cli::UsageError("--output braucht einen Dateinamen");
        // The names of standard output are the standard output.
        if (*r.output == "/dev/stdout" || *r.output == "/proc/self/fd/1" ||
            *r.output == "/dev/fd/1")
            r.output = "-";
    } else if (!readPageOption(opt, reader, r) && !readPackageOption(opt, reader, r))
        throw cli::unknownOption(opt);
}

// Refuses options that do not go together: with the level, with the format.
void checkTogether(const Reading& r) {
    const SheetOptions& options = r.options;
    // A chosen type that the level lacks is refused, never left out.
    try {
        // Needs both the types and the level, so it can run only once all options are read.
        checkEveryTypeOffered(options.selection, options.stufe);
    } catch (const std::invalid_argument& e) {
        throw cli::UsageError(std::string("--stufe ") + std::to_string(options.stufe) + ": " +
                              e.what());
    }
    // An optional without a value is unequal to "-", so a target that was not given passes.
    if (r.output == "-" &&
        (options.format == SheetFormat::Svg || options.format == SheetFormat::Png))
        throw cli::UsageError("--output -: die Bilder kommen in einen neuen Ordner, nicht "
                              "in die Standardausgabe");
    if (!r.packageOption.empty() && options.format != SheetFormat::Scorm)
        throw cli::UsageError(r.packageOption + " gilt nur für das SCORM-Paket (--format scorm)");
    // Stands before the general --gruppen check further down, so that a package gets the hint at
    // --gruppe instead of the text about quiz and pictures.
    if (options.format == SheetFormat::Scorm && options.groups > 1)
        throw cli::UsageError("--gruppen gilt nur für das PDF; ein SCORM-Paket hält eine "
                              "Gruppe (--gruppe A..D)");
    // Has to come before the return for PDF, since it is the PDF that takes a key.
    if (r.keyGiven && !options.points)
        throw cli::UsageError("--notenschluessel gilt nur mit --punkte");
    // What follows refuses page options for the other formats, so a PDF is done here.
    if (options.format == SheetFormat::Pdf)
        return;
    if (r.titleGiven || options.points)
        throw cli::UsageError("--titel und --punkte gelten nur für das PDF; ein Quiz und die "
                              "Bilder haben keinen Kopf");
    if (options.groups > 1)
        throw cli::UsageError(
            "--gruppen gilt nur für das PDF; ein Quiz und die Bilder haben keine Gruppen");
    if (r.perPageGiven)
        throw cli::UsageError(
            "--pro-seite gilt nur für das PDF; ein Quiz und die Bilder haben keine Seiten");
    if (!r.stepsOption.empty())
        throw cli::UsageError(r.stepsOption +
                              " gilt nur für das PDF; ein Quiz gibt den Lösungsweg "
                              "immer als Rückmeldung, die Bilder haben keine Lösungen");
}

// Writes the sheet and the line that says where; the exit status.
int writeAndConfirm(const SheetOptions& options, std::ostream& out, std::ostream& err) {
    // Seeded from the options alone, which lets the same number with the same options give the
    // same sheet again.
    ProgramRandom random(options.seed);
    try {
        writeSheet(options, random, &out);
    } catch (const FileError& e) { // the target refused or not written
        // Handlers are tried in order, so this one stands before the general one: trouble with the
        // target gives 2, anything else 1.
        cli::report(err, "strahlen-blatt", e.what(), false);
        return 2;
    } catch (const std::exception& e) {
        cli::report(err, "strahlen-blatt", e.what(), false);
        return 1;
    }
    // A confirmation line would end up inside the sheet's own bytes, so none is written.
    // StreamDevice does not report a failed write to the writer; the failure stays in the stream
    // and is dealt with here.
    if (options.output == "-") // out holds the sheet itself
        return cli::finishOutput(out, err, "strahlen-blatt", 0);
    out << writtenLine(options) << "\n";
    // The sheet is written by now: a teacher must not take the failed line
    // for a failed sheet.
    return cli::finishOutput(out, err, "strahlen-blatt", 0,
                             quoted(options.output) +
                                 " ist geschrieben, nur die Bestätigungszeile");
}

} // namespace

int runBlatt(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Reading r;
    // Sets the default types through the parser that --types uses; a later --types replaces them.
    r.options.selection.types = cli::parseTypes("0,1");
    // No option changes the separator; it comes from the system.
    r.options.separator = systemDecimalSeparator();
    try {
        cli::ArgReader reader(args);
        while (reader.next())
            readOption(reader.option(), reader, r);
        checkTogether(r);
    } catch (const cli::UsageError& e) {
        cli::report(err, "strahlen-blatt", e.what(), true);
        return 2;
    }
    // Tested only after reading and checking have succeeded, and before a target or seed is
    // chosen, so the help writes no sheet.
    if (r.help) {
        out << usage();
        return cli::finishOutput(out, err, "strahlen-blatt", 0);
    }
    r.options.output = r.output.value_or(defaultOutput(r.options.format));
    // Must be fixed before writing: the same number seeds the random source and appears in the
    // confirmation line.
    r.options.seed = r.seed.value_or(ProgramRandom::seedFromClock());
    return writeAndConfirm(r.options, out, err);
}

} // namespace strahlen
