// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <memory>

// The program's window as plain Qt widgets: its controls at their places, in the faces the program's
// face names stand for, with their texts and glyphs, and none of the program's own start-up work. The
// baseline its start is measured against.
std::unique_ptr<QWidget> BareWindow();
