// SPDX-License-Identifier: MIT
#pragma once

#include "problem/Settings.h"

#include <QPageSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the command line asks for.
struct BatchOptions {
    enum class Request { Sheets, Help, Version };
    enum class Pages { Problems, Answers, Both };

    Request request = Request::Sheets;
    WorksheetSettings sheet;
    int sheets = 1;
    Pages pages = Pages::Both;
    QString pdfFile;                // the file to write; empty when printing
    bool print = false;             // to a queue
    QString printer;                // that queue; empty for the default queue
    std::optional<QPageSize> paper; // none: A4 in a file, the queue's own paper on a queue
    std::optional<uint32_t> seed;   // none: from the clock
};

constexpr int MaxSheets = 1000;

// The options of arguments (the program's name first). Raises BatchError with ExitUsage, naming the option.
BatchOptions ParseBatchOptions(const QStringList& arguments);

// What --help prints: the ways to start the program, every option with its default, the exit statuses.
QString BatchHelp();
