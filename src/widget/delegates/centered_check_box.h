#pragma once

#include <QtWidgets/QStyledItemDelegate>

class QStyleOptionViewItem;

// Draws and toggles a check box centred in its cell. A cell that also has text or a
// decoration is left to the standard delegate.
class TCenteredCheckBox : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TCenteredCheckBox(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QRect checkRect(const QStyleOptionViewItem &option) const;
    bool isCheckOnly(const QStyleOptionViewItem &option) const;
};
