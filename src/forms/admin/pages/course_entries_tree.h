#pragma once

#include "widget/value/tree_widget.h"

#include <QtCore/QPointer>

class TCourseEntriesPage;

// The entry tree of the course entries page. In a test, every row but a level drill with
// an automatic title is drawn with its description across the first three columns, the
// other columns as they stand.
class TTreeCourseEntries : public TTreeWidget
{
    Q_OBJECT

public:
    explicit TTreeCourseEntries(QWidget *parent = nullptr);

    void setPage(TCourseEntriesPage *owner) { page = owner; }

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPointer<TCourseEntriesPage> page;
};
