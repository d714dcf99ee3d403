// SPDX-License-Identifier: MIT
#pragma once

#include "platform/UserError.h"

#include <QPainter>
#include <QString>

#include <memory>

class Canvas;
class QPrinter;
class QWidget;

// A printer that cannot be used.
class PrinterError : public UserError {
public:
    using UserError::UserError;
};

// The application's printer: the one last confirmed in the setup dialog, else the desktop's default.
// Each BeginDoc/EndDoc pair is one job of one page. Every operation but Abort may raise PrinterError.
class Printer {
public:
    Printer();
    ~Printer();

    // Also sets the printer's own minimum margins.
    void SetPortrait();
    // The printable area in device pixels at the printer's resolution, as SetPortrait left it.
    int PageHeight();
    int PageWidth();

    // Opens a job named title and its page; the canvas draws on it, origin at the printable area's
    // top-left corner.
    void BeginDoc(const QString& title);
    Canvas& PageCanvas();
    // Closes the page and hands the job to the printing system.
    void EndDoc();
    // Drops the job being made, if any.
    void Abort();

    // The modal setup dialog; a confirmed choice becomes this printer's for the rest of the run.
    void Setup(QWidget* parent);

private:
    QPrinter& Device();
    void Select();
    // Prints on queue at its own resolution.
    void UseQueue(const QString& queue);
    QRect PrintableArea();

    std::unique_ptr<QPrinter> printer;
    // Qt's resolution for a queue that names none.
    int highResolution = 0;
    // The queue confirmed in the setup dialog; empty for the default.
    QString chosenQueue;
    QPainter painter;
    std::unique_ptr<Canvas> canvas;
};
