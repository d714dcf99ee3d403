// SPDX-License-Identifier: MIT
#include "classset/NamesFile.h"

#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/UserError.h"
#include "problem/ClassSet.h"
#include "render/Sheet.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A line this long holds no name of MaxNameCharacters, however many blanks surround it; reading stops
// there, so that a file of one endless line is refused without being read whole.
constexpr qint64 LongestLine = 4096;

QString Cause(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("ファイルがありません");
    case EACCES:
    case EPERM:
        return QStringLiteral("読む権限がありません");
    default:
        return FileErrorCause(error);
    }
}

// Characters as a reader counts them: a kana with a separate voicing mark is one.
int Characters(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int characters = 0;
    while (finder.toNextBoundary() > 0)
        ++characters;
    return characters;
}

class NamesReader {
public:
    explicit NamesReader(const QByteArray& file) : shown(QFile::decodeName(file)) {}

    QStringList Read(const QByteArray& file) {
        // Opened without waiting, so that a pipe is refused rather than waited on.
        const int fd = open(file.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            Unreadable(Cause(errno));
        QFile text;
        text.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        struct stat status = {};
        if (fstat(fd, &status) != 0)
            Unreadable(Cause(errno));
        if (S_ISDIR(status.st_mode))
            Unreadable(Cause(EISDIR));
        if (!S_ISREG(status.st_mode))
            Unreadable(QStringLiteral("通常のファイルではありません"));

        QStringList names;
        for (int line = 1; !text.atEnd(); ++line) {
            const QByteArray bytes = text.readLine(LongestLine);
            if (bytes.isEmpty() && text.error() != QFileDevice::NoError)
                Unreadable(Cause(EIO));
            if (!bytes.endsWith('\n') && !text.atEnd())
                AtLine(line,
                       QStringLiteral("の名前が長すぎます。名前は %1 文字までです").arg(MaxNameCharacters));
            const QString name = Name(bytes, line);
            if (name.isEmpty())
                continue;
            if (names.size() == MaxSheets)
                AtLine(line, QStringLiteral("で名前が %1 人を超えます。一度に作れるのは %1 枚までです")
                                 .arg(MaxSheets));
            names.append(name);
            lines.append(line);
        }
        if (names.isEmpty())
            throw UserError(QStringLiteral("名前のファイル「%1」に名前がありません").arg(shown));
        RefuseUndrawable(names);
        return names;
    }

private:
    [[noreturn]] void Unreadable(const QString& cause) const {
        throw UserError(QStringLiteral("名前のファイル「%1」を読めません（%2）").arg(shown, cause));
    }

    [[noreturn]] void AtLine(int line, const QString& fault) const {
        throw UserError(QStringLiteral("名前のファイル「%1」の %2 行目%3").arg(shown).arg(line).arg(fault));
    }

    QString Name(const QByteArray& bytes, int line) const {
        // Each line is decoded on its own: a byte-order mark, at the start of the first, is skipped.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString name = QString(utf8(bytes)).trimmed();
        if (utf8.hasError())
            AtLine(line, QStringLiteral("は UTF-8 ではありません。UTF-8 で保存してください"));
        if (std::any_of(name.begin(), name.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; }))
            AtLine(line, QStringLiteral("に制御文字があります"));
        if (const int characters = Characters(name); characters > MaxNameCharacters)
            AtLine(line, QStringLiteral("の名前は %1 文字あります。名前は %2 文字までです")
                             .arg(characters)
                             .arg(MaxNameCharacters));
        return name;
    }

    // Looked for one by one only when all of them together hold a character no face draws.
    void RefuseUndrawable(const QStringList& names) const {
        const QStringList face{QString::fromStdString(MinchoFace)};
        if (FacesLacking(face, names.join(QString())).isEmpty())
            return;
        for (qsizetype i = 0; i < names.size(); ++i)
            if (!FacesLacking(face, names[i]).isEmpty())
                AtLine(lines[i], QStringLiteral("の名前には、入っているフォントでは描けない文字があります"));
    }

    const QString shown;
    QList<int> lines; // of each name
};

} // namespace

QStringList ReadNamesFile(const QByteArray& file) { return NamesReader(file).Read(file); }
