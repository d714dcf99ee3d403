// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <memory>

// The program's window as a plain widget with its controls (the same table, the same faces, texts and
// glyphs) and none of the program's own start-up work: no problem set, no random source, no printer, no
// translations, no icon, no font check. The baseline the program's start is measured against.
std::unique_ptr<QWidget> BareWindow();
