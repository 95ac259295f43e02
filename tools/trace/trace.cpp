#include "trace.h"
#include "trace_json.h"

#include "figure_fields.h"

#include "common/cli.h"
#include "converse_trace.h"
#include "exercise/draw/presentation.h"
#include "exercise/solve/ansatz_check.h"
#include "exercise/solve/needs_theorem.h"
#include "exercise/solve/solution_text.h"
#include "exercise/solve/solver.h"
#include "exercise/task/levels.h"
#include "exercise/task/task.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"
#include "exercise/task/task_shares.h"
#include "figure/number_text.h"
#include "platform/decimal_separator.h"
#include "platform/recording_surface.h"
#include "platform/utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>

namespace strahlen {

namespace {

constexpr const char* kUsage = R"(Aufruf: strahlen-trace [Optionen]
Lässt den Aufgabengenerator und das Zeichnen jeder Aufgabe ohne Fenster laufen
und schreibt je Aufgabe eine JSON-Zeile: die Zufallszahlen, den Typ, die Figur
(gebaut, gedreht, eingepasst), die Zeichenaufrufe, die Lösungszeile, die
Aufgabennummer und den Lösungsweg.

  --types LISTE       angekreuzte Aufgabentypen, 0 bis 4, durch Kommas getrennt
                      (sonst 0,1), dazu Sachaufgaben mit Namen oder Nummer:
                      baum (5), fluss (6), foerster (7), daumen (8),
                      lochkamera (9), laterne (10), kirchturm (13);
                      parallel (11) und streckfaktor (12)
  --both-sides        Parallelen auch jenseits des Zentrums (so ist es sonst)
  --one-side          Parallelen nur zwischen Zentrum und Strahlenden
  --draws LISTE       die Zufallszahlen, die der Reihe nach ausgegeben werden
  --seed N            die Zufallsquelle des Programms, mit N gestartet
  --count N           so viele Aufgaben nacheinander aus einer Quelle (sonst 1)
  --width B           äußere Breite des Hauptfensters (sonst 601)
  --height H          äußere Höhe des Hauptfensters (sonst 428)
  --panel P           Höhe der unteren Leiste (sonst 33)
  --separator Z       Dezimaltrennzeichen, ein Satz- oder Sonderzeichen außer
                      ; = / + - − (sonst das des Systems)
  --task NUMMER       die Aufgabe zu einer Aufgabennummer statt einer gezogenen
                      (ohne --draws, --seed, --count, --types, --one-side,
                      --both-sides)
  --stufe N           nur Aufgaben der Stufe N (1 bis 3) aus dem Strom der
                      Zufallsquelle, in ihrer Reihenfolge (ohne --draws, --task);
                      jede braucht ihren Strahlensatz (kein Verhältnis 1)
  --blatt             die Aufgaben von Gruppe A des Arbeitsblatts mit denselben
                      --seed, --count, --types, --stufe: jeder Typ gleich oft,
                      in der Reihenfolge des Blatts (ohne --draws, --task)
  --answers LISTE     prüft Antworten, geschrieben wie die Lösungszeile,
                      "a=36; b=12,5", mit Komma, Punkt oder dem Zeichen von
                      --separator, bei Sachaufgaben mit Einheit, "a=12 m",
                      bei parallel "a=ja" oder "a=nein", ein Streckfaktor
                      als "k=3/2" oder "k=1,5"
                      (nur bei einer Aufgabe)
  --ranges            schreibt je Aufgabe die Bereiche der Unbekannten dazu,
                      mit den Urteilen über Antworten an ihren Enden
                      (mit --answers ohnehin)
  --ansatz "b: ANSATZ" prüft einen Ansatz für die Unbekannte vor dem
                      Doppelpunkt, etwa "b: ZB : ZB' = ZA : ZA'" (nur bei
                      einer Aufgabe)
  --bekannt LISTE     Unbekannte, die als schon gefunden gelten, etwa a,b
                      (nur mit --ansatz)
  --fixed-metric      misst Texte mit 6 Pixeln je Zeichen und 13 Pixeln Höhe,
                      wie ein Build ohne Qt
  --help              dieser Text
)";

struct Options {
    TaskSelection selection;
    std::optional<std::vector<std::int32_t>> draws;
    std::optional<std::uint64_t> seed;
    std::int64_t count = 1;
    WindowSizes window;
    std::string separator;
    std::optional<TaskRecipe> task;
    std::optional<int> stufe;
    bool blatt = false;
    std::optional<std::vector<std::pair<char, std::string>>> answers;
    // The unknown before the colon and the Ansatz after it.
    std::optional<std::pair<char, std::string>> ansatz;
    std::optional<std::string> bekannt;
    bool countGiven = false;
    bool selectionGiven = false; // --types, --one-side or --both-sides
    bool fixedMetric = false;
    bool ranges = false;
    bool help = false;
};

// "b: ZB : ZB' = ZA : ZA'": the unknown before the colon, the Ansatz after it.
std::pair<char, std::string> parseAnsatz(const std::string& v) {
    const std::size_t colon = v.find(':');
    const std::string head = colon == std::string::npos ? v : v.substr(0, colon);
    const auto first = head.find_first_not_of(' '), last = head.find_last_not_of(' ');
    if (colon == std::string::npos || first == std::string::npos || first != last ||
        head[first] < 'a' || head[first] > 'd')
        throw cli::UsageError(
            "--ansatz: erst die Unbekannte, dann ein Doppelpunkt, etwa \"b: ZB : ZB' = "
            "ZA : ZA'\"");
    return std::make_pair(head[first], v.substr(colon + 1));
}

// "a,c": letters a..d, each once, separated by commas.
std::string parseBekannt(const std::string& v) {
    std::string letters;
    for (std::size_t i = 0; i <= v.size(); i += 2) {
        if (i >= v.size() || v[i] < 'a' || v[i] > 'd' || letters.find(v[i]) != std::string::npos ||
            (i + 1 < v.size() && v[i + 1] != ','))
            throw cli::UsageError(
                "--bekannt: Buchstaben a bis d, je einmal, durch Kommas getrennt");
        letters += v[i];
        if (i + 1 == v.size())
            break;
    }
    return letters;
}

// One option and its value into o; --answers waits for the separator.
void readOption(Options& o, cli::ArgReader& reader, std::optional<std::string>* answers) {
    constexpr auto i32min = std::numeric_limits<std::int32_t>::min();
    constexpr auto i32max = std::numeric_limits<std::int32_t>::max();
    // Large windows are fine; the bound keeps the box arithmetic inside 32 bits.
    constexpr std::int64_t sizeLimit = 1'000'000;
    const std::string& opt = reader.option();
    if (opt == "--help" || opt == "-h") {
        o.help = true;
    } else if (opt == "--types") {
        o.selection.types = cli::parseTypes(reader.value());
        o.selectionGiven = true;
    } else if (opt == "--both-sides") {
        o.selection.bothSides = true;
        o.selectionGiven = true;
    } else if (opt == "--one-side") {
        o.selection.bothSides = false;
        o.selectionGiven = true;
    } else if (opt == "--draws") {
        std::vector<std::int32_t> draws;
        for (std::int64_t v : cli::parseIntegerList(opt, reader.value(), i32min, i32max))
            draws.push_back(static_cast<std::int32_t>(v));
        o.draws = std::move(draws);
    } else if (opt == "--seed") {
        o.seed = cli::parseUnsigned(opt, reader.value());
    } else if (opt == "--count") {
        o.count = cli::parseInteger(opt, reader.value(), 1, 1'000'000);
        o.countGiven = true;
    } else if (opt == "--width") {
        o.window.width = static_cast<std::int32_t>(
            cli::parseInteger(opt, reader.value(), -sizeLimit, sizeLimit));
    } else if (opt == "--height") {
        o.window.height = static_cast<std::int32_t>(
            cli::parseInteger(opt, reader.value(), -sizeLimit, sizeLimit));
    } else if (opt == "--panel") {
        o.window.panelHeight = static_cast<std::int32_t>(
            cli::parseInteger(opt, reader.value(), -sizeLimit, sizeLimit));
    } else if (opt == "--fixed-metric") {
        o.fixedMetric = true;
    } else if (opt == "--ranges") {
        o.ranges = true;
    } else if (opt == "--separator") {
        const std::string v = reader.value();
        if (const std::string problem = separatorProblem(v); !problem.empty())
            throw cli::UsageError("--separator: " + problem);
        o.separator = v;
    } else if (opt == "--task") {
        try {
            o.task = parseTaskNumber(reader.value());
        } catch (const TaskNumberError& e) {
            throw cli::UsageError(std::string("--task: ") + e.what());
        }
    } else if (opt == "--blatt") {
        o.blatt = true;
    } else if (opt == "--stufe") {
        o.stufe = static_cast<int>(cli::parseInteger(opt, reader.value(), 1, kStufen));
    } else if (opt == "--answers") {
        *answers = reader.value();
    } else if (opt == "--ansatz") {
        o.ansatz = parseAnsatz(reader.value());
    } else if (opt == "--bekannt") {
        o.bekannt = reader.value();
    } else {
        throw cli::unknownOption(opt);
    }
}

// The options that go together and those that do not.
void checkCombinations(const Options& o) {
    if (o.draws && o.seed)
        throw cli::UsageError("--draws und --seed schließen einander aus");
    // The number holds the whole task: a selection would choose nothing.
    if (o.task && (o.draws || o.seed || o.countGiven || o.selectionGiven))
        throw cli::UsageError(
            "--task steht allein, ohne --draws, --seed, --count, --types, --one-side und "
            "--both-sides");
    // A level skips tasks: a draw list or a number holds exactly one.
    if (o.stufe && (o.draws || o.task))
        throw cli::UsageError("--stufe geht nicht mit --draws oder --task");
    if (o.blatt && (o.draws || o.task))
        throw cli::UsageError("--blatt geht nicht mit --draws oder --task");
    if (o.blatt) {
        try {
            checkEveryTypeOffered(o.selection, o.stufe.value_or(kStufen));
        } catch (const std::invalid_argument& e) {
            throw cli::UsageError(std::string("--blatt: ") + e.what());
        }
    }
    if (o.stufe && offeredTypes(o.selection, *o.stufe).anzahl == 0)
        throw cli::UsageError("--stufe " + std::to_string(*o.stufe) +
                              ": die Stufe bietet keinen der Aufgabentypen von --types");
    if (o.answers && !o.task && !o.draws && o.count != 1)
        throw cli::UsageError(
            "--answers braucht genau eine Aufgabe: --task, --draws oder --count 1");
    if (o.ansatz && !o.task && !o.draws && o.count != 1)
        throw cli::UsageError(
            "--ansatz braucht genau eine Aufgabe: --task, --draws oder --count 1");
    if (o.bekannt && !o.ansatz)
        throw cli::UsageError("--bekannt gilt nur mit --ansatz");
}

Options parse(const std::vector<std::string>& args) {
    Options o;
    o.selection.types = cli::parseTypes("0,1");
    o.selection.bothSides = true;
    o.separator = systemDecimalSeparator();
    std::optional<std::string> answers;
    cli::ArgReader reader(args);
    while (reader.next())
        readOption(o, reader, &answers);
    // Read once the separator is known, wherever it stands.
    if (answers) {
        try {
            o.answers = parseAnswerList(*answers, o.separator);
        } catch (const std::invalid_argument& e) {
            throw cli::UsageError(std::string("--answers: ") + e.what());
        }
    }
    checkCombinations(o);
    if (o.bekannt)
        o.bekannt = parseBekannt(*o.bekannt);
    return o;
}

// The fields of what the task stands on, after its draws and type: the figure
// model's built, turned and fitted figure, its pass and solution, or the line
// figure's own.
class ModelFields final : public TaskModelReader {
public:
    ModelFields(const Options& options, const Task& task, RecordingSurface& surface,
                std::ostringstream& out)
        : options_(options), task_(task), surface_(surface), s(out) {}

    void figureModel(const Solution& solution, FigureSketch sketch) override {
        const TaskRecipe& recipe = task_.recipe();
        const TTriangle& figure = solution.figure();
        std::string loesung;
        const Scene pass = presentTask(std::make_unique<TTriangle>(figure), options_.window,
                                       {surface_, options_.separator, sketch}, loesung);
        s << ",\"built\":" << trace::built(*buildTask(recipe, false));
        s << ",\"turned\":{\"angle\":" << recipe.angle
          << ",\"pt\":" << trace::points(figure.pt, figure.nbeam) << "}";
        s << ",\"fitted\":{\"W\":" << pass.box.W << ",\"H\":" << pass.box.H
          << ",\"pt\":" << trace::points(pass.figure.pt, pass.figure.nbeam) << "}";
        s << ",\"ops\":[";
        const auto& ops = surface_.ops();
        for (std::size_t i = 0; i < ops.size(); ++i)
            s << (i ? "," : "") << jsonOp(ops[i]);
        s << "],\"solution\":" << jsonQuoted(loesung);
        s << ",\"task\":" << jsonQuoted(task_.number());
        s << ",\"steps\":" << trace::steps(solution, options_.separator);
        s << ",\"stufe\":" << task_.stufe(options_.selection.bothSides);
        s << ",\"names\":" << trace::names(solution);
        s << ",\"solution_written\":"
          << jsonQuoted(writtenSolutionLine(solution, options_.separator));
        s << ",\"trivial\":" << (needsTheorem(solution) ? "false" : "true");
        s << ",\"cramped\":" << (roomBeyondCentre(solution.figure()) ? "false" : "true");
        if (const TaskKind* kind = task_.kind())
            s << trace::kindFields(*kind, recipe, solution, options_.separator);
        if (options_.answers)
            s << trace::checks(solution, *options_.answers);
        if (options_.answers || options_.ranges)
            s << trace::ranges(solution, options_.separator);
        if (options_.ansatz)
            s << trace::ansatzCheck(solution, options_.ansatz->first, options_.ansatz->second,
                                    options_.bekannt.value_or(""));
    }

    void lineFigure(const ConverseTask& t) override {
        s << converseTraceFields(t, task_.kind()->name, task_.number(), options_.window, surface_,
                                 options_.separator, options_.answers);
    }

private:
    const Options& options_;
    const Task& task_;
    RecordingSurface& surface_;
    std::ostringstream& s;
};

std::string traceOne(const Options& options, RecordingRandom& random, const TextMetric& metric) {
    const TaskSelection& selection = options.selection;
    random.clear();
    RecordingSurface surface(metric);
    GeneratorTrace gen;
    std::unique_ptr<TTriangle> figure;
    if (options.task) { // built from its number: nothing is drawn
        gen.recipe = *options.task;
        figure = buildTask(*options.task);
    } else if (options.stufe) { // only the kept task's draws are listed
        figure = generateTaskAt(selection, *options.stufe, random, &gen, [&] { random.clear(); });
    } else {
        figure = generateTask(selection, random, &gen);
    }
    const std::unique_ptr<Task> task = makeTask(gen.recipe, std::move(figure));
    if (options.ansatz && !task->takesAnsatz())
        throw cli::UsageError("--ansatz: nicht bei parallel und streckfaktor");

    std::ostringstream s;
    s << "{\"draws\":[";
    const auto& draws = random.draws();
    for (std::size_t i = 0; i < draws.size(); ++i)
        s << (i ? "," : "") << "[" << draws[i].first << "," << draws[i].second << "]";
    s << "],\"type\":" << gen.recipe.type;
    ModelFields fields(options, *task, surface, s);
    task->readModel(fields);
    s << "}\n";
    return s.str();
}

} // namespace

int runTrace(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const TextMetric& metric) {
    Options options;
    try {
        options = parse(args);
    } catch (const cli::UsageError& e) {
        cli::report(err, "strahlen-trace", e.what(), true);
        return 2;
    }
    if (options.help) {
        out << kUsage;
        return cli::finishOutput(out, err, "strahlen-trace", 0);
    }

    std::unique_ptr<RandomSource> source;
    if (options.draws)
        source = std::make_unique<ScriptedRandom>(*options.draws);
    else
        source =
            std::make_unique<ProgramRandom>(options.seed.value_or(ProgramRandom::seedFromClock()));
    RecordingRandom random(*source);

    // A seeded run prints each line as soon as it is made, so that a million
    // tasks need no more memory than one and a reader sees the first at once. A
    // draw list keeps its lines until the end, since a list that cannot answer
    // prints nothing; such lists are short.
    const bool streaming = !options.draws;
    const FixedTextMetric fixedMetric;
    const TextMetric& textMetric = options.fixedMetric ? fixedMetric : metric;
    std::string lines;
    int status = 0;
    try {
        // A sheet's group A: its types shared out first, then each task
        // drawn as the sheet draws it.
        std::vector<std::int32_t> sheet;
        Options one = options;
        if (options.blatt) {
            one.stufe = options.stufe.value_or(kStufen);
            sheet =
                sheetTypes(options.selection, *one.stufe, static_cast<int>(options.count), random);
        }
        for (std::int64_t i = 0; i < options.count && out; ++i) {
            if (options.blatt)
                one.selection = onlyType(options.selection, sheet[static_cast<std::size_t>(i)]);
            if (streaming)
                out << traceOne(one, random, textMetric);
            else
                lines += traceOne(one, random, textMetric);
        }
    } catch (const ScriptError& e) {
        cli::report(err, "strahlen-trace", e.what(), false);
        status = 2;
    } catch (const cli::UsageError& e) {
        cli::report(err, "strahlen-trace", e.what(), false);
        status = 2;
    } catch (const std::exception& e) {
        cli::report(err, "strahlen-trace", e.what(), false);
        status = 1;
    }
    if (status == 0 && !streaming)
        out << lines;
    return cli::finishOutput(out, err, "strahlen-trace", status);
}

} // namespace strahlen
