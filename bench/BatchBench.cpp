// SPDX-License-Identifier: MIT
// The program run from the command line as a shell without a display runs it: wall time from start to exit,
// and its peak resident memory as the kernel counted it.
#include <benchmark/benchmark.h>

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

    pid_t pid;
    if (posix_spawn(&pid, PROGRAM_PATH, nullptr, nullptr, argv.data(), environment.data()) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

// Sheets of 20 problems, each followed by its answer sheet, into one A4 PDF file.
void ClassSetIntoPdf(benchmark::State& state) {
    char folderTemplate[] = "/tmp/batch-bench-XXXXXX";
    const std::filesystem::path folder = mkdtemp(folderTemplate);
    const std::string pdf = folder / "class.pdf";
    long maxKiB = 0;
    for (auto _ : state) {
        const long kiB = RunProgram({"--pdf", pdf, "--sheets", std::to_string(state.range(0)), "--count",
                                     "20", "--pages", "both", "--seed", "2024"});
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
BENCHMARK(ClassSetIntoPdf)->ArgName("sheets")->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
