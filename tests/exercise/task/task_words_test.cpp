#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_words.h"
#include "support/draws.h"

#include <gtest/gtest.h>

namespace strahlen {
namespace {

TEST(TaskWords, TheFigureTheShownLengthsByNameAndTheUnknownsInSegmentOrder) {
    // Type 2: rays of 60 and 72, ratio 1/4; "a" on the parallel at 1/4, "b" on
    // ray 1 from 1/4 to 1.
    testing::Script script(testing::kWorkedExample);
    const TaskSelection selection{auswahl({false, false, true, false, false}), true};
    const auto figure = generateTask(selection, script.random());
    EXPECT_EQ(taskInWords(Solution(*figure), ","),
              "Zwei Strahlen, zwei Parallelen. Gegeben: ZA = 15, ZB = 18, BB' = 54, A'B' = 80; "
              "gesucht: b, a.");
}

} // namespace
} // namespace strahlen
