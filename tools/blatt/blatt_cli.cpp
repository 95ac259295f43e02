#include "blatt_cli.h"

#include "exercise/task/task_kinds.h"

#include "common/cli.h"
#include "exercise/task/levels.h"
#include "platform/decimal_separator.h"
#include "platform/path_check.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string_view>

namespace strahlen {

namespace {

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
                      x : (x + s), ganze gegebene Zahlen
  --gruppen N         N Gruppen A, B, ... für eine Arbeit, 1..4 (Vorgabe 1;
                      nur PDF): dieselben Aufgabentypen, andere Zahlen,
                      ebenso viele Dezimalzahlen und gerundete Schritte
  --format F          pdf (Vorgabe), moodle (Fragen als Moodle-XML), svg oder
                      png (je Aufgabe ein Bild in einem neuen Ordner)
  --output ZIEL       Datei oder neuer Ordner (Vorgabe arbeitsblatt.pdf,
                      quiz.xml, aufgaben); - für die Standardausgabe (pdf,
                      moodle)
  --help              dieser Text
)";

// The usage text with the task types numbered, two to a line in columns:
// "0 1. Strahlensatz          1 2. Strahlensatz".
std::string usage() {
    const auto entry = [](int t) { return std::to_string(t) + " " + kTaskTypeNames[t]; };
    std::size_t column = 0; // the longest entry and a space
    for (int t = 0; t < kTaskTypeCount; ++t)
        column = std::max(column, entry(t).size() + 1);
    std::string s = kUsageHead;
    for (int t = 0; t < kTaskTypeCount; t += 2) {
        s += std::string(24, ' ') + entry(t);
        if (t + 1 < kTaskTypeCount)
            s += std::string(column - entry(t).size(), ' ') + entry(t + 1);
        s += "\n";
    }
    // The kinds of task beside them, from the core's table.
    std::string line = std::string(24, ' ') + "dazu mit Namen oder Nummer:";
    for (const TaskKind& k : taskKinds()) {
        const std::string entry = std::string(" ") + k.name + " (" + std::to_string(k.type) + ")";
        if (line.size() + entry.size() > 78) {
            s += line + "\n";
            line = std::string(23, ' ');
        }
        line += entry;
    }
    return s + line + "\n" + kUsageTail;
}

// A word for a POSIX shell: as it is where no character is special, else in
// single quotes.
std::string shellWord(const std::string& word) {
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view("_-+./,:=@%").find(static_cast<char>(c)) != std::string_view::npos;
    });
    if (plain)
        return word;
    std::string s = "'";
    for (const char c : word)
        s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

} // namespace

const char* defaultOutput(SheetFormat format) {
    switch (format) {
    case SheetFormat::Pdf:
        return "arbeitsblatt.pdf";
    case SheetFormat::Moodle:
        return "quiz.xml";
    case SheetFormat::Svg:
    case SheetFormat::Png:
        break;
    }
    return "aufgaben";
}

std::string writingCommand(const SheetOptions& o) {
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
    }
    if (o.output != defaultOutput(o.format))
        s += " --output " + shellWord(o.output);
    return s;
}

std::string writtenLine(const SheetOptions& o) {
    const char* what = o.format == SheetFormat::Pdf      ? "Arbeitsblatt "
                       : o.format == SheetFormat::Moodle ? "Quiz zu Blatt "
                                                         : "Bilder zu Blatt ";
    std::string s = what + std::to_string(o.seed) + " mit " + std::to_string(o.count) +
                    (o.count == 1 ? " Aufgabe" : " Aufgaben");
    if (o.groups > 1)
        s += " in " + std::to_string(o.groups) + " Gruppen";
    return s + ": " + o.output;
}

int runBlatt(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SheetOptions options;
    options.selection.types = cli::parseTypes("0,1");
    options.separator = systemDecimalSeparator();
    std::optional<std::uint64_t> seed;
    std::optional<std::string> output;
    bool help = false;
    // Options that shape the PDF's pages, for the check against the format.
    bool perPageGiven = false;
    std::string stepsOption;
    try {
        cli::ArgReader reader(args);
        while (reader.next()) {
            const std::string& opt = reader.option();
            if (opt == "--help" || opt == "-h")
                help = true;
            else if (opt == "--count")
                options.count =
                    static_cast<int>(cli::parseInteger(opt, reader.value(), 1, kMaxExercises));
            else if (opt == "--types")
                options.selection.types = cli::parseTypes(reader.value());
            else if (opt == "--both-sides")
                options.selection.bothSides = true;
            else if (opt == "--one-side")
                options.selection.bothSides = false;
            else if (opt == "--seed")
                seed = cli::parseUnsigned(opt, reader.value());
            else if (opt == "--pro-seite") {
                const std::string v = reader.value();
                if (v != "2" && v != "4" && v != "6")
                    throw cli::UsageError("--pro-seite: 2, 4 oder 6, nicht " + cli::shown(v));
                options.perPage = v[0] - '0';
                perPageGiven = true;
            } else if (opt == "--loesungsweg" || opt == "--nur-ergebnisse") {
                options.workedSteps = opt == "--loesungsweg";
                stepsOption = opt;
            } else if (opt == "--stufe")
                options.stufe =
                    static_cast<int>(cli::parseInteger(opt, reader.value(), 1, kStufen));
            else if (opt == "--gruppen")
                options.groups =
                    static_cast<int>(cli::parseInteger(opt, reader.value(), 1, kMaxGroups));
            else if (opt == "--format") {
                const std::string v = reader.value();
                if (v == "pdf")
                    options.format = SheetFormat::Pdf;
                else if (v == "moodle")
                    options.format = SheetFormat::Moodle;
                else if (v == "svg")
                    options.format = SheetFormat::Svg;
                else if (v == "png")
                    options.format = SheetFormat::Png;
                else
                    throw cli::UsageError("--format: pdf, moodle, svg oder png, nicht " +
                                          cli::shown(v));
            } else if (opt == "--output") {
                output = reader.value();
                if (output->empty())
                    throw cli::UsageError("--output braucht einen Dateinamen");
            } else
                throw cli::unknownOption(opt);
        }
        if (offeredTypes(options.selection, options.stufe).anzahl == 0)
            throw cli::UsageError("--stufe " + std::to_string(options.stufe) +
                                  ": die Stufe bietet keinen der Aufgabentypen von --types");
        if (output == "-" &&
            (options.format == SheetFormat::Svg || options.format == SheetFormat::Png))
            throw cli::UsageError("--output -: die Bilder kommen in einen neuen Ordner, nicht "
                                  "in die Standardausgabe");
        if (options.format != SheetFormat::Pdf) {
            if (options.groups > 1)
                throw cli::UsageError(
                    "--gruppen gilt nur für das PDF; ein Quiz und die Bilder haben keine Gruppen");
            if (perPageGiven)
                throw cli::UsageError(
                    "--pro-seite gilt nur für das PDF; ein Quiz und die Bilder haben keine Seiten");
            if (!stepsOption.empty())
                throw cli::UsageError(stepsOption +
                                      " gilt nur für das PDF; ein Quiz gibt den Lösungsweg "
                                      "immer als Rückmeldung, die Bilder haben keine Lösungen");
        }
    } catch (const cli::UsageError& e) {
        cli::report(err, "strahlen-blatt", e.what(), true);
        return 2;
    }
    if (help) {
        out << usage();
        return cli::finishOutput(out, err, "strahlen-blatt", 0);
    }
    options.output = output.value_or(defaultOutput(options.format));
    options.seed = seed.value_or(ProgramRandom::seedFromClock());
    ProgramRandom random(options.seed);
    try {
        writeSheet(options, random, &out);
    } catch (const FileError& e) { // the target refused or not written
        cli::report(err, "strahlen-blatt", e.what(), false);
        return 2;
    } catch (const std::exception& e) {
        cli::report(err, "strahlen-blatt", e.what(), false);
        return 1;
    }
    if (options.output == "-") // out holds the sheet itself
        return cli::finishOutput(out, err, "strahlen-blatt", 0);
    out << writtenLine(options) << "\n";
    // The sheet is written by now: a teacher must not take the failed line
    // for a failed sheet.
    return cli::finishOutput(out, err, "strahlen-blatt", 0,
                             quoted(options.output) +
                                 " ist geschrieben, nur die Bestätigungszeile");
}

} // namespace strahlen
