// SPDX-License-Identifier: MIT
#include "print/PdfFile.h"

#include "print/PrinterError.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Unwritable(const QString& name) {
    throw PrinterError(
        QStringLiteral("PDF ファイル「%1」に書き込めませんでした。保存先と空き容量を確かめてください")
            .arg(name));
}

bool WriteAll(int fd, const QByteArray& data) {
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t written = write(fd, data.constData() + done, size_t(data.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return fsync(fd) == 0;
}

// A file made only for this write: it either becomes the file asked for or goes.
class TemporaryFile {
public:
    explicit TemporaryFile(const QByteArray& beside) {
        const qsizetype slash = beside.lastIndexOf('/');
        path = beside.left(slash + 1) + '.' + beside.mid(slash + 1) + ".XXXXXX";
        fd = mkostemp(path.data(), O_CLOEXEC);
    }
    ~TemporaryFile() {
        if (fd >= 0)
            close(fd);
        if (!kept)
            unlink(path.constData());
    }
    bool Write(const QByteArray& data) {
        // As an ordinary new file would be made, not private as mkostemp makes it.
        const mode_t mask = umask(0);
        umask(mask);
        return fd >= 0 && fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, data) &&
               close(std::exchange(fd, -1)) == 0;
    }
    const char* Path() const { return path.constData(); }
    void Keep() { kept = true; }

private:
    QByteArray path;
    int fd = -1;
    bool kept = false;
};

// Gives the temporary file the name, unless the name is taken. Falls back from renaming without replacing
// to a hard link, and from that to writing the name itself, as file systems allow.
enum class Placed { Done, Taken, Failed };
Placed PlaceWithoutReplacing(TemporaryFile& temporary, const QByteArray& target, const QByteArray& pdf) {
    if (renameat2(AT_FDCWD, temporary.Path(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        temporary.Keep();
        return Placed::Done;
    }
    if (errno == EEXIST)
        return Placed::Taken;
    if (errno != EINVAL && errno != ENOSYS)
        return Placed::Failed;
    if (link(temporary.Path(), target.constData()) == 0)
        return Placed::Done;
    if (errno == EEXIST)
        return Placed::Taken;
    const int fd = open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? Placed::Taken : Placed::Failed;
    const bool written = WriteAll(fd, pdf);
    if (close(fd) != 0 || !written) {
        unlink(target.constData());
        return Placed::Failed;
    }
    return Placed::Done;
}

} // namespace

bool WritePdfFile(const QString& name, const QByteArray& pdf, Existing existing) {
    const QByteArray target = QFile::encodeName(name);
    TemporaryFile temporary(target);
    if (!temporary.Write(pdf))
        Unwritable(name);
    if (existing == Existing::Replace) {
        if (rename(temporary.Path(), target.constData()) != 0)
            Unwritable(name);
        temporary.Keep();
        return true;
    }
    switch (PlaceWithoutReplacing(temporary, target, pdf)) {
    case Placed::Done:
        return true;
    case Placed::Taken:
        return false;
    case Placed::Failed:
        break;
    }
    Unwritable(name);
}
