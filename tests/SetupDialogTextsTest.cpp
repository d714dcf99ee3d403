// SPDX-License-Identifier: MIT
// 印刷設定 speaks Japanese: no text of Qt's own is left in English in the print dialog or in its properties
// dialog, for a queue with a driver file and for a PDF file; names the printing system gives stay as given.
#include "tests/PrintingFixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Words in Latin letters that a Japanese desktop shows as they are: units, formats and the names of
// paper standards ("A4 Extra", "JIS B5", "PRC 16K"...).
const QStringList KeptWords{"OK",  "PDF",  "mm",  "in", "pt", "pc",    "DD",   "CC",    "ANSI",
                            "JIS", "ARCH", "PRC", "US", "DL", "Extra", "Plus", "Small", "Super"};

// A driver that refuses 300 dpi in grey, so that the properties dialog can show its conflict texts.
QString ConflictingDriver() {
    return WorksheetPrinterPpd().replace("*DefaultFont:",
                                         "*UIConstraints: *ColorModel Gray *Resolution 300dpi\n"
                                         "*UIConstraints: *Resolution 300dpi *ColorModel Gray\n"
                                         "*DefaultFont:");
}

// The queue and its driver's model, as CUPS names them.
const QStringList QueueNames{"laser", "Worksheet Printer"};

// The driver's names of its options and choices, which Qt shows as the driver gives them, and the group
// libcups makes of the options outside any group.
QStringList DriverTexts(const QString& ppd) {
    QStringList texts{"General"};
    const QRegularExpression named(R"(^\*[^:\n]*/([^:\n]+):)", QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : named.globalMatch(ppd))
        texts << match.captured(1);
    return texts;
}

// Every text a widget shows or reads out, mnemonics removed.
QStringList TextsOf(const QWidget* widget) {
    QStringList texts{widget->toolTip(), widget->accessibleName()};
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        texts << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        texts << button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        texts << group->title();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        texts << spin->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        texts << edit->placeholderText();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i) << tabs->tabToolTip(i);
    texts.removeAll(QString());
    texts.replaceInStrings(QRegularExpression("&(.)"), "\\1");
    return texts;
}

// The texts of every widget of dialog that shows on one of the pages of its tabs.
QStringList VisibleTexts(QDialog* dialog) {
    QStringList texts{dialog->windowTitle()};
    const auto collect = [&] {
        for (const QWidget* widget : dialog->findChildren<QWidget*>())
            if (widget->isVisibleTo(dialog))
                texts << TextsOf(widget);
    };
    collect();
    for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            collect();
        }
        tabs->setCurrentIndex(shown);
    }
    texts.removeDuplicates();
    return texts;
}

// The texts with a word of two or more Latin letters that is not kept, other than the given names.
QStringList English(const QStringList& texts, const QStringList& givenNames) {
    const QRegularExpression word("[A-Za-z]{2,}");
    QStringList english;
    for (const QString& text : texts)
        if (!givenNames.contains(text))
            for (const QRegularExpressionMatch& match : word.globalMatch(text))
                if (!KeptWords.contains(match.captured())) {
                    english << text;
                    break;
                }
    return english;
}

void Select(QComboBox* combo, const QString& item) {
    ASSERT_TRUE(combo);
    const int index = combo->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
}

// The button that shows and hides the dialog's lower half, the copies and options tabs.
QAbstractButton* OptionsButton(QDialog* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
            return button;
    return nullptr;
}

struct Destination {
    std::string name;
    QString printer;            // as the dialog's list names it
    QStringList chosen;         // items of the driver's options, picked in the properties dialog
    const char* propertiesPage; // the tab the screenshot shows
    friend void PrintTo(const Destination& c, std::ostream* os) { *os << c.name; }
};

class SetupDialogTexts : public Printing, public testing::WithParamInterface<Destination> {
protected:
    const Destination& destination = GetParam();
    const QString ppd = ConflictingDriver();
    bool propertiesShown = false;

    void InPrintDialog(QDialog* dialog) {
        Select(dialog->findChild<QComboBox*>("printers"), destination.printer);
        OptionsButton(dialog)->click();
        dialog->adjustSize();
        EXPECT_EQ(English(VisibleTexts(dialog), QueueNames), QStringList());
        Grab(dialog, "optionsTab", "dialog");
        dialog->findChild<QAbstractButton*>("properties")->click();
        dialog->reject();
    }

    void InProperties(QDialog* dialog) {
        propertiesShown = true;
        for (const QString& item : destination.chosen)
            for (QComboBox* combo : dialog->findChildren<QComboBox*>())
                if (combo->findText(item) >= 0)
                    Select(combo, item);
        auto* conflicts = dialog->findChild<QLabel*>("conflictsLabel");
        ASSERT_TRUE(conflicts);
        EXPECT_EQ(conflicts->isVisibleTo(dialog), !destination.chosen.isEmpty());
        EXPECT_EQ(English(VisibleTexts(dialog), QueueNames + DriverTexts(ppd)), QStringList());
        Grab(dialog, destination.propertiesPage, "properties");
        // With a conflict, OK asks whether to mend it; the answer yes keeps the dialog open.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        dialog->reject();
    }

    // A picture of dialog showing the tab page, to look at.
    void Grab(QDialog* dialog, const char* page, const QString& name) const {
        dialog->findChild<QTabWidget*>()->setCurrentWidget(dialog->findChild<QWidget*>(page));
        dialog->grab().save(
            QString("%1/setup-%2-%3.png").arg(SCREENS_DIR, name, QString::fromStdString(destination.name)));
    }
};

TEST_P(SetupDialogTexts, QtsOwnAreJapanese) {
    cups->AddDriverQueue("laser", ppd);
    cups->SetDefault("laser");
    QDir().mkpath(SCREENS_DIR);
    boxes.onDialog = [this](QDialog* dialog) {
        if (QLatin1String(dialog->metaObject()->className()) == "QPrintPropertiesDialog")
            InProperties(dialog);
        else
            InPrintDialog(dialog);
    };
    Click("btnMaintenance");
    EXPECT_TRUE(propertiesShown);
    ASSERT_EQ(boxes.seen.size(), destination.chosen.isEmpty() ? 0u : 1u);
    for (const ModalBoxes::Box& box : boxes.seen)
        EXPECT_EQ(English({box.caption, box.text}, {}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Printing, SetupDialogTexts,
    testing::Values(Destination{"queue", "laser", {"Grayscale", "300 dpi"}, "cupsPropertiesPage"},
                    Destination{"pdf", "PDF ファイルに出力", {}, "tabPage"}),
    [](const auto& info) { return info.param.name; });

} // namespace
