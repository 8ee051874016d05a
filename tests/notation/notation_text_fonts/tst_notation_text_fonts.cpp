/*
 * Checks where notation texts are placed and which fonts they use. The anchor test feeds
 * anchorRect plain sizes, builtInRoles and textRectangles read the fonts that initTestCase loads,
 * and userFonts works on a shared list of registered fonts that it empties before and after use.
 * Positions are relative to an anchor at 0, 0, with negative values to the left and above; the
 * offset returned beside each rectangle is the point where the text is to be drawn.
 */
#include "notation/fonts/notation_fonts.h"
#include "notation/fonts/notation_text_fonts.h"

#include <QtTest/QtTest>

// The rect column of anchor_data stores and fetches its values through the meta-type system; the
// macro has to stand outside any namespace and before that use.
Q_DECLARE_METATYPE(TNotationRect)

using namespace TNotationAlignNS;
using namespace TNotationVAlignNS;
using namespace TNotationFontRoleNS;

class tst_NotationTextFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void anchor_data();
    void anchor();
    void builtInRoles();
    void textRectangles();
    void userFonts();
};

void tst_NotationTextFonts::initTestCase()
{
    notationFontsLoad();
    QCOMPARE(notationFontFactor(), 1.0);
}

void tst_NotationTextFonts::anchor_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");
    QTest::addColumn<bool>("baseline");
    QTest::addColumn<TNotationRect>("rect");
    QTest::addColumn<int>("offsetX");
    QTest::addColumn<int>("offsetY");

    QTest::newRow("left top") << int(AlignLeft) << int(VAlignTop) << false << TNotationRect(0, 0, 21, 11) << 0 << 0;
    // Halves are cut to whole units: 21 / 2 gives 10 to the left and leaves 11 to the right, 11 /
    // 2 gives 5 above and leaves 6 below.
    QTest::newRow("centre middle, odd sizes") << int(AlignCenter) << int(VAlignMiddle) << false
                                              << TNotationRect(-10, -5, 11, 6) << -10 << -5;
    QTest::newRow("right bottom") << int(AlignRight) << int(VAlignBottom) << false << TNotationRect(-21, -11, 0, 0)
                                  << -21 << -11;
    QTest::newRow("baseline drawn at the bottom") << int(AlignCenter) << int(VAlignBottom) << true
                                                  << TNotationRect(-10, -11, 11, 0) << -10 << 0;
    // With a baseline the drawing height is the rectangle's bottom edge, here 11, instead of its
    // top; x stays the left edge.
    QTest::newRow("baseline, top anchor") << int(AlignLeft) << int(VAlignTop) << true << TNotationRect(0, 0, 21, 11)
                                          << 0 << 11;
}

void tst_NotationTextFonts::anchor()
{
    QFETCH(int, h);
    QFETCH(int, v);
    QFETCH(bool, baseline);
    QFETCH(TNotationRect, rect);
    QFETCH(int, offsetX);
    QFETCH(int, offsetY);

    // No row expects 99, so an offset left unwritten fails the comparisons.
    TNotationPoint offset{99, 99};
    QCOMPARE(anchorRect(21, 11, TNotationAlign(h), TNotationVAlign(v), baseline, offset), rect);
    QCOMPARE(offset.x, offsetX);
    QCOMPARE(offset.y, offsetY);
}

void tst_NotationTextFonts::builtInRoles()
{
    const TNotationTextFont *partName = notationTextFont(FontPartName);
    // The lookup gives null for an unknown role, so each pointer is checked before use; QVERIFY
    // leaves the function on failure.
    QVERIFY(partName);
    QCOMPARE(partName->font.pointSize(), 14);
    QVERIFY(partName->font.bold());
    QVERIFY(!partName->baselineText);
    QCOMPARE(partName->horizontalAnchor, AlignRight);
    QCOMPARE(partName->boxAlignment, Qt::Alignment(Qt::AlignRight));

    const TNotationTextFont *label = notationTextFont(FontPartLabel);
    QVERIFY(label);
    QCOMPARE(label->font.family(), QStringLiteral("Roboto"));
    QCOMPARE(label->font.pointSize(), 12);

    const TNotationTextFont *tuplet = notationTextFont(FontTupletStem);
    QVERIFY(tuplet);
    QVERIFY(tuplet->font.italic());
    QVERIFY(tuplet->baselineText);
    QCOMPARE(tuplet->horizontalAnchor, AlignLeft);

    QVERIFY(!notationTextFont(FontRoleBuiltInCount));
    QVERIFY(!notationTextFont(-1));
    QVERIFY(!notationTextFont(FontUser + 500));
}

void tst_NotationTextFonts::textRectangles()
{
    TNotationPoint offset{5, 5};
    // Nothing to measure: a rectangle without size at the anchor.
    QCOMPARE(textBoundingRect(QString(), FontTupletAbove, offset), TNotationRect());
    QCOMPARE(offset.x, 0);
    QCOMPARE(offset.y, 0);
    QCOMPARE(textBoundingRect(QStringLiteral("3"), 57, offset), TNotationRect());

    // A baseline role measures the ink: "3" sits above its baseline, so the bottom
    // anchor puts it above the anchor, drawn from the anchor's height.
    const QRect tight = notationTextFont(FontTupletAbove)->metrics.tightBoundingRect(QStringLiteral("3"));
    const TNotationRect three = textBoundingRect(QStringLiteral("3"), FontTupletAbove, offset);
    QCOMPARE(three.Width(), tight.width());
    QCOMPARE(three.Height(), tight.height());
    QCOMPARE(three.y2, 0);
    QCOMPARE(offset.y, 0);

    // A box role measures the line: a wider text gives a wider box, right-anchored.
    const TNotationRect shortName = textBoundingRect(QStringLiteral("Vln"), FontPartName, offset);
    // Both calls write to offset, so the checks on it below belong to this longer name and have to
    // come before the next call.
    const TNotationRect longName = textBoundingRect(QStringLiteral("Violin I"), FontPartName, offset);
    QCOMPARE(longName.x2, 0);
    QVERIFY(longName.Width() > shortName.Width());
    QCOMPARE(longName.Height(), shortName.Height());
    QVERIFY(longName.Height() >= notationTextFont(FontPartName)->metrics.height());
    QCOMPARE(offset.x, longName.x1);
    QCOMPARE(offset.y, longName.y1);
    const TNotationRect twoLines = textBoundingRect(QStringLiteral("Violin\nI"), FontPartName, offset);
    QVERIFY(twoLines.Height() >= 2 * notationTextFont(FontPartName)->metrics.height());
}

void tst_NotationTextFonts::userFonts()
{
    userFontsClear();
    const QFont serif(QStringLiteral("Times New Roman"), 11);
    // The same font, colour, alignment and vertical anchor get the index already handed out, so
    // the count stays at 1; changing one of the last three adds an entry, giving 1, 2 and 3 in
    // turn.
    const int first = userFontIndex(serif, Qt::blue, Qt::AlignLeft, VAlignTop);
    QCOMPARE(first, 0);
    QCOMPARE(userFontIndex(serif, Qt::blue, Qt::AlignLeft, VAlignTop), first);
    QCOMPARE(userFontCount(), 1);
    QCOMPARE(userFontIndex(serif, Qt::red, Qt::AlignLeft, VAlignTop), 1);
    QCOMPARE(userFontIndex(serif, Qt::blue, Qt::AlignRight, VAlignTop), 2);
    QCOMPARE(userFontIndex(serif, Qt::blue, Qt::AlignLeft, VAlignBottom), 3);

    // User fonts are looked up as FontUser plus their index, so 1 is the red entry.
    const TNotationTextFont *font = notationTextFont(FontUser + 1);
    QVERIFY(font);
    QCOMPARE(font->colour, QColor(Qt::red));
    // The alignment given at registration doesn't set the anchor: this entry was made with
    // Qt::AlignLeft, yet it anchors at the centre.
    QCOMPARE(font->horizontalAnchor, AlignCenter);
    QVERIFY(!font->baselineText);

    userFontsClear();
    QCOMPARE(userFontCount(), 0);
    QVERIFY(!notationTextFont(FontUser));
}

QTEST_MAIN(tst_NotationTextFonts)
#include "tst_notation_text_fonts.moc"
