#include "widget/html_delegate/html_combo.h"

#include "widget/html_delegate/html_delegate.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QPainter>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

Q_LOGGING_CATEGORY(lcHtmlCombo, "kd.widget.html_combo")

namespace {

// The face is drawn with the options the drop-down list gives its own items, which only
// the view itself may ask for.
struct TViewItemOptionAccess : QListView {
    static void init(const QListView *view, QStyleOptionViewItem *option)
    {
        (view->*(&TViewItemOptionAccess::initViewItemOption))(option);
    }
};

} // namespace

THtmlCombo::THtmlCombo(QWidget *parent)
    : TComboBox(parent)
    , mDelegate(new THtmlDelegate(4, 1, this))
    , mListView(qobject_cast<QListView *>(view()))
{
    // One line per item: the face has room for no more.
    mDelegate->wordWrap = false;
    if (mListView) {
        mListView->setItemDelegate(mDelegate);
        mListView->setUniformItemSizes(false);
    }
    QStyleOptionComboBox option;
    initStyleOption(&option);
    mExtraWidth = style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(100, 10), this).width() - 100;
    qCDebug(lcHtmlCombo) << "HtmlCombo: mExtraWidth" << mExtraWidth;
}

QSize THtmlCombo::minimumSizeHint() const
{
    return sizeHint();
}

void THtmlCombo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Frame and arrow only: the style would draw the item's text with its tags.
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    if (currentIndex() < 0 || !mListView)
        return;
    QStyleOptionViewItem itemOption;
    TViewItemOptionAccess::init(mListView, &itemOption);
    itemOption.rect = option.rect.adjusted(1, 1, 1 - mExtraWidth, -2);
    mDelegate->paint(&painter, itemOption, model()->index(currentIndex(), modelColumn(), rootModelIndex()));
}

QSize THtmlCombo::sizeHint() const
{
    if (!mListView)
        return TComboBox::sizeHint();
    const int columnWidth = mListView->sizeHintForColumn(modelColumn());
    // An empty list has no row to measure; the plain box's height keeps the combo visible.
    const int rowHeight = count() > 0 ? mListView->sizeHintForRow(0) : TComboBox::sizeHint().height();
    qCDebug(lcHtmlCombo) << "HtmlCombo: sizeHint base=" << TComboBox::sizeHint() << "colWidth=" << columnWidth
                         << "rowHyt=" << rowHeight << "xtra=" << mExtraWidth;
    const int width = qMax(columnWidth, 0) + mExtraWidth;
    mListView->setMaximumWidth(width);
    if (QWidget *popupFrame = mListView->parentWidget())
        popupFrame->setMaximumWidth(width);
    return QSize(width, rowHeight);
}
