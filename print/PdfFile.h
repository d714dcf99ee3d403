// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// Writes a PDF document into the file name, whole or not at all: a failure leaves no file, and an older
// one as it was. Raises PrinterError, naming the file, when it cannot be written.
void WritePdfFile(const QString& name, const QByteArray& pdf);
