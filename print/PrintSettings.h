// SPDX-License-Identifier: MIT
#pragma once

#include "print/JobOptions.h"

#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <optional>

// What the user confirmed in the setup dialog. Until then nothing is chosen and every job follows its
// queue's own defaults.
struct PrintSettings {
    bool confirmed = false;
    QString queue; // empty: the default queue
    QString file;  // a PDF file to print into instead of a queue
    // The same file as the system names it, byte for byte: a command line's name need not be text. Set, it
    // stands for file.
    QByteArray encodedFile;
    std::optional<QPageSize> paper;
    int copies = 1;
    bool collate = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    // Asked for whatever was confirmed, as a class set asks for one-sided printing; none: as confirmed.
    std::optional<QPrinter::DuplexMode> sides;
    // The queue's own options from its driver file: name, value, name, value...
    QStringList queueOptions;
};

// The attributes of each job: portrait always, so that no queue default turns the sheet; media when given,
// named as the queue names it; the sides when asked for; and everything confirmed. Unconfirmed settings
// leave the rest to the queue.
JobOptions JobOptionsOf(const PrintSettings& settings, const QByteArray& media);

// settings with the copies and sides of a queue's job defaults ("copies", "sides"), as jobs get them until
// something is confirmed.
PrintSettings WithJobDefaults(PrintSettings settings, const JobOptions& defaults);

// The resolution chosen among the driver's options, in dots per inch, if one was.
std::optional<int> ChosenResolution(const PrintSettings& settings);

// The PDF file of settings as the system names it; empty when they print to a queue.
QByteArray EncodedFile(const PrintSettings& settings);
