// SPDX-License-Identifier: MIT
#include "tests/cups/RunFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

const std::string Prefix = "private-cups-";
constexpr size_t RandomLength = 6;

// When process pid started, in clock ticks after boot: it tells a process from a later one given the
// same id. 0 when no such process is running.
unsigned long long StartTime(long long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), {}};
    const size_t name = text.rfind(')');
    if (name == std::string::npos)
        return 0;
    // The fields after the command's name, which may hold blanks: the state, ..., the start time (20th).
    std::istringstream fields(text.substr(name + 1));
    std::string state, skipped;
    fields >> state;
    for (int field = 0; field < 18; ++field)
        fields >> skipped;
    unsigned long long started = 0;
    fields >> started;
    return state == "Z" ? 0 : started;
}

bool IsNumber(const std::string& text) {
    return !text.empty() && text.size() < 20 && text.find_first_not_of("0123456789") == std::string::npos;
}

// private-cups-PID-START-XXXXXX of a process that is no longer running.
bool NamesEndedRun(const std::string& name) {
    if (name.compare(0, Prefix.size(), Prefix) != 0)
        return false;
    const std::string run = name.substr(Prefix.size());
    const size_t dash = run.find('-'), random = run.rfind('-');
    if (dash == random || run.size() - random - 1 != RandomLength)
        return false;
    const std::string pid = run.substr(0, dash), started = run.substr(dash + 1, random - dash - 1);
    const std::string suffix = run.substr(random + 1);
    for (const char c : suffix)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return IsNumber(pid) && IsNumber(started) && StartTime(std::stoll(pid)) != std::stoull(started);
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Removes what the open folder holds, never following a link nor entering another filesystem; what
// cannot be removed stays. Async-signal-safe, for the handler of SIGTERM and SIGINT.
void Empty(int folder) {
    struct stat top;
    if (fstat(folder, &top) != 0)
        return;
    alignas(dirent64) char entries[2048];
    // Each pass reads the folder from its start; one that removes nothing ends it.
    for (bool removed = true; removed;) {
        removed = false;
        lseek(folder, 0, SEEK_SET);
        for (ssize_t size; (size = getdents64(folder, entries, sizeof entries)) > 0;)
            for (ssize_t at = 0; at < size;) {
                const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
                at += entry->d_reclen;
                struct stat info;
                if (IsDotOrDotDot(entry->d_name) ||
                    fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                const bool isFolder = S_ISDIR(info.st_mode);
                if (isFolder) {
                    const int inner =
                        openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                    if (inner < 0 || info.st_dev != top.st_dev) {
                        if (inner >= 0)
                            close(inner);
                        continue;
                    }
                    Empty(inner);
                    close(inner);
                }
                removed |= unlinkat(folder, entry->d_name, isFolder ? AT_REMOVEDIR : 0) == 0;
            }
    }
}

// A folder of root's alone on the temporary folder's filesystem, as open.
bool IsRootsAlone(int folder, dev_t device) {
    struct stat info;
    return fstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == 0 &&
           (info.st_mode & 07777) == 0700 && info.st_dev == device;
}

// Only root may rename what is in it: root's, and writable by others only with the sticky bit.
bool OnlyRootRenames(const struct stat& folder) {
    return folder.st_uid == 0 && ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (folder.st_mode & S_ISVTX));
}

struct TemporaryFolder {
    int fd;
    std::string path; // without links, for the scheduler's configuration
};

std::runtime_error TemporaryFolderError(const std::string& path, const std::string& why) {
    return std::runtime_error("the private CUPS scheduler's temporary folder, TMPDIR=" + path + ", " + why +
                              "; set TMPDIR to a folder such as /tmp, or unset it");
}

// TMPDIR, or /tmp when it is unset or empty. A folder that is missing, or where someone but root could
// swap the run's folder for another (in it or on the way to it), is an error.
TemporaryFolder OpenTemporaryFolder() {
    const char* named = std::getenv("TMPDIR");
    const std::string given = named && *named ? named : "/tmp";
    if (given[0] != '/')
        throw TemporaryFolderError(given, "is not an absolute path");
    char resolved[PATH_MAX];
    if (!realpath(given.c_str(), resolved))
        throw TemporaryFolderError(given, std::string("cannot be used: ") + std::strerror(errno));
    for (std::string step = resolved;; step.erase(std::max<size_t>(step.rfind('/'), 1))) {
        struct stat info;
        if (lstat(step.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            throw TemporaryFolderError(given, "is not a folder");
        if (!OnlyRootRenames(info))
            throw TemporaryFolderError(given, "is not safe: others than root may rename what is in " + step);
        if (step == "/")
            break;
    }
    const int fd = open(resolved, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw TemporaryFolderError(given, std::string("cannot be opened: ") + std::strerror(errno));
    return {fd, resolved};
}

// Folders of runs whose process is gone: named so, not a link, and root's alone.
void SweepEndedRuns(int temporary) {
    struct stat info;
    const int listing = openat(temporary, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* folder = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!folder || fstat(temporary, &info) != 0) {
        if (listing >= 0)
            close(listing);
        return;
    }
    std::vector<std::string> ended;
    while (const dirent* entry = readdir(folder))
        if (NamesEndedRun(entry->d_name))
            ended.push_back(entry->d_name);
    closedir(folder);
    for (const std::string& name : ended) {
        const int run = openat(temporary, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (run < 0)
            continue;
        if (IsRootsAlone(run, info.st_dev)) {
            Empty(run);
            unlinkat(temporary, name.c_str(), AT_REMOVEDIR);
        }
        close(run);
    }
}

std::string RandomName() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[RandomLength];
    if (getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes))
        throw std::runtime_error("no random bytes for the private CUPS scheduler's folder");
    std::string name = Prefix + std::to_string(getpid()) + '-' + std::to_string(StartTime(getpid())) + '-';
    for (const unsigned char byte : bytes)
        name += letters[byte % (sizeof letters - 1)];
    return name;
}

// What the handler of SIGTERM and SIGINT removes, set before it can run: it may use no lock and no
// allocation.
struct Leftovers {
    volatile sig_atomic_t owner = 0; // the process whose folder it is; 0: nothing to remove
    // The scheduler as a process descriptor, which no later process can take over as it could a pid.
    volatile sig_atomic_t scheduler = -1;
    volatile sig_atomic_t temporary = -1, folder = -1;
    char name[NAME_MAX + 1] = {};
} leftovers;

void RemoveFolder() {
    Empty(leftovers.folder);
    unlinkat(leftovers.temporary, leftovers.name, AT_REMOVEDIR);
    close(leftovers.folder);
    close(leftovers.temporary);
    leftovers.folder = -1;
    leftovers.temporary = -1;
}

void RemoveLeftoversAndDie(int signal) {
    // A child between fork and exec has the handler too, and must not take the folder away.
    if (leftovers.owner == getpid()) {
        if (const int scheduler = leftovers.scheduler; scheduler >= 0) {
            syscall(SYS_pidfd_send_signal, scheduler, SIGKILL, nullptr, 0);
            pollfd ended = {scheduler, POLLIN, 0};
            poll(&ended, 1, 5000);
        }
        RemoveFolder();
    }
    ::signal(signal, SIG_DFL);
    raise(signal);
}

void CatchTerminationSignals() {
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction action = {};
        sigaction(signal, nullptr, &action);
        // A run told to ignore a signal, as a shell's background job is, keeps ignoring it.
        if (action.sa_handler == SIG_IGN)
            continue;
        action.sa_handler = RemoveLeftoversAndDie;
        sigemptyset(&action.sa_mask);
        sigaddset(&action.sa_mask, SIGTERM);
        sigaddset(&action.sa_mask, SIGINT);
        action.sa_flags = 0;
        sigaction(signal, &action, nullptr);
    }
}

} // namespace

RunFolder::RunFolder() {
    if (geteuid() != 0)
        throw std::runtime_error(RunFolderNeedsRoot);
    if (leftovers.owner)
        throw std::logic_error("one RunFolder at a time");
    const TemporaryFolder temporary = OpenTemporaryFolder();
    SweepEndedRuns(temporary.fd);
    struct stat info;
    fstat(temporary.fd, &info);
    std::string name;
    int folder = -1;
    for (int attempt = 0; attempt < 100 && folder < 0; ++attempt) {
        name = RandomName();
        if (mkdirat(temporary.fd, name.c_str(), 0700) == 0)
            folder = openat(temporary.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        else if (errno != EEXIST)
            break;
    }
    if (folder < 0 || fchmod(folder, 0700) != 0 || !IsRootsAlone(folder, info.st_dev)) {
        const std::string why = folder < 0 ? std::strerror(errno) : "it is not root's alone";
        if (folder >= 0) {
            unlinkat(temporary.fd, name.c_str(), AT_REMOVEDIR);
            close(folder);
        }
        close(temporary.fd);
        throw std::runtime_error("cannot make a folder for the private CUPS scheduler in " + temporary.path +
                                 ": " + why);
    }
    path = (temporary.path == "/" ? "" : temporary.path) + '/' + name;
    std::strncpy(leftovers.name, name.c_str(), sizeof leftovers.name - 1);
    leftovers.temporary = temporary.fd;
    leftovers.folder = folder;
    leftovers.owner = getpid();
    CatchTerminationSignals();
}

RunFolder::~RunFolder() {
    leftovers.owner = 0;
    ForgetScheduler();
    RemoveFolder();
}

void RunFolder::WatchScheduler(long long pid) {
    ForgetScheduler();
    leftovers.scheduler = int(syscall(SYS_pidfd_open, pid_t(pid), 0));
}

void RunFolder::ForgetScheduler() {
    const int scheduler = leftovers.scheduler;
    leftovers.scheduler = -1;
    if (scheduler >= 0)
        close(scheduler);
}
