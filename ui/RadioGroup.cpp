// SPDX-License-Identifier: MIT
#include "ui/RadioGroup.h"

#include <QEvent>
#include <QGridLayout>
#include <QRadioButton>

// Builds the radio buttons, with each index doubling as button-group id, and keeps one tab stop
// among them. A toggle or a loss of focus leads to KeepTabStopOnChosenItem, which works the focus
// policies out afresh from the checked button. The last call here sets them before anything has
// been toggled.
RadioGroup::RadioGroup(const QString& name, const QString& title, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 0, 4, 2);
    grid->setSpacing(0);
    // Rounds up: 5 items in 2 columns give 3 rows, so item 3 starts the second column. columns
    // must not be zero.
    const int rows = int((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        item->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        item->installEventFilter(this);
        buttons.addButton(item, i);
        grid->addWidget(item, i % rows, i / rows);
    }
    connect(&buttons, &QButtonGroup::idToggled, this, &RadioGroup::KeepTabStopOnChosenItem);
    KeepTabStopOnChosenItem();
}

void RadioGroup::SetItemIndex(int index) {
    // An index without a button, such as -1, leaves the choice as it was.
    if (QAbstractButton* item = buttons.button(index))
        item->setChecked(true);
}

bool RadioGroup::eventFilter(QObject*, QEvent* event) {
    // Qt moves the tab stop to whichever item takes focus, chosen or not; it comes back as focus leaves.
    if (event->type() == QEvent::FocusOut)
        KeepTabStopOnChosenItem();
    return false;
}

void RadioGroup::KeepTabStopOnChosenItem() {
    // With nothing chosen the first item takes the stop, so Tab can still reach the group.
    QAbstractButton* stop = buttons.checkedButton() ? buttons.checkedButton() : buttons.button(0);
    for (QAbstractButton* item : buttons.buttons())
        item->setFocusPolicy(item == stop ? Qt::StrongFocus : Qt::ClickFocus);
}
