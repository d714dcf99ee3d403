// SPDX-License-Identifier: MIT
#include "print/PdfFileName.h"

#include <QDir>
#include <QFileInfo>

// Puts the numbers ahead of the last suffix only, in the chosen file's folder: "a.b.pdf" with
// print number 12 and attempt 2 becomes "a.b-12-2.pdf".
QString NumberedPdfFileName(const QString& chosen, int32_t printNo, int attempt) {
    const QFileInfo file(chosen);
    const QString suffix = file.suffix().isEmpty() ? QString() : "." + file.suffix();
    QString name = file.dir().filePath(file.completeBaseName()) + "-" + QString::number(printNo);
    if (attempt > 1)
        name += "-" + QString::number(attempt);
    return name + suffix;
}
