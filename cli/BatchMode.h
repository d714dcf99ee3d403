// SPDX-License-Identifier: MIT
#pragma once

// The program run from the command line: sheets for a class into one PDF file or one print job, without a
// window or a display. Prints what went wrong as one line on standard error; returns the exit status.
int RunBatchMode(int argc, char** argv);
