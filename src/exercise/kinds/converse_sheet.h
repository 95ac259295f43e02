#pragma once

// What sheets and quizzes need of a converse task beyond its drawing: the
// instruction and the quiz's blanks.

#include "exercise/answers/quiz_answers.h"
#include "exercise/draw/presentation.h"
#include "exercise/draw/sheet_figure.h"
#include "exercise/kinds/converse_task.h"
#include "platform/svg_surface.h"

#include <string>
#include <vector>

namespace strahlen {

// The task's instruction on a sheet or, with quiz, in a quiz question: the
// question, and how the answer is written.
std::string converseInstruction(const ConverseTask& task, bool quiz);

// The question as a sheet's cell writes it above the figure, in two lines.
std::string converseQuestionLines(const ConverseTask& task);

// The task in words, for a picture's alternative text: the question and the
// given lengths.
std::string converseInWords(const ConverseTask& task);

// The task's picture as a quiz and the pictures take it: the drawing fitted
// into width by height, onto the target's surface.
void drawConversePicture(const ConverseTask& task, const DrawingTarget& target,
                         int width = kPictureWidth, int height = kPictureHeight);

// The picture as an SVG document whose texts are texts, measured with metric.
std::string conversePictureSvg(const ConverseTask& task, const std::string& separator,
                               const std::string& title, const TextMetric& metric,
                               const SvgFont& font = {}, int width = kPictureWidth,
                               int height = kPictureHeight);

// The quiz's blanks: for parallel a multiple choice "ja"/"nein"; for k a
// number, exact where k is a decimal of at most two places and otherwise
// anything that rounds to k's two places, half marks for k rounded to one
// place; the length graded as every length (quizAnswers).
std::vector<QuizBlank> converseQuizBlanks(const ConverseTask& task);

} // namespace strahlen
