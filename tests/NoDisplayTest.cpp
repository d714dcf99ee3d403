// SPDX-License-Identifier: MIT
// The program started for its window where it has no display to open it on.
#include "platform/DisplayCheck.h"
#include "tests/ProgramRun.h"
#include "tests/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Runs the program without arguments in sessions where no display can be reached, and checks how
// it refuses. Each Session supplies environment variables, which the test splits and hands to
// RunProgram. The exit status must be ExitNoDisplay, standard output must stay empty, and the
// error output must end with one Japanese and one English line. Whether other lines come before
// these two depends on the session.
struct Session {
    const char* name;
    QStringList variables; // NAME=value, beyond a shell's with no display at all
    bool onlyTheMessage;   // else Qt's own warnings come first
    friend void PrintTo(const Session& session, std::ostream* os) { *os << session.name; }
};

class WithoutADisplay : public testing::TestWithParam<Session> {};

TEST_P(WithoutADisplay, TheWindowIsRefusedWithAMessageInJapaneseAndEnglish) {
    QProcessEnvironment variables;
    // The text is cut at the first "=" and all that follows is the value: "DISPLAY=:65530" gives
    // DISPLAY and ":65530".
    for (const QString& variable : GetParam().variables)
        variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
    const ProgramRun run = RunProgram({}, {}, variables);
    EXPECT_EQ(run.status, ExitNoDisplay) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    QStringList lines = run.err.split('\n');
    // Two message lines, each ended by a newline, split into at least three parts, the last one
    // empty. takeLast() must not be called on an empty list, hence the assertion.
    ASSERT_GE(lines.size(), 3) << run.err.toStdString();
    EXPECT_EQ(lines.takeLast(), "") << "ends with a line";
    // Taken from the end, so the English line comes off first and the Japanese one before it
    // follows.
    const QString english = lines.takeLast(), japanese = lines.takeLast();
    EXPECT_TRUE(
        japanese.startsWith("分数わり算: 画面（ディスプレイ）に接続できないため、ウィンドウを開けません。"))
        << japanese.toStdString();
    EXPECT_TRUE(japanese.contains("--pdf と --print は画面がなくても使えます")) << japanese.toStdString();
    EXPECT_TRUE(english.startsWith("bunsu-warizan: cannot open the window: no display can be reached"))
        << english.toStdString();
    EXPECT_TRUE(english.contains("--pdf and --print work without a display")) << english.toStdString();
    // What is left came ahead of the message: nothing when no display is named, and at least one
    // line when a named one cannot be reached.
    EXPECT_EQ(lines.isEmpty(), GetParam().onlyTheMessage) << lines.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Start, WithoutADisplay,
    testing::Values(
        Session{"NoneNamed", {}, true}, Session{"UnreachableX", {"DISPLAY=:65530"}, false},
        Session{"UnreachableWayland", {"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-65530"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
