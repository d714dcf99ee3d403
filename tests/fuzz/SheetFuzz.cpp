// SPDX-License-Identifier: MIT
#include "render/Sheet.h"
#include "tests/RecordingCanvas.h"

#include <fuzzer/FuzzedDataProvider.h>

// Any problem set state on any surface size: the sanitizers catch what must never happen.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    ProblemSet set;
    // The count is not limited to Capacity: it can be negative or far larger than the arrays. Once
    // the input runs out, each of these full-range reads gives INT32_MIN.
    set.ProblemCount = in.ConsumeIntegral<int32_t>();
    set.PrintNo = in.ConsumeIntegral<int32_t>();
    set.ShowAnswer = in.ConsumeIntegralInRange<int32_t>(-1, 2);
    // Problems are numbered from 1, so slot 0 is left as constructed.
    for (int k = 1; k <= ProblemSet::Capacity; ++k)
        for (MixedNumber* m : {&set.Operand1[k], &set.Operand2[k], &set.Answers[k]})
            *m = {in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>(),
                  in.ConsumeIntegral<int32_t>()};
    // Zero and negative sizes are possible too.
    const int width = in.ConsumeIntegral<int32_t>();
    const int height = in.ConsumeIntegral<int32_t>();
    RecordingCanvas canvas;
    DrawSheet(canvas, width, height, set, in.ConsumeRandomLengthString(80));
    return 0;
}
