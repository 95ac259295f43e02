#pragma once

#include "exercise/task/task_kinds.h"

namespace strahlen {

// The word problems: each context's draws, its figure and its story. The
// figure is two rays and two parallels whose lengths are the story's, in the
// context's unit of reckoning, with the givens and the sought length labelled
// in their units; the solver, the steps, the hints and the answer checking
// take it as they take any figure.
extern const KindRules kBaumRules;       // a tree's shadow and a stick's
extern const KindRules kFlussRules;      // a river's width from stakes on the bank
extern const KindRules kFoersterRules;   // the forester's triangle
extern const KindRules kDaumenRules;     // the thumb jump
extern const KindRules kLochkameraRules; // the pinhole camera
extern const KindRules kLaterneRules;    // a person's shadow under a street lamp
extern const KindRules kKirchturmRules;  // a church tower sighted over a measuring rod

// The sketches of the contexts (word_sketch.cpp).
void sketchBaum(const TTriangle& fitted, DrawingSurface& surface);
void sketchFluss(const TTriangle& fitted, DrawingSurface& surface);
void sketchFoerster(const TTriangle& fitted, DrawingSurface& surface);
void sketchDaumen(const TTriangle& fitted, DrawingSurface& surface);
void sketchDaumenWand(const TTriangle& fitted, DrawingSurface& surface); // the easy question
void sketchLochkamera(const TTriangle& fitted, DrawingSurface& surface); // a person or a tree
void sketchLochkameraHaus(const TTriangle& fitted, DrawingSurface& surface);
void sketchLaterne(const TTriangle& fitted, DrawingSurface& surface);
void sketchKirchturm(const TTriangle& fitted, DrawingSurface& surface);

} // namespace strahlen
