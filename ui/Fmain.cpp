// SPDX-License-Identifier: MIT
#include "ui/Fmain.h"

#include "platform/ApplicationTitle.h"
#include "platform/Convert.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "print/PrinterError.h"
#include "problem/Builder.h"
#include "problem/Settings.h"
#include "render/Sheet.h"
#include "ui/Application.h"
#include "ui/NumberEdit.h"
#include "ui/PaintBox.h"
#include "ui/RadioGroup.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

#include <vector>

namespace {

#include "ui/glyphs/preview.xpm"
#include "ui/glyphs/print.xpm"
#include "ui/glyphs/setup.xpm"

// The window is laid out in pixels at 96 dpi: every control keeps its place and size.
constexpr QSize ClientSize(729, 521);
constexpr QSize OuterSize(738, 554);

// The builder's word when a set falls short.
constexpr char ShortfallWarning[] = "今の条件では、指定された問題数が確保できません。";

const QColor clPurple(128, 0, 128);
const QColor clTeal(0, 128, 128);

// A font of the given face; a pixel size n is the platform's font height -n.
QFont Face(const char* name, int pixelSize) {
    QFont font(InstalledFace(QString::fromUtf8(name)));
    font.setPixelSize(pixelSize);
    return font;
}

template <class W, class... Args>
W* Place(QWidget* parent, const char* name, QRect geometry, Args&&... args) {
    auto* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

QFrame* Bevel(QWidget* parent, const char* name, QRect geometry) {
    auto* frame = Place<QFrame>(parent, name, geometry);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return frame;
}

QFrame* BlackBar(QWidget* parent, const char* name, QRect geometry) {
    auto* bar = Place<QFrame>(parent, name, geometry);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Qt::black);
    bar->setPalette(palette);
    return bar;
}

// A label sizes itself to its text.
QLabel* Label(QWidget* parent, const char* name, QPoint at, const char* text, const QFont* font = nullptr,
              const QColor* colour = nullptr) {
    auto* label = Place<QLabel>(parent, name, QRect(at, QSize()), QString::fromUtf8(text));
    if (font)
        label->setFont(*font);
    if (colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *colour);
        label->setPalette(palette);
    }
    label->adjustSize();
    return label;
}

template <class E = QLineEdit>
QLineEdit* Edit(QWidget* parent, const char* name, QRect geometry, const QString& text, const char* hint,
                int maxLength) {
    auto* edit = Place<E>(parent, name, geometry, text);
    edit->setToolTip(QString::fromUtf8(hint));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* Button(QWidget* parent, const char* name, QRect geometry, const char* caption, const char* hint,
                    const QIcon& glyph) {
    auto* button = Place<QPushButton>(parent, name, geometry, QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(hint));
    button->setIcon(glyph);
    button->setIconSize(QSize(16, 16));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("ハルカゼ"));
    setFont(Face("ＭＳ Ｐゴシック", 15));
    CreateControls();
    SetTabOrder();
    FormCreate();
}

void TForm1::CreateControls() {
    const QFont mincho13 = Face("ＭＳ 明朝", 13), mincho15 = Face("ＭＳ 明朝", 15);
    const QFont gothic30 = Face("ＭＳ Ｐゴシック", 30), gothic33 = Face("ＭＳ Ｐゴシック", 33);
    const QIcon printGlyph{QPixmap(print_xpm)};

    Bevel1 = Bevel(this, "Bevel1", {384, 56, 337, 457});
    PaintBox1 = Place<PaintBox>(this, "PaintBox1", {393, 64, 320, 441});
    PaintBox1->setAccessibleName(QStringLiteral("プレビュー画面"));
    Bevel3 = Bevel(this, "Bevel3", {8, 144, 370, 257});
    Bevel2 = Bevel(this, "Bevel2", {8, 8, 337, 41});
    Label14 = Label(this, "Label14", {16, 16}, "ハルカゼ Ver1.11", &mincho13, &clPurple);
    Label12 = Label(this, "Label12", {513, 36}, "ﾌﾟﾚﾋﾞｭｰ画面↓", &mincho15, &clTeal);
    Label1 = Label(this, "Label1", {16, 73}, "問題文");
    Bevel11 = Bevel(this, "Bevel11", {8, 64, 361, 65});
    Label4 = Label(this, "Label4", {44, 184}, "～");
    Label5 = Label(this, "Label5", {128, 204}, "～");
    Label6 = Label(this, "Label6", {236, 184}, "～");
    Label7 = Label(this, "Label7", {320, 204}, "～");
    Label8 = Label(this, "Label8", {176, 176}, "÷", &gothic30);
    Shape1 = BlackBar(this, "Shape1", {96, 189, 82, 4});
    Label9 = Label(this, "Label9", {16, 153}, "設定");
    Label10 = Label(this, "Label10", {224, 252}, "プリント番号");
    a = Label(this, "a", {128, 153}, "a", &gothic33);
    Label2 = Label(this, "Label2", {320, 153}, "b", &gothic33);
    Shape2 = BlackBar(this, "Shape2", {288, 189, 82, 4});

    const WorksheetSettings defaults;
    QstSentence = Edit(this, "QstSentence", {16, 96, 345, 23}, QString::fromStdString(defaults.QstSentence),
                       "問題文を入力", 0);
    edtIntf1 = Edit<NumberEdit>(this, "edtIntf1", {16, 180, 25, 23}, IntToStr(defaults.bounds.IntfMin),
                                WholeHint, 2);
    edtIntf2 = Edit<NumberEdit>(this, "edtIntf2", {60, 180, 25, 23}, IntToStr(defaults.bounds.IntfMax),
                                WholeHint, 2);
    edtBunbof1 = Edit<NumberEdit>(this, "edtBunbof1", {96, 200, 25, 23}, IntToStr(defaults.bounds.BunbofMin),
                                  DenominatorHint, 2);
    edtBunbof2 = Edit<NumberEdit>(this, "edtBunbof2", {148, 200, 25, 23}, IntToStr(defaults.bounds.BunbofMax),
                                  DenominatorHint, 2);
    edtIntb1 = Edit<NumberEdit>(this, "edtIntb1", {208, 180, 25, 23}, IntToStr(defaults.bounds.IntbMin),
                                WholeHint, 2);
    edtIntb2 = Edit<NumberEdit>(this, "edtIntb2", {253, 180, 25, 23}, IntToStr(defaults.bounds.IntbMax),
                                WholeHint, 2);
    edtBunbob1 = Edit<NumberEdit>(this, "edtBunbob1", {288, 200, 25, 23}, IntToStr(defaults.bounds.BunbobMin),
                                  DenominatorHint, 2);
    edtBunbob2 = Edit<NumberEdit>(this, "edtBunbob2", {340, 200, 25, 23}, IntToStr(defaults.bounds.BunbobMax),
                                  DenominatorHint, 2);
    rgYakubun = Place<RadioGroup>(this, "rgYakubun", {16, 248, 169, 97}, "rgYakubun", "計算途中の約分の指定",
                                  QStringList{"なし", "１カ所あり", "２カ所あり"}, 1);
    btnPrint = Button(this, "btnPrint", {216, 416, 129, 25}, "印刷", "解答なしで印刷", printGlyph);
    btnPrintWithAns = Button(this, "btnPrintWithAns", {216, 448, 129, 25}, "印刷（答えつき）",
                             "解答ありで印刷", printGlyph);
    btnPreview = Button(this, "btnPreview", {33, 416, 128, 25}, "プレビュー", "印刷イメージを見る",
                        QIcon(QPixmap(preview_xpm)));
    btnMaintenance = Button(this, "btnMaintenance", {33, 448, 128, 25}, "印刷設定", "印刷の設定を変更",
                            QIcon(QPixmap(setup_xpm)));
    btnClose = Button(this, "btnClose", {33, 480, 128, 25}, "終了", "プログラムを終了",
                      QIcon::fromTheme(QStringLiteral("window-close"),
                                       style()->standardIcon(QStyle::SP_DialogCloseButton)));
    PrnNum = Edit<NumberEdit>(this, "PrnNum", {304, 248, 49, 23}, IntToStr(defaults.PrintNo), "", 0);
    rgQNum = Place<RadioGroup>(this, "rgQNum", {198, 344, 173, 41}, "rgQNum", "問題数",
                               QStringList{"8段2列", "10段2列"}, 2);
    rgKabun = Place<RadioGroup>(this, "rgKabun", {198, 288, 171, 41}, "rgKabun", "帯分数を仮分数へ変換",
                                QStringList{"なし", "あり"}, 2);
    btnPrintAns =
        Button(this, "btnPrintAns", {216, 480, 129, 25}, "印刷（答えのみ）", "解答のみ印刷", printGlyph);
    rgYakuCheck = Place<RadioGroup>(this, "rgYakuCheck", {16, 352, 169, 41}, "rgYakuCheck",
                                    "分母と分子の約分", QStringList{"混合", "なし"}, 2);

    rgYakubun->SetItemIndex(defaults.ReductionMode);
    rgQNum->SetItemIndex(ItemOfProblemCount(defaults.ProblemCount));
    rgKabun->SetItemIndex(defaults.ToImproper ? 1 : 0);
    rgYakuCheck->SetItemIndex(defaults.YakuCheck);
    for (QPushButton* button : {btnPrint, btnPrintWithAns, btnPrintAns})
        button->setEnabled(false);

    connect(edtBunbof1, &QLineEdit::textChanged, this, &TForm1::edtBunbof1Change);
    connect(edtBunbof2, &QLineEdit::textChanged, this, &TForm1::edtBunbof2Change);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(btnPreview, &QPushButton::clicked, this, &TForm1::btnPreviewClick);
    connect(btnPrint, &QPushButton::clicked, this, &TForm1::btnPrintClick);
    connect(btnPrintWithAns, &QPushButton::clicked, this, &TForm1::btnPrintWithAnsClick);
    connect(btnPrintAns, &QPushButton::clicked, this, &TForm1::btnPrintAnsClick);
    connect(btnMaintenance, &QPushButton::clicked, this, &TForm1::btnMaintenanceClick);
    PaintBox1->SetOnPaint([this](Canvas& canvas) { PaintBox1Paint(canvas); });
}

void TForm1::SetTabOrder() {
    QWidget* const controls[] = {QstSentence, edtIntf1,        edtIntf2,   edtBunbof1,     edtBunbof2,
                                 edtIntb1,    edtIntb2,        edtBunbob1, edtBunbob2,     rgYakubun,
                                 btnPrint,    btnPrintWithAns, btnPreview, btnMaintenance, btnClose,
                                 PrnNum,      rgQNum,          rgKabun,    btnPrintAns,    rgYakuCheck};
    // A group's items follow one another; Tab stops only at the chosen one.
    QList<QWidget*> order;
    for (QWidget* control : controls) {
        if (auto* group = qobject_cast<RadioGroup*>(control))
            for (QAbstractButton* item : group->Items())
                order.append(item);
        else
            order.append(control);
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::FormCreate() {
    // Centred in the screen's free area and within it: on a screen too small, as large as the area.
    QRect frame({}, OuterSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        frame.setSize(OuterSize.boundedTo(area.size()));
        frame.moveCenter(area.center());
    }
    resize(ClientSize - (OuterSize - frame.size()));
    move(frame.topLeft());
    state.Previewed = 0;
    random.Randomize();
    state.ProblemCount = 0;
    state.PrintNo = StrToInt(PrnNum->text());
}

void TForm1::edtBunbof1Change() { edtBunbob1->setText(edtBunbof1->text()); }

void TForm1::edtBunbof2Change() { edtBunbob2->setText(edtBunbof2->text()); }

void TForm1::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const UserError& error) {
        ShowErrorBox(this, ApplicationTitle, error.Message());
    } catch (const std::exception& error) {
        ShowErrorBox(this, ApplicationTitle, QString::fromUtf8(error.what()));
    }
}

void TForm1::DrawPage(Canvas& canvas, int width, int height, int32_t showAnswer) {
    state.ShowAnswer = showAnswer;
    const auto lower = qScopeGuard([this] { state.ShowAnswer = 0; });
    DrawSheet(canvas, width, height, state, QstSentence->text().toStdString(), PaintBox1->width(),
              PaintBox1->height());
}

void TForm1::btnPreviewClick() {
    Guarded([this] {
        // Every field is read before anything changes: a bad one leaves the set as it was.
        const int32_t printNo = StrToInt(PrnNum->text());
        Bounds bounds;
        bounds.IntfMin = StrToInt(edtIntf1->text());
        bounds.IntfMax = StrToInt(edtIntf2->text());
        bounds.IntbMin = StrToInt(edtIntb1->text());
        bounds.IntbMax = StrToInt(edtIntb2->text());
        bounds.BunbofMin = StrToInt(edtBunbof1->text());
        bounds.BunbofMax = StrToInt(edtBunbof2->text());
        bounds.BunbobMin = StrToInt(edtBunbob1->text());
        bounds.BunbobMax = StrToInt(edtBunbob2->text());

        state.PrintNo = printNo;
        state.ProblemCount = ProblemCountOfItem(rgQNum->ItemIndex());
        {
            building = true;
            const auto built = qScopeGuard([this] { building = false; });
            BuildProblemSet(state, random, bounds, rgYakubun->ItemIndex(), rgKabun->ItemIndex() == 1,
                            rgYakuCheck->ItemIndex(),
                            [this] { ShowWarningBox(this, QString::fromUtf8(ShortfallWarning)); });
        }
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
    DrawPage(canvas, PaintBox1->width(), PaintBox1->height(), 1);
}

void TForm1::PrintSheets(std::initializer_list<int32_t> pages) {
    Guarded([this, pages] {
        state.PrintNo = StrToInt(PrnNum->text());
        printer.SetPortrait();
        const int height = printer.PageHeight();
        const int width = printer.PageWidth();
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

void TForm1::btnPrintWithAnsClick() { PrintSheets({0, 1}); }

void TForm1::btnPrintAnsClick() { PrintSheets({1}); }

void TForm1::btnMaintenanceClick() {
    Guarded([this] { printer.Setup(this); });
}
