// SPDX-License-Identifier: MIT
#pragma once

class QApplication;

// Title, desktop entry and icon, Japanese texts of Qt's own dialogs, and the page's face names.
void InitializeApplication(QApplication& app);
