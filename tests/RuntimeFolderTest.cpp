// SPDX-License-Identifier: MIT
#include "platform/RuntimeFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A parent folder of the test's own, removed with all it holds.
struct ScratchFolder {
    // A template: mkdtemp overwrites the six X in place, so path then holds the real name.
    std::string path = (fs::temp_directory_path() / "runtime-folder-test-XXXXXX").string();
    ScratchFolder() {
        if (!mkdtemp(path.data()))
            throw fs::filesystem_error("mkdtemp", path, std::error_code(errno, std::generic_category()));
    }
    ~ScratchFolder() { fs::remove_all(path); }
};

// Uses lstat, so a link is described itself and not its target. If nothing is there the struct
// stays zeroed, and IsPrivate answers false.
struct stat Status(const std::string& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status;
}

// The mask takes in the setuid, setgid and sticky bits too, so the mode must be exactly 0700.
bool IsPrivate(const std::string& path) {
    const struct stat status = Status(path);
    return S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 07777) == 0700;
}

// The name tried first under a parent. It carries the effective user id, the same one IsPrivate
// compares owners with.
std::string UsualName(const std::string& parent) {
    return parent + "/bunsu-warizan-" + std::to_string(geteuid());
}

TEST(RuntimeFolder, MadePrivateThenReused) {
    const ScratchFolder parent;
    const std::string folder = PrivateRuntimeFolder(parent.path);
    EXPECT_EQ(folder, UsualName(parent.path));
    EXPECT_TRUE(IsPrivate(folder));
    EXPECT_EQ(PrivateRuntimeFolder(parent.path), folder);
}

// What another user, or an accident, may have left under the usual name: never taken, never changed.
TEST(RuntimeFolder, WhatStandsUnderTheNameMustProveItself) {
    struct Case {
        const char* what;
        // Giving a folder to another user takes root, so that case is skipped for ordinary users.
        bool needsRoot;
        std::function<void(const std::string& name, const std::string& parent)> plant;
    };
    const Case cases[] = {
        {"a folder others may enter", false,
         [](auto& name, auto&) { ASSERT_EQ(mkdir(name.c_str(), 0755), 0); }},
        {"a private folder of another user", true,
         [](auto& name, auto&) {
             ASSERT_EQ(mkdir(name.c_str(), 0700), 0);
             ASSERT_EQ(chown(name.c_str(), 65534, 65534), 0);
         }},
        {"a link to a private folder", false,
         [](auto& name, auto& parent) {
             ASSERT_EQ(mkdir((parent + "/elsewhere").c_str(), 0700), 0);
             ASSERT_EQ(symlink((parent + "/elsewhere").c_str(), name.c_str()), 0);
         }},
        {"a file", false,
         [](auto& name, auto&) {
             const int file = open(name.c_str(), O_CREAT | O_WRONLY, 0600);
             ASSERT_GE(file, 0);
             close(file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && geteuid() != 0)
            continue;
        const ScratchFolder parent;
        const std::string name = UsualName(parent.path);
        c.plant(name, parent.path);
        // A failed ASSERT inside plant leaves just the lambda; without this check the test would
        // go on with nothing planted.
        if (HasFatalFailure())
            return;
        // Taken before the call under test, to show afterwards that mode and owner were left
        // alone.
        const struct stat planted = Status(name);

        const std::string folder = PrivateRuntimeFolder(parent.path);
        EXPECT_NE(folder, name);
        EXPECT_EQ(fs::path(folder).parent_path(), parent.path);
        EXPECT_TRUE(IsPrivate(folder));
        EXPECT_EQ(PrivateRuntimeFolder(parent.path), folder) << "a later start makes no other";
        const struct stat after = Status(name);
        EXPECT_EQ(after.st_mode, planted.st_mode);
        EXPECT_EQ(after.st_uid, planted.st_uid);
    }
}

// With the usual name taken, a later start takes only a private folder of this user's under the fresh
// name's pattern.
TEST(RuntimeFolder, OnlyAPrivateFreshFolderIsFoundAgain) {
    const ScratchFolder parent;
    const std::string name = UsualName(parent.path);
    ASSERT_EQ(mkdir(name.c_str(), 0755), 0);
    // The decoys each fail for a reason of their own: this one is open to others, the next is a
    // link though its target is private, and the last is private but has seven characters after
    // the dash, not six.
    ASSERT_EQ(mkdir((name + "-open00").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((parent.path + "/elsewhere").c_str(), 0700), 0);
    ASSERT_EQ(symlink((parent.path + "/elsewhere").c_str(), (name + "-link00").c_str()), 0);
    ASSERT_EQ(mkdir((name + "-longer0").c_str(), 0700), 0);

    const std::string folder = PrivateRuntimeFolder(parent.path);
    for (const char* decoy : {"-open00", "-link00", "-longer0"})
        EXPECT_NE(folder, name + decoy);
    EXPECT_TRUE(IsPrivate(folder));
    EXPECT_EQ(PrivateRuntimeFolder(parent.path), folder);
    // Five entries were planted: the usual name, three decoys and the link's target. The sixth is
    // the fresh folder, so the second call made no other.
    EXPECT_EQ(std::distance(fs::directory_iterator(parent.path), fs::directory_iterator()), 6);
}

// Failure is reported as an empty string, not as an exception.
TEST(RuntimeFolder, NoneWhereNoneCanBeMade) { EXPECT_EQ(PrivateRuntimeFolder("/nonexistent/parent"), ""); }

} // namespace
