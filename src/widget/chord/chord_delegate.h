#pragma once

#include <QtWidgets/QStyledItemDelegate>

// Draws the items of a list or combo box as chord symbols. Rows whose accessible
// description is "separator" are drawn as a separator line across the view.
class TChordDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TChordDelegate(QObject *parent = nullptr);

    static bool isSeparator(const QModelIndex &index);
    // Added to the width of every item (room for a combo box's arrow).
    void setExtraWidth(int width) { mExtraWidth = width; }
    int extraWidth() const { return mExtraWidth; }
    void setJazz(bool on) { mJazz = on; }
    bool isJazz() const { return mJazz; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int mExtraWidth = 0;
    bool mJazz = false;
    int mMargin = 2;
};
