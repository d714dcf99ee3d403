// SPDX-License-Identifier: MIT
// Two names for one file, as the outputs and the names file of a class set are told apart.
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Checks that SameFile recognizes two paths to one file, whether the file exists already or would
// only be created by writing. Each case builds a fresh folder with a file, a hard link and a
// linked folder, then compares two paths in it in both orders, since the answer must not depend on
// which comes first.
struct SameFileCase {
    const char* name;
    const char* first; // in a folder holding a/x.pdf, its hard link a/hard.pdf, a link "linked" to a/, and b/
    const char* second;
    bool same;
    friend void PrintTo(const SameFileCase& c, std::ostream* os) { *os << c.name; }
};

class SameFiles : public testing::TestWithParam<SameFileCase> {};

TEST_P(SameFiles, AreTheSameFileOnceWritten) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("a") && QDir(folder.path()).mkdir("b"));
    // Opening for writing creates the empty file. It has to exist before the hard link can be
    // made.
    QFile file(folder.filePath("a/x.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The relative target is resolved from the folder that holds the link, so linked leads to a
    // beside it, not to an a in the working directory.
    ASSERT_TRUE(QFile::link("a", folder.filePath("linked")));
    ASSERT_EQ(link(QFile::encodeName(folder.filePath("a/x.pdf")).constData(),
                   QFile::encodeName(folder.filePath("a/hard.pdf")).constData()),
              0);
    const QByteArray first = QFile::encodeName(folder.filePath(GetParam().first));
    const QByteArray second = QFile::encodeName(folder.filePath(GetParam().second));
    EXPECT_EQ(SameFile(first, second), GetParam().same);
    EXPECT_EQ(SameFile(second, first), GetParam().same);
}

// The new.pdf paths name nothing on disk, so only their folder and last name can decide. The two
// names of the hard link share no spelling, so there the file itself must decide. Names that
// differ in case are different files, and a path into a missing folder equals no other.
INSTANTIATE_TEST_SUITE_P(
    Files, SameFiles,
    testing::Values(SameFileCase{"NewUnderOneName", "a/new.pdf", "a/new.pdf", true},
                    SameFileCase{"NewThroughADot", "a/new.pdf", "a/./new.pdf", true},
                    SameFileCase{"NewThroughALinkedFolder", "a/new.pdf", "linked/new.pdf", true},
                    SameFileCase{"NewThroughTheParent", "a/new.pdf", "b/../a/new.pdf", true},
                    SameFileCase{"ThroughAHardLink", "a/x.pdf", "a/hard.pdf", true},
                    SameFileCase{"ThroughALinkedFolder", "a/x.pdf", "linked/hard.pdf", true},
                    SameFileCase{"NewInAnotherFolder", "a/new.pdf", "b/new.pdf", false},
                    SameFileCase{"NewUnderAnotherName", "a/new.pdf", "a/New.pdf", false},
                    SameFileCase{"OneThereOneNot", "a/x.pdf", "b/x.pdf", false},
                    SameFileCase{"NewInAMissingFolder", "a/new.pdf", "missing/new.pdf", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
