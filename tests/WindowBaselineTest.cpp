// SPDX-License-Identifier: MIT
// The baseline the program's start is measured against must show the program's window: else the start
// benchmark compares two different windows.
#include "bench/BareWindow.h"
#include "tests/FormFixture.h"
#include "tests/WindowDescription.h"

namespace {

using Baseline = FormFixture;

TEST_F(Baseline, BareWindowShowsTheProgramsControls) {
    const std::unique_ptr<QWidget> bare = BareWindow();
    const QStringList ours = DescribeControls(form), theirs = DescribeControls(*bare);
    EXPECT_EQ(ours.size(), theirs.size());
    for (qsizetype i = 0; i < std::min(ours.size(), theirs.size()); ++i)
        EXPECT_EQ(ours[i], theirs[i]);
    bare->close();
    form.close();
}

} // namespace
