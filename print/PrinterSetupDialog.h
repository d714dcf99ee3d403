// SPDX-License-Identifier: MIT
#pragma once

#include "print/PrintSettings.h"

#include <optional>

class QWidget;

// The desktop's print dialog, captioned "印刷設定", on a copy of current: it opens on its queue (or its
// file), paper, copies, collation, duplex and colour, and once confirmed on its driver options too. Returns
// what the user confirms, or nothing when cancelled. writtenBeside: the file that later commands write
// beside, not over; choosing it again asks nothing.
std::optional<PrintSettings> RunPrinterSetupDialog(QWidget* parent, const PrintSettings& current,
                                                   const QString& writtenBeside);
