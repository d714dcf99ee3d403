// SPDX-License-Identifier: MIT
#include "problem/ClassSet.h"

#include "problem/Builder.h"

#include <algorithm>
#include <set>

namespace {

// The problems of a sheet, whatever their order: pupils side by side must not find the same ones.
std::vector<int64_t> ProblemsOf(const ProblemSet& set) {
    std::vector<int64_t> problems;
    for (int i = 0; i < set.ProblemCount; ++i)
        problems.push_back(int64_t{set.ProblemCodes[i].Dividend} << 32 |
                           uint32_t(set.ProblemCodes[i].Divisor));
    std::sort(problems.begin(), problems.end());
    return problems;
}

} // namespace

std::vector<ProblemSet> BuildClassSet(const WorksheetSettings& settings, int sheets, RandomSource& rng) {
    std::vector<ProblemSet> made;
    std::set<std::vector<int64_t>> seen;
    while (int(made.size()) < sheets) {
        for (int build = 1;; ++build) {
            ProblemSet set;
            set.ProblemCount = settings.ProblemCount;
            BuildProblemSet(set, rng, settings.bounds, settings.ReductionMode, settings.ToImproper,
                            settings.YakuCheck, nullptr);
            if (set.ProblemCount < settings.ProblemCount)
                throw ClassSetError(ClassSetError::Shortfall, set.ProblemCount);
            if (seen.insert(ProblemsOf(set)).second) {
                // Numbered on as the window's prints are.
                set.PrintNo = AdvancedPrintNo(settings.PrintNo, uint32_t(made.size()));
                made.push_back(set);
                break;
            }
            if (build == MaxBuildsPerSheet)
                throw ClassSetError(ClassSetError::Repeats, int(made.size()));
        }
    }
    return made;
}
