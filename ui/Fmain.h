// SPDX-License-Identifier: MIT
#pragma once

#include "print/Printer.h"
#include "problem/ProblemSet.h"
#include "problem/Random.h"
#include "problem/Settings.h"

#include <QWidget>

#include <functional>
#include <initializer_list>

class QLineEdit;
class QPushButton;
class PaintBox;
class RadioGroup;
class Canvas;

// The program's one window: every setting of a worksheet, the preview box and the commands.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    const ProblemSet& State() const { return state; }

private:
    template <class W> W* Control(const char* name) const;
    void TakeControls();
    void FormCreate();
    void edtBunbof1Change();
    void edtBunbof2Change();
    void btnPreviewClick();
    void btnPrintClick();
    void btnPrintWithAnsClick();
    void btnPrintAnsClick();
    void btnMaintenanceClick();
    void btnClassSetClick();
    void PaintBox1Paint(Canvas& canvas);

    // Every setting the fields and groups show; the print number and the bounds in that order, each raising
    // ConversionError when it is no integer.
    WorksheetSettings FieldSettings() const;
    // Runs a command; an error it raises ends it and is shown in the application's error box.
    void Guarded(const std::function<void()>& command);
    // One print job per entry, drawn with that ShowAnswer; then the print number advances.
    void PrintSheets(std::initializer_list<int32_t> pages);
    // One page of the set with ShowAnswer at showAnswer for the drawing, 0 again afterwards.
    void DrawPage(Canvas& canvas, int width, int height, int32_t showAnswer);

    // The controls the commands use; the window has more (ui/Controls.h).
    PaintBox* PaintBox1;
    QLineEdit* QstSentence;
    QLineEdit* edtIntf1;
    QLineEdit* edtIntf2;
    QLineEdit* edtBunbof1;
    QLineEdit* edtBunbof2;
    QLineEdit* edtIntb1;
    QLineEdit* edtIntb2;
    QLineEdit* edtBunbob1;
    QLineEdit* edtBunbob2;
    RadioGroup* rgYakubun;
    QPushButton* btnPrint;
    QPushButton* btnPrintWithAns;
    QPushButton* btnPreview;
    QPushButton* btnMaintenance;
    QPushButton* btnClose;
    QLineEdit* PrnNum;
    RadioGroup* rgQNum;
    RadioGroup* rgKabun;
    QPushButton* btnPrintAns;
    RadioGroup* rgYakuCheck;
    QPushButton* btnClassSet;

    // The one problem set of the run, and the random source of its problems.
    ProblemSet state;
    LcgRandom random;
    Printer printer;
    // While a build runs, the operands do not yet match ProblemCount: nothing may draw them.
    bool building = false;
};
