// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// What writing a file does to a file already under its name.
enum class Existing {
    Replace, // takes its place in one step
    Keep,    // stays as it is, and nothing is written
};

// Writes a PDF document into the file name, whole or not at all: a failure leaves no file of ours, and an
// older one as it was. Only a regular file is ever replaced: whatever else stands under the name, a device,
// a pipe, a socket, a folder or a symbolic link (never followed), is refused and left as it was. False when
// existing is Keep and the name is taken, at the moment of writing. Raises PrinterError, naming the file
// and the cause, when it cannot be written.
bool WritePdfFile(const QByteArray& name, const QByteArray& pdf, Existing existing);
// The same, the name as the system encodes file names.
bool WritePdfFile(const QString& name, const QByteArray& pdf, Existing existing);

// Raises PrinterError as WritePdfFile would for what can be told before anything is written: something
// other than a regular file under the name, a folder that is missing or not writable.
void CheckPdfFile(const QByteArray& name);
