// SPDX-License-Identifier: MIT
#pragma once

#include <QPageSize>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;

// What a user does in the setup dialog: each step fills in one part of Qt's print dialog, or of its
// properties dialog (paper, the driver's options), which opens on top of it.
struct DialogChoice {
    QString queue;
    QString file;
    int copies = 1;
    bool collate = true;
    bool duplexLong = false;
    std::optional<QPageSize::PageSizeId> paper;
    QStringList driverChoices; // items of the driver's own options, such as "Grayscale"
};

// Fills in choice in the dialog that 印刷設定 opened, Qt's print dialog or its properties dialog, and
// confirms it.
void ChooseInSetup(QDialog* dialog, const DialogChoice& choice);
