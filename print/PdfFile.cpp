// SPDX-License-Identifier: MIT
#include "print/PdfFile.h"

#include "print/PrinterError.h"

#include <QSaveFile>

void WritePdfFile(const QString& name, const QByteArray& pdf) {
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw PrinterError(
            QStringLiteral("PDF ファイル「%1」に書き込めませんでした。保存先と空き容量を確かめてください")
                .arg(name));
}
