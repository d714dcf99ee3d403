// SPDX-License-Identifier: MIT
#pragma once

#include "problem/Random.h"

#include <cstddef>
#include <vector>

// Hands out scripted draws in order (0 once the script runs out) and records every n asked for.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int32_t> script = {}) : script(std::move(script)) {}

    int32_t Random(int32_t n) override {
        asked.push_back(n);
        return next < script.size() ? script[next++] : 0;
    }

    std::vector<int32_t> asked;

private:
    std::vector<int32_t> script;
    std::size_t next = 0;
};

// Counts the draws of a real source.
class CountingRandom final : public RandomSource {
public:
    explicit CountingRandom(uint32_t seed) : inner(seed) {}
    int32_t Random(int32_t n) override {
        ++draws;
        return inner.Random(n);
    }
    long draws = 0;

private:
    LcgRandom inner;
};
