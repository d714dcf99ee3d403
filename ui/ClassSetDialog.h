// SPDX-License-Identifier: MIT
#pragma once

#include "problem/Settings.h"

#include <QDialog>
#include <QStringList>

class Printer;
class QAbstractButton;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

// 人数分印刷: a class set of the window's settings, a different sheet for each pupil, made as the command
// line makes one: as many sheets as asked or one for each name of a names file; problem pages, answer pages
// or both, the answers after the problems, each after its problems or in a PDF file of their own; through the
// window's printer or into a PDF file. OK makes it; the dialog stays open on an error or a cancel, its
// choices kept, and closes once the class set has gone out.
class ClassSetDialog : public QDialog {
    Q_OBJECT
public:
    ClassSetDialog(QWidget* parent, Printer& printer, const WorksheetSettings& settings);

    // Once accepted: the first print number the class set left free, and what it did, for the user.
    int32_t NextPrintNo() const { return nextPrintNo; }
    const QString& Summary() const { return summary; }

private:
    void ChooseNames();
    void ChooseFile(QLineEdit* field, const QString& caption);
    void Enable();
    void Make();

    Printer& printer;
    const WorksheetSettings settings;
    QStringList names;
    int32_t nextPrintNo;
    QString summary;

    QAbstractButton* byCount;
    QSpinBox* sheetCount;
    QAbstractButton* byNames;
    QLineEdit* namesFile;
    QListWidget* nameList;
    QLabel* nameCount;
    QAbstractButton* problems;
    QAbstractButton* both;
    QGroupBox* answersBox;
    QAbstractButton* answersAlternate;
    QAbstractButton* answersApart;
    QLineEdit* answersFile;
    QAbstractButton* toPrinter;
    QAbstractButton* toFile;
    QLineEdit* pdfFile;
    QDialogButtonBox* buttons;
};
