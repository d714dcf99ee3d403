// SPDX-License-Identifier: MIT
// The private scheduler's backend: keeps each job's document as JOB.pdf, as the scheduler hands it
// over, and what the scheduler says of the job as JOB.job (title, queue, copies, options; each ended by
// a NUL). The scheduler runs it as root, so it writes nowhere but the folder "kept" beside its own
// ROOT/bin/backend: the device URI must name exactly that folder, the folder must be root's alone, and
// every file is made afresh, never through a link or over a file that is there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// The scheduler's exit codes for a backend.
constexpr int Done = 0, Failed = 1;

int Refuse(const std::string& why) {
    std::cerr << "ERROR: " << why << '\n';
    return Failed;
}

// ROOT/kept for this program at ROOT/bin/backend/NAME; empty when that cannot be told.
std::string KeptFolder() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    if (length <= 0 || length == sizeof self)
        return {};
    std::string root(self, size_t(length));
    for (int level = 0; level < 3; ++level) {
        const size_t slash = root.rfind('/');
        if (slash == 0 || slash == std::string::npos)
            return {};
        root.erase(slash);
    }
    return root + "/kept";
}

bool IsJobId(const std::string& text) {
    if (text.empty() || text.size() > 10)
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool WriteAll(int fd, const std::string& data) {
    for (size_t done = 0; done < data.size();) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Writes a file that is not there yet: under a fresh temporary name first, so that the name appears
// only when whole.
bool WriteNew(int folder, const std::string& name, const std::string& data) {
    const std::string part = name + ".part";
    const int fd = openat(folder, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, data);
    const bool closed = close(fd) == 0;
    if (written && closed && renameat2(folder, part.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    unlinkat(folder, part.c_str(), 0);
    return false;
}

bool ReadAll(int fd, std::string& data) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        data.append(buffer, size_t(n));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        std::cout << "direct keep \"Unknown\" \"Keeps each job's document\"\n";
        return Done;
    }
    if (argc != 6 && argc != 7)
        return Refuse("usage: keep job-id user title copies options [file]");
    const std::string job = argv[1];
    if (!IsJobId(job))
        return Refuse("not a job id: " + job);

    const std::string kept = KeptFolder();
    const char* uri = std::getenv("DEVICE_URI");
    if (kept.empty() || !uri || uri != "keep:" + kept)
        return Refuse(std::string("this backend keeps jobs in ") + kept + " only, not at " +
                      (uri ? uri : "no URI"));
    const int folder = open(kept.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    if (folder < 0 || fstat(folder, &info) != 0 || info.st_uid != 0 || (info.st_mode & 077) != 0)
        return Refuse(kept + " is not a folder of root's alone");

    std::string document;
    const int input = argc == 7 ? open(argv[6], O_RDONLY | O_CLOEXEC) : STDIN_FILENO;
    if (input < 0 || !ReadAll(input, document))
        return Refuse("cannot read the job's document");

    const char* queue = std::getenv("PRINTER");
    const std::string said =
        std::string(argv[3]) + '\0' + (queue ? queue : "") + '\0' + argv[4] + '\0' + argv[5] + '\0';
    if (!WriteNew(folder, job + ".job", said) || !WriteNew(folder, job + ".pdf", document))
        return Refuse("cannot keep job " + job + " in " + kept);
    return Done;
}
