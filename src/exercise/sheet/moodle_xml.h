#pragma once

#include "exercise/answers/quiz_answers.h"
#include "exercise/sheet/sheet_layout.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace strahlen {

// One exercise as a question of the learning platform's quiz: its figure as a
// picture, the instruction, a numerical blank per unknown and the worked steps.
struct QuizQuestion {
    std::string name;     // in the question bank: "Aufgabe 1 (X001-0P2T-VAJ)"
    std::string idNumber; // the task number
    std::string imageName;
    std::string png; // the picture's bytes
    int imageWidth = 0, imageHeight = 0;
    std::string altText; // the task in words
    std::string instruction;
    using Blank = QuizBlank;
    std::vector<Blank> blanks;
    std::vector<std::string> steps; // the general feedback, one line per step
};

// The quiz's questions, one per exercise, each with its picture "aufgabe-01.png",
// ...; png(i, exercise) gives exercise i's picture as PNG bytes (the front end
// makes them: the core has no PNG encoder).
std::vector<QuizQuestion>
quizQuestions(const std::vector<SheetExercise>& exercises, const std::string& separator,
              const std::function<std::string(std::size_t, const SheetExercise&)>& png);

// The category the import puts the questions into: "Strahlensätze Blatt-Nr. 7".
std::string quizCategory(const SheetChoices& choices);

// The questions in Moodle's XML question format: a category question first, so
// that the import puts them into a category of that name, then one
// embedded-answers (cloze) question per exercise. Each question text holds its
// picture as an @@PLUGINFILE@@ image whose data follow in a <file> element, and
// a NUMERICAL sub-question per unknown whose answers are those of
// quizAnswers (a MULTICHOICE one for a blank with choices); numbers in the
// answers are written with a point.
std::string moodleQuizXml(const std::string& category, const std::vector<QuizQuestion>& questions);

// A number for the quiz: with a point, without an exponent, without trailing
// zeros ("47.3", "0.05", "36").
std::string quizNumber(const Extended& v);

} // namespace strahlen
