// SPDX-License-Identifier: MIT
#include "print/PdfFileName.h"

#include <QDir>
#include <QFileInfo>

QString PdfFileName(const QString& chosen, bool chosenWritten, int32_t printNo) {
    if (!chosenWritten)
        return chosen;
    const QFileInfo file(chosen);
    const QString suffix = file.suffix().isEmpty() ? QString() : "." + file.suffix();
    const QString stem = file.dir().filePath(file.completeBaseName()) + "-" + QString::number(printNo);
    QString name = stem + suffix;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
    return name;
}
