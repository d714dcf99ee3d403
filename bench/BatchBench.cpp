// SPDX-License-Identifier: MIT
// The program run from the command line as a shell without a display runs it: wall time from start to exit,
// and its peak resident memory as the kernel counted it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program to its end; its peak resident memory in KiB, or -1 when it did not succeed.
long RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(PROGRAM_PATH)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
            environment.push_back(*variable);
    }
    environment.push_back(nullptr);

    // The closing line of every run would bury the report.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int spawned = posix_spawn(&pid, PROGRAM_PATH, &quiet, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

// Sheets of 20 problems, then their answer sheets, into one A4 PDF file; with ranges that give 79 problems
// (0-1,2-6 both, one place to cancel) the sheets are laid out to share few.
void ClassSetIntoPdf(benchmark::State& state, const std::vector<std::string>& ranges) {
    char folderTemplate[] = "/tmp/batch-bench-XXXXXX";
    const std::filesystem::path folder = mkdtemp(folderTemplate);
    const std::string pdf = folder / "class.pdf";
    long maxKiB = 0;
    for (auto _ : state) {
        std::vector<std::string> arguments{"--pdf",   pdf,  "--sheets", std::to_string(state.range(0)),
                                           "--count", "20", "--seed",   "2024"};
        arguments.insert(arguments.end(), ranges.begin(), ranges.end());
        const long kiB = RunProgram(arguments);
        if (kiB < 0) {
            state.SkipWithError("the program failed");
            break;
        }
        maxKiB = std::max(maxKiB, kiB);
    }
    state.counters["pages"] = 2.0 * state.range(0);
    state.counters["max_rss_MB"] = maxKiB / 1024.0;
    std::filesystem::remove_all(folder);
}
BENCHMARK_CAPTURE(ClassSetIntoPdf, WindowDefaults, std::vector<std::string>{})
    ->ArgName("sheets")
    ->Arg(1)
    ->Arg(30)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ClassSetIntoPdf, SmallRanges,
                  std::vector<std::string>{"--dividend", "0-1,2-6", "--divisor", "0-1,2-6", "--cancel", "1"})
    ->ArgName("sheets")
    ->Arg(30)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
