// SPDX-License-Identifier: MIT
#include "ui/Fmain.h"

#include "classset/ClassSetRefusal.h"
#include "platform/ApplicationTitle.h"
#include "platform/Convert.h"
#include "platform/Dialogs.h"
#include "print/PrinterError.h"
#include "problem/Builder.h"
#include "problem/Settings.h"
#include "render/Sheet.h"
#include "ui/Application.h"
#include "ui/ClassSetDialog.h"
#include "ui/Controls.h"
#include "ui/PaintBox.h"
#include "ui/RadioGroup.h"
#include "ui/WindowControls.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

// Runs the main window: its fields are read into settings, a preview builds the one problem set
// from them, and both the paint box and the printer draw that set through the same page routine.
// Commands that can fail run inside a common guard that turns exceptions into an error box. The
// order here matters: the controls must exist before they are looked up by name, and the start-up
// step reads the print number from its field.
TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    CreateWindowControls(*this);
    TakeControls();
    FormCreate();
}

// Looks up a direct child by object name and type, so a name here must match its row in the
// control table. The assertion is gone in release builds, where a mismatch would leave a null
// pointer.
template <class W> W* TForm1::Control(const char* name) const {
    W* control = findChild<W*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(control);
    return control;
}

void TForm1::TakeControls() {
    PaintBox1 = Control<PaintBox>("PaintBox1");
    QstSentence = Control<QLineEdit>("QstSentence");
    edtIntf1 = Control<QLineEdit>("edtIntf1");
    edtIntf2 = Control<QLineEdit>("edtIntf2");
    edtBunbof1 = Control<QLineEdit>("edtBunbof1");
    edtBunbof2 = Control<QLineEdit>("edtBunbof2");
    edtIntb1 = Control<QLineEdit>("edtIntb1");
    edtIntb2 = Control<QLineEdit>("edtIntb2");
    edtBunbob1 = Control<QLineEdit>("edtBunbob1");
    edtBunbob2 = Control<QLineEdit>("edtBunbob2");
    rgYakubun = Control<RadioGroup>("rgYakubun");
    btnPrint = Control<QPushButton>("btnPrint");
    btnPrintWithAns = Control<QPushButton>("btnPrintWithAns");
    btnPreview = Control<QPushButton>("btnPreview");
    btnMaintenance = Control<QPushButton>("btnMaintenance");
    btnClose = Control<QPushButton>("btnClose");
    PrnNum = Control<QLineEdit>("PrnNum");
    rgQNum = Control<RadioGroup>("rgQNum");
    rgKabun = Control<RadioGroup>("rgKabun");
    btnPrintAns = Control<QPushButton>("btnPrintAns");
    rgYakuCheck = Control<RadioGroup>("rgYakuCheck");
    btnClassSet = Control<QPushButton>("btnClassSet");

    connect(edtBunbof1, &QLineEdit::textChanged, this, &TForm1::edtBunbof1Change);
    connect(edtBunbof2, &QLineEdit::textChanged, this, &TForm1::edtBunbof2Change);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(btnPreview, &QPushButton::clicked, this, &TForm1::btnPreviewClick);
    connect(btnPrint, &QPushButton::clicked, this, &TForm1::btnPrintClick);
    connect(btnPrintWithAns, &QPushButton::clicked, this, &TForm1::btnPrintWithAnsClick);
    connect(btnPrintAns, &QPushButton::clicked, this, &TForm1::btnPrintAnsClick);
    connect(btnMaintenance, &QPushButton::clicked, this, &TForm1::btnMaintenanceClick);
    connect(btnClassSet, &QPushButton::clicked, this, &TForm1::btnClassSetClick);
    PaintBox1->SetOnPaint([this](Canvas& canvas) { PaintBox1Paint(canvas); });
}

void TForm1::FormCreate() {
    // Centred in the screen's free area and within it: on a screen too small, as large as the area.
    QRect frame({}, WindowOuterSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        frame.setSize(WindowOuterSize.boundedTo(area.size()));
        frame.moveCenter(area.center());
    }
    // The client area shrinks by as much as the frame had to. With 500 pixels of free height the
    // frame loses 578 - 500 = 78, and the client height becomes 545 - 78 = 467.
    resize(WindowClientSize - (WindowOuterSize - frame.size()));
    move(frame.topLeft());
    state.Previewed = 0;
    random.Randomize();
    // With no problems and no preview yet, the paint handler draws nothing.
    state.ProblemCount = 0;
    state.PrintNo = StrToInt(PrnNum->text());
}

// The copy goes one way: the second fraction's denominator can be edited on its own, until the
// first one's field changes again and overwrites it.
void TForm1::edtBunbof1Change() { edtBunbob1->setText(edtBunbof1->text()); }

void TForm1::edtBunbof2Change() { edtBunbob2->setText(edtBunbof2->text()); }

void TForm1::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const UserError& error) {
        // Tried before the general handler, so that the error's own QString message is shown.
        // Either way the command ends where it threw, and what it had already changed stays
        // changed.
        ShowErrorBox(this, ApplicationTitle, error.Message());
    } catch (const std::exception& error) {
        ShowErrorBox(this, ApplicationTitle, QString::fromUtf8(error.what()));
    }
}

void TForm1::DrawPage(Canvas& canvas, int width, int height, int32_t showAnswer) {
    state.ShowAnswer = showAnswer;
    // The guard resets the flag even if drawing throws. The sentence below is read from the field
    // at each drawing, so an edited one appears at the next repaint without a new build.
    const auto lower = qScopeGuard([this] { state.ShowAnswer = 0; });
    DrawSheet(canvas, width, height, state, QstSentence->text().toStdString(), PaintBox1->width(),
              PaintBox1->height());
}

WorksheetSettings TForm1::FieldSettings() const {
    WorksheetSettings settings;
    settings.PrintNo = StrToInt(PrnNum->text());
    Bounds& bounds = settings.bounds;
    bounds.IntfMin = StrToInt(edtIntf1->text());
    bounds.IntfMax = StrToInt(edtIntf2->text());
    bounds.IntbMin = StrToInt(edtIntb1->text());
    bounds.IntbMax = StrToInt(edtIntb2->text());
    bounds.BunbofMin = StrToInt(edtBunbof1->text());
    bounds.BunbofMax = StrToInt(edtBunbof2->text());
    bounds.BunbobMin = StrToInt(edtBunbob1->text());
    bounds.BunbobMax = StrToInt(edtBunbob2->text());
    settings.QstSentence = QstSentence->text().toStdString();
    settings.ReductionMode = rgYakubun->ItemIndex();
    settings.YakuCheck = rgYakuCheck->ItemIndex();
    // Item 1 is the "あり" choice; any other index counts as no conversion.
    settings.ToImproper = rgKabun->ItemIndex() == 1;
    settings.ProblemCount = ProblemCountOfItem(rgQNum->ItemIndex());
    return settings;
}

void TForm1::btnPreviewClick() {
    Guarded([this] {
        // Every field is read before anything changes: a bad one leaves the set as it was.
        const WorksheetSettings settings = FieldSettings();
        state.PrintNo = settings.PrintNo;
        state.ProblemCount = settings.ProblemCount;
        {
            // The shortfall warning can open a box in the middle of the build, and a repaint
            // arriving then must not draw half-made operands. The inner block ends before the
            // repaint below, which would otherwise find the flag still set and leave the box
            // empty.
            building = true;
            const auto built = qScopeGuard([this] { building = false; });
            BuildProblemSet(state, random, settings.bounds, settings.ReductionMode, settings.ToImproper,
                            settings.YakuCheck, [this] { ShowWarningBox(this, ShortfallWarning); });
        }
        // The print buttons start disabled and are enabled here, after a build whose problem count
        // is above 2.
        if (state.ProblemCount > 2) {
            state.Previewed = 1;
            for (QPushButton* button : {btnPrint, btnPrintWithAns, btnPrintAns})
                button->setEnabled(true);
        }
        // Whatever the build made, the box shows it now: the screen keeps no picture of an older set.
        PaintBox1->repaint();
    });
}

void TForm1::PaintBox1Paint(Canvas& canvas) {
    if (building || state.Previewed != 1 || state.ProblemCount <= 0)
        return;
    // The preview is drawn with answers, whichever sheets are printed later.
    DrawPage(canvas, PaintBox1->width(), PaintBox1->height(), 1);
}

// The list is only a view of an array that lives until the caller's statement ends. Capturing it
// by value is enough because the guard runs the command before returning; it must not be kept for
// later.
void TForm1::PrintSheets(std::initializer_list<int32_t> pages) {
    Guarded([this, pages] {
        // Read again from the field, so a number edited after the preview is the one printed. A
        // text that is no integer stops the command before the printer is touched.
        state.PrintNo = StrToInt(PrnNum->text());
        // Orientation comes first, since the page size read next depends on it.
        printer.SetPortrait();
        const int height = printer.PageHeight();
        const int width = printer.PageWidth();
        // Copied into a vector because the draw callback picks its entry by page index: for {0,
        // 1}, page 0 is drawn without answers and page 1 with them.
        const std::vector<int32_t> showAnswers(pages);
        const auto draw = [&](Canvas& canvas, int page) {
            DrawPage(canvas, width, height, showAnswers[page]);
        };
        try {
            printer.Print(int(showAnswers.size()), draw, state.PrintNo);
        } catch (const PrinterError& error) {
            // The problem sheet may be on the printer already while the answer sheet is not.
            if (error.PagesHandedOver() == 0)
                throw;
            // Leaves before the number advances, so the field keeps the number of the sheet
            // already sent and the answers can be printed to match it.
            throw PrinterError(
                error.Message() +
                QStringLiteral("。問題のプリントは送りましたが、答えのプリントは送れていません"));
        }
        state.PrintNo = AdvancedPrintNo(state.PrintNo);
        PrnNum->setText(IntToStr(state.PrintNo));
        // Sent, though not printed yet: not an error, and the number has advanced.
        if (const QString notice = printer.Notice(); !notice.isEmpty())
            ShowInformationBox(this, ApplicationTitle, notice);
    });
}

void TForm1::btnPrintClick() { PrintSheets({0}); }

// Problems must come first: the message for a partly sent job says that the problem sheet went out
// and the answers did not.
void TForm1::btnPrintWithAnsClick() { PrintSheets({0, 1}); }

void TForm1::btnPrintAnsClick() { PrintSheets({1}); }

void TForm1::btnMaintenanceClick() {
    Guarded([this] { printer.Setup(this); });
}

void TForm1::btnClassSetClick() {
    Guarded([this] {
        // The fields are read as a preview reads them; the set of the preview box stays as it is.
        ClassSetDialog dialog(this, printer, FieldSettings());
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Only the field changes. The previewed set keeps its own number until the next preview or
        // print reads the field.
        PrnNum->setText(IntToStr(dialog.NextPrintNo()));
        ShowInformationBox(this, ApplicationTitle, dialog.Summary());
    });
}
