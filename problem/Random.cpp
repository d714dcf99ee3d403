// SPDX-License-Identifier: MIT
#include "problem/Random.h"

#include <chrono>

// Steps a 32-bit seed and scales it into each draw's range; the seed alone decides the draws that
// follow.
int32_t LcgRandom::Random(int32_t n) {
    seed = seed * 134775813u + 1u;
    // Tested after the step, so an empty range still uses up a draw.
    if (n <= 0)
        return 0;
    // The high half of seed * n: 2^31 with n = 10 gives 5.
    return static_cast<int32_t>((static_cast<uint64_t>(seed) * static_cast<uint32_t>(n)) >> 32);
}

void LcgRandom::Randomize() { seed = UtcMillisecondsOfDay(); }

uint32_t UtcMillisecondsOfDay() {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const auto sinceMidnight = now - floor<days>(now);
    return static_cast<uint32_t>(sinceMidnight.count());
}
