// SPDX-License-Identifier: MIT
#pragma once

#include "problem/ClassSet.h"

#include <QByteArray>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <cstdint>
#include <optional>

// What the command line asks for.
struct BatchOptions {
    enum class Request { Sheets, Help, Version };

    Request request = Request::Sheets;
    ClassSetRequest classSet;       // its seed is set from seed, or from the clock, when the run starts
    std::optional<uint32_t> seed;   // none: from the clock
    QByteArray pdfFile;             // the file to write, byte for byte as given; empty when printing
    QByteArray answersFile;         // the answer pages' own file; empty: with the problem pages
    QByteArray namesFile;           // the pupils' names, a sheet for each; empty: as many sheets as asked
    bool print = false;             // to a queue
    QString printer;                // that queue; empty for the default queue
    std::optional<QPageSize> paper; // none: A4 in a file, the queue's own paper on a queue
    QPrinter::DuplexMode sides = QPrinter::DuplexNone;
};

// The options of argv (the program's name first). Raises BatchError with ExitUsage, naming the option.
BatchOptions ParseBatchOptions(int argc, const char* const* argv);

// What --help prints: the ways to start the program, every option with its default, the exit statuses.
QString BatchHelp();
