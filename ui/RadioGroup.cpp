// SPDX-License-Identifier: MIT
#include "ui/RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& name, const QString& title, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 0, 4, 2);
    grid->setSpacing(0);
    const int rows = int((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        item->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        buttons.addButton(item, i);
        grid->addWidget(item, i % rows, i / rows);
    }
}

void RadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* item = buttons.button(index))
        item->setChecked(true);
}
