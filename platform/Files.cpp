// SPDX-License-Identifier: MIT
#include "platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>

QString FileErrorCause(int error) {
    switch (error) {
    case ENOTDIR:
        return QStringLiteral("途中の名前がフォルダではありません");
    case EISDIR:
        return QStringLiteral("フォルダです");
    case EROFS:
        return QStringLiteral("読み取り専用の場所です");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("空き容量が足りません");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます");
    case ENAMETOOLONG:
        return QStringLiteral("名前が長すぎます");
    case ELOOP:
        return QStringLiteral("シンボリックリンクがたどれません");
    case EIO:
        return QStringLiteral("ディスクの読み書きに失敗しました");
    default:
        // The system's own words may be English in any locale; its number lets a helper look it up.
        return QStringLiteral("システムのエラー %1").arg(error);
    }
}

namespace {

// The folder of a name and its last part; "." for a name without a folder.
std::pair<QByteArray, QByteArray> Split(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return {".", name};
    return {slash == 0 ? QByteArray("/") : name.left(slash), name.mid(slash + 1)};
}

// The absolute name of a folder with every link resolved; empty when it cannot be.
QByteArray RealFolder(const QByteArray& folder) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.constData(), nullptr), &std::free);
    return real ? QByteArray(real.get()) : QByteArray();
}

} // namespace

bool SameFile(const QByteArray& first, const QByteArray& second) {
    struct stat a, b;
    const bool firstExists = stat(first.constData(), &a) == 0;
    const bool secondExists = stat(second.constData(), &b) == 0;
    if (firstExists && secondExists)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    if (firstExists != secondExists)
        return false;
    const auto [firstFolder, firstLast] = Split(first);
    const auto [secondFolder, secondLast] = Split(second);
    if (firstLast != secondLast)
        return false;
    const QByteArray folder = RealFolder(firstFolder);
    return folder.isEmpty() ? firstFolder == secondFolder : folder == RealFolder(secondFolder);
}
