// SPDX-License-Identifier: MIT
#include "platform/Files.h"

#include <cerrno>
#include <optional>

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

std::pair<QByteArray, QByteArray> FolderAndName(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return {".", name};
    return {slash == 0 ? QByteArray("/") : name.left(slash), name.mid(slash + 1)};
}

namespace {

// Whether two names lead to one file that exists; nullopt when either does not exist.
std::optional<bool> SameExisting(const QByteArray& first, const QByteArray& second) {
    struct stat a, b;
    if (stat(first.constData(), &a) != 0 || stat(second.constData(), &b) != 0)
        return std::nullopt;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool SameFile(const QByteArray& first, const QByteArray& second) {
    if (const std::optional<bool> same = SameExisting(first, second))
        return *same;
    // Not both there: one file once written if the names are one in one folder. The folders are compared as
    // files too, so that a link to a folder or a second mount of it counts as that folder.
    const auto [firstFolder, firstLast] = FolderAndName(first);
    const auto [secondFolder, secondLast] = FolderAndName(second);
    return firstLast == secondLast &&
           SameExisting(firstFolder, secondFolder).value_or(firstFolder == secondFolder);
}
