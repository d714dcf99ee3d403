// SPDX-License-Identifier: MIT
#pragma once

#include "platform/UserError.h"

// How a run from the command line ends. Help and the manual page list the same.
enum ExitStatus : int {
    ExitSuccess = 0,
    ExitUsage = 2, // an unknown, repeated or misplaced option, a bad value, bounds the window's hints refuse,
                   // a names file that cannot be read or is refused
    ExitUnfillable = 3, // a sheet falls short of its problems, or not that many different sheets were found
    ExitUnwritable = 4, // a PDF file cannot be written
    ExitNotPrinted = 5, // the queue is missing or silent, lacks the paper, or refuses the job (a stopped
                        // queue takes it)
    ExitNoFonts = 6,    // no installed face can draw the sheets' Japanese
};

// What ends a run from the command line: a one-line message naming the option or file, and the status.
class BatchError : public UserError {
public:
    BatchError(ExitStatus status, const QString& message) : UserError(message), status(status) {}
    ExitStatus Status() const { return status; }

private:
    ExitStatus status;
};
