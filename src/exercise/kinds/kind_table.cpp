// The table of the kinds of task: each kind's row names its rules and how its
// task is made. A new family is its implementation and a row here; the rest
// of the program finds it through the declarations of task_kinds.h.
#include "exercise/kinds/converse_kinds.h"
#include "exercise/kinds/word_problems.h"
#include "exercise/task/task.h"
#include "exercise/task/task_kinds.h"

namespace strahlen {

namespace {

// The kinds by type number; a number, once given, stays with its kind (task
// numbers and strahlen-trace's lines hold it).
constexpr TaskKind kKinds[] = {
    {5, "baum", "Baum und Schatten", &kBaumRules, makeFigureTask},
    {6, "fluss", "Breite eines Flusses", &kFlussRules, makeFigureTask},
    {7, "foerster", "Försterdreieck", &kFoersterRules, makeFigureTask},
    {8, "daumen", "Daumensprung", &kDaumenRules, makeFigureTask},
    {9, "lochkamera", "Lochkamera", &kLochkameraRules, makeFigureTask},
    {10, "laterne", "Schatten unter der Laterne", &kLaterneRules, makeFigureTask},
    {11, "parallel", "Sind g und h parallel?", &kParallelRules, makeConverseTask},
    {12, "streckfaktor", "Streckfaktor k", &kStreckfaktorRules, makeConverseTask},
    {13, "kirchturm", "Kirchturm und Messlatte", &kKirchturmRules, makeFigureTask},
};

} // namespace

std::span<const TaskKind> taskKinds() {
    return kKinds;
}

const TaskKind* kindOfType(std::int32_t type) {
    for (const TaskKind& k : kKinds)
        if (k.type == type)
            return &k;
    return nullptr;
}

const TaskKind* kindNamed(std::string_view name) {
    for (const TaskKind& k : kKinds)
        if (name == k.name)
            return &k;
    return nullptr;
}

} // namespace strahlen
