/*
 * Shows chord symbols both in the closed box and in the drop-down list. The list is drawn by a
 * TChordDelegate and the box by paintEvent(), so the jazz setting is kept in both and must be
 * changed through setJazz().
 */
#include "widget/chord/chord_combo.h"

#include "widget/chord/chord_delegate.h"
#include "widget/chord/chord_painter.h"
#include "widget/forms/dpi_scale.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStylePainter>

TChordCombo::TChordCombo(QWidget *parent)
    : TComboBox(parent)
    , mDelegate(new TChordDelegate(this))
    , mDropDownWidth(int(devicePixelRatioOf(this) * 32))
    , mListView(qobject_cast<QListView *>(view()))
{
    mDelegate->setExtraWidth(mDropDownWidth);
    view()->setItemDelegate(mDelegate);
    // Separator rows are much lower than chord rows, so the view must ask for the size of each
    // row.
    if (mListView)
        mListView->setUniformItemSizes(false);
}

void TChordCombo::insertSeparator(int index)
{
    insertItem(index, QIcon(), QString(), QVariant());
    // TChordDelegate::isSeparator() recognises the row by exactly this text in this role.
    setItemData(index, QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
    if (auto *items = qobject_cast<QStandardItemModel *>(model())) {
        if (QStandardItem *item = items->item(index, modelColumn()))
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    }
}

QSize TChordCombo::minimumSizeHint() const
{
    // The width comes from the list's items through the delegate, arrow room included; the height
    // comes from the first row.
    return QComboBox::minimumSizeHint().expandedTo(
        QSize(view()->sizeHintForColumn(modelColumn()), view()->sizeHintForRow(0)));
}

void TChordCombo::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Only the frame and arrow are drawn, not the style's text label, so that the chord can take
    // its place. In a box 100 by 30 with arrow room 32, the chord gets 67 by 27.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    TChordPainter chord(&painter);
    chord.paintChord(mJazz, currentText(), !isEnabled(), option.rect.adjusted(1, 1, -mDropDownWidth, -2), true,
                     Qt::black, dpiScaleForDevice(this));
}

void TChordCombo::setJazz(bool on)
{
    mJazz = on;
    mDelegate->setJazz(on);
    update();
}
