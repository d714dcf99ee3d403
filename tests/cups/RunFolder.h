// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Why a process cannot have a RunFolder: only root can make a folder that only root may enter.
inline constexpr const char* RunFolderNeedsRoot =
    "the private CUPS scheduler needs root: its folder is root's alone and its backend runs as root; run "
    "the print tests as root";

// The folder of one run of the private scheduler: root's alone, in the temporary folder (TMPDIR, else
// /tmp), named after the process that makes it (private-cups-PID-START-XXXXXX) so that a later run can
// tell when that process is gone. One lives at a time in a process.
//
// It goes with the object, and on SIGTERM and SIGINT, after the scheduler, which the handler kills
// first. Making one first removes the folders of runs that were killed outright: only what is provably
// such a folder, never through a link, working from open folders so that nothing can be swapped in
// between the check and the removal.
class RunFolder {
public:
    // Throws std::runtime_error, having made nothing, when the process is not root or the temporary
    // folder is missing or unsafe (others may rename what is in it).
    RunFolder();
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::string& Path() const { return path; }
    // The scheduler that SIGTERM and SIGINT kill before the folder goes; ForgetScheduler once it ended.
    void WatchScheduler(long long pid);
    void ForgetScheduler();

private:
    std::string path;
};
