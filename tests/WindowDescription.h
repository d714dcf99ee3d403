// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

// What a window shows of each control: kind, place, text, face, colours, state and glyph.
inline QStringList DescribeControls(QWidget& window) {
    window.show(); // lays the groups out
    // Showing only posts some of the work; running the pending events here settles the sizes and
    // positions read below.
    QApplication::processEvents();
    QStringList controls{
        QString("%1 %2x%3").arg(window.windowTitle()).arg(window.width()).arg(window.height())};
    // The search is recursive, so controls nested in groups are described too, each at a position
    // relative to its own parent.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QMetaObject* kind = control->metaObject();
        // Climbs to the nearest class whose name starts with Q, so a subclass under another name
        // compares equal to the Qt class it extends. The climb ends at QWidget at the latest.
        while (!QByteArray(kind->className()).startsWith('Q'))
            kind = kind->superClass();
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            text = edit->text();
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            text = group->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // A button without an icon yields a null image of zero bytes, so its hash covers
            // nothing.
            const QImage glyph = button->icon().pixmap(16).toImage();
            text = QString("%1 checked %2 glyph %3")
                       .arg(button->text())
                       .arg(button->isChecked())
                       .arg(qHashBits(glyph.constBits(), glyph.sizeInBytes()));
        }
        const auto* frame = qobject_cast<QFrame*>(control);
        const QPalette& palette = control->palette();
        // QFontInfo gives the font actually matched, not the one requested. A control that doesn't
        // fill its background gets "-", as its palette colour wouldn't show.
        controls.append(QString("%1 %2,%3 %4x%5 '%6' %7 %8px frame %9 %10 on %11 %12")
                            .arg(kind->className())
                            .arg(control->x())
                            .arg(control->y())
                            .arg(control->width())
                            .arg(control->height())
                            .arg(text, QFontInfo(control->font()).family())
                            .arg(QFontInfo(control->font()).pixelSize())
                            .arg(frame ? frame->frameStyle() : 0)
                            .arg(palette.color(control->foregroundRole()).name(),
                                 control->autoFillBackground()
                                     ? palette.color(control->backgroundRole()).name()
                                     : QString("-"))
                            .arg(control->isEnabled() ? "enabled" : "disabled"));
    }
    // Sorting makes creation order irrelevant to a caller comparing entry by entry; the window's
    // own line is sorted in too.
    controls.sort();
    return controls;
}
