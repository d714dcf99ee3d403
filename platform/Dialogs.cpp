// SPDX-License-Identifier: MIT
#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

const QChar Ellipsis(0x2026);

// A message box that stays within the available area of its screen, its buttons reachable: a text too
// long for it gives way in the middle of its quoted part (from its first to its last "'"), or of the
// whole text when nothing is quoted.
class ScreenBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // sizes the box to its text, then places it
        if (Fits())
            return;
        const QString full = text();
        const qsizetype open = full.indexOf(QLatin1Char('\'')), close = full.lastIndexOf(QLatin1Char('\''));
        const qsizetype first = open < close ? open + 1 : 0, last = open < close ? close : full.size();
        const auto elided = [&](qsizetype kept) {
            return full.left(first + kept) + Ellipsis + full.mid(last - kept);
        };
        // The most characters kept at either end of the part, with the box still fitting.
        qsizetype fits = 0, tooMany = (last - first + 1) / 2;
        while (tooMany - fits > 1) {
            const qsizetype kept = (fits + tooMany) / 2;
            setText(elided(kept));
            (Fits() ? fits : tooMany) = kept;
        }
        setText(elided(fits));
        adjustPosition(parentWidget());
    }

private:
    // Room is left for the window frame the desktop adds.
    bool Fits() const {
        const QRect area = screen()->availableGeometry();
        return width() <= area.width() * 9 / 10 && height() <= area.height() * 3 / 4;
    }
};

} // namespace

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowErrorBox(QWidget* parent, const QString& caption, const QString& message) {
    ScreenBox box(QMessageBox::Critical, caption, ErrorBoxText(message), QMessageBox::Ok, parent);
    box.exec();
}

void ShowInformationBox(QWidget* parent, const QString& caption, const QString& text) {
    ScreenBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void ShowWarningBox(QWidget* parent, const QString& text) {
    QApplication::beep();
    ScreenBox box(QMessageBox::Warning, QStringLiteral("警告"), text, QMessageBox::Ok, parent);
    box.exec();
}
