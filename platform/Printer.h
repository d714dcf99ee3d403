// SPDX-License-Identifier: MIT
#pragma once

#include "platform/PageSetup.h"
#include "platform/PrintSettings.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class Canvas;
class CupsConnection;
class QWidget;

// The application's printer: the queue or PDF file last confirmed in the setup dialog, else the
// desktop's default queue. Every talk with the printing system gives up after a few seconds; failures
// raise PrinterError with a text for the user.
class Printer {
public:
    Printer();
    ~Printer();

    // Readies the next command's portrait pages: where they go, and the paper and resolution they are laid
    // out at (what the user confirmed, else the queue's own defaults). Checks that the queue takes jobs now.
    void SetPortrait();
    // The printable area in device pixels, as SetPortrait found it.
    int PageHeight() const;
    int PageWidth() const;

    // Draws page 0..pages-1 of a command, each with draw, and prints them: one job per page on a queue;
    // all of them in order, copies included, in one file for PDF output, named as PdfFileName says for
    // printNo. Nothing of a page that fails to draw reaches the printer.
    using PageDrawing = std::function<void(Canvas& canvas, int page)>;
    void Print(const QString& title, int pages, const PageDrawing& draw, int32_t printNo);

    // The modal setup dialog; a confirmed choice becomes this printer's for the rest of the run.
    void Setup(QWidget* parent);

private:
    void PrintToQueue(const QString& title, int pages, const PageDrawing& draw);
    void PrintToFile(const QString& title, int pages, const PageDrawing& draw, int32_t printNo);

    PrintSettings settings;
    // Whether a command has written the chosen file since it was chosen.
    bool chosenFileWritten = false;
    PageSetup page;
    // The queue of the command SetPortrait readied; none for PDF output.
    std::unique_ptr<CupsConnection> connection;
    std::unique_ptr<CupsQueue> queue;
};
