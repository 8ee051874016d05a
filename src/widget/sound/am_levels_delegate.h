#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QItemDelegate>

// Edits a table of tone partials: column 0 the level, 1 the pitch (a note, or a multiplier
// when column 2 says so), 2 the pitch mode and 3 the wave shape.
class AMLevelsDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit AMLevelsDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    QStringList mModes;
    QStringList mNoteNames;
    QStringList mShapes;
};
