// SPDX-License-Identifier: MIT
#include "ui/WindowControls.h"

#include "platform/Fonts.h"
#include "ui/Controls.h"
#include "ui/NumberEdit.h"
#include "ui/PaintBox.h"
#include "ui/RadioGroup.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <map>

namespace {

#include "ui/glyphs/preview.xpm"
#include "ui/glyphs/print.xpm"
#include "ui/glyphs/setup.xpm"

// A font of the given face; a pixel size n is the platform's font height -n.
QFont Face(const QString& name, int pixelSize) {
    QFont font(InstalledFace(name));
    font.setPixelSize(pixelSize);
    return font;
}

QIcon GlyphOf(Glyph glyph, const QWidget& window) {
    switch (glyph) {
    case Glyph::Print:
        return QIcon(QPixmap(print_xpm));
    case Glyph::Preview:
        return QIcon(QPixmap(preview_xpm));
    case Glyph::Setup:
        return QIcon(QPixmap(setup_xpm));
    case Glyph::Close:
        // The style's icon serves where the icon theme has no window-close.
        return QIcon::fromTheme(QStringLiteral("window-close"),
                                window.style()->standardIcon(QStyle::SP_DialogCloseButton));
    case Glyph::None:
        break;
    }
    return {};
}

// Creates the bare widget of a row as a child of window, which owns it; CreateWindowControls then
// applies the settings that all kinds share. A new kind needs a case here, since the caller uses
// the result at once.
QWidget* Make(const ControlRow& row, QWidget& window) {
    switch (row.kind) {
    case ControlKind::Bevel: {
        auto* frame = new QFrame(&window);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return frame;
    }
    case ControlKind::PaintBox: {
        auto* box = new PaintBox(&window);
        box->setAccessibleName(row.text);
        return box;
    }
    case ControlKind::Label:
        return new QLabel(row.text, &window);
    case ControlKind::Shape: {
        auto* bar = new QFrame(&window);
        // The bar is nothing but its background, filled with the palette's Window colour set
        // below.
        bar->setAutoFillBackground(true);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, Qt::black);
        bar->setPalette(palette);
        return bar;
    }
    case ControlKind::Edit:
    case ControlKind::NumberEdit: {
        auto* edit = row.kind == ControlKind::Edit ? new QLineEdit(row.text, &window)
                                                   : new NumberEdit(row.text, &window);
        // Zero or less leaves the limit the edit was built with.
        if (row.maxLength > 0)
            edit->setMaxLength(row.maxLength);
        return edit;
    }
    case ControlKind::RadioGroup: {
        // The name is passed in here because the constructor derives the items' names from it; the
        // later setObjectName renames only the group.
        auto* group =
            new RadioGroup(QString::fromLatin1(row.name), row.text, row.items, row.columns, &window);
        group->SetItemIndex(row.chosen);
        return group;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(row.text, &window);
        button->setIcon(GlyphOf(row.glyph, window));
        button->setIconSize(QSize(16, 16));
        // In a dialog, an auto-default button would take the Enter key while it has the focus.
        button->setAutoDefault(false);
        return button;
    }
    }
    return nullptr;
}

// A group's items follow one another in the tab order; Tab stops only at the chosen one.
void SetTabOrder(const std::map<int, QWidget*>& byTab) {
    // Groups are flattened into their items first, because setTabOrder links just two widgets at a
    // time. An edit A, a group of g0 and g1 and a button B give the links A-g0, g0-g1 and g1-B.
    QList<QWidget*> order;
    for (const auto& [tab, control] : byTab) {
        if (auto* group = qobject_cast<RadioGroup*>(control))
            for (QAbstractButton* item : group->Items())
                order.append(item);
        else
            order.append(control);
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace

void CreateWindowControls(QWidget& window) {
    window.setWindowTitle(WindowCaption);
    window.setFont(Face(WindowFace, WindowFontPixelSize));
    // Keyed by tab number, so the tab order doesn't depend on the order of the rows.
    std::map<int, QWidget*> byTab;
    for (const ControlRow& row : WindowControls()) {
        QWidget* control = Make(row, window);
        control->setObjectName(QString::fromLatin1(row.name));
        control->setGeometry(row.place);
        control->setToolTip(row.hint);
        control->setEnabled(row.enabled);
        // A row without a face keeps the font inherited from the window.
        if (!row.face.isEmpty())
            control->setFont(Face(row.face, row.pixelSize));
        if (row.colour.isValid()) {
            QPalette palette = control->palette();
            palette.setColor(QPalette::WindowText, row.colour);
            control->setPalette(palette);
        }
        // Fits the label to its text, replacing the size from row.place but keeping its position.
        // It must follow setFont, as the fitted size depends on the font.
        if (row.kind == ControlKind::Label)
            control->adjustSize();
        // A negative tab leaves the control out of the chain built here; if two rows share a
        // number, emplace keeps the first.
        if (row.tab >= 0)
            byTab.emplace(row.tab, control);
    }
    SetTabOrder(byTab);
}
