/*
 * Paints, measures and hit-tests item texts as HTML. Each of these tasks builds a short-lived
 * document through prepareDocument, so font, margin and wrapping follow the same rules. For links,
 * setLinkColumn installs the delegate as event filter on the view's viewport; mouse moves then
 * record the anchor under the pointer, and a release opens the recorded one.
 */
#include "widget/html_delegate/html_delegate.h"

#include "widget/helpers/link_policy_p.h"
#include "widget/html/safe_text_document.h"

#include <QtCore/QUrl>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <utility>

// The view is null when the parent is no item view, as with a combo box; texts are still drawn
// then, but links can't be switched on.
THtmlDelegate::THtmlDelegate(int documentMargin, int textOffset, QObject *parent)
    : QStyledItemDelegate(parent)
    , documentMargin(documentMargin)
    , textOffset(textOffset)
    , mView(qobject_cast<QAbstractItemView *>(parent))
{
}

int THtmlDelegate::availableWidth(const QModelIndex &index) const
{
    // With a column 200 wide, indents of 15 and an item at level 2, 170 is left for the text.
    return columnWidth - levelIndent(index);
}

bool THtmlDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Only the mouse events matter here; the type comes first because the view's own
    // destruction passes its viewport's events through here when it is no longer a view.
    const bool mouseEvent = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease;
    const bool onViewport = mouseEvent && mView && object == mView->viewport();
    if (onViewport && event->type() == QEvent::MouseMove) {
        QWidget *viewport = mView->viewport();
        const QPoint position = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex index = mView->indexAt(position);
        if (index.isValid() && index.column() == mLinkColumn) {
            // The text is wrapped as for sizing, so the hit test sees the lines the cell shows.
            TSafeTextDocument document;
            prepareDocument(document, mView->font(), availableWidth(index), index.data(Qt::DisplayRole).toString(),
                            QString());
            const QRect cell = mView->visualRect(index);
            // Turns viewport into document coordinates: with the cell at (50, 20), an indent of 20
            // and the pointer at (95, 34), the hit point is (25, 14).
            const QPointF hit(position.x() - cell.left() - levelIndent(index), position.y() - cell.top());
            mHoveredAnchor = document.documentLayout()->anchorAt(hit);
        } else {
            mHoveredAnchor.clear();
        }
        // The cursor shape tells whether the hand is already showing. The old cursor is saved only
        // on the change to the hand; saving it on each move would overwrite it with the hand
        // itself.
        const bool showsHand = viewport->cursor().shape() == Qt::PointingHandCursor;
        if (!mHoveredAnchor.isEmpty()) {
            if (!showsHand) {
                mSavedCursor = viewport->cursor();
                viewport->setCursor(Qt::PointingHandCursor);
            }
        } else if (showsHand) {
            viewport->setCursor(mSavedCursor);
        }
    }

    const bool result = QStyledItemDelegate::eventFilter(object, event);

    if (onViewport && mView && event->type() == QEvent::MouseButtonRelease) {
        QWidget *viewport = mView->viewport();
        const QModelIndex index = mView->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (index.isValid() && index.column() == mLinkColumn && !mHoveredAnchor.isEmpty()) {
            if (viewport->cursor().shape() == Qt::PointingHandCursor)
                viewport->setCursor(mSavedCursor);
            // Emptied before opening, so another release opens nothing until a mouse move finds an
            // anchor again.
            const QString anchor = std::exchange(mHoveredAnchor, QString());
            // Cell texts come from content and imports: only web and mail addresses open.
            openAllowedLink(QUrl(anchor, QUrl::StrictMode));
        }
    }
    // The base class's answer is passed on, so handling a link here doesn't consume the event.
    return result;
}

int THtmlDelegate::levelIndent(const QModelIndex &index) const
{
    // Role 0 is the display text, so it can't supply a level and counts as not set.
    if (levelRole <= 0 || indentWidth <= 0)
        return 0;
    return index.data(levelRole).toInt() * indentWidth;
}

void THtmlDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();

    // Asked without a widget so that style sheets do not shift the text a second time.
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, nullptr).translated(textOffset, 0);
    // Taken out after the style has laid out the text, so that the panel is drawn without the raw
    // HTML.
    const QString html = opt.text;
    opt.text.clear();
    opt.state &= ~QStyle::State_HasFocus;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);

    if (opt.features & QStyleOptionViewItem::HasDecoration) {
        const QRect decorationRect =
            style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, opt.widget).translated(documentMargin, 0);
        painter->drawPixmap(decorationRect, opt.icon.pixmap(opt.decorationSize, QIcon::Normal, QIcon::Off));
    }

    QAbstractTextDocumentLayout::PaintContext context;
    // No text cursor is drawn.
    context.cursorPosition = -1;
    context.palette = opt.palette;
    const bool enabled = opt.state & QStyle::State_Enabled;
    QColor textColor;
    // Selection wins over greying. Disabled items match neither case and keep their palette. The
    // color serves as the default only; colors set in the HTML still show.
    if ((opt.state & QStyle::State_Selected) && enabled)
        textColor = opt.palette.color(QPalette::Active, QPalette::HighlightedText);
    else if (greyedRole >= 1 && index.data(greyedRole).toBool() && enabled)
        textColor = opt.palette.color(QPalette::Disabled, QPalette::Text);
    if (textColor.isValid()) {
        // Set for both groups, so the color holds whether or not the window is active.
        context.palette.setColor(QPalette::Active, QPalette::Text, textColor);
        context.palette.setColor(QPalette::Inactive, QPalette::Text, textColor);
    }

    TSafeTextDocument document;
    prepareDocument(document, opt.font, textRect.width(), html, defaultStyleSheet);

    painter->save();
    painter->translate(textRect.topLeft());
    // The painter's origin is now the text's corner, so a rectangle 100 by 20 at (30, 40) clips as
    // (0, 0, 100, 20). Longer text is cut off there instead of running into neighboring cells.
    painter->setClipRect(textRect.translated(-textRect.topLeft()));
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

void THtmlDelegate::prepareDocument(QTextDocument &document, const QFont &font, int width, const QString &html,
                                    const QString &styleSheet) const
{
    document.setDefaultFont(font);
    // A width of -1 turns wrapping off, so lines break only where the HTML says so.
    document.setTextWidth(wordWrap ? width : -1);
    document.setDocumentMargin(documentMargin);
    // Must come before setHtml: a default style sheet has no effect on content already loaded.
    document.setDefaultStyleSheet(styleSheet);
    document.setHtml(html);
}

void THtmlDelegate::setLinkColumn(int column)
{
    if (column >= 0 && mView && mView->viewport()) {
        mLinkColumn = column;
        mView->viewport()->installEventFilter(this);
        // Without tracking, moves arrive only while a button is held, and hovering would find no
        // links.
        mView->setMouseTracking(true);
        return;
    }
    if (mLinkColumn >= 0) {
        if (mView && mView->viewport())
            mView->viewport()->removeEventFilter(this);
        mLinkColumn = -1;
    }
}

QSize THtmlDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    TSafeTextDocument document;
    prepareDocument(document, opt.font, availableWidth(index), opt.text, defaultStyleSheet);
    return QSize(int(document.idealWidth()) + textOffset, int(document.size().height()));
}
