// SPDX-License-Identifier: MIT
#pragma once

#include "print/PrintSettings.h"

#include <optional>

class QWidget;

// The desktop's print dialog, captioned "印刷設定", on a copy of current: it opens on queue (or the file)
// and paper, and returns what the user confirms, or nothing when cancelled.
std::optional<PrintSettings> RunPrinterSetupDialog(QWidget* parent, const PrintSettings& current,
                                                   const QString& queue, const QPageSize& paper);
