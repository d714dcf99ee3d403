// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QApplication;

// The status of a start whose window has no display to open on.
inline constexpr int ExitNoDisplay = 1;

// The window's application, on the display the session names. Where there is none, or Qt cannot open
// the one named, Qt would abort with advice to reinstall the program; instead the program ends with
// ExitNoDisplay and a message in Japanese and English that the window needs a display and that --pdf
// and --print do not. A platform asked for by name in QT_QPA_PLATFORM is left to Qt.
std::unique_ptr<QApplication> ApplicationOnDisplay(int& argc, char** argv);
