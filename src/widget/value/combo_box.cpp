/*
 * Finds and selects items by the int stored in their user role, with indexOfValue as the common
 * lookup. For an unknown value the plain setter leaves no item current, the "OrFirst" methods fall
 * back to row 0, and removing or renaming does nothing.
 */
#include "widget/value/combo_box.h"

#include "core/guards/signal_blocker.h"
#include "core/int_text_list.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QIcon>
#include <QtWidgets/QAbstractItemView>

TComboBox::TComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // Tab and click only: the box must not take the focus (or a value) from a wheel.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, &TComboBox::currentIndexChangedInt);
}

int TComboBox::currentValue(int noValue) const
{
    return valueAt(currentIndex(), noValue);
}

bool TComboBox::firstValueIs(int value) const
{
    return count() > 0 && itemData(0, Qt::UserRole) == QVariant(value);
}

int TComboBox::indexOfValue(int value) const
{
    return findData(value, Qt::UserRole);
}

int TComboBox::indexOfValueOrFirst(int value) const
{
    const int index = indexOfValue(value);
    if (index >= 0)
        return index;
    return count() > 0 ? 0 : -1;
}

void TComboBox::removeValue(int value)
{
    const int index = indexOfValue(value);
    if (index >= 0)
        removeItem(index);
}

void TComboBox::replaceValueName(int value, const QString &text)
{
    const int index = indexOfValue(value);
    if (index >= 0)
        setItemText(index, text);
}

void TComboBox::setCurrentValue(int value)
{
    setCurrentIndex(indexOfValue(value));
}

int TComboBox::setCurrentValueOrFirst(int value)
{
    const int index = indexOfValueOrFirst(value);
    setCurrentIndex(index);
    return index;
}

void TComboBox::setValueAt(int index, int value)
{
    if (index < 0)
        return;
    setItemData(index, value, Qt::UserRole);
}

int TComboBox::setValueList(const TIntTextList &list, int value, int noValue)
{
    TWidgetRefreshGuard refreshGuard(this);
    // The old value must be read before the loop overwrites the items. With the default arguments
    // and 7 current, 0 <= 0 holds, so the row carrying 7 in the new list is selected.
    if (value <= noValue)
        value = currentValue(noValue);
    TSignalBlocker signalBlocker(this);
    if (QItemSelectionModel *selection = view()->selectionModel())
        selection->reset();

    const int size = int(list.size());
    const int existing = count();
    int selected = size > 0 ? 0 : -1;
    for (int i = 0; i < size; ++i) {
        const TIntText &entry = list.at(i);
        if (i < existing) {
            setItemText(i, entry.text);
            setItemData(i, entry.value, Qt::UserRole);
        } else {
            addItem(QIcon(), entry.text, entry.value);
        }
        // The loop runs on because the remaining rows still need rewriting; among duplicate values
        // the last one is selected.
        if (entry.value == value)
            selected = i;
    }
    // Surplus rows go from the end: with five items and a list of three, rows 4 and 3 are removed.
    while (count() > size)
        removeItem(count() - 1);
    setCurrentIndex(selected);
    return selected;
}

void TComboBox::showBlankItem(bool show, int value)
{
    if (show) {
        // Showing the blank item twice inserts it only once.
        if (!firstValueIs(value))
            insertItem(0, QIcon(), QString(), value);
        // Inserting above the current item moves the current index along with it, so row 0 has to
        // be chosen explicitly.
        setCurrentIndex(0);
    } else if (firstValueIs(value)) {
        removeItem(0);
    }
}

int TComboBox::valueAt(int index, int noValue) const
{
    if (index < 0 || index >= count())
        return noValue;
    return itemData(index, Qt::UserRole).toInt();
}

void TComboBox::wheelEvent(QWheelEvent *event)
{
    // Swallowed on purpose: neither handled nor ignored, so no parent scrolls either.
    Q_UNUSED(event);
}
