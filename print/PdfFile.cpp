// SPDX-License-Identifier: MIT
#include "print/PdfFile.h"

#include "platform/Files.h"
#include "print/PrinterError.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why a file operation failed, for the user.
QString Cause(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("そのフォルダがありません");
    case EACCES:
        return QStringLiteral("そのフォルダに書き込む権限がありません");
    case EPERM:
        return QStringLiteral("置き換えが許されていないファイルです");
    default:
        return FileErrorCause(error);
    }
}

// What stands under a name instead of a file.
QString NotAFile(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("フォルダです");
    if (S_ISLNK(mode))
        return QStringLiteral("シンボリックリンクです。リンク先のファイル名を指定してください");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("デバイスです");
    if (S_ISFIFO(mode))
        return QStringLiteral("名前付きパイプ (FIFO) です");
    if (S_ISSOCK(mode))
        return QStringLiteral("ソケットです");
    return QStringLiteral("通常のファイルではありません");
}

[[noreturn]] void Unwritable(const QByteArray& name, const QString& cause) {
    throw PrinterError(
        QStringLiteral("PDF ファイル「%1」に書き込めません（%2）").arg(QFile::decodeName(name), cause));
}

// 0, or the error that stopped the writing.
int WriteAll(int fd, const QByteArray& data) {
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t written = write(fd, data.constData() + done, size_t(data.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        done += written;
    }
    return fsync(fd) == 0 ? 0 : errno;
}

// True when a regular file stands under name, false when nothing does; raises for anything else (a device,
// a pipe, a folder, a link, never followed) and for a name the system cannot look up.
bool FileUnder(const QByteArray& name, struct stat& status) {
    if (lstat(name.constData(), &status) != 0) {
        if (errno != ENOENT)
            Unwritable(name, Cause(errno));
        return false;
    }
    if (!S_ISREG(status.st_mode))
        Unwritable(name, NotAFile(status.st_mode));
    return true;
}

// A file made only for this write: it either becomes the file asked for or goes. Made without a name where
// the file system allows, so that not even a kill in the middle of the writing leaves it behind; elsewhere
// hidden beside the name it is to take.
class TemporaryFile {
public:
    explicit TemporaryFile(const QByteArray& beside) : beside(beside) {
        // Named later through /proc, so only where it is mounted.
        if (access("/proc/self/fd", X_OK) == 0)
            fd = open(FolderAndName(beside).first.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0) {
            path = Hidden("XXXXXX");
            fd = mkostemp(path.data(), O_CLOEXEC);
        }
        error = fd < 0 ? errno : 0;
    }
    ~TemporaryFile() {
        if (fd >= 0)
            close(fd);
        if (!path.isEmpty() && !kept)
            unlink(path.constData());
    }
    // 0, or the error that stopped it. The file is to have the permissions of mode and, where this user may
    // give them, owner and group (-1: the writer's).
    int Write(const QByteArray& data, mode_t mode, uid_t owner, gid_t group) {
        if (error != 0)
            return error;
        // Where this user may not give them, the file stays the writer's, as a new file would.
        if (fchown(fd, owner, group) != 0)
            (void)!fchown(fd, uid_t(-1), group);
        if (fchmod(fd, mode) != 0)
            return errno;
        return WriteAll(fd, data);
    }
    // Gives the file the name target unless it is taken: 0, EEXIST when taken, else the error.
    int Link(const QByteArray& target) {
        if (path.isEmpty()) {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
            return linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0
                       ? 0
                       : errno;
        }
        if (renameat2(AT_FDCWD, path.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
            kept = true;
            return 0;
        }
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
        return link(path.constData(), target.constData()) == 0 ? 0 : errno;
    }
    // Gives the file the name target in one step, replacing what is there: 0, or the error.
    int Replace(const QByteArray& target) {
        // A free name is simply taken. rename takes a name: a file without one gets it hidden beside, for a
        // moment.
        if (path.isEmpty())
            if (const int failed = Link(target); failed != EEXIST)
                return failed;
        while (path.isEmpty()) {
            const QByteArray hidden = Hidden(QByteArray::number(QRandomGenerator::global()->generate(), 36));
            if (const int failed = Link(hidden); failed == 0)
                path = hidden;
            else if (failed != EEXIST)
                return failed;
        }
        if (rename(path.constData(), target.constData()) != 0)
            return errno;
        kept = true;
        return 0;
    }

private:
    // A hidden name beside the file's, named after it where the name leaves room.
    QByteArray Hidden(const QByteArray& suffix) const {
        const auto [folder, last] = FolderAndName(beside);
        return folder + '/' +
               (last.size() + suffix.size() + 2 <= NAME_MAX ? '.' + last + '.' + suffix : '.' + suffix);
    }

    const QByteArray beside;
    QByteArray path; // empty while the file has no name
    int fd = -1;
    int error = 0;
    bool kept = false;
};

// Gives the temporary file the name, unless the name is taken; where the file system cannot link, writes
// the name itself. 0 when placed, EEXIST when taken, else the error.
int PlaceWithoutReplacing(TemporaryFile& temporary, const QByteArray& target, const QByteArray& pdf) {
    if (const int failed = temporary.Link(target); failed == 0 || failed == EEXIST)
        return failed;
    const int fd = open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int failed = WriteAll(fd, pdf);
    if (close(fd) != 0 && failed == 0)
        failed = errno;
    if (failed != 0)
        unlink(target.constData());
    return failed;
}

// The permissions of a new file, as an ordinary new file would be made, not private as mkostemp makes it.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

void CheckPdfFile(const QByteArray& name) {
    struct stat file, folder;
    const bool exists = FileUnder(name, file);
    const QByteArray folderName = FolderAndName(name).first;
    if (stat(folderName.constData(), &folder) != 0)
        Unwritable(name, Cause(errno));
    if (!S_ISDIR(folder.st_mode))
        Unwritable(name, Cause(ENOTDIR));
    if (access(folderName.constData(), W_OK | X_OK) != 0)
        Unwritable(name, Cause(errno));
    // In a folder such as /tmp only a file's owner, the folder's or root replaces it.
    const uid_t user = geteuid();
    if (exists && (folder.st_mode & S_ISVTX) && user != 0 && file.st_uid != user && folder.st_uid != user)
        Unwritable(name, Cause(EPERM));
}

bool WritePdfFile(const QByteArray& name, const QByteArray& pdf, Existing existing) {
    // Only a file is replaced: a device, a pipe, a folder or a link stays as it is. Asked before the
    // writing, for the cause to be told, and again right before the file takes the name.
    struct stat status;
    // A file replaced keeps its permissions, owner and group: a private one stays private, and its owner's.
    const bool replacing = existing == Existing::Replace && FileUnder(name, status);
    TemporaryFile temporary(name);
    const int unwritten = replacing
                              ? temporary.Write(pdf, status.st_mode & 0777, status.st_uid, status.st_gid)
                              : temporary.Write(pdf, NewFileMode(), uid_t(-1), gid_t(-1));
    if (unwritten != 0)
        Unwritable(name, Cause(unwritten));
    if (existing == Existing::Replace) {
        FileUnder(name, status);
        if (const int failed = temporary.Replace(name); failed != 0)
            Unwritable(name, Cause(failed));
        return true;
    }
    const int failed = PlaceWithoutReplacing(temporary, name, pdf);
    if (failed == EEXIST)
        return false;
    if (failed != 0)
        Unwritable(name, Cause(failed));
    return true;
}

bool WritePdfFile(const QString& name, const QByteArray& pdf, Existing existing) {
    return WritePdfFile(QFile::encodeName(name), pdf, existing);
}
