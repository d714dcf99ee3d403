// SPDX-License-Identifier: MIT
#pragma once

#include <QButtonGroup>
#include <QGroupBox>

// A titled group of radio buttons laid out in columns, read by the index of the chosen item. As in a
// native group, Tab enters it on the chosen item; the arrow keys move the choice within it.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // The items are named name_0, name_1, ...
    RadioGroup(const QString& name, const QString& title, const QStringList& items, int columns,
               QWidget* parent);

    // -1 when no item is chosen.
    int ItemIndex() const { return buttons.checkedId(); }
    void SetItemIndex(int index);
    QAbstractButton* Item(int index) const { return buttons.button(index); }
    // In the order of their indexes.
    QList<QAbstractButton*> Items() const { return buttons.buttons(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KeepTabStopOnChosenItem();

    QButtonGroup buttons;
};
