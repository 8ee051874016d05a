/*
 * Cells are painted by a TIconDelegate into an off-screen image, and the pixels are examined to
 * see where the icon landed and what else was drawn. A helper builds a one-cell model and a
 * palette of known colours, calls the delegate's paint directly without a view, and returns the
 * image; a second helper finds the bounding box of one colour. The tests therefore depend on exact
 * colours: white for the base, blue for the selection, red for the icon and for text that must not
 * appear.
 */
#include "widget/html_delegate/icon_delegate.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// Serves as icon colour and as the palette's text colour, so stray text would show up as red ink.
const QColor red(255, 0, 0);
const QColor baseColour(Qt::white);
const QColor highlightColour(0, 0, 200);

QIcon squareIcon(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(red);
    return QIcon(pixmap);
}

// Bounding box of the pixels that match the colour exactly. Without a match it stays a null
// rectangle, which the tests use to mean that the colour is absent.
QRect inkOf(const QImage &image, const QColor &colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage paintCell(const TIconDelegate &delegate, const QIcon &icon, const QSize &cell, QStyle::State state)
{
    QStandardItemModel model(1, 1);
    // A null icon leaves the decoration role unset, which gives a cell with text only.
    if (!icon.isNull())
        model.setData(model.index(0, 0), icon, Qt::DecorationRole);
    model.setData(model.index(0, 0), QStringLiteral("text that is never drawn"));
    QStyleOptionViewItem option;
    // The cell starts at the image's origin, so cell coordinates and pixel coordinates are the
    // same.
    option.rect = QRect(QPoint(0, 0), cell);
    option.state = state;
    QPalette palette;
    palette.setColor(QPalette::Highlight, highlightColour);
    palette.setColor(QPalette::Text, red);
    option.palette = palette;

    // This format has no alpha channel, so painted colours can be compared for equality.
    QImage image(cell, QImage::Format_RGB32);
    image.fill(baseColour);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    return image;
}

} // namespace

class TIconDelegateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void placesIcon_data();
    void placesIcon();
    void noIconOnlyBackground_data();
    void noIconOnlyBackground();
    void selectedIconOnSelection();
    void sizeHintIsIconSize();
};

void TIconDelegateTest::initTestCase()
{
    // Selection panels are drawn by the style; a fixed one makes the pixel checks independent of
    // the platform.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TIconDelegateTest::placesIcon_data()
{
    QTest::addColumn<int>("iconSide");
    QTest::addColumn<QSize>("cell");
    // Carried as int and turned back into Qt::Alignment when the delegate is set up.
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<QRect>("expected");

    // A smaller icon is not blown up: 16 x 16 centred in the 40 x 30 cell.
    QTest::newRow("16 centred") << 16 << QSize(40, 30) << int(Qt::AlignCenter) << QMargins() << QSize(20, 20)
                                << QRect(12, 7, 16, 16);
    // A larger one is shrunk to the limit.
    QTest::newRow("32 shrunk to 20") << 32 << QSize(40, 30) << int(Qt::AlignCenter) << QMargins() << QSize(20, 20)
                                     << QRect(10, 5, 20, 20);
    // With the margins as offset, the icon's corner lies at (5, 3).
    QTest::newRow("top left inside margins") << 16 << QSize(40, 30) << int(Qt::AlignLeft | Qt::AlignTop)
                                             << QMargins(5, 3, 0, 0) << QSize(20, 20) << QRect(5, 3, 16, 16);
    // Counted from the far edges: 40 - 4 - 16 = 20 across and 30 - 2 - 16 = 12 down. In the next
    // row the margins leave 30 - 9 - 9 = 12 pixels of height, so the icon becomes 12 x 12 at x =
    // (40 - 12) / 2 = 14.
    QTest::newRow("bottom right inside margins") << 16 << QSize(40, 30) << int(Qt::AlignRight | Qt::AlignBottom)
                                                 << QMargins(0, 0, 4, 2) << QSize(20, 20) << QRect(20, 12, 16, 16);
    // The room left by the margins bounds the size as well.
    QTest::newRow("margins squeeze") << 32 << QSize(40, 30) << int(Qt::AlignCenter) << QMargins(0, 9, 0, 9)
                                     << QSize(20, 20) << QRect(14, 9, 12, 12);
    // At the full limit of 32 the icon keeps its size and is centred at (60 - 32) / 2 = 14 and (40
    // - 32) / 2 = 4.
    QTest::newRow("larger limit") << 32 << QSize(60, 40) << int(Qt::AlignCenter) << QMargins() << QSize(32, 32)
                                  << QRect(14, 4, 32, 32);
}

void TIconDelegateTest::placesIcon()
{
    QFETCH(int, iconSide);
    QFETCH(QSize, cell);
    QFETCH(int, alignment);
    QFETCH(QMargins, margins);
    QFETCH(QSize, limit);
    QFETCH(QRect, expected);

    TIconDelegate delegate;
    delegate.alignment = Qt::Alignment(alignment);
    delegate.margins = margins;
    delegate.iconSize = limit;
    // Painted unselected, because a selected icon is tinted and would no longer be pure red.
    const QImage image = paintCell(delegate, squareIcon(iconSide), cell, QStyle::State_Enabled);
    // The box checks position and size in one comparison.
    QCOMPARE(inkOf(image, red), expected);
}

void TIconDelegateTest::noIconOnlyBackground_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("unselected") << false;
    QTest::newRow("selected") << true;
}

void TIconDelegateTest::noIconOnlyBackground()
{
    QFETCH(bool, selected);

    TIconDelegate delegate;
    QStyle::State state = QStyle::State_Enabled;
    if (selected)
        state |= QStyle::State_Selected;
    const QImage image = paintCell(delegate, QIcon(), QSize(40, 30), state);
    // No text either, although the cell has some.
    QVERIFY(inkOf(image, red).isNull());
    // The selection colour must appear exactly when the cell is selected.
    QCOMPARE(!inkOf(image, highlightColour).isNull(), selected);
}

void TIconDelegateTest::selectedIconOnSelection()
{
    TIconDelegate delegate;
    const QImage image = paintCell(delegate, squareIcon(16), QSize(40, 30), QStyle::State_Enabled | QStyle::State_Selected);
    // The selection panel around, the icon (in its selected look) in the middle.
    QCOMPARE(image.pixelColor(1, 1), highlightColour);
    // The 16 x 16 icon covers x 12 to 27 and y 7 to 22, so (20, 15) lies inside it and (1, 1)
    // outside. Only a difference is checked, as the selected tint depends on the style.
    QVERIFY(image.pixelColor(20, 15) != highlightColour);
    QVERIFY(image.pixelColor(20, 15) != baseColour);
}

void TIconDelegateTest::sizeHintIsIconSize()
{
    TIconDelegate delegate;
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("A long text that would need far more room than twenty pixels"));
    QStyleOptionViewItem option;
    // The default hint is 20 x 20 whatever the text needs.
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(20, 20));
    // The hint follows the member on the next call, and unequal sides show that width and height
    // are not swapped.
    delegate.iconSize = QSize(48, 24);
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(48, 24));
}

QTEST_MAIN(TIconDelegateTest)
#include "tst_icon_delegate.moc"
