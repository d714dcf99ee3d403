// SPDX-License-Identifier: MIT
#pragma once

#include "problem/ProblemSet.h"
#include "render/Canvas.h"

#include <string>

// Which number of a problem DrawMixed draws.
enum DrawKind : int { Dividend = 0, Divisor = 1, Answer = 3 };

// Draws the number of problem Index (1-based) chosen by Kind as a whole part followed by a stacked
// fraction, its line top at (X, Y); returns the point where the next piece of the line begins.
// A number whose whole part and numerator are both 0 is drawn as the digit 0.
Point DrawMixed(Canvas& canvas, int X, int Y, const ProblemSet& set, int Index, DrawKind Kind);

// Draws Text at (X, Y) in black; returns (X + its width, Y).
Point DrawSign(Canvas& canvas, int X, int Y, const std::string& Text);
