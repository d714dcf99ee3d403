// SPDX-License-Identifier: MIT
#include "tests/FormFixture.h"
#include "ui/RadioGroup.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <iostream>

namespace {

struct ControlRow {
    const char* name;
    const char* className;
    QRect geometry; // a label's size is that of its text: only its position is fixed
    const char* text;
    const char* hint;
    int maxLength; // 0: no limit
    bool enabled;
    friend void PrintTo(const ControlRow& row, std::ostream* os) { *os << row.name; }
};

const ControlRow ControlTable[] = {
    {"Bevel1", "QFrame", {384, 56, 337, 457}, "", "", 0, true},
    {"PaintBox1", "PaintBox", {393, 64, 320, 441}, "", "", 0, true},
    {"Bevel3", "QFrame", {8, 144, 370, 257}, "", "", 0, true},
    {"Bevel2", "QFrame", {8, 8, 337, 41}, "", "", 0, true},
    {"Label14", "QLabel", {16, 16, 0, 0}, "ハルカゼ Ver1.11", "", 0, true},
    {"Label12", "QLabel", {513, 36, 0, 0}, "ﾌﾟﾚﾋﾞｭｰ画面↓", "", 0, true},
    {"Label1", "QLabel", {16, 73, 0, 0}, "問題文", "", 0, true},
    {"Bevel11", "QFrame", {8, 64, 361, 65}, "", "", 0, true},
    {"Label4", "QLabel", {44, 184, 0, 0}, "～", "", 0, true},
    {"Label5", "QLabel", {128, 204, 0, 0}, "～", "", 0, true},
    {"Label6", "QLabel", {236, 184, 0, 0}, "～", "", 0, true},
    {"Label7", "QLabel", {320, 204, 0, 0}, "～", "", 0, true},
    {"Label8", "QLabel", {176, 176, 0, 0}, "÷", "", 0, true},
    {"Shape1", "QFrame", {96, 189, 82, 4}, "", "", 0, true},
    {"Label9", "QLabel", {16, 153, 0, 0}, "設定", "", 0, true},
    {"Label10", "QLabel", {224, 252, 0, 0}, "プリント番号", "", 0, true},
    {"a", "QLabel", {128, 153, 0, 0}, "a", "", 0, true},
    {"Label2", "QLabel", {320, 153, 0, 0}, "b", "", 0, true},
    {"Shape2", "QFrame", {288, 189, 82, 4}, "", "", 0, true},
    {"QstSentence", "QLineEdit", {16, 96, 345, 23}, "つぎの計算をしましょう。", "問題文を入力", 0, true},
    {"edtIntf1", "QLineEdit", {16, 180, 25, 23}, "0", "0から99までの数", 2, true},
    {"edtIntf2", "QLineEdit", {60, 180, 25, 23}, "0", "0から99までの数", 2, true},
    {"edtBunbof1", "QLineEdit", {96, 200, 25, 23}, "2", "0又は2から99までの数", 2, true},
    {"edtBunbof2", "QLineEdit", {148, 200, 25, 23}, "99", "0又は2から99までの数", 2, true},
    {"edtIntb1", "QLineEdit", {208, 180, 25, 23}, "0", "0から99までの数", 2, true},
    {"edtIntb2", "QLineEdit", {253, 180, 25, 23}, "0", "0から99までの数", 2, true},
    {"edtBunbob1", "QLineEdit", {288, 200, 25, 23}, "2", "0又は2から99までの数", 2, true},
    {"edtBunbob2", "QLineEdit", {340, 200, 25, 23}, "99", "0又は2から99までの数", 2, true},
    {"rgYakubun", "RadioGroup", {16, 248, 169, 97}, "計算途中の約分の指定", "", 0, true},
    {"btnPrint", "QPushButton", {216, 416, 129, 25}, "印刷", "解答なしで印刷", 0, false},
    {"btnPrintWithAns", "QPushButton", {216, 448, 129, 25}, "印刷（答えつき）", "解答ありで印刷", 0, false},
    {"btnPreview", "QPushButton", {33, 416, 128, 25}, "プレビュー", "印刷イメージを見る", 0, true},
    {"btnMaintenance", "QPushButton", {33, 448, 128, 25}, "印刷設定", "印刷の設定を変更", 0, true},
    {"btnClose", "QPushButton", {33, 480, 128, 25}, "終了", "プログラムを終了", 0, true},
    {"PrnNum", "QLineEdit", {304, 248, 49, 23}, "1", "", 0, true},
    {"rgQNum", "RadioGroup", {198, 344, 173, 41}, "問題数", "", 0, true},
    {"rgKabun", "RadioGroup", {198, 288, 171, 41}, "帯分数を仮分数へ変換", "", 0, true},
    {"btnPrintAns", "QPushButton", {216, 480, 129, 25}, "印刷（答えのみ）", "解答のみ印刷", 0, false},
    {"rgYakuCheck", "RadioGroup", {16, 352, 169, 41}, "分母と分子の約分", "", 0, true},
};

// The controls in tab order: a radio group is reached through its chosen item.
const char* const TabOrder[] = {
    "QstSentence", "edtIntf1",   "edtIntf2",  "edtBunbof1", "edtBunbof2",      "edtIntb1",   "edtIntb2",
    "edtBunbob1",  "edtBunbob2", "rgYakubun", "btnPrint",   "btnPrintWithAns", "btnPreview", "btnMaintenance",
    "btnClose",    "PrnNum",     "rgQNum",    "rgKabun",    "btnPrintAns",     "rgYakuCheck"};

QString TextOf(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    return {};
}

using Form = FormFixture;

TEST_F(Form, EveryControlAsTheTableHasIt) {
    QWidget* previous = nullptr;
    for (const ControlRow& row : ControlTable) {
        SCOPED_TRACE(row.name);
        QWidget* w = Control(row.name);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->parentWidget(), &form);
        EXPECT_STREQ(w->metaObject()->className(), row.className);
        if (row.geometry.width() == 0)
            EXPECT_EQ(w->pos(), row.geometry.topLeft());
        else
            EXPECT_EQ(w->geometry(), row.geometry);
        EXPECT_EQ(TextOf(w), QString::fromUtf8(row.text));
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(row.hint));
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(edit->maxLength(), row.maxLength ? row.maxLength : 32767);
        }
        EXPECT_EQ(w->isEnabled(), row.enabled);
        // Created in the table's order: each lies above the ones before it.
        if (previous) {
            EXPECT_GT(form.children().indexOf(w), form.children().indexOf(previous));
        }
        previous = w;
    }
}

TEST_F(Form, LabelsFitTheirTextInTheirFaces) {
    for (const char* name : {"Label14", "Label12", "Label1", "Label8", "a", "Label2"}) {
        auto* label = Control<QLabel>(name);
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name;
        EXPECT_GE(label->height(), label->fontMetrics().height()) << name;
    }
    EXPECT_EQ(QFontInfo(Control("Label14")->font()).family(), "IPAMincho");
    EXPECT_EQ(Control("Label14")->palette().color(QPalette::WindowText), QColor(128, 0, 128));
    EXPECT_EQ(Control("Label12")->palette().color(QPalette::WindowText), QColor(0, 128, 128));
    EXPECT_EQ(QFontInfo(form.font()).family(), "IPAPGothic");
    EXPECT_EQ(form.font().pixelSize(), 15);
    EXPECT_EQ(Control("a")->font().pixelSize(), 33);
}

TEST_F(Form, RadioGroupsOfferTheirItemsWithTheFirstChosen) {
    const std::pair<const char*, QStringList> groups[] = {{"rgYakubun", {"なし", "１カ所あり", "２カ所あり"}},
                                                          {"rgQNum", {"8段2列", "10段2列"}},
                                                          {"rgKabun", {"なし", "あり"}},
                                                          {"rgYakuCheck", {"混合", "なし"}}};
    for (const auto& [name, items] : groups) {
        auto* group = Control<RadioGroup>(name);
        EXPECT_EQ(group->ItemIndex(), 0) << name;
        for (int i = 0; i < items.size(); ++i)
            EXPECT_EQ(group->Item(i)->text(), items[i]) << name;
        EXPECT_FALSE(group->Item(int(items.size())));
        group->Item(1)->click();
        EXPECT_EQ(group->ItemIndex(), 1) << name;
    }
}

class Keyboard : public FormFixture {
protected:
    void SetUp() override {
        // Two groups with a later item chosen, two with the first.
        Control<RadioGroup>("rgYakubun")->SetItemIndex(2);
        Control<RadioGroup>("rgQNum")->SetItemIndex(1);
        form.show();
        QApplication::setActiveWindow(&form);
    }
    // Visits the enabled controls of names from the focus on, pressing key between them. A group must
    // be entered on its chosen item, where Space keeps the choice.
    template <class Names> void Visit(const Names& names, Qt::Key key) {
        for (const char* expected : names) {
            if (!Control(expected)->isEnabled())
                continue; // disabled buttons take no focus
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus);
            if (auto* group = qobject_cast<RadioGroup*>(Control(expected))) {
                const int chosen = group->ItemIndex();
                EXPECT_EQ(focus, group->Item(chosen))
                    << expected << " entered on " << focus->objectName().toStdString();
                QTest::keyClick(focus, Qt::Key_Space);
                EXPECT_EQ(group->ItemIndex(), chosen) << expected;
            } else {
                EXPECT_EQ(focus->objectName(), expected);
            }
            QTest::keyClick(focus, key);
        }
    }
};

TEST_F(Keyboard, TabAndBacktabVisitTheControlsInTheTablesOrder) {
    Field("QstSentence")->setFocus();
    Visit(TabOrder, Qt::Key_Tab);
    Control(TabOrder[std::size(TabOrder) - 1])->setFocus();
    Visit(std::vector<const char*>(std::rbegin(TabOrder), std::rend(TabOrder)), Qt::Key_Backtab);
}

TEST_F(Keyboard, ArrowsMoveTheChoiceAndTabComesBackToIt) {
    auto* group = Control<RadioGroup>("rgYakubun");
    Field("edtBunbob2")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), group->Item(1));
    // Leaving and coming back: a click on an item that does not choose it leaves the choice as it was.
    QTest::mousePress(group->Item(0), Qt::LeftButton, {}, QPoint(6, 6));
    QTest::mouseRelease(group->Item(0), Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(group->ItemIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), group->Item(1));
}

TEST_F(Form, StartsWithTheDefaults) {
    form.show();
    EXPECT_EQ(form.windowHandle()->title(), "ハルカゼ");
    EXPECT_EQ(QCoreApplication::applicationName(), "分数わり算");
    EXPECT_EQ(form.size(), QSize(729, 521));
    const char* fields[] = {"edtIntf1", "edtIntf2", "edtBunbof1", "edtBunbof2",
                            "edtIntb1", "edtIntb2", "edtBunbob1", "edtBunbob2"};
    const char* defaults[] = {"0", "0", "2", "99", "0", "0", "2", "99"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Field(fields[i])->text(), defaults[i]) << fields[i];
    EXPECT_EQ(Field("PrnNum")->text(), "1");
    EXPECT_EQ(form.State().ProblemCount, 0);
    EXPECT_EQ(form.State().Previewed, 0);
    EXPECT_EQ(form.State().ShowAnswer, 0);
    EXPECT_EQ(form.State().PrintNo, 1);
}

// The printing system's library, with the TLS, Kerberos and Avahi it brings, comes with the first print: a
// window only looked at does without it. (Each test runs in a process of its own under CTest.)
TEST_F(Form, ShowsWithoutTheCupsLibrary) {
    form.show();
    QApplication::processEvents();
    QFile maps("/proc/self/maps");
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("/libcups.so"));
}

// Any screen: the window's frame (the client area and the 9 x 33 pixels the desktop adds) stands centred
// in the area the desktop leaves to windows, and within it.
TEST_F(Form, StandsCentredInsideTheAvailableArea) {
    form.show();
    const QRect area = form.screen()->availableGeometry();
    const QRect frame(form.pos(), form.size() + QSize(9, 33));
    std::cout << "available area " << area.width() << "x" << area.height() << "\n";
    EXPECT_TRUE(area.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
}

// 1280 x 1024 pixels at a scale factor of 2 leave 640 x 512 to a window laid out for 738 x 554.
TEST_F(Form, StandsInsideAScreenTooSmallForIt) {
    QTemporaryDir dir(QDir::tempPath() + "/screen-XXXXXX"); // the platform takes an ASCII path
    QFile config(dir.filePath("screen.json"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"({"screens": [{"name": "small", "width": 1280, "height": 1024}]})");
    config.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", "2");
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=Form.StandsCentredInsideTheAvailableArea", "--gtest_repeat=1"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_TRUE(output.contains("available area 640x512")) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0);
}

TEST_F(Form, DividendDenominatorsAreMirroredIntoTheDivisors) {
    QLineEdit *from1 = Field("edtBunbof1"), *to1 = Field("edtBunbob1");
    QLineEdit *from2 = Field("edtBunbof2"), *to2 = Field("edtBunbob2");
    from1->selectAll();
    QTest::keyClick(from1, Qt::Key_1);
    EXPECT_EQ(to1->text(), "1");
    QTest::keyClick(from1, Qt::Key_2);
    EXPECT_EQ(to1->text(), "12");

    from2->selectAll();
    QTest::keyClick(from2, Qt::Key_Delete);
    EXPECT_EQ(to2->text(), "");

    // The divisor's own edits change nothing else, until the dividend's field changes again.
    QTest::keyClicks(to1, "x");
    EXPECT_EQ(to1->text(), "12");
    to1->clear();
    QTest::keyClicks(to1, "7a");
    EXPECT_EQ(to1->text(), "7a");
    EXPECT_EQ(from1->text(), "12");
    from1->setText("5");
    EXPECT_EQ(to1->text(), "5");
    from2->insert("q!");
    EXPECT_EQ(to2->text(), "q!");
    EXPECT_EQ(Field("edtIntf1")->text(), "0");
}

TEST_F(Form, NumberFieldsTakeTheirKeysPastTheInputMethod) {
    const auto inputMethodEnabled = [this](const char* name) {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(Field(name), &query);
        return query.value(Qt::ImEnabled).toBool();
    };
    for (const char* name : {"edtIntf1", "edtIntf2", "edtBunbof1", "edtBunbof2", "edtIntb1", "edtIntb2",
                             "edtBunbob1", "edtBunbob2", "PrnNum"})
        EXPECT_FALSE(inputMethodEnabled(name)) << name;
    EXPECT_TRUE(inputMethodEnabled("QstSentence"));
}

TEST_F(Form, CloseButtonEndsTheProgramWithoutAsking) {
    form.show();
    QTimer::singleShot(0, Control<QPushButton>("btnClose"), &QPushButton::click);
    // Ends a loop that the button failed to end, and goes with the test: later tests run loops too.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Form, PreviewBoxIsAPictureToAssistiveTechnology) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Control("PaintBox1"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->role(), QAccessible::Graphic);
    EXPECT_EQ(box->text(QAccessible::Name), "プレビュー画面");
    // Standard controls name themselves by their captions.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Control("btnPreview"))->text(QAccessible::Name),
              "プレビュー");
}

TEST_F(Form, ScreenshotShowsAnEmptyPreviewBox) {
    form.show();
    const QImage shot = form.grab().toImage();
    QDir().mkpath(SCREENS_DIR);
    shot.save(SCREENS_DIR "/window.png");
    const QRect box = Control("PaintBox1")->geometry();
    const QRgb ground = shot.pixel(box.center());
    for (int y = box.top(); y <= box.bottom(); y += 7)
        for (int x = box.left(); x <= box.right(); x += 7)
            ASSERT_EQ(shot.pixel(x, y), ground) << x << "," << y;
    EXPECT_EQ(QColor(ground), form.palette().color(QPalette::Window));
}

} // namespace
