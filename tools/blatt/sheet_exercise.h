#pragma once

#include "exercise/solution_text.h"
#include "exercise/solver.h"
#include "exercise/task_generator.h"
#include "exercise/task_number.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

namespace strahlen {

// One exercise of a sheet with what every output needs of it: the task, its
// number and its solution.
struct SheetExercise {
    TaskRecipe recipe;
    std::string number;
    std::unique_ptr<Solution> solution;

    explicit SheetExercise(const TaskRecipe& s)
        : recipe(s), number(taskNumber(s)), solution(std::make_unique<Solution>(*buildTask(s))) {}

    // The worked steps in textbook form, a line each for the rule with the
    // relation in point names ("2. Strahlensatz: AB : A'B' = ZA : ZA'"), the
    // numbers put in and each line of the rearranging.
    QStringList steps(const std::string& separator) const {
        QStringList out;
        for (const std::string& line : textbookLines(*solution, StepLine::Head::Rule, separator))
            out << QString::fromStdString(line);
        return out;
    }
};

} // namespace strahlen
