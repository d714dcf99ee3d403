// SPDX-License-Identifier: MIT
#include "tests/SetupDialogChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Qt's page setup keeps each paper of its list as the item's data.
void SelectPaper(QComboBox* combo, QPageSize::PageSizeId paper) {
    // A fatal failure returns from this function alone; the caller carries on and still closes its
    // dialog.
    ASSERT_TRUE(combo);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).value<QPageSize>().id() == paper) {
            combo->setCurrentIndex(i);
            return;
        }
    FAIL() << "no paper " << QPageSize::name(paper).toStdString();
}

void ChooseInProperties(QDialog* properties, const DialogChoice& choice) {
    if (choice.paper)
        SelectPaper(properties->findChild<QComboBox*>("pageSizeCombo"), *choice.paper);
    // A driver's option is known by its text alone, so every combo box is searched and each one
    // offering that text is set. A missing text is a non-fatal failure, which lets accept() below
    // still close the dialog.
    for (const QString& item : choice.driverChoices) {
        bool found = false;
        for (QComboBox* combo : properties->findChildren<QComboBox*>())
            if (const int index = combo->findText(item); index >= 0) {
                combo->setCurrentIndex(index);
                found = true;
            }
        EXPECT_TRUE(found) << item.toStdString();
    }
    properties->accept();
}

void ChooseInPrintDialog(QDialog* dialog, const DialogChoice& choice) {
    auto* printers = dialog->findChild<QComboBox*>("printers");
    ASSERT_TRUE(printers);
    // A file name takes precedence: the queue is looked at only when none is given.
    if (!choice.file.isEmpty()) {
        printers->setCurrentIndex(printers->findText("PDF ファイルに出力"));
        dialog->findChild<QLineEdit*>("filename")->setText(choice.file);
    } else {
        printers->setCurrentIndex(printers->findText(choice.queue));
    }
    dialog->findChild<QSpinBox*>("copies")->setValue(choice.copies);
    dialog->findChild<QCheckBox*>("collate")->setChecked(choice.collate);
    // Without duplexLong the dialog keeps whatever duplex setting it shows.
    if (choice.duplexLong)
        dialog->findChild<QRadioButton*>("duplexLong")->click();
    // Paper and driver options belong to the properties dialog. They are made when ChooseInSetup
    // is called with that dialog, not here.
    if (choice.paper || !choice.driverChoices.isEmpty())
        dialog->findChild<QPushButton*>("properties")->click();
    // The print dialog checks the file name before it closes.
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

} // namespace

// Tells the two dialogs apart by class name, because the properties dialog is a private class of
// Qt with no public header to cast to.
void ChooseInSetup(QDialog* dialog, const DialogChoice& choice) {
    if (QLatin1String(dialog->metaObject()->className()) == "QPrintPropertiesDialog")
        ChooseInProperties(dialog, choice);
    else
        ChooseInPrintDialog(dialog, choice);
}
