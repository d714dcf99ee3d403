// SPDX-License-Identifier: MIT
#include "platform/RuntimeFolder.h"

#include <cerrno>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opened without following a link, so that what is checked is the folder itself.
bool IsPrivateFolder(const std::string& path) {
    const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    struct stat status;
    const bool owned = fstat(folder, &status) == 0 && status.st_uid == geteuid();
    close(folder);
    return owned && (status.st_mode & 07777) == 0700;
}

// A private folder named usual-XXXXXX that an earlier start made in parent; empty when there is none.
std::string EarlierFreshFolder(const std::string& parent, const std::string& usual) {
    DIR* folder = opendir(parent.c_str());
    if (!folder)
        return {};
    const std::string prefix = usual.substr(parent.size() + 1) + '-';
    std::string earlier;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            IsPrivateFolder(parent + '/' + name)) {
            earlier = parent + '/' + name;
            break;
        }
    }
    closedir(folder);
    return earlier;
}

} // namespace

std::string PrivateRuntimeFolder(const std::string& parent) {
    const std::string usual = parent + "/bunsu-warizan-" + std::to_string(geteuid());
    // Whatever already stands under the name, a link or another user's folder, must prove itself.
    if ((mkdir(usual.c_str(), 0700) == 0 || errno == EEXIST) && IsPrivateFolder(usual))
        return usual;
    if (std::string earlier = EarlierFreshFolder(parent, usual); !earlier.empty())
        return earlier;
    std::string fresh = usual + "-XXXXXX";
    if (mkdtemp(fresh.data()) && IsPrivateFolder(fresh))
        return fresh;
    return {};
}

void EnsureRuntimeFolder() {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return;
    const char* temporary = getenv("TMPDIR");
    const std::string folder = PrivateRuntimeFolder(temporary && *temporary ? temporary : "/tmp");
    if (!folder.empty())
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}
