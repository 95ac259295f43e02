#pragma once

// What sheets and quizzes need of a converse task beyond its drawing: the
// instruction and the quiz's blanks.

#include "converse_task.h"
#include "moodle_xml.h"

#include <string>
#include <vector>

namespace strahlen {

// The task's instruction on a sheet or, with quiz, in a quiz question: the
// question, and how the answer is written.
std::string converseInstruction(const ConverseTask& task, bool quiz);

// The quiz's blanks: for parallel a multiple choice "ja"/"nein"; for k a
// number, exact where k is a decimal of at most two places and otherwise
// anything that rounds to k's two places, half marks for k rounded to one
// place; the length graded as every length (quizAnswers).
std::vector<QuizQuestion::Blank> converseQuizBlanks(const ConverseTask& task);

} // namespace strahlen
