// SPDX-License-Identifier: MIT
#pragma once

#include "render/Canvas.h"

#include <string>

// How much of an instruction sentence its line on a sheet holds.
struct InstructionFit {
    int fitting = 0;    // characters from the first that fit
    int characters = 0; // of the whole sentence
};

// Measures sentence as DrawSheet would place it on a width × height page of canvas, in the face and size it
// would draw it in, against the line between the sheet's left margin and as wide a margin on the right.
// Draws nothing; leaves the canvas's font changed.
InstructionFit FitOfInstruction(Canvas& canvas, int width, int height, const std::string& sentence);
