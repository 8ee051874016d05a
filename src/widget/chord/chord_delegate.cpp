/*
 * Paints and measures view items as chord symbols, with separators as a special case in both
 * paths. Both fill a copy of the style option from the model index and call the same TChordPainter
 * method, so the measured size follows what is drawn.
 */
#include "widget/chord/chord_delegate.h"

#include "widget/chord/chord_painter.h"
#include "widget/forms/dpi_scale.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

// Must stay equal to the text TChordCombo::insertSeparator() stores, or its separators would be
// drawn as empty chord rows.
const QString separatorText = QStringLiteral("separator");

// An option need not carry a widget; the application style then stands in.
QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// Highlighted text colour applies only to rows both enabled and selected, and is taken from the
// active group even when the window is inactive. Other rows are black.
QColor chordColour(const QStyleOptionViewItem &option)
{
    const bool enabled = option.state.testFlag(QStyle::State_Enabled);
    if (enabled && option.state.testFlag(QStyle::State_Selected))
        return option.palette.color(QPalette::Active, QPalette::HighlightedText);
    return Qt::black;
}

} // namespace

TChordDelegate::TChordDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

bool TChordDelegate::isSeparator(const QModelIndex &index)
{
    return index.data(Qt::AccessibleDescriptionRole).toString() == separatorText;
}

void TChordDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QStyle *style = styleOf(item);
    // Leaves the margin on both sides: a row 100 wide gives the chord 96.
    item.rect.adjust(mMargin, 0, -mMargin, 0);
    if (isSeparator(index)) {
        // A fresh option has no State_Horizontal, so the separator is drawn as for a vertical tool
        // bar: a line across the row. It uses the unnarrowed rectangle, widened to the viewport
        // when the widget is an item view.
        QStyleOption separator;
        separator.rect = option.rect;
        if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
            separator.rect.setWidth(view->viewport()->width());
        style->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &separator, painter, option.widget);
        return;
    }
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, item.widget);
    TChordPainter chord(painter);
    chord.paintChord(mJazz, item.text, !item.state.testFlag(QStyle::State_Enabled), item.rect, true, chordColour(item),
                     dpiScaleForDevice(item.widget));
}

QSize TChordDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    if (isSeparator(index)) {
        // A separator row is only as high as the style's default frame is wide.
        const int width = styleOf(item)->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, item.widget);
        return {width, width};
    }
    item.rect.adjust(mMargin, 0, -mMargin, 0);
    TChordPainter measuring;
    const QSize size = measuring.paintChord(mJazz, item.text, !item.state.testFlag(QStyle::State_Enabled), item.rect,
                                            true, chordColour(item), dpiScaleForDevice(item.widget));
    // A symbol of 40 by 20 with extra width 32 gives an item of 72 by 28.
    return size + QSize(mExtraWidth, 8);
}
