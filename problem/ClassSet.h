// SPDX-License-Identifier: MIT
#pragma once

#include "problem/ProblemSet.h"
#include "problem/Random.h"
#include "problem/Settings.h"

#include <stdexcept>
#include <vector>

// Why a class set cannot be made.
class ClassSetError : public std::runtime_error {
public:
    enum Kind {
        Shortfall, // a sheet falls short of its problems: made is how many one sheet got
        Repeats,   // the sheets cannot all differ: made is how many different ones were found
    };
    ClassSetError(Kind kind, int made) : std::runtime_error("class set"), kind(kind), made(made) {}

    const Kind kind;
    const int made;
};

// A sheet is drawn again at most this often while it holds the same problems as an earlier one.
constexpr int MaxBuildsPerSheet = 1000;

// sheets different sheets for one class, each a full build of settings.ProblemCount problems, numbered
// from settings.PrintNo on. Two sheets differ when one holds a problem the other does not. Raises
// ClassSetError when the settings cannot make them.
std::vector<ProblemSet> BuildClassSet(const WorksheetSettings& settings, int sheets, RandomSource& rng);
