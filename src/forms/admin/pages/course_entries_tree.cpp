/*
 * Paints an entry row of a test by calling the item delegate directly, so that one description can
 * run across three columns. Rows with separate topic, level and syllabus cells, and all rows
 * outside a test, are left to QTreeView.
 */
#include "forms/admin/pages/course_entries_tree.h"

#include "content/course/records/course.h"
#include "forms/admin/pages/course_entries_page.h"

#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QHeaderView>

TTreeCourseEntries::TTreeCourseEntries(QWidget *parent)
    : TTreeWidget(parent)
{
}

void TTreeCourseEntries::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using TEntryType = TCourseTypeEnumNS::TCourseEntryType;
    const int row = index.row();
    // A top-level row is the index of its entry. The page pointer turns null once the page is
    // destroyed, and the row is then drawn the normal way.
    const TCourseEntryPtr entry = page && !index.parent().isValid() && row >= 0 && row < page->entries().size()
        ? page->entries().at(row)
        : TCourseEntryPtr();
    const bool spanned = entry && page->isTest()
        && !(entry->ENTRY_TYPE == TEntryType::cetDrillLevel && entry->ENTRY_TITLE_IS_AUTO);
    const QHeaderView *head = header();
    if (!spanned || head->count() < 3) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    const QModelIndex first = index.siblingAtColumn(0);
    // QTreeView sets this state while painting its own cells; here it has to be added by hand, or
    // a selected row would look unselected. The later columns reuse opt and so share the state.
    if (selectionModel() && selectionModel()->isSelected(first))
        opt.state |= QStyle::State_Selected;
    const int third = head->logicalIndex(2);
    const int left = head->sectionViewportPosition(head->logicalIndex(0));
    const int right = head->sectionViewportPosition(third) + head->sectionSize(third);
    opt.rect = QRect(left, option.rect.top(), right - left, option.rect.height());
    itemDelegateForIndex(first)->paint(painter, opt, first);
    // The description covers columns 0 to 2; the later columns are painted in their own
    // sections.
    for (int column = 3; column < head->count(); ++column) {
        const QModelIndex sibling = index.siblingAtColumn(column);
        if (!sibling.isValid())
            continue;
        opt.rect = QRect(head->sectionViewportPosition(column), option.rect.top(), head->sectionSize(column),
                         option.rect.height());
        itemDelegateForIndex(sibling)->paint(painter, opt, sibling);
    }
}
