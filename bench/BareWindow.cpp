// SPDX-License-Identifier: MIT
#include "bench/BareWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

namespace {

#include "ui/glyphs/preview.xpm"
#include "ui/glyphs/print.xpm"
#include "ui/glyphs/setup.xpm"

QFont Face(const char* family, int pixelSize) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    return font;
}

template <class W, class... Args> W* Place(QWidget* parent, QRect geometry, Args&&... args) {
    auto* widget = new W(std::forward<Args>(args)..., parent);
    widget->setGeometry(geometry);
    return widget;
}

void Bevel(QWidget* parent, QRect geometry) {
    Place<QFrame>(parent, geometry)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void BlackBar(QWidget* parent, QRect geometry) {
    auto* bar = Place<QFrame>(parent, geometry);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Qt::black);
    bar->setPalette(palette);
}

void Label(QWidget* parent, QPoint at, const char* text, const QFont* font = nullptr,
           const QColor* colour = nullptr) {
    auto* label = Place<QLabel>(parent, QRect(at, QSize()), QString::fromUtf8(text));
    if (font)
        label->setFont(*font);
    if (colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *colour);
        label->setPalette(palette);
    }
    label->adjustSize();
}

void Edit(QWidget* parent, QRect geometry, const char* text) {
    Place<QLineEdit>(parent, geometry, QString::fromUtf8(text));
}

void Button(QWidget* parent, QRect geometry, const char* caption, const QIcon& glyph, bool enabled = true) {
    auto* button = Place<QPushButton>(parent, geometry, QString::fromUtf8(caption));
    button->setIcon(glyph);
    button->setIconSize(QSize(16, 16));
    button->setEnabled(enabled);
}

void Group(QWidget* parent, QRect geometry, const char* title, const QStringList& items, int columns) {
    auto* group = Place<QGroupBox>(parent, geometry, QString::fromUtf8(title));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 0, 4, 2);
    grid->setSpacing(0);
    const int rows = int((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], group);
        item->setChecked(i == 0);
        grid->addWidget(item, i % rows, i / rows);
    }
}

} // namespace

std::unique_ptr<QWidget> BareWindow() {
    auto window = std::make_unique<QWidget>();
    QWidget* w = window.get();
    w->setWindowTitle(QStringLiteral("ハルカゼ"));
    w->setFont(Face("IPAPGothic", 15));
    const QFont mincho13 = Face("IPAMincho", 13), mincho15 = Face("IPAMincho", 15);
    const QFont gothic30 = Face("IPAPGothic", 30), gothic33 = Face("IPAPGothic", 33);
    const QColor purple(128, 0, 128), teal(0, 128, 128);
    const QIcon printGlyph{QPixmap(print_xpm)};

    Bevel(w, {384, 56, 337, 457});
    Place<QWidget>(w, {393, 64, 320, 441});
    Bevel(w, {8, 144, 370, 257});
    Bevel(w, {8, 8, 337, 41});
    Label(w, {16, 16}, "ハルカゼ Ver1.11", &mincho13, &purple);
    Label(w, {513, 36}, "ﾌﾟﾚﾋﾞｭｰ画面↓", &mincho15, &teal);
    Label(w, {16, 73}, "問題文");
    Bevel(w, {8, 64, 361, 65});
    Label(w, {44, 184}, "～");
    Label(w, {128, 204}, "～");
    Label(w, {236, 184}, "～");
    Label(w, {320, 204}, "～");
    Label(w, {176, 176}, "÷", &gothic30);
    BlackBar(w, {96, 189, 82, 4});
    Label(w, {16, 153}, "設定");
    Label(w, {224, 252}, "プリント番号");
    Label(w, {128, 153}, "a", &gothic33);
    Label(w, {320, 153}, "b", &gothic33);
    BlackBar(w, {288, 189, 82, 4});

    Edit(w, {16, 96, 345, 23}, "つぎの計算をしましょう。");
    Edit(w, {16, 180, 25, 23}, "0");
    Edit(w, {60, 180, 25, 23}, "0");
    Edit(w, {96, 200, 25, 23}, "2");
    Edit(w, {148, 200, 25, 23}, "99");
    Edit(w, {208, 180, 25, 23}, "0");
    Edit(w, {253, 180, 25, 23}, "0");
    Edit(w, {288, 200, 25, 23}, "2");
    Edit(w, {340, 200, 25, 23}, "99");
    Group(w, {16, 248, 169, 97}, "計算途中の約分の指定", {"なし", "１カ所あり", "２カ所あり"}, 1);
    Button(w, {216, 416, 129, 25}, "印刷", printGlyph, false);
    Button(w, {216, 448, 129, 25}, "印刷（答えつき）", printGlyph, false);
    Button(w, {33, 416, 128, 25}, "プレビュー", QIcon(QPixmap(preview_xpm)));
    Button(w, {33, 448, 128, 25}, "印刷設定", QIcon(QPixmap(setup_xpm)));
    Button(w, {33, 480, 128, 25}, "終了",
           QIcon::fromTheme(QStringLiteral("window-close"),
                            w->style()->standardIcon(QStyle::SP_DialogCloseButton)));
    Edit(w, {304, 248, 49, 23}, "1");
    Group(w, {198, 344, 173, 41}, "問題数", {"8段2列", "10段2列"}, 2);
    Group(w, {198, 288, 171, 41}, "帯分数を仮分数へ変換", {"なし", "あり"}, 2);
    Button(w, {216, 480, 129, 25}, "印刷（答えのみ）", printGlyph, false);
    Group(w, {16, 352, 169, 41}, "分母と分子の約分", {"混合", "なし"}, 2);

    QRect frame({}, QSize(729, 521));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame.moveCenter(screen->availableGeometry().center());
    w->setGeometry(frame);
    return window;
}
