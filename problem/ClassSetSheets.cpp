// SPDX-License-Identifier: MIT
#include "problem/ClassSetSheets.h"

#include "problem/Builder.h"
#include "problem/Generator.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <tuple>
#include <unordered_set>
#include <utility>

namespace {

// The search for problems is measured in random numbers drawn, as one call of the generator may draw a few
// or thousands. It ends after this many found no new problem, or 60 for every problem found if that is more
// (some ten calls each): a problem the generator makes once in a thousand calls is then missed with a chance
// of about e^-20 where the problems are few.
constexpr int64_t LeastFruitlessRun = 200000;
constexpr int64_t FruitlessRunPerProblem = 60;
// And after this many whatever they found, so that a generator that rarely succeeds cannot hold the run.
constexpr int64_t MostDraws = 12000000;

// Passes the draws on and counts them.
class CountedRandom final : public RandomSource {
public:
    explicit CountedRandom(RandomSource& inner) : inner(inner) {}
    int32_t Random(int32_t n) override {
        ++count;
        return inner.Random(n);
    }
    int64_t count = 0;

private:
    RandomSource& inner;
};

// A sheet that repeats another is made new within this many steps, which go through every sheet the
// problems allow wherever they would make fewer than about a million.
constexpr int MostCombinationSteps = 1000000;

using Yakubun = void (Generator::*)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                    int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&);

uint64_t Key(const CodePair& problem) {
    return uint64_t(uint32_t(problem.Dividend)) << 32 | uint32_t(problem.Divisor);
}

// The distinct problems of the generator under the settings, in the order first drawn: until there are
// enough, or a long run of draws finds none new.
std::vector<CodePair> FindProblems(const WorksheetSettings& settings, size_t enough, RandomSource& rng) {
    std::vector<CodePair> found;
    if (settings.ReductionMode < 0 || settings.ReductionMode > 2)
        return found;
    constexpr Yakubun YakubunOfMode[] = {&Generator::Yakubun0, &Generator::Yakubun1, &Generator::Yakubun2};
    const Yakubun yakubun = YakubunOfMode[settings.ReductionMode];
    Bounds b = settings.bounds;
    SortPair(b.IntfMin, b.IntfMax);
    SortPair(b.IntbMin, b.IntbMax);
    SortPair(b.BunbofMin, b.BunbofMax);
    SortPair(b.BunbobMin, b.BunbobMax);

    CountedRandom counted(rng);
    Generator generator(counted, settings.YakuCheck);
    std::unordered_set<uint64_t> seen;
    int64_t lastFound = 0;
    while (found.size() < enough && counted.count < MostDraws &&
           counted.count - lastFound <
               std::max(LeastFruitlessRun, FruitlessRunPerProblem * int64_t(found.size()))) {
        int32_t Whole1 = 0, Whole2 = 0, Denom1 = 0, Denom2 = 0, Numer1 = 0, Numer2 = 0, Failed = 0;
        const int64_t before = counted.count;
        (generator.*yakubun)(b.IntfMin, b.IntfMax, b.IntbMin, b.IntbMax, b.BunbofMin, b.BunbofMax,
                             b.BunbobMin, b.BunbobMax, Whole1, Whole2, Denom1, Denom2, Numer1, Numer2,
                             Failed);
        const CodePair problem{PackMixed(Whole1, Numer1, Denom1), PackMixed(Whole2, Numer2, Denom2)};
        if (Failed == 0 && seen.insert(Key(problem)).second) {
            found.push_back(problem);
            lastFound = counted.count;
        }
        // A generator that fails before it draws would never end the run.
        if (Failed != 0 && counted.count == before)
            break;
    }
    return found;
}

// 0..n-1 in an order of the draws, the same for the same draws on any machine.
std::vector<int> Shuffled(int n, RandomSource& rng) {
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = i;
    for (int i = n - 1; i > 0; --i)
        std::swap(order[i], order[rng.Random(i + 1)]);
    return order;
}

// The column of each row in an assignment of rows to columns of least total cost (the Hungarian method);
// cost is n × n, row by row.
std::vector<int> CheapestAssignment(const std::vector<int>& cost, int n) {
    constexpr int Infinite = INT_MAX / 2;
    std::vector<int> u(n + 1), v(n + 1), rowOf(n + 1), way(n + 1);
    for (int row = 1; row <= n; ++row) {
        rowOf[0] = row;
        int column = 0;
        std::vector<int> least(n + 1, Infinite);
        std::vector<bool> done(n + 1, false);
        do {
            done[column] = true;
            const int from = rowOf[column];
            int delta = Infinite, next = 0;
            for (int j = 1; j <= n; ++j) {
                if (done[j])
                    continue;
                const int reduced = cost[(from - 1) * n + j - 1] - u[from] - v[j];
                if (reduced < least[j]) {
                    least[j] = reduced;
                    way[j] = column;
                }
                if (least[j] < delta) {
                    delta = least[j];
                    next = j;
                }
            }
            for (int j = 0; j <= n; ++j)
                if (done[j]) {
                    u[rowOf[j]] += delta;
                    v[j] -= delta;
                } else {
                    least[j] -= delta;
                }
            column = next;
        } while (rowOf[column] != 0);
        do {
            const int previous = way[column];
            rowOf[column] = rowOf[previous];
            column = previous;
        } while (column != 0);
    }
    std::vector<int> columnOfRow(n);
    for (int j = 1; j <= n; ++j)
        columnOfRow[rowOf[j] - 1] = j - 1;
    return columnOfRow;
}

// The sheets as indices into the problems found, laid out one by one.
class Layout {
public:
    Layout(int problems, int perSheet, RandomSource& rng)
        : problems(problems), perSheet(perSheet), rng(rng), rank(Shuffled(problems, rng)), uses(problems),
          sheetsOf(problems), sheetsAt(size_t(problems) * perSheet), worst(problems), inSheet(problems) {}

    // Adds a sheet; false when it could not be made different from every earlier one.
    bool AddSheet() {
        std::vector<int> chosen = Choose();
        if (!distinct.insert(Sorted(chosen)).second && !MakeNew(chosen))
            return false;
        const std::vector<int> placed = Place(chosen);
        const int sheet = int(sheets.size());
        for (int place = 0; place < perSheet; ++place) {
            const int problem = placed[place];
            ++uses[problem];
            sheetsOf[problem].push_back(sheet);
            sheetsAt[At(problem, place)].push_back(sheet);
        }
        sheets.push_back(placed);
        return true;
    }

    const std::vector<std::vector<int>>& Sheets() const { return sheets; }

    // The most problems, and the most places with the same problem, that a sheet has in common with one
    // earlier sheet.
    std::pair<int, int> MostInCommon() const {
        int shared = 0, inPlace = 0;
        std::vector<int> sharedWith(sheets.size(), 0), inPlaceWith(sheets.size(), 0);
        for (size_t sheet = 0; sheet < sheets.size(); ++sheet) {
            std::fill(sharedWith.begin(), sharedWith.end(), 0);
            std::fill(inPlaceWith.begin(), inPlaceWith.end(), 0);
            for (int place = 0; place < perSheet; ++place) {
                const int problem = sheets[sheet][place];
                for (const int other : sheetsOf[problem])
                    if (size_t(other) < sheet)
                        shared = std::max(shared, ++sharedWith[other]);
                for (const int other : sheetsAt[At(problem, place)])
                    if (size_t(other) < sheet)
                        inPlace = std::max(inPlace, ++inPlaceWith[other]);
            }
        }
        return {shared, inPlace};
    }

private:
    size_t At(int problem, int place) const { return size_t(problem) * size_t(perSheet) + size_t(place); }

    static std::vector<int> Sorted(std::vector<int> sheet) {
        std::sort(sheet.begin(), sheet.end());
        return sheet;
    }

    // Problems never used come first, in the order found; after them, one at a time, the problem that
    // least raises what the sheet shares with any earlier one, then the least used.
    std::vector<int> Choose() {
        std::vector<int> chosen, touchedSheets;
        std::vector<int> overlap(sheets.size(), 0);
        int most = 0;
        while (int(chosen.size()) < perSheet) {
            int pick = -1;
            if (unused < problems) {
                pick = unused++;
            } else {
                std::tuple<int, int, int> best{INT_MAX, INT_MAX, INT_MAX};
                for (int p = 0; p < problems; ++p) {
                    if (inSheet[p])
                        continue;
                    const int raised = sheetsOf[p].empty() ? 0 : worst[p] + 1;
                    const std::tuple<int, int, int> key{std::max(most, raised), uses[p], rank[p]};
                    if (key < best) {
                        best = key;
                        pick = p;
                    }
                }
            }
            inSheet[pick] = true;
            chosen.push_back(pick);
            for (const int sheet : sheetsOf[pick]) {
                const int shared = ++overlap[sheet];
                most = std::max(most, shared);
                for (const int problem : sheets[sheet])
                    worst[problem] = std::max(worst[problem], shared);
            }
        }
        std::fill(worst.begin(), worst.end(), 0);
        for (const int problem : chosen)
            inSheet[problem] = false;
        return chosen;
    }

    // Steps from chosen, a copy of an earlier sheet, through the combinations of problems in order (round
    // again after the last) to the first that no sheet holds; false when none is found in a million steps.
    bool MakeNew(std::vector<int>& chosen) {
        std::vector<int> combination = Sorted(chosen);
        for (int step = 0; step < MostCombinationSteps; ++step) {
            int i = perSheet - 1;
            while (i >= 0 && combination[i] == problems - perSheet + i)
                --i;
            if (i >= 0)
                ++combination[i];
            else
                combination[i = 0] = 0;
            for (int k = i + 1; k < perSheet; ++k)
                combination[k] = combination[k - 1] + 1;
            if (distinct.insert(combination).second) {
                chosen = combination;
                return true;
            }
        }
        return false;
    }

    // The problems in an order of the draws, then each moved to the place where the fewest earlier sheets
    // had it, as far as the places go round.
    std::vector<int> Place(std::vector<int> chosen) {
        const std::vector<int> order = Shuffled(perSheet, rng);
        std::vector<int> cost(perSheet * perSheet);
        for (int row = 0; row < perSheet; ++row)
            for (int place = 0; place < perSheet; ++place)
                cost[row * perSheet + place] = int(sheetsAt[At(chosen[order[row]], place)].size());
        const std::vector<int> placeOfRow = CheapestAssignment(cost, perSheet);
        std::vector<int> placed(perSheet);
        for (int row = 0; row < perSheet; ++row)
            placed[placeOfRow[row]] = chosen[order[row]];
        return placed;
    }

    const int problems, perSheet;
    RandomSource& rng;
    const std::vector<int> rank; // the tie-break among problems otherwise alike
    std::vector<int> uses;
    std::vector<std::vector<int>> sheetsOf; // the sheets that hold each problem
    std::vector<std::vector<int>> sheetsAt; // the sheets that hold each problem at each place
    std::vector<int> worst; // the most a sheet being chosen shares with one holding the problem
    std::vector<bool> inSheet;
    int unused = 0; // problems from here on are on no sheet yet
    std::vector<std::vector<int>> sheets;
    std::set<std::vector<int>> distinct;
};

} // namespace

DifferentSheets BuildDifferentSheets(const WorksheetSettings& settings, int sheets, RandomSource& rng) {
    const int perSheet = std::clamp<int32_t>(settings.ProblemCount, 0, ProblemSet::Capacity);
    const std::vector<CodePair> problems = FindProblems(settings, size_t(sheets) * size_t(perSheet), rng);
    const int found = int(problems.size());
    if (perSheet < 1 || found < perSheet)
        throw ClassSetError(ClassSetError::Shortfall, found, found);

    Layout layout(found, perSheet, rng);
    for (int sheet = 0; sheet < sheets; ++sheet)
        if (!layout.AddSheet())
            throw ClassSetError(ClassSetError::Repeats, sheet, found);

    DifferentSheets made;
    made.problemsFound = found;
    std::tie(made.mostShared, made.mostInPlace) = layout.MostInCommon();
    for (const std::vector<int>& sheet : layout.Sheets()) {
        ProblemSet set;
        set.ProblemCount = perSheet;
        for (int place = 0; place < perSheet; ++place)
            set.ProblemCodes[place] = problems[sheet[place]];
        // Numbered on as the window's prints are.
        set.PrintNo = AdvancedPrintNo(settings.PrintNo, uint32_t(made.sheets.size()));
        set.UnpackProblems(settings.ToImproper);
        made.sheets.push_back(set);
    }
    return made;
}
