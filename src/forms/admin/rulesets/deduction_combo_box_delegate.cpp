#include "forms/admin/rulesets/deduction_combo_box_delegate.h"

#include <QtWidgets/QComboBox>

namespace {
QString maxText()
{
    return QStringLiteral("Max");
}
} // namespace

DeductionComboBoxDelegate::DeductionComboBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QWidget *DeductionComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                 const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    fillItems(combo);
    return combo;
}

void DeductionComboBoxDelegate::fillItems(QComboBox *combo) const
{
    const QString remembered = combo->currentText();
    combo->clear();
    for (int value = minimum; value <= maximum; ++value)
        combo->addItem(QString::number(value));
    combo->addItem(maxText());
    if (!remembered.isEmpty()) {
        const int found = combo->findText(remembered);
        if (found >= 0)
            combo->setCurrentIndex(found);
    }
}

void DeductionComboBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const int found = combo->findText(index.data(Qt::EditRole).toString());
    if (found >= 0) {
        combo->setCurrentIndex(found);
        return;
    }
    // A stored deduction above today's maximum is offered as an extra item, so that walking
    // through the cell does not lower it to a value the user never chose.
    const QString stored = index.data(Qt::EditRole).toString();
    if (!stored.isEmpty()) {
        combo->insertItem(combo->count() - 1, stored);
        combo->setCurrentIndex(combo->findText(stored));
    }
}

void DeductionComboBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                             const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QString text = combo->currentText();
    const int value = text == maxText() ? -1 : text.toInt();
    // Only a choice differs from the cell: an unchanged cell is left as it is.
    if (model->data(index, Qt::EditRole).toString() == text)
        return;
    model->setData(index, value, Qt::EditRole);
}
