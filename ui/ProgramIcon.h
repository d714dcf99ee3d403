// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>

// The program's picture: a worksheet page with a division sign. Drawn, not stored, so that every
// size is sharp.
QImage ProgramIconImage(int size);

// The picture at the sizes a desktop asks for.
QIcon ProgramIcon();
