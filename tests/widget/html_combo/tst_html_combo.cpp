/*
 * Checks that a combo box shows its HTML texts rendered, both on the closed face and in its list,
 * by grabbing the widget as an image and measuring the pixels of one colour. The helpers give the
 * combo that colour and an unsmoothed font, so that a pixel either matches exactly or is no text.
 * The tests that measure pixels or sizes call prepare() first, because their expected widths come
 * from metrics of the same font. The application style is set once, before the first test.
 */
#include "widget/html_delegate/html_combo.h"
#include "widget/html_delegate/html_delegate.h"

#include "core/int_text_list.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyleOptionComboBox>

namespace {

const QColor textColour(200, 0, 0);

QFont crispFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    // Smoothing would blend text and background at the glyph edges, and blended pixels would not
    // equal textColour.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QRect inkOf(const QImage &image, const QColor &colour)
{
    // Uniting with a null box gives the other box, so the first match starts it and an image
    // without a match returns null. Matches at (3, 5) and (10, 8) give a box 8 wide and 4 high.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A combo whose texts are drawn in a colour of their own, so that they can be found.
void prepare(THtmlCombo &combo)
{
    QPalette palette = combo.palette();
    palette.setColor(QPalette::Text, textColour);
    palette.setColor(QPalette::ButtonText, textColour);
    palette.setColor(QPalette::WindowText, textColour);
    combo.setPalette(palette);
    combo.setFont(crispFont());
    // The list measures its rows with its own font, which the size tests compare with crispFont().
    combo.view()->setFont(crispFont());
    combo.resize(300, 34);
}

} // namespace

class THtmlComboTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listUsesHtmlDelegate();
    void faceShowsRenderedItem();
    void faceWithoutCurrentItem();
    void sizeHintFollowsWidestItem();
    void emptyComboKeepsHeight();
};

void THtmlComboTest::initTestCase()
{
    // Qt draws this style itself, so frame and arrow do not depend on the desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void THtmlComboTest::listUsesHtmlDelegate()
{
    THtmlCombo combo;
    auto *delegate = qobject_cast<THtmlDelegate *>(combo.view()->itemDelegate());
    QVERIFY(delegate);
    QVERIFY(!delegate->wordWrap);
    QCOMPARE(delegate->documentMargin, 4);
    QCOMPARE(delegate->textOffset, 1);
    // With uniform sizes the list would take the first row's size for all rows.
    QVERIFY(!qobject_cast<QListView *>(combo.view())->uniformItemSizes());
    // Values still travel beside the texts.
    TIntTextList list;
    list.add(7, QStringLiteral("<b>Seven</b>"));
    list.add(9, QStringLiteral("<i>Nine</i>"));
    combo.setValueList(list, 9);
    QCOMPARE(combo.currentValue(), 9);
}

void THtmlComboTest::faceShowsRenderedItem()
{
    THtmlCombo combo;
    prepare(combo);
    TIntTextList list;
    list.add(1, QStringLiteral("<b>Word</b>"));
    combo.setValueList(list, 1);
    QCOMPARE(combo.currentIndex(), 0);

    const QRect ink = inkOf(combo.grab().toImage(), textColour);
    QVERIFY(!ink.isNull());
    QFont bold = crispFont();
    bold.setBold(true);
    const int boldWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Word"));
    const int tagsWidth = QFontMetrics(crispFont()).horizontalAdvance(QStringLiteral("<b>Word</b>"));
    // The advance width includes the bearings beside the glyphs, which leave no ink; hence the 3
    // pixels.
    QVERIFY2(qAbs(ink.width() - boldWidth) <= 3, qPrintable(QStringLiteral("ink %1, bold %2").arg(ink.width()).arg(boldWidth)));
    QVERIFY(ink.width() < tagsWidth - 10);
    // Inside the face, clear of its left edge and vertically within the box.
    QVERIFY(ink.left() > 1);
    QVERIFY(ink.top() > 0 && ink.bottom() < combo.height() - 1);
}

void THtmlComboTest::faceWithoutCurrentItem()
{
    THtmlCombo empty;
    prepare(empty);
    THtmlCombo combo;
    prepare(combo);
    TIntTextList list;
    list.add(1, QStringLiteral("<b>Word</b>"));
    combo.setValueList(list, 1);
    // Proves that the text can be found at all; otherwise the null box further down would mean
    // nothing.
    QVERIFY(!inkOf(combo.grab().toImage(), textColour).isNull());

    combo.setCurrentIndex(-1);
    // Only the frame and the arrow: the same picture as a combo with no items at all.
    const QImage withoutCurrent = combo.grab().toImage();
    QVERIFY(inkOf(withoutCurrent, textColour).isNull());
    QCOMPARE(withoutCurrent, empty.grab().toImage());
}

void THtmlComboTest::sizeHintFollowsWidestItem()
{
    THtmlCombo combo;
    prepare(combo);
    TIntTextList list;
    list.add(1, QStringLiteral("<b>Short</b>"));
    list.add(2, QStringLiteral("A rather longer item with <i>several</i> words in it"));
    combo.setValueList(list, 1);

    QStyleOptionComboBox option;
    option.initFrom(&combo);
    // Asks the style for the size around contents 100 wide; what is left after taking off 100 is
    // frame and arrow. A result of 127 would make 27.
    const int extra =
        combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(100, 10), &combo).width() - 100;
    QVERIFY(extra > 0);

    QListView *view = qobject_cast<QListView *>(combo.view());
    const QSize hint = combo.sizeHint();
    QCOMPARE(hint.width(), view->sizeHintForColumn(0) + extra);
    QCOMPARE(hint.height(), view->sizeHintForRow(0));
    QCOMPARE(combo.minimumSizeHint(), hint);
    QCOMPARE(view->maximumWidth(), hint.width());
    if (view->parentWidget())
        QCOMPARE(view->parentWidget()->maximumWidth(), hint.width());

    // The width is that of the rendered long item, not of its tags, and far more than
    // the short one needs.
    const QFontMetrics metrics(crispFont());
    const int renderedWidth =
        metrics.horizontalAdvance(QStringLiteral("A rather longer item with several words in it"));
    QVERIFY(view->sizeHintForColumn(0) >= renderedWidth);
    QVERIFY(view->sizeHintForColumn(0)
            < metrics.horizontalAdvance(QStringLiteral("A rather longer item with <i>several</i> words in it")));
    // One unwrapped line per item.
    QVERIFY(view->sizeHintForRow(1) < 2 * metrics.height());
}

void THtmlComboTest::emptyComboKeepsHeight()
{
    THtmlCombo combo;
    prepare(combo);
    // There is no row 0 to take a height from, yet the hint must stay positive.
    const QSize hint = combo.sizeHint();
    QVERIFY(hint.height() > 0);
    QVERIFY(hint.width() > 0);
}

QTEST_MAIN(THtmlComboTest)
#include "tst_html_combo.moc"
