#pragma once

#include "exercise/quiz_answers.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <vector>

namespace strahlen {

// One exercise as a question of the learning platform's quiz: its figure as a
// picture, the instruction, a numerical blank per unknown and the worked steps.
struct QuizQuestion {
    QString name;     // in the question bank: "Aufgabe 1 (X001-0P2T-VAJ)"
    QString idNumber; // the task number
    QString imageName;
    QByteArray png;
    int imageWidth = 0, imageHeight = 0;
    QString altText; // the task in words
    QString instruction;
    struct Blank {
        char letter = 'a';
        std::vector<QuizAnswer> answers;
    };
    std::vector<Blank> blanks;
    QStringList steps; // the general feedback, one line per step
};

// Writes the questions in Moodle's XML question format: a category question
// first, so that the import puts them into a category of that name, then one
// embedded-answers (cloze) question per exercise. Each question text holds its
// picture as an @@PLUGINFILE@@ image whose data follow in a <file> element, and
// a NUMERICAL sub-question per unknown whose answers are those of
// quizAnswers; numbers in the answers are written with a point. Returns false
// if the device reports a failed write.
bool writeMoodleQuiz(QIODevice& out, const QString& category,
                     const std::vector<QuizQuestion>& questions);

// A number for the quiz: with a point, without an exponent, without trailing
// zeros ("47.3", "0.05", "36").
QString quizNumber(const Extended& v);

} // namespace strahlen
