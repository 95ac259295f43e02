#include "exercise/task/task_generator.h"

#include "exercise/solve/solver.h"
#include "exercise/solve/solver_plan.h"
#include "exercise/task/task_kinds.h"

#include <cmath>
#include <stdexcept>

namespace strahlen {

namespace {

// The nearest 64-bit-significand value to 1/7, just below it.
constexpr long double kMinRatioGap = 1.0L / 7.0L;

// The type's own change of the grid after the unknowns are placed.
void editGrid(std::int32_t type, TTriangle& figure) {
    auto& lbl = figure.lbl;
    if (type == kErsterStrahlensatz) {
        lbl[1][3] = ' '; // the parallels carry no label
        lbl[2][3] = ' ';
    } else if (type == kZweiterStrahlensatz) {
        for (int row = 1; row <= 2; ++row) {
            lbl[row][3] = lbl[row][2]; // ray 2's code moves to the parallel
            lbl[row][2] = ' ';
        }
    }
}

// The figure before its unknowns: rays and parallels of the recipe. Without
// points, its lengths alone, for a filter that decides before it is drawn.
std::unique_ptr<TTriangle> construct(const TaskRecipe& s, bool points = true) {
    auto figure =
        TTriangle::create(s.L1 * s.q, nullptr); // the presentation step hands out the canvas
    const auto add = points ? &TTriangle::addbeam : &TTriangle::addbeamLengths;
    (figure.get()->*add)(s.L2 * s.q, s.D1 * s.q);
    figure->addfactor(static_cast<double>(s.p) / s.q);
    if (s.type == kDreiStrahlenZweiPar)
        (figure.get()->*add)(s.L3 * s.q, s.D2 * s.q);
    if (s.type == kZweiStrahlenDreiPar)
        figure->addfactor(static_cast<double>(s.p2) / s.q2);
    return figure;
}

} // namespace

bool isTriangle(std::int32_t a, std::int32_t b, std::int32_t c) {
    return c < a + b && c + a > b && a < b + c;
}

bool ratiosApart(std::int32_t p, std::int32_t q, std::int32_t p2, std::int32_t q2) {
    return std::fabs(static_cast<long double>(p2) / q2 - static_cast<long double>(p) / q) >
           kMinRatioGap;
}

void drawNumbers(TaskRecipe& s, RandomSource& random, std::optional<bool> negative) {
    do {
        s.L1 = random.draw(20) + 10;
        s.L2 = random.draw(20) + 10;
        s.D1 = random.draw(20) + 10;
    } while (!isTriangle(s.L1, s.L2, s.D1));

    s.q = random.draw(5) + 2;
    s.p = random.draw(s.q - 1) + 1;
    if (negative ? *negative : random.draw(2) == 1)
        s.p = -s.p;

    if (s.type == kDreiStrahlenZweiPar) {
        do {
            s.L3 = random.draw(20) + 10;
            s.D2 = random.draw(10) + 10; // the narrower range keeps the third ray clear
        } while (!isTriangle(s.L2, s.L3, s.D2));
    }
    if (s.type == kZweiStrahlenDreiPar) {
        do {
            s.q2 = random.draw(5) + 2;
            s.p2 = random.draw(s.q2 - 1) + 1;
        } while (!ratiosApart(s.p, s.q, s.p2, s.q2));
    }
}

Placement placementOf(std::int32_t type) {
    switch (type) {
    case kErsterStrahlensatz:
    case kZweiterStrahlensatz:
        return {2, 2, 1};
    case kZweiStrahlenZweiPar:
        return {2, 3, 2};
    case kZweiStrahlenDreiPar:
        return {3, 3, 4};
    case kDreiStrahlenZweiPar:
        return {2, 5, 4};
    }
    throw std::invalid_argument("unbekannter Aufgabentyp " + std::to_string(type));
}

std::int32_t placeUnknowns(TaskRecipe& s, TTriangle& figure, RandomSource& random,
                           planning::Arrangement* placed) {
    const Placement placement = placementOf(s.type);
    // One known length in every row and column does not always fix every
    // unknown; such a placement is made again, the figure kept.
    std::int32_t placements = 0;
    planning::Arrangement a;
    do {
        figure.aufgabe(placement.rows, placement.cols, placement.count, random);
        for (int t = 0; t < placement.count; ++t)
            for (int r = 1; r <= placement.rows; ++r)
                for (int c = 1; c <= placement.cols; ++c)
                    if (figure.lbl[r][c] == 'a' + t)
                        s.cells[static_cast<std::size_t>(t)] = {static_cast<std::int8_t>(r),
                                                                static_cast<std::int8_t>(c)};
        editGrid(s.type, figure);
        ++placements;
        a = planning::arrangementOf(figure);
    } while (!planning::planFor(a).complete);
    if (placed != nullptr)
        *placed = a;
    return placements;
}

std::unique_ptr<TTriangle> generateTask(const TaskSelection& selection, RandomSource& random,
                                        GeneratorTrace* trace, KeepFigure keep) {
    const TaskTypes& types = selection.types;
    if (types.anzahl < 1 || types.anzahl > kMaxTaskTypes)
        throw std::invalid_argument("keine Aufgabentypen ausgewählt");

    TaskRecipe s;
    // A single allowed type still takes its draw with bound 1.
    s.type = types.typen[random.draw(types.anzahl) + 1];
    if (isKind(s.type)) { // draws of its own, its figure upright
        auto figure = generateKindTask(s, random);
        if (trace != nullptr) {
            trace->recipe = s;
            trace->placements = 1;
        }
        return figure;
    }
    placementOf(s.type); // an unknown type fails before any further draw

    drawNumbers(s, random, selection.bothSides ? std::nullopt : std::optional<bool>(false));
    // A filter reads lengths and labels only: the points' trigonometry waits
    // until it keeps the task (a fifth of the draws are refused).
    auto figure = construct(s, keep == nullptr);

    planning::Arrangement placed;
    const std::int32_t placements = placeUnknowns(s, *figure, random, &placed);

    s.angle = random.draw(360);
    if (trace != nullptr) {
        trace->recipe = s;
        trace->placements = placements;
    }
    if (keep != nullptr) {
        if (!keep(*figure, placed))
            return nullptr;
        auto drawn = construct(s);
        drawn->lbl = figure->lbl; // the placement's labels, its only change
        figure = std::move(drawn);
    }
    figure->turn(s.angle);
    return figure;
}

std::unique_ptr<TTriangle> buildTask(const TaskRecipe& recipe, bool turned) {
    if (const TaskKind* kind = kindOfType(recipe.type))
        return kind->rules->build(recipe, turned);
    const Placement placement = placementOf(recipe.type);
    auto figure = construct(recipe);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            figure->lbl[r][c] = 'M';
    for (int t = 0; t < placement.count; ++t) {
        const TaskRecipe::Cell c = recipe.cells[static_cast<std::size_t>(t)];
        figure->lbl[c.row][c.col] = static_cast<char>('a' + t);
    }
    editGrid(recipe.type, *figure);
    if (turned)
        figure->turn(recipe.angle);
    return figure;
}

} // namespace strahlen
