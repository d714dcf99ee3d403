// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

// A fontconfig file in dir that shows a program the font folders given and no other: FONTCONFIG_FILE for a
// child process, as if only those fonts were installed. Empty when it cannot be written.
inline QString FontConfigWith(const QDir& dir, const QStringList& folders) {
    QFile config(dir.filePath("fonts.conf"));
    if (!config.open(QIODevice::WriteOnly))
        return {};
    config.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n");
    for (const QString& folder : folders)
        config.write(("<dir>" + folder + "</dir>\n").toUtf8());
    config.write(("<cachedir>" + dir.filePath("cache") + "</cachedir>\n</fontconfig>\n").toUtf8());
    return config.fileName();
}
