// SPDX-License-Identifier: MIT
// Runs of the private scheduler as hold-scheduler makes them: where a run's folder may go, which
// folders of earlier runs a run removes, and that no run, ended however, leaves anything behind.
#include "tests/PrivateCups.h"
#include "tests/QStringPrinter.h"
#include "tests/RunAsNobody.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Base of the suites here: where no private scheduler can run, a test is skipped with the reason
// before its body starts, so no body has to look for root itself.
class SchedulerRuns : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = PrivateCups::Unavailable(); !why.empty())
            GTEST_SKIP() << why;
    }
};

// A run of hold-scheduler: the folder, the scheduler's process and the stalling proxy's that it tells.
struct HeldRun {
    // Held through a pointer because a QProcess can be neither copied nor moved, while Hold()
    // returns the run by value. A QProcess destroyed while its program still runs kills it, so a
    // test that stops at a failed ASSERT does not leave the program going.
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString folder;
    // Each stays 0 when the program's line lacks its word.
    qint64 scheduler = 0, proxy = 0;
};

// A run in the temporary folder of TMPDIR=temporary, the test's own when empty; stalled, behind the
// stalling proxy.
HeldRun Hold(const QString& temporary = {}, bool stalled = false) {
    HeldRun run;
    // A test run in the background ignores SIGINT, and so would its children.
    run.process->setChildProcessModifier([] {
        // A signal that is ignored stays ignored through exec, so the defaults have to be set in
        // the child, between fork and exec. Little more than signal() may be called at that point.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
    });
    if (!temporary.isEmpty()) {
        // A process environment given to QProcess replaces the inherited one as a whole; starting
        // from the system's keeps PATH and the rest and changes TMPDIR alone.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", temporary);
        run.process->setProcessEnvironment(environment);
    }
    // The program's complaints go straight to the test's own standard error, where the log shows
    // them; standard output stays for the line read below.
    run.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.process->start(HOLD_SCHEDULER, stalled ? QStringList{"stall"} : QStringList{});
    // One read may bring a part of the line, so this goes on until a whole line is there. It also
    // ends when the program ends or when nothing comes for 30 s; what is read below may then be
    // empty.
    while (!run.process->canReadLine() && run.process->waitForReadyRead(30000)) {
    }
    // A line "/tmp/f 40 41" gives the folder /tmp/f, the scheduler 40 and the proxy 41. value()
    // yields an empty string for a missing word and toLongLong() makes 0 of that, so a run that
    // did not start comes back with an empty folder, which the callers' isDir() checks catch.
    const QStringList told = QString::fromUtf8(run.process->readLine()).trimmed().split(' ');
    run.folder = told.value(0);
    run.scheduler = told.value(1).toLongLong();
    run.proxy = told.value(2).toLongLong();
    return run;
}

// Ends a held run as its standard input ends; true when it ended well.
bool Release(HeldRun& run) {
    run.process->closeWriteChannel();
    // The exit status is asked before the exit code, which means something only after a normal
    // exit.
    return run.process->waitForFinished(10000) && run.process->exitStatus() == QProcess::NormalExit &&
           run.process->exitCode() == 0;
}

// Running, not merely waiting to be reaped.
bool Runs(qint64 pid) {
    // The kernel keeps this file as long as the process has an entry, even one that has ended and
    // was not reaped; when it cannot be opened, the process counts as gone.
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The command's name stands in brackets before the state and may itself hold blanks and
    // brackets, so the state is looked for after the last bracket: "41 (a) b) S 1" gives "S". "Z"
    // is a process that has ended but was not reaped.
    return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

// Asks every 20 ms, since the scheduler and the proxy are not children of this process and cannot
// be waited for. The last look after the loop decides, so a process that ends during the final
// pause still counts as ended.
bool EndsWithin(qint64 pid, int milliseconds) {
    for (int waited = 0; Runs(pid) && waited < milliseconds; waited += 20)
        QThread::msleep(20);
    return !Runs(pid);
}

// True when a file directly in /etc/cups has the last part of the folder's path in its name or its
// text; folders below are not searched. An empty name would match every file, so callers first
// make sure that the run has a folder.
bool MentionedUnderEtcCups(const QString& folder) {
    const QString name = QFileInfo(folder).fileName();
    for (const QFileInfo& file : QDir("/etc/cups").entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile text(file.filePath());
        text.open(QIODevice::ReadOnly);
        if (file.fileName().contains(name) || text.readAll().contains(name.toUtf8()))
            return true;
    }
    return false;
}

struct Ending {
    // Becomes the end of the test's name, so it must be unique in its suite and of characters
    // GoogleTest takes there: letters, digits and underscores.
    std::string name;
    int signal;
    bool cleansUpAtOnce; // else the next run does
    bool stalled;        // with the stalling proxy in front of the scheduler
    // GoogleTest finds this through the argument's type; without it a failure would show the
    // parameter as raw bytes.
    friend void PrintTo(const Ending& ending, std::ostream* os) { *os << ending.name; }
};

class EndedRuns : public SchedulerRuns, public testing::WithParamInterface<Ending> {};

// Ends one run by the signal, then holds and releases a second in the same temporary folder, which
// has to clear what the first could not.
TEST_P(EndedRuns, LeaveNothingBehind) {
    const Ending& ending = GetParam();
    HeldRun run = Hold({}, ending.stalled);
    // These checks must come before the signal: a program that did not start has process id 0, and
    // kill() with 0 would signal the test's own process group.
    ASSERT_TRUE(QFileInfo(run.folder).isDir()) << run.folder.toStdString();
    ASSERT_TRUE(Runs(run.scheduler));
    // One comparison for both cases: a stalled run needs a living proxy, any other must have none.
    // The test for 0 comes first, so that Runs() is not asked about a process that was not told.
    ASSERT_EQ(run.proxy != 0 && Runs(run.proxy), ending.stalled);

    kill(pid_t(run.process->processId()), ending.signal);
    ASSERT_TRUE(run.process->waitForFinished(10000));
    // On SIGTERM and SIGINT too the program has to die of the signal after its cleaning up, not
    // exit with a code of its own; QProcess reports death by a signal as CrashExit.
    EXPECT_EQ(run.process->exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(EndsWithin(run.scheduler, 5000));
    if (ending.stalled) {
        EXPECT_TRUE(EndsWithin(run.proxy, 5000));
    }
    // Checked both ways: after SIGKILL the folder must still be there, or the next run would have
    // nothing to remove and the check on it would prove nothing.
    EXPECT_EQ(QFileInfo::exists(run.folder), !ending.cleansUpAtOnce);

    HeldRun next = Hold();
    ASSERT_TRUE(QFileInfo(next.folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(run.folder)) << "the next run leaves it";
    EXPECT_TRUE(Release(next));
    EXPECT_FALSE(QFileInfo::exists(next.folder));
    EXPECT_TRUE(EndsWithin(next.scheduler, 5000));
    EXPECT_FALSE(MentionedUnderEtcCups(run.folder));
    EXPECT_FALSE(MentionedUnderEtcCups(next.folder));
}

// SIGKILL cannot be caught, so the runs it ends are the ones whose folder waits for the next run.
INSTANTIATE_TEST_SUITE_P(PrintScheduler, EndedRuns,
                         testing::Values(Ending{"Terminated", SIGTERM, true, false},
                                         Ending{"Interrupted", SIGINT, true, false},
                                         Ending{"Killed", SIGKILL, false, false},
                                         Ending{"TerminatedWhileStalled", SIGTERM, true, true},
                                         Ending{"KilledWhileStalled", SIGKILL, false, true}),
                         [](const auto& info) { return info.param.name; });

// The user nobody's id.
uid_t Nobody() {
    // getpwnam() gives null where the system has no such user; 65534 is the number commonly used
    // for it.
    const passwd* nobody = getpwnam("nobody");
    return nobody ? nobody->pw_uid : 65534;
}

// The mode is set by a separate chmod() because mkdir() takes the umask off: with umask 022, 0777
// would become 0755 and the folder would no longer be writable by all. The owner's number serves
// as the group's too. False at the first step that fails, also when the path exists already.
bool MakeFolder(const QString& path, mode_t mode, uid_t owner = 0) {
    const QByteArray name = QFile::encodeName(path);
    return mkdir(name.constData(), 0700) == 0 && chmod(name.constData(), mode) == 0 &&
           chown(name.constData(), owner, owner) == 0;
}

bool WriteFile(const QString& path, const QByteArray& text = "root's own\n") {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Everything below folder, with owner and mode, and what each link points to.
QStringList Tree(const QString& folder) {
    QStringList tree;
    // System brings in sockets, pipes and broken links, and Hidden the names with a dot, which
    // would otherwise go unseen. Links are listed but not followed, so the walk stays below
    // folder.
    for (QDirIterator entry(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                            QDirIterator::Subdirectories);
         entry.hasNext();) {
        const QString path = entry.next();
        struct stat info {};
        // lstat() describes a link itself, where stat() would describe what it points to.
        lstat(QFile::encodeName(path).constData(), &info);
        // The mode is in octal with the file's type in it: a folder of root's with mode 0700 gives
        // "/t/a 0 40700 ", with nothing after the last blank as it is no link.
        tree << QString("%1 %2 %3 %4")
                    .arg(path)
                    .arg(info.st_uid)
                    .arg(info.st_mode, 0, 8)
                    .arg(entry.fileInfo().symLinkTarget());
    }
    // The walk comes in no fixed order; sorted, two trees can be compared with ==.
    tree.sort();
    return tree;
}

// tree without what is in the folders, or is one of them.
QStringList Without(QStringList tree, const QStringList& folders) {
    tree.removeIf([&](const QString& entry) {
        return std::any_of(folders.begin(), folders.end(), [&](const QString& folder) {
            // The blank or slash marks the end of the folder's name, so that leaving out
            // "/t/run-1" does not take "/t/run-10" with it. The blank is the one Tree() puts after
            // each path.
            return entry.startsWith(folder + ' ') || entry.startsWith(folder + '/');
        });
    });
    return tree;
}

// Compared before and after a run rather than with an empty list, since the machine may already
// have such names there.
QStringList RunFoldersAtTheRoot() {
    return QDir("/").entryList({"private-cups-*"}, QDir::AllEntries | QDir::System);
}

// TMPDIR as each refusal names it, made in scratch.
struct Refusal {
    std::string name;
    // Called in the test's body, as scratch does not exist yet when the parameters are made.
    std::function<QString(const QString& scratch)> temporary;
    friend void PrintTo(const Refusal& refusal, std::ostream* os) { *os << refusal.name; }
};

class UnusableTemporaryFolders : public SchedulerRuns, public testing::WithParamInterface<Refusal> {};

// A run in the working folder, which holds the folder of an ended run of root's: the temporary folder
// is the only place a run may make or remove anything, and one it cannot trust is an error.
TEST_P(UnusableTemporaryFolders, AreRefusedWithTheirNameAndNothingIsMadeOrRemoved) {
    const QTemporaryDir scratch;
    const QString working = scratch.filePath("working");
    ASSERT_TRUE(MakeFolder(working, 0700));
    // A leftover that a run taking the working folder for its temporary one could remove: 99999999
    // is above the highest process id Linux gives, 4194304, so no living process can bear it.
    ASSERT_TRUE(MakeFolder(working + "/private-cups-99999999-1-abcdef", 0700));
    // For the Relative case: TMPDIR=tmp does lead to a proper folder of root's from here, so being
    // relative is the one thing left to refuse.
    ASSERT_TRUE(MakeFolder(working + "/tmp", 0700));
    const QString temporary = GetParam().temporary(scratch.path());
    // Taken after the case has made its folders, so that these are no difference later.
    const QStringList before = Tree(scratch.path()), atTheRoot = RunFoldersAtTheRoot();

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temporary);
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(working);
    run.start(HOLD_SCHEDULER);
    // With its input ended at once, a run that was accepted after all would finish by itself
    // instead of being held until the wait gives up.
    run.closeWriteChannel();
    ASSERT_TRUE(run.waitForFinished(30000));
    const QString said = QString::fromUtf8(run.readAllStandardError());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 1);
    // The value must appear as it was given, even when relative; the reason after the comma is
    // left open.
    EXPECT_TRUE(said.startsWith(
        "hold-scheduler: the private CUPS scheduler's temporary folder, TMPDIR=" + temporary + ", "))
        << said.toStdString();
    EXPECT_EQ(run.readAllStandardOutput(), "");
    EXPECT_EQ(Tree(scratch.path()), before);
    EXPECT_EQ(RunFoldersAtTheRoot(), atTheRoot);
}

INSTANTIATE_TEST_SUITE_P(PrintScheduler, UnusableTemporaryFolders,
                         testing::Values(Refusal{"Missing",
                                                 [](const QString& scratch) { return scratch + "/missing"; }},
                                         Refusal{"AFile",
                                                 [](const QString& scratch) {
                                                     WriteFile(scratch + "/file");
                                                     return scratch + "/file";
                                                 }},
                                         Refusal{"Relative", [](const QString&) { return QString("tmp"); }},
                                         Refusal{"WritableByAllWithoutTheStickyBit",
                                                 [](const QString& scratch) {
                                                     // Without the sticky bit anyone could rename or
                                                     // remove root's entries in it; with it, as in the
                                                     // 01777 folder of the last test, only their owner,
                                                     // the folder's owner or root can.
                                                     MakeFolder(scratch + "/open", 0777);
                                                     return scratch + "/open";
                                                 }},
                                         Refusal{"AnotherUsers",
                                                 [](const QString& scratch) {
                                                     MakeFolder(scratch + "/nobodys", 0755, Nobody());
                                                     return scratch + "/nobodys";
                                                 }},
                                         Refusal{"InAnotherUsersFolder",
                                                 [](const QString& scratch) {
                                                     // The temporary folder itself is root's and closed
                                                     // to others' writing; its parent is not, and the
                                                     // parent's owner could rename it and put another in
                                                     // its place. So the whole path counts, not its last
                                                     // folder alone.
                                                     MakeFolder(scratch + "/nobodys", 0755, Nobody());
                                                     MakeFolder(scratch + "/nobodys/tmp", 0755);
                                                     return scratch + "/nobodys/tmp";
                                                 }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SchedulerRuns, RemoveOfEarlierRunsOnlyTheFoldersOfRootsWhoseProcessEnded) {
    const QTemporaryDir temporary, outside;
    const QString target = outside.filePath("target");
    ASSERT_TRUE(WriteFile(target));
    struct Planted {
        const char* what;
        QString name;
        std::function<bool(const QString& path)> plant;
        bool removed;
    };
    // Each entry after the first breaks a rule that a removable folder keeps: a real folder,
    // root's own, closed to others, its name with a process id, a start and six characters at the
    // end. The numbers differ so that the entries can lie side by side.
    const Planted planted[] = {
        {"the folder of an ended run, with links out", "private-cups-99999999-1-abcdef",
         [&](const QString& path) {
             return MakeFolder(path, 0700) && MakeFolder(path + "/spool", 0770) &&
                    WriteFile(path + "/spool/c1") && QFile::link(target, path + "/spool/file-link") &&
                    QFile::link(outside.path(), path + "/folder-link");
         },
         true},
        {"a link to a folder of root's", "private-cups-99999998-1-abcdef",
         [&](const QString& path) { return QFile::link(outside.path(), path); }, false},
        {"a folder of another user", "private-cups-99999997-1-abcdef",
         [](const QString& path) { return MakeFolder(path, 0700, Nobody()); }, false},
        {"a folder others may enter", "private-cups-99999996-1-abcdef",
         [](const QString& path) { return MakeFolder(path, 0755); }, false},
        {"a file", "private-cups-99999995-1-abcdef", [](const QString& path) { return WriteFile(path); },
         false},
        {"a longer name", "private-cups-99999994-1-abcdefg",
         [](const QString& path) { return MakeFolder(path, 0700); }, false},
        {"a name without a start", "private-cups-99999993-abcdef",
         [](const QString& path) { return MakeFolder(path, 0700); }, false},
    };
    for (const Planted& p : planted)
        ASSERT_TRUE(p.plant(temporary.filePath(p.name))) << p.what;
    // Everything is planted by now, because a run removes leftovers as it starts. This run is held
    // on, so that the next one finds the folder of a living process beside the planted ones.
    HeldRun going = Hold(temporary.path());
    ASSERT_TRUE(QFileInfo(going.folder).isDir());
    const QStringList outsideBefore = Tree(outside.path());
    // The first planted folder is left out, whichever of the two runs removes it, and so is the
    // going run's, where a working scheduler may still change files.
    const QStringList kept =
        Without(Tree(temporary.path()), {temporary.filePath(planted[0].name), going.folder});

    HeldRun next = Hold(temporary.path());
    ASSERT_TRUE(QFileInfo(next.folder).isDir());
    for (const Planted& p : planted) {
        struct stat info;
        // With lstat() a planted link counts as present by itself, whatever has become of its
        // target.
        EXPECT_EQ(lstat(QFile::encodeName(temporary.filePath(p.name)).constData(), &info) != 0, p.removed)
            << p.what;
    }
    EXPECT_EQ(Without(Tree(temporary.path()), {going.folder, next.folder}), kept) << "all else as it was";
    EXPECT_TRUE(QFileInfo(going.folder).isDir()) << "the folder of a run still going";
    EXPECT_TRUE(Runs(going.scheduler));
    EXPECT_EQ(Tree(outside.path()), outsideBefore);
    EXPECT_TRUE(Release(next));
    EXPECT_TRUE(Release(going));
}

TEST_F(SchedulerRuns, AnOrdinaryUserIsToldThatRootIsNeededAndLeavesNothing) {
    QTemporaryDir scratch;
    // Where nobody may run the program, whatever folder the build is in.
    ASSERT_TRUE(QFile::setPermissions(scratch.path(), QFile::permissions(scratch.path()) | QFile::ReadOther |
                                                          QFile::ExeOther));
    const QString program = scratch.filePath("hold-scheduler"), temporary = scratch.filePath("tmp");
    // QFile::copy() carries the permissions over, so the copy can be run like the program itself.
    ASSERT_TRUE(QFile::copy(HOLD_SCHEDULER, program));
    // Open to everyone, as /tmp is: nobody could make a folder here, so an empty tree shows that
    // the program made none.
    ASSERT_TRUE(MakeFolder(temporary, 01777));

    const Outcome outcome = RunAsNobody({"env", "TMPDIR=" + temporary, program});
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output.toStdString();
    EXPECT_EQ(outcome.output, QString("hold-scheduler: %1\n").arg(RunFolderNeedsRoot));
    EXPECT_EQ(Tree(temporary), QStringList{});
}

} // namespace
