#pragma once

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtWidgets/QStyledItemDelegate>

class QAbstractItemView;
class QTextDocument;

// Shows the display text of a cell as rich text, wrapped to a known column width, and
// can make the links of one column live: the mouse pointer becomes a hand over a link
// and releasing the button on it opens the link, provided it is a web or mail address.
// Owners set the public fields directly after construction.
class THtmlDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    THtmlDelegate(int documentMargin, int textOffset, QObject *parent = nullptr);

    bool eventFilter(QObject *object, QEvent *event) override;
    // The href under the mouse in the link column; empty when none.
    QString hoveredAnchor() const { return mHoveredAnchor; }
    int linkColumn() const { return mLinkColumn; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A column of 0 or more makes its links live (when the delegate belongs to a view);
    // anything else switches live links off again.
    void setLinkColumn(int column);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Width to which the text is wrapped when sizing and hit-testing; owners follow the
    // column's resizing. Negative: no wrapping.
    int columnWidth = -1;
    // Data role holding the item's nesting level; 0 or less for none.
    int levelRole = 0;
    // Data role whose true value paints the text in the disabled colour; 0 or less for none.
    int greyedRole = 0;
    // Pixels per nesting level taken off columnWidth (the tree's indentation).
    int indentWidth = 0;
    int documentMargin;
    // Horizontal shift of the text; also added to the size hint's width.
    int textOffset;
    bool wordWrap = true;
    // Given to the documents that paint and measure.
    QString defaultStyleSheet;

private:
    // The column width less the indentation of the item's level.
    int availableWidth(const QModelIndex &index) const;
    int levelIndent(const QModelIndex &index) const;
    void prepareDocument(QTextDocument &document, const QFont &font, int width, const QString &html,
                         const QString &styleSheet) const;

    QCursor mSavedCursor;
    QString mHoveredAnchor;
    int mLinkColumn = -1;
    QPointer<QAbstractItemView> mView;
};
