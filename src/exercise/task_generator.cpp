#include "task_generator.h"

#include <cmath>
#include <stdexcept>

namespace strahlen {

namespace {

// Strictly a triangle: degenerate ones are rejected.
bool isTriangle(std::int32_t a, std::int32_t b, std::int32_t c) {
    return c < a + b && c + a > b && a < b + c;
}

// The nearest 64-bit-significand value to 1/7, just below it.
constexpr long double kMinRatioGap = 1.0L / 7.0L;

} // namespace

std::unique_ptr<TTriangle> generateTask(const TaskSelection& selection, RandomSource& random,
                                        DrawingSurface* canvas, GeneratorTrace* trace) {
    const TaskTypes& types = selection.types;
    if (types.anzahl < 1 || types.anzahl > 5)
        throw std::invalid_argument("keine Aufgabentypen ausgewählt");

    // A single allowed type still takes its draw with bound 1.
    const std::int32_t type = types.typen[random.draw(types.anzahl) + 1];
    if (type < 0 || type >= kTaskTypeCount)
        throw std::invalid_argument("unbekannter Aufgabentyp " + std::to_string(type));

    std::int32_t L1, L2, D1;
    do {
        L1 = random.draw(20) + 10;
        L2 = random.draw(20) + 10;
        D1 = random.draw(20) + 10;
    } while (!isTriangle(L1, L2, D1));

    const std::int32_t q = random.draw(5) + 2;
    std::int32_t p = random.draw(q - 1) + 1;
    if (selection.bothSides && random.draw(2) == 1)
        p = -p;

    auto figure = TTriangle::create(L1 * q, canvas);
    figure->addbeam(L2 * q, D1 * q);
    figure->addfactor(static_cast<double>(p) / q);

    if (type == kDreiStrahlenZweiPar) {
        std::int32_t L3, D2;
        do {
            L3 = random.draw(20) + 10;
            D2 = random.draw(10) + 10; // the narrower range keeps the third ray clear
        } while (!isTriangle(L2, L3, D2));
        figure->addbeam(L3 * q, D2 * q);
    }

    if (type == kZweiStrahlenDreiPar) {
        std::int32_t q2, p2;
        do {
            q2 = random.draw(5) + 2;
            p2 = random.draw(q2 - 1) + 1;
        } while (!(std::fabs(static_cast<long double>(p2) / q2 - static_cast<long double>(p) / q) >
                   kMinRatioGap));
        figure->addfactor(static_cast<double>(p2) / q2);
    }

    auto& lbl = figure->lbl;
    switch (type) {
    case kErsterStrahlensatz:
        figure->aufgabe(2, 2, 1, random);
        lbl[1][3] = ' '; // the parallels carry no label
        lbl[2][3] = ' ';
        break;
    case kZweiterStrahlensatz:
        figure->aufgabe(2, 2, 1, random);
        for (int row = 1; row <= 2; ++row) {
            lbl[row][3] = lbl[row][2]; // ray 2's code moves to the parallel
            lbl[row][2] = ' ';
        }
        break;
    case kZweiStrahlenZweiPar:
        figure->aufgabe(2, 3, 2, random);
        break;
    case kZweiStrahlenDreiPar:
        figure->aufgabe(3, 3, 4, random);
        break;
    case kDreiStrahlenZweiPar:
        figure->aufgabe(2, 5, 4, random);
        break;
    }

    if (trace != nullptr) {
        trace->type = type;
        trace->built.emplace(*figure);
    }
    const std::int32_t angle = random.draw(360);
    figure->turn(angle);
    if (trace != nullptr)
        trace->angle = angle;
    return figure;
}

} // namespace strahlen
