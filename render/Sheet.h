// SPDX-License-Identifier: MIT
#pragma once

#include "problem/ProblemSet.h"
#include "render/Canvas.h"

#include <string>

// The design space of a page: the preview box's size.
constexpr int DesignWidth = 320;
constexpr int DesignHeight = 441;

// The faces a page asks for.
inline const std::string GothicFace = "ＭＳ ゴシック";
inline const std::string MinchoFace = "ＭＳ 明朝";

// Every character a page draws but those of its instruction sentence.
std::string SheetCharacters();

// Design units to surface units at Scale, halves to even.
int ScalePt(float Scale, double x);

// The scale that fits the design space (designWidth x designHeight) into Width x Height.
float SheetScale(int Width, int Height, int designWidth, int designHeight);

// Draws one worksheet page of the set onto Width x Height surface units, scaled from the design space.
// With set.ShowAnswer 1 each answer is computed (MakeAnswer) and drawn after its "＝". Sizes beyond
// 2^24 units either way are taken as 2^24.
void DrawSheet(Canvas& canvas, int Width, int Height, ProblemSet& set, const std::string& QstSentence,
               int designWidth = DesignWidth, int designHeight = DesignHeight);

// Writes a pupil's name inside the page's blank bracket, centred, in the bracket's face: at the bracket's
// height when it fits, smaller when it does not, and never over the bracket's edges (a name too long even
// at the smallest height loses its last characters). Draws nothing for an empty name. Call after DrawSheet
// with the same size.
void DrawPupilName(Canvas& canvas, int Width, int Height, const std::string& Name,
                   int designWidth = DesignWidth, int designHeight = DesignHeight);
