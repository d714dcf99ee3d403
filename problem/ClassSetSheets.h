// SPDX-License-Identifier: MIT
#pragma once

#include "problem/ProblemSet.h"
#include "problem/Random.h"
#include "problem/Settings.h"

#include <stdexcept>
#include <vector>

// Why the sheets of a class set cannot be made.
class ClassSetError : public std::runtime_error {
public:
    enum Kind {
        Shortfall, // fewer distinct problems were found than one sheet holds: made is how many
        Repeats,   // not every sheet could be made different: made is how many different ones were
    };
    ClassSetError(Kind kind, int made, int problemsFound)
        : std::runtime_error("class set"), kind(kind), made(made), problemsFound(problemsFound) {}

    const Kind kind;
    const int made;
    const int problemsFound;
};

// The sheets of a class set and what they have in common.
struct DifferentSheets {
    std::vector<ProblemSet> sheets; // numbered from the settings' PrintNo on
    int problemsFound = 0;          // the distinct problems the generator gave under the settings
    int mostShared = 0;             // the most problems any two sheets hold both
    int mostInPlace = 0;            // the most places at which two sheets hold the same problem
};

// sheets sheets of settings.ProblemCount distinct problems each, every problem one that the generator
// (Yakubun0, 1 or 2 of settings.ReductionMode) makes under the settings. The generator is drawn from until
// there are problems enough for no two sheets to share one, or until a long run of draws finds no new
// problem. From fewer, every problem is used about as often as every other, each sheet takes those that
// share least with the sheets before it, and each problem goes where no earlier sheet has had it, as far as
// the problems allow. No two sheets hold the same problems. The same settings and draws give the same
// sheets. Raises ClassSetError when the problems found cannot fill a sheet, or not that many different ones.
DifferentSheets BuildDifferentSheets(const WorksheetSettings& settings, int sheets, RandomSource& rng);
