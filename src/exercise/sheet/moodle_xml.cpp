#include "exercise/sheet/moodle_xml.h"

#include "exercise/draw/sheet_figure.h"
#include "exercise/practice/practice.h"

#include "platform/svg_surface.h"
#include "platform/xml_writer.h"

#include <clocale>
#include <cstdio>

namespace strahlen {

namespace {

// A sub-question's answers in the embedded-answers syntax:
// {1:NUMERICAL:%100%47.3:0.05#richtig~%50%47:0.5#zu ungenau}
std::string numerical(const QuizQuestion::Blank& blank) {
    std::string s = "{1:NUMERICAL:";
    for (std::size_t i = 0; i < blank.answers.size(); ++i) {
        const QuizAnswer& a = blank.answers[i];
        if (i > 0)
            s += '~';
        s += '%' + std::to_string(a.percent) + '%' + quizNumber(a.value) + ':' +
             quizNumber(a.tolerance) + '#' + verdictWord(a.verdict);
    }
    return s + '}';
}

// {1:MULTICHOICE:%100%ja#richtig~%0%nein#falsch}
std::string multichoice(const QuizQuestion::Blank& blank) {
    std::string s = "{1:MULTICHOICE:";
    for (std::size_t i = 0; i < blank.choices.size(); ++i) {
        const bool right = i == blank.right;
        s += i > 0 ? "~%" : "%";
        s += right ? "100%" : "0%";
        s += blank.choices[i];
        s += '#';
        s += verdictWord(right ? Verdict::Richtig : Verdict::Falsch);
    }
    return s + '}';
}

std::string questionText(const QuizQuestion& q) {
    std::string s = "<p><img src=\"@@PLUGINFILE@@/" + xmlEscaped(q.imageName) + "\" alt=\"" +
                    xmlEscaped(q.altText) + "\" width=\"" + std::to_string(q.imageWidth) +
                    "\" height=\"" + std::to_string(q.imageHeight) + "\"></p>\n<p>" +
                    xmlEscaped(q.instruction) + "</p>\n";
    // Appended piece by piece: GCC 12 at -O3 warns falsely of overlapping
    // copies in one long sum of strings here.
    for (const QuizQuestion::Blank& b : q.blanks) {
        s += "<p>";
        s += b.letter;
        s += " = ";
        s += b.choices.empty() ? numerical(b) : multichoice(b);
        if (!b.unit.empty()) {
            s += ' ';
            s += xmlEscaped(b.unit);
        }
        s += "</p>\n";
    }
    return s;
}

std::string feedback(const std::vector<std::string>& steps) {
    std::string s = "<p>Lösungsweg:</p>\n<ol>\n";
    for (const std::string& step : steps)
        s += "<li>" + xmlEscaped(step) + "</li>\n";
    return s + "</ol>\n";
}

void textElement(XmlWriter& xml, const std::string& name, const std::string& text) {
    xml.start(name);
    xml.textElement("text", text);
    xml.end();
}

// Opens an html element with its text; the caller ends it.
void htmlElement(XmlWriter& xml, const std::string& name, const std::string& text) {
    xml.start(name);
    xml.attribute("format", "html");
    xml.start("text");
    xml.cdata(text);
    xml.end();
}

} // namespace

std::string quizNumber(const Extended& v) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.10f", static_cast<double>(v));
    // printf writes the separator of the C library's locale, which
    // strahlen-blatt sets from the system's. Built by appending: GCC 12 at
    // -O3 warns falsely on replace here.
    const std::string_view raw = buffer, point = std::localeconv()->decimal_point;
    std::string s;
    if (const std::size_t at = raw.find(point);
        !point.empty() && point != "." && at != std::string_view::npos) {
        s.append(raw.substr(0, at));
        s.push_back('.');
        s.append(raw.substr(at + point.size()));
    } else {
        s.append(raw);
    }
    while (s.ends_with('0'))
        s.pop_back();
    if (s.ends_with('.'))
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::vector<QuizQuestion>
quizQuestions(const std::vector<SheetExercise>& exercises, const std::string& separator,
              const std::function<std::string(std::size_t, const SheetExercise&)>& png) {
    std::vector<QuizQuestion> questions;
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        const SheetExercise& ex = exercises[i];
        QuizQuestion q;
        q.name = "Aufgabe " + std::to_string(i + 1) + " (" + ex.number + ")";
        q.idNumber = ex.number;
        char image[32];
        std::snprintf(image, sizeof image, "aufgabe-%02d.png", static_cast<int>(i) + 1);
        q.imageName = image;
        q.png = png(i, ex);
        q.imageWidth = kPictureWidth;
        q.imageHeight = kPictureHeight;
        q.steps = ex.steps(separator);
        QuizPart part = ex.task->quiz(separator);
        q.altText = std::move(part.altText);
        q.instruction = std::move(part.instruction);
        q.blanks = std::move(part.blanks);
        questions.push_back(std::move(q));
    }
    return questions;
}

std::string quizCategory(const SheetChoices& choices) {
    return "Strahlensätze Blatt-Nr. " + std::to_string(choices.seed);
}

std::string moodleQuizXml(const std::string& category, const std::vector<QuizQuestion>& questions) {
    XmlWriter xml;
    xml.start("quiz");

    xml.start("question");
    xml.attribute("type", "category");
    textElement(xml, "category", "$course$/" + category);
    htmlElement(xml, "info", {});
    xml.end(); // info
    xml.end(); // question

    for (const QuizQuestion& q : questions) {
        xml.start("question");
        xml.attribute("type", "cloze");
        textElement(xml, "name", q.name);
        htmlElement(xml, "questiontext", questionText(q));
        xml.start("file");
        xml.attribute("name", q.imageName);
        xml.attribute("path", "/");
        xml.attribute("encoding", "base64");
        xml.text(base64(q.png));
        xml.end(); // file
        xml.end(); // questiontext
        htmlElement(xml, "generalfeedback", feedback(q.steps));
        xml.end(); // generalfeedback
        xml.textElement("penalty", "0.3333333");
        xml.textElement("hidden", "0");
        xml.textElement("idnumber", q.idNumber);
        xml.end(); // question
    }
    return xml.finish();
}

} // namespace strahlen
