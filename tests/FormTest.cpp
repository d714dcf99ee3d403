// SPDX-License-Identifier: MIT
#include "platform/Fonts.h"
#include "tests/FormFixture.h"
#include "ui/Controls.h"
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
#include <map>

namespace {

// The class each kind of control is made of.
const char* ClassOf(ControlKind kind) {
    // There is no default, so a compiler that warns about unhandled enumerators can point at a
    // kind added later. Until it has a case, such a kind reaches the empty string below, which
    // matches no class name and so fails the table test.
    switch (kind) {
    case ControlKind::Bevel:
    case ControlKind::Shape:
        return "QFrame";
    case ControlKind::PaintBox:
        return "PaintBox";
    case ControlKind::Label:
        return "QLabel";
    case ControlKind::Edit:
    case ControlKind::NumberEdit: // told apart by the input method, below
        return "QLineEdit";
    case ControlKind::RadioGroup:
        return "RadioGroup";
    case ControlKind::Button:
        return "QPushButton";
    }
    return "";
}

// The controls that take the focus, in tab order: a radio group is reached through its chosen item.
std::vector<const char*> TabOrder() {
    // The map sorts by tab number, whatever the order of the rows. Of two rows with the same
    // number emplace keeps the first, so a duplicate shortens the list and shows up in the count
    // that the Tab test asserts.
    std::map<int, const char*> byTab;
    for (const ControlRow& row : WindowControls())
        if (row.tab >= 0)
            byTab.emplace(row.tab, row.name);
    std::vector<const char*> order;
    for (const auto& [tab, name] : byTab)
        order.push_back(name);
    return order;
}

// Gives the caption or content by the first cast that fits, and a null string for a widget of some
// other class. That still equals an empty row text, so a bevel or shape passes if its row has no
// text.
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
    for (const ControlRow& row : WindowControls()) {
        SCOPED_TRACE(row.name);
        QWidget* w = Control(row.name);
        // Control has already recorded a missing widget as a failure, but the test must stop here
        // because the lines below dereference it.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->parentWidget(), &form);
        EXPECT_STREQ(w->metaObject()->className(), ClassOf(row.kind));
        // A label is held to its row by its top left corner alone; whether its size suits its text
        // is the concern of LabelsFitTheirTextInTheirFaces.
        if (row.kind == ControlKind::Label) {
            EXPECT_EQ(w->pos(), row.place.topLeft());
        } else {
            EXPECT_EQ(w->geometry(), row.place);
        }
        if (row.kind != ControlKind::PaintBox) {
            EXPECT_EQ(TextOf(w), row.text);
        }
        EXPECT_EQ(w->toolTip(), row.hint);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // A row's 0 means that no limit was set, which leaves QLineEdit's own default of
            // 32767.
            EXPECT_EQ(edit->maxLength(), row.maxLength ? row.maxLength : 32767);
        }
        EXPECT_EQ(w->isEnabled(), row.enabled);
        // QFontInfo tells which font was really found, so both sides are resolved before their
        // families are compared. A row without a face is expected to follow the form's font.
        const QFont expected = row.face.isEmpty() ? form.font() : QFont(InstalledFace(row.face));
        EXPECT_EQ(QFontInfo(w->font()).family(), QFontInfo(expected).family());
        EXPECT_EQ(w->font().pixelSize(), row.face.isEmpty() ? WindowFontPixelSize : row.pixelSize);
        // An invalid colour marks a row that asks for none, so the palette is left unchecked.
        if (row.colour.isValid()) {
            EXPECT_EQ(w->palette().color(QPalette::WindowText), row.colour);
        }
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
        // Measured with the label's own font metrics, so a substituted face with wider glyphs
        // fails here instead of being cut off on screen.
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
        // One past the last item, such as Item(3) for the three of rgYakubun, must give null. This
        // also catches a group with more items than listed.
        EXPECT_FALSE(group->Item(int(items.size())));
        group->Item(1)->click();
        EXPECT_EQ(group->ItemIndex(), 1) << name;
    }
}

// Keyboard tests on the shown form. With two groups moved off their first item, entering a group
// on its chosen item can be told from merely entering it on its first.
class Keyboard : public FormFixture {
protected:
    void SetUp() override {
        // Two groups with a later item chosen, two with the first.
        Control<RadioGroup>("rgYakubun")->SetItemIndex(2);
        Control<RadioGroup>("rgQNum")->SetItemIndex(1);
        form.show();
        // QApplication::focusWidget() is null while no window of the program is active, and Visit
        // asserts that it is not.
        QApplication::setActiveWindow(&form);
    }
    // Visits the enabled controls of names from the focus on, pressing key between them. A group must
    // be entered on its chosen item, where Space keeps the choice.
    template <class Names> void Visit(const Names& names, Qt::Key key) {
        // The key is pressed after the last name too, so on return the focus has already moved on
        // from the controls listed. A caller that wants to go on from there has to set the focus
        // again.
        for (const char* expected : names) {
            if (!Control(expected)->isEnabled())
                continue; // disabled buttons take no focus
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus);
            if (auto* group = qobject_cast<RadioGroup*>(Control(expected))) {
                const int chosen = group->ItemIndex();
                EXPECT_EQ(focus, group->Item(chosen))
                    << expected << " entered on " << focus->objectName().toStdString();
                // Space would choose the focused item if it were not the chosen one, so an
                // unchanged index confirms the entry point from the group's side as well.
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
    const std::vector<const char*> order = TabOrder();
    // The number is written out so that a control dropping out of the table, or sharing a tab
    // number with another, cannot shorten the walk unnoticed.
    ASSERT_EQ(order.size(), 21u);
    Visit(order, Qt::Key_Tab);
    // The forward walk ended with one more Tab, so the focus is put back on the last control
    // before the same list is walked in reverse.
    Control(order.back())->setFocus();
    Visit(std::vector<const char*>(order.rbegin(), order.rend()), Qt::Key_Backtab);
}

TEST_F(Keyboard, ArrowsMoveTheChoiceAndTabComesBackToIt) {
    auto* group = Control<RadioGroup>("rgYakubun");
    // This field comes just before the group: the Tab enters on item 2, chosen in SetUp, and Up
    // then moves the choice to item 1.
    Field("edtBunbob2")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), group->Item(1));
    // Leaving and coming back: a click on an item that does not choose it leaves the choice as it was.
    QTest::mousePress(group->Item(0), Qt::LeftButton, {}, QPoint(6, 6));
    // Released outside the item, so the press does not become a click. Whichever item holds the
    // focus after it, Tab and Backtab must lead back to the chosen item 1.
    QTest::mouseRelease(group->Item(0), Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(group->ItemIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), group->Item(1));
}

TEST_F(Form, StartsWithTheDefaults) {
    form.show();
    // windowHandle() is null until the native window has been created, so the form is shown first.
    EXPECT_EQ(form.windowHandle()->title(), "ハルカゼ");
    EXPECT_EQ(QCoreApplication::applicationName(), "分数わり算");
    EXPECT_EQ(form.size(), QSize(729, 545));
    // The two arrays run in parallel: fields[i] must start with defaults[i].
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
    // Linux lists here the files mapped into this process, including libraries loaded at run time
    // and not just those linked in.
    QFile maps("/proc/self/maps");
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    // The slash and the ".so" pin down the file name: /usr/lib/libcups.so.2 would match,
    // libcupsfilters.so would not.
    EXPECT_FALSE(maps.readAll().contains("/libcups.so"));
}

// Any screen: the window's frame (the client area and the 9 x 33 pixels the desktop adds) stands centred
// in the area the desktop leaves to windows, and within it.
TEST_F(Form, StandsCentredInsideTheAvailableArea) {
    form.show();
    const QRect area = form.screen()->availableGeometry();
    // pos() is the corner of the frame while size() is the client area alone, so the frame's extra
    // pixels are added to the size and not to the position.
    const QRect frame(form.pos(), form.size() + QSize(9, 33));
    // StandsInsideAScreenTooSmallForIt looks for this line in the output of a child process, so
    // its wording and the "x" between the numbers must stay as they are there.
    std::cout << "available area " << area.width() << "x" << area.height() << "\n";
    EXPECT_TRUE(area.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // One pixel of play, because QRect::center() works in whole pixels and rounds when a side has
    // an even length.
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
}

// 1280 x 1024 pixels at a scale factor of 2 leave 640 x 512 to a window laid out for 738 x 554.
TEST_F(Form, StandsInsideAScreenTooSmallForIt) {
    // The platform plugin and the scale factor are settled when the QApplication is created, so
    // they cannot be changed for this process. The test therefore runs its own executable again as
    // a child, with another environment, and judges it by its output.
    QTemporaryDir dir(QDir::tempPath() + "/screen-XXXXXX"); // the platform takes an ASCII path
    QFile config(dir.filePath("screen.json"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"({"screens": [{"name": "small", "width": 1280, "height": 1024}]})");
    // Closing flushes the text to the disk, before the child reads it.
    config.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", "2");
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Arguments win over GTEST_FILTER and GTEST_REPEAT, which the child may inherit with the rest
    // of the environment.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=Form.StandsCentredInsideTheAvailableArea", "--gtest_repeat=1"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    // Proves that the small screen was really in use: 1280 / 2 = 640 and 1024 / 2 = 512. Without
    // this the child could pass on some larger screen.
    EXPECT_TRUE(output.contains("available area 640x512")) << output.toStdString();
    // The count matters: a filter that matches nothing, say after the other test is renamed, would
    // also end with exit code 0.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0);
}

TEST_F(Form, DividendDenominatorsAreMirroredIntoTheDivisors) {
    QLineEdit *from1 = Field("edtBunbof1"), *to1 = Field("edtBunbob1");
    QLineEdit *from2 = Field("edtBunbof2"), *to2 = Field("edtBunbob2");
    // With the old text selected the first key replaces the "2" instead of being added to it.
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
    // The "x" is refused because the field is full with two characters, not because it is a
    // letter: after clear() the "7a" goes in whole.
    EXPECT_EQ(to1->text(), "12");
    to1->clear();
    QTest::keyClicks(to1, "7a");
    EXPECT_EQ(to1->text(), "7a");
    EXPECT_EQ(from1->text(), "12");
    // Text set by the program must be mirrored like typed text; a connection to textEdited, which
    // setText does not emit, would not do.
    from1->setText("5");
    EXPECT_EQ(to1->text(), "5");
    from2->insert("q!");
    EXPECT_EQ(to2->text(), "q!");
    EXPECT_EQ(Field("edtIntf1")->text(), "0");
}

TEST_F(Form, NumberFieldsTakeTheirKeysPastTheInputMethod) {
    // sendEvent delivers at once, so the query holds the field's answer when the call returns.
    const auto inputMethodEnabled = [this](const char* name) {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(Field(name), &query);
        return query.value(Qt::ImEnabled).toBool();
    };
    for (const char* name : {"edtIntf1", "edtIntf2", "edtBunbof1", "edtBunbof2", "edtIntb1", "edtIntb2",
                             "edtBunbob1", "edtBunbob2", "PrnNum"})
        EXPECT_FALSE(inputMethodEnabled(name)) << name;
    // The counterpart: the sentence field keeps its input method, which also shows that the query
    // can answer true.
    EXPECT_TRUE(inputMethodEnabled("QstSentence"));
}

TEST_F(Form, CloseButtonEndsTheProgramWithoutAsking) {
    form.show();
    // Queued now and run once exec() has started its loop; clicking directly would come before
    // there is a loop to end.
    QTimer::singleShot(0, Control<QPushButton>("btnClose"), &QPushButton::click);
    // Ends a loop that the button failed to end, and goes with the test: later tests run loops too.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // Exit code 1 makes the exec() below return something other than 0, so a button that does
    // nothing fails the test after five seconds instead of hanging it.
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Form, PreviewBoxIsAPictureToAssistiveTechnology) {
    // Qt keeps the interface in its own cache and owns it, so it is not deleted here.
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
    // save() does not create directories. The picture is written before the checks, so it is there
    // to look at when they fail.
    QDir().mkpath(SCREENS_DIR);
    shot.save(SCREENS_DIR "/window.png");
    const QRect box = Control("PaintBox1")->geometry();
    const QRgb ground = shot.pixel(box.center());
    // Samples a grid of every seventh pixel against the centre one, and stops at the first that
    // differs rather than reporting a failure for each.
    for (int y = box.top(); y <= box.bottom(); y += 7)
        for (int x = box.left(); x <= box.right(); x += 7)
            ASSERT_EQ(shot.pixel(x, y), ground) << x << "," << y;
    // An even area could still be of the wrong colour, so the ground is also compared with the
    // window's own background.
    EXPECT_EQ(QColor(ground), form.palette().color(QPalette::Window));
}

} // namespace
