// SPDX-License-Identifier: MIT
#pragma once

#include "print/PageSetup.h"
#include "print/PrintSettings.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class Canvas;
class CupsConnection;
class CupsQueue;
class QWidget;

// The title of every print job and PDF document.
inline const QString JobTitle = QStringLiteral("ハルカゼ");

// The one way to paper for the window and the command line: the queue or PDF file of settings (for the
// window, what was last confirmed in the setup dialog), else the desktop's default queue. Every talk
// with the printing system gives up after a few seconds; failures raise PrinterError with a text for the
// user.
class Printer {
public:
    explicit Printer(PrintSettings settings = {});
    ~Printer();

    // Readies the next command's portrait pages: where they go, and the paper and resolution they are laid
    // out at (what the user confirmed, else the user's lpoptions and the queue's own defaults). Checks that
    // the queue takes jobs now; a stopped queue does.
    void SetPortrait();
    // The printable area in device pixels, as SetPortrait found it.
    int PageHeight() const;
    int PageWidth() const;
    // The paper those pages are laid out on.
    QPageSize Paper() const { return page.paper; }

    // Draws page 0..pages-1 of a command, each with draw, and prints them: on a queue one job per page,
    // or one job for all; in a PDF file all of them in order, copies included: the chosen file for the
    // first command after the choice, then the first free NumberedPdfFileName for printNo. Nothing of a
    // page that fails to draw reaches the printer.
    using PageDrawing = std::function<void(Canvas& canvas, int page)>;
    enum class Jobs { OnePerPage, OneForAll };
    void Print(int pages, const PageDrawing& draw, int32_t printNo, Jobs jobs = Jobs::OnePerPage);
    // What the user is to know of the jobs of a Print that succeeded: that the queue is stopped and they
    // wait in it until it is resumed. Empty when they print at once.
    QString Notice() const;

    // The modal setup dialog; a confirmed choice becomes this printer's for the rest of the run.
    void Setup(QWidget* parent);

    // What the pages go by: the settings the printer was made with, or the last confirmed.
    const PrintSettings& Settings() const { return settings; }
    // The sides the jobs of the next commands ask for whatever was confirmed; none: as confirmed.
    void AskSides(std::optional<QPrinter::DuplexMode> sides) { settings.sides = sides; }
    // The PDF file the last command wrote, as the system names it; empty when it printed to a queue.
    const QByteArray& WrittenFile() const { return writtenFile; }

private:
    void PrintToQueue(int pages, const PageDrawing& draw, Jobs jobs);
    void PrintToFile(int pages, const PageDrawing& draw, int32_t printNo);

    PrintSettings settings;
    // Whether a command has written the chosen file since it was chosen.
    bool chosenFileWritten = false;
    QByteArray writtenFile;
    PageSetup page;
    bool stopped = false;
    // The queue of the command SetPortrait readied; none for PDF output.
    std::unique_ptr<CupsConnection> connection;
    std::unique_ptr<CupsQueue> queue;
};
