// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Fonts.h"
#include "problem/Settings.h"
#include "render/Sheet.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

// The window as it is laid out: pixels at 96 dpi, every control fixed to the top-left corner.
inline constexpr QSize WindowOuterSize(738, 578);
inline constexpr QSize WindowClientSize(729, 545);
inline const QString WindowCaption = QStringLiteral("ハルカゼ");
// The window's font, a face of the platform's at this pixel size (its font height -15); controls without a
// font of their own take it.
inline constexpr int WindowFontPixelSize = 15;

enum class ControlKind { Bevel, PaintBox, Label, Shape, Edit, NumberEdit, RadioGroup, Button };
enum class Glyph { None, Print, Preview, Setup, Close };

// One control of the window.
struct ControlRow {
    const char* name;
    ControlKind kind;
    QRect place = {};  // a label sizes itself to its text: only its top-left corner is fixed
    QString text = {}; // caption, text, a group's title, or a box's accessible name
    QString hint = {}; // shown when the mouse rests on it
    int tab = -1;      // position in the tab order; -1 for none
    int maxLength = 0; // 0: no limit
    QString face = {}; // a face of its own, by the platform's name, at pixelSize
    int pixelSize = 0;
    QColor colour = {};     // a text colour of its own
    QStringList items = {}; // of a radio group, in columns
    int columns = 1;
    int chosen = 0;
    bool enabled = true;
    Glyph glyph = Glyph::None;
};

namespace ControlRows {

inline ControlRow Frame(const char* name, ControlKind kind, QRect place) { return {name, kind, place}; }

inline ControlRow Text(const char* name, QPoint at, const QString& text, const QString& face = {},
                       int pixelSize = 0, QColor colour = {}) {
    ControlRow row{name, ControlKind::Label, QRect(at, QSize()), text};
    row.face = face;
    row.pixelSize = pixelSize;
    row.colour = colour;
    return row;
}

inline ControlRow Field(const char* name, ControlKind kind, QRect place, const QString& text,
                        const QString& hint, int tab, int maxLength) {
    return {name, kind, place, text, hint, tab, maxLength};
}

inline ControlRow Group(const char* name, QRect place, const QString& title, int tab,
                        const QStringList& items, int columns, int chosen) {
    ControlRow row{name, ControlKind::RadioGroup, place, title, {}, tab};
    row.items = items;
    row.columns = columns;
    row.chosen = chosen;
    return row;
}

inline ControlRow Command(const char* name, QRect place, const QString& caption, const QString& hint, int tab,
                          Glyph glyph, bool enabled = true) {
    ControlRow row{name, ControlKind::Button, place, caption, hint, tab};
    row.glyph = glyph;
    row.enabled = enabled;
    return row;
}

} // namespace ControlRows

// Every control, in the order the window creates them: each lies above the ones before it.
inline const std::vector<ControlRow>& WindowControls() {
    using namespace ControlRows;
    using enum ControlKind;
    const WorksheetSettings d;
    const auto number = [](int32_t value) { return QString::number(value); };
    const QString whole = QString::fromUtf8(WholeHint), denominator = QString::fromUtf8(DenominatorHint);
    const QString mincho = QString::fromStdString(MinchoFace);
    static const std::vector<ControlRow> rows{
        Frame("Bevel1", Bevel, {384, 56, 337, 457}),
        Field("PaintBox1", PaintBox, {393, 64, 320, 441}, "プレビュー画面", {}, -1, 0),
        Frame("Bevel3", Bevel, {8, 144, 370, 257}),
        Frame("Bevel2", Bevel, {8, 8, 337, 41}),
        Text("Label14", {16, 16}, "ハルカゼ Ver1.11", mincho, 13, QColor(128, 0, 128)),
        Text("Label12", {513, 36}, "ﾌﾟﾚﾋﾞｭｰ画面↓", mincho, 15, QColor(0, 128, 128)),
        Text("Label1", {16, 73}, "問題文"),
        Frame("Bevel11", Bevel, {8, 64, 361, 65}),
        Text("Label4", {44, 184}, "～"),
        Text("Label5", {128, 204}, "～"),
        Text("Label6", {236, 184}, "～"),
        Text("Label7", {320, 204}, "～"),
        Text("Label8", {176, 176}, "÷", WindowFace, 30),
        Frame("Shape1", Shape, {96, 189, 82, 4}),
        Text("Label9", {16, 153}, "設定"),
        Text("Label10", {224, 252}, "プリント番号"),
        Text("a", {128, 153}, "a", WindowFace, 33),
        Text("Label2", {320, 153}, "b", WindowFace, 33),
        Frame("Shape2", Shape, {288, 189, 82, 4}),
        Field("QstSentence", Edit, {16, 96, 345, 23}, QString::fromStdString(d.QstSentence), "問題文を入力",
              0, 0),
        Field("edtIntf1", NumberEdit, {16, 180, 25, 23}, number(d.bounds.IntfMin), whole, 1, 2),
        Field("edtIntf2", NumberEdit, {60, 180, 25, 23}, number(d.bounds.IntfMax), whole, 2, 2),
        Field("edtBunbof1", NumberEdit, {96, 200, 25, 23}, number(d.bounds.BunbofMin), denominator, 3, 2),
        Field("edtBunbof2", NumberEdit, {148, 200, 25, 23}, number(d.bounds.BunbofMax), denominator, 4, 2),
        Field("edtIntb1", NumberEdit, {208, 180, 25, 23}, number(d.bounds.IntbMin), whole, 5, 2),
        Field("edtIntb2", NumberEdit, {253, 180, 25, 23}, number(d.bounds.IntbMax), whole, 6, 2),
        Field("edtBunbob1", NumberEdit, {288, 200, 25, 23}, number(d.bounds.BunbobMin), denominator, 7, 2),
        Field("edtBunbob2", NumberEdit, {340, 200, 25, 23}, number(d.bounds.BunbobMax), denominator, 8, 2),
        Group("rgYakubun", {16, 248, 169, 97}, "計算途中の約分の指定", 9,
              {"なし", "１カ所あり", "２カ所あり"}, 1, d.ReductionMode),
        Command("btnPrint", {216, 416, 129, 25}, "印刷", "解答なしで印刷", 10, Glyph::Print, false),
        Command("btnPrintWithAns", {216, 448, 129, 25}, "印刷（答えつき）", "解答ありで印刷", 11,
                Glyph::Print, false),
        Command("btnPreview", {33, 416, 128, 25}, "プレビュー", "印刷イメージを見る", 12, Glyph::Preview),
        Command("btnMaintenance", {33, 448, 128, 25}, "印刷設定", "印刷の設定を変更", 13, Glyph::Setup),
        Command("btnClose", {33, 480, 128, 25}, "終了", "プログラムを終了", 14, Glyph::Close),
        Field("PrnNum", NumberEdit, {304, 248, 49, 23}, number(d.PrintNo), "", 15, 0),
        Group("rgQNum", {198, 344, 173, 41}, "問題数", 16, {"8段2列", "10段2列"}, 2,
              ItemOfProblemCount(d.ProblemCount)),
        Group("rgKabun", {198, 288, 171, 41}, "帯分数を仮分数へ変換", 17, {"なし", "あり"}, 2,
              d.ToImproper ? 1 : 0),
        Command("btnPrintAns", {216, 480, 129, 25}, "印刷（答えのみ）", "解答のみ印刷", 18, Glyph::Print,
                false),
        Group("rgYakuCheck", {16, 352, 169, 41}, "分母と分子の約分", 19, {"混合", "なし"}, 2, d.YakuCheck),
        // Beyond the original window, which grew by a row to hold it.
        Command("btnClassSet", {216, 512, 129, 25}, "人数分印刷…",
                "一人ずつ違うプリントを、名前入りでまとめて印刷", 20, Glyph::Print),
    };
    return rows;
}
