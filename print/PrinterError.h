// SPDX-License-Identifier: MIT
#pragma once

#include "platform/UserError.h"

// A printer, queue or file that cannot be printed on. Pages handed over before the failure are counted, so
// that the user can be told what did reach the printer.
class PrinterError : public UserError {
public:
    explicit PrinterError(const QString& message, int pagesHandedOver = 0)
        : UserError(message), pagesHandedOver(pagesHandedOver) {}
    int PagesHandedOver() const { return pagesHandedOver; }

private:
    int pagesHandedOver;
};

// The printing system takes connections but does not answer them.
class NotAnsweringError : public PrinterError {
public:
    using PrinterError::PrinterError;
};
