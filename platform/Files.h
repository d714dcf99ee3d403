// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

// The folder of a name ("." for a name without one) and its last part, as the system names files.
std::pair<QByteArray, QByteArray> FolderAndName(const QByteArray& name);

// Why a file operation failed, for the user, where the cause is the same whether reading or writing.
QString FileErrorCause(int error);

// Whether two names (as the system names files) lead to one file, or would once it is written: the same
// file where both exist, else the same name in the same folder, folders compared as files. Links are
// followed, so a second name for a file or a folder counts as that one. A file system that ignores case
// is not asked: names that differ in case count as two until the file exists.
bool SameFile(const QByteArray& first, const QByteArray& second);
