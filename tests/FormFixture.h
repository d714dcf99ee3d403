// SPDX-License-Identifier: MIT
#pragma once

#include "tests/QStringPrinter.h"
#include "ui/Fmain.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using FieldTexts = std::vector<std::pair<const char*, const char*>>;

// The window, reached through its controls' names.
class FormFixture : public testing::Test {
protected:
    TForm1 form;

    template <class W = QWidget> W* Control(const char* name) {
        W* w = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QLineEdit* Field(const char* name) { return Control<QLineEdit>(name); }
    // Sets the fields in the order given; the dividend's denominators are mirrored as they are set.
    void Type(const FieldTexts& fields) {
        for (const auto& [name, text] : fields)
            Field(name)->setText(QString::fromUtf8(text));
    }
    void Click(const char* name) { Control<QPushButton>(name)->click(); }
    // What the preview box shows on screen now, without asking it to paint.
    QImage Shown() {
        return form.screen()->grabWindow(form.winId()).toImage().copy(Control("PaintBox1")->geometry());
    }
    bool PrintButtonsEnabled() {
        const bool first = Control("btnPrint")->isEnabled();
        EXPECT_EQ(Control("btnPrintWithAns")->isEnabled(), first);
        EXPECT_EQ(Control("btnPrintAns")->isEnabled(), first);
        return first;
    }
};

// Whether any pixel of area is darker than mid grey.
inline bool HasInk(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// Deals with the modal boxes that commands open while it lives: each message box is recorded and
// closed with its OK (or Yes) button, after whileShown has run; any other modal dialog goes to onDialog,
// which must close it (by default it is cancelled). A dialog kept off the screen is its opener's to close.
class ModalBoxes : public QObject {
public:
    struct Box {
        QString caption, text;
        QMessageBox::Icon icon;
        qsizetype buttons;
        // On the screen: the box, its OK button, and the area the desktop leaves to windows.
        QRect frame, okButton, area;
    };

    ModalBoxes() { qApp->installEventFilter(this); }
    ~ModalBoxes() override { qApp->removeEventFilter(this); }

    std::vector<Box> seen;
    std::function<void()> whileShown;
    std::function<void(QDialog*)> onDialog = [](QDialog* dialog) { dialog->reject(); };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Answered from the box's own event loop, once it runs.
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) &&
            !static_cast<QWidget*>(watched)->testAttribute(Qt::WA_DontShowOnScreen))
            QTimer::singleShot(0, this, [this] { Answer(); });
        return false;
    }

private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        // Above the box shown, one off the screen: the box's turn comes once that one is closed.
        if (modal && modal->testAttribute(Qt::WA_DontShowOnScreen)) {
            QTimer::singleShot(0, this, [this] { Answer(); });
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // A question is answered yes.
            QAbstractButton* ok =
                box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->button(QMessageBox::Yes);
            seen.push_back({box->windowTitle(), box->text(), box->icon(), box->buttons().size(),
                            box->frameGeometry(), QRect(ok->mapToGlobal(QPoint()), ok->size()),
                            box->screen()->availableGeometry()});
            if (whileShown)
                whileShown();
            ok->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            onDialog(dialog);
        }
    }
};
