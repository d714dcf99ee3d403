// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The random draws of the generators. Passed in, so tests can script and count every draw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform over 0..n-1; 0 when n <= 0.
    virtual int32_t Random(int32_t n) = 0;
};

// A 32-bit linear congruential generator, seeded from the clock once per run.
class LcgRandom final : public RandomSource {
public:
    explicit LcgRandom(uint32_t seed = 0) : seed(seed) {}
    int32_t Random(int32_t n) override;
    // Reseeds with the UTC time of day in milliseconds.
    void Randomize();

private:
    uint32_t seed;
};

// ((hour * 60 + minute) * 60 + second) * 1000 + millisecond, UTC.
uint32_t UtcMillisecondsOfDay();
