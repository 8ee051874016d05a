/*
 * Handles cells that hold nothing but a check box and passes the others to the base class, with
 * isCheckOnly deciding for both painting and input. The two paths take the box from the same
 * checkRect, so the area drawn is the area that reacts to clicks. A toggle goes to the model
 * through setData; the delegate keeps no state.
 */
#include "widget/delegates/centered_check_box.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

// An option without a widget falls back to the application's style.
QStyle *checkBoxStyleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

TCenteredCheckBox::TCenteredCheckBox(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QRect TCenteredCheckBox::checkRect(const QStyleOptionViewItem &option) const
{
    // The style gives the box's size and vertical place, and only the left edge is replaced: a 16
    // wide box in a cell at x 100 and 60 wide starts at 122.
    QRect rect = checkBoxStyleOf(option)->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, option.widget);
    rect.moveLeft(option.rect.x() + (option.rect.width() - rect.width()) / 2);
    return rect;
}

// Without an editor, a cell changes here only through editorEvent.
QWidget *TCenteredCheckBox::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return nullptr;
}

bool TCenteredCheckBox::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    const Qt::ItemFlags flags = model->flags(index);
    // The item must be checkable and enabled, and the view must be enabled too.
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) || !(option.state & QStyle::State_Enabled))
        return false;
    const QVariant value = index.data(Qt::CheckStateRole);
    if (!value.isValid())
        return false;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // isCheckOnly reads features that initStyleOption fills in, so it needs the prepared copy. The
    // base gets the untouched option.
    if (!isCheckOnly(opt))
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !checkRect(opt).contains(mouse->position().toPoint()))
            return false;
        // A double click arrives between two releases, each of which toggles. It is consumed
        // without a toggle of its own, which would make three.
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }

    Qt::CheckState state = static_cast<Qt::CheckState>(value.toInt());
    // Tristate items cycle through 0, 1, 2 and back to 0, that is unchecked, partially checked,
    // checked. Other items switch between two states, and a partial one becomes checked.
    if (flags & Qt::ItemIsAutoTristate)
        state = static_cast<Qt::CheckState>((state + 1) % 3);
    else
        state = state == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    // If the model refuses the change, the event counts as not handled.
    return model->setData(index, state, Qt::CheckStateRole);
}

bool TCenteredCheckBox::isCheckOnly(const QStyleOptionViewItem &option) const
{
    return (option.features & QStyleOptionViewItem::HasCheckIndicator)
        && !(option.features & QStyleOptionViewItem::HasDecoration) && !(option.features & QStyleOptionViewItem::HasDisplay);
}

void TCenteredCheckBox::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!isCheckOnly(opt)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyle *style = checkBoxStyleOf(opt);
    painter->save();
    painter->setClipRect(opt.rect);
    // The panel carries the background and selection, so it has to be drawn before the box.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);

    QStyleOptionViewItem check = opt;
    check.rect = checkRect(opt);
    // Focus is framed for the cell further down, so the box itself must not show it.
    check.state &= ~QStyle::State_HasFocus;
    // The indicator primitive goes by these state flags, so the check state is translated into
    // them.
    switch (opt.checkState) {
    case Qt::Unchecked:
        check.state |= QStyle::State_Off;
        break;
    case Qt::PartiallyChecked:
        check.state |= QStyle::State_NoChange;
        break;
    case Qt::Checked:
        check.state |= QStyle::State_On;
        break;
    }
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, opt.widget);

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Only the QStyleOption part is common to both types; the focus rectangle and background
        // are filled in separately.
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, opt.widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::Highlight
                                                                                               : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, opt.widget);
    }
    painter->restore();
}
