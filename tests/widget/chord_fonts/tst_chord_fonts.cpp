/*
 * Checks the shared table of chord fonts and the label size taken from it. The setup slot sets the
 * DPI, or none, and stores the resulting factor, by which the other slots multiply the sizes they
 * expect. That has to happen before a slot first reads a font, because the table keeps its sizes
 * once built, as one slot confirms.
 */
#include "content/harmony/har_db_chord.h"
#include "core/text/chord_label_font_size.h"
#include "widget/chord/chord_fonts.h"

#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QtTest>

// Without KD_CHORD_FONTS_DOUBLED the program runs without a simulated DPI; with it, at
// twice the primary screen's logical DPI, set before the first chord font is used.
class TstChordFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void table_data();
    void table();
    void familiesResolveToShippedFonts_data();
    void familiesResolveToShippedFonts();
    void laterDpiKeepsBuiltTable();
    void chordLabelsTakeTheNumeralSize();

private:
    double expectedFactor = 1.0;
};

void TstChordFonts::initTestCase()
{
#ifdef KD_CHORD_FONTS_DOUBLED
    // The setter takes a whole DPI, so the factor is worked out again from the rounded number
    // instead of being taken as 2. A screen of 96 gives 192 and exactly 2.0; one of 96.3 would
    // give 193 and about 2.004.
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY() * 2);
    setChordFontDpi(dpi);
    expectedFactor = dpi / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    QVERIFY(qAbs(expectedFactor - 2.0) < 0.01);
#else
    // A DPI of 0 or less means none.
    setChordFontDpi(-5);
    QCOMPARE(chordFontFactor(), 1.0);
    setChordFontDpi(0);
#endif
    QCOMPARE(chordFontFactor(), expectedFactor);
}

void TstChordFonts::table_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("pointSize");
    QTest::newRow("text") << int(ChordFontText) << "Arial" << 12.0;
    QTest::newRow("raised") << int(ChordFontRaised) << "Arial" << 8.0;
    QTest::newRow("numeral") << int(ChordFontNumeral) << "Times New Roman" << 12.0;
    QTest::newRow("figure") << int(ChordFontFigure) << "Times New Roman" << 8.0;
}

void TstChordFonts::table()
{
    QFETCH(int, kind);
    QFETCH(QString, family);
    QFETCH(double, pointSize);
    const QFont &font = chordFonts()[kind];
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSizeF(), pointSize * expectedFactor);
    QCOMPARE(font.weight(), QFont::Normal);
    QVERIFY(!font.italic());
}

void TstChordFonts::familiesResolveToShippedFonts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("sans") << int(ChordFontText) << "Liberation Sans";
    QTest::newRow("serif") << int(ChordFontNumeral) << "Liberation Serif";
}

void TstChordFonts::familiesResolveToShippedFonts()
{
    QFETCH(int, kind);
    QFETCH(QString, resolved);
    // QFont::family() repeats the requested name, while QFontInfo tells which font was really
    // matched.
    QCOMPARE(QFontInfo(chordFonts()[kind]).family(), resolved);
}

void TstChordFonts::laterDpiKeepsBuiltTable()
{
    // Read before the DPI changes, so that the sizes are fixed even when this slot runs alone.
    const double before = chordFontPointSize();
    setChordFontDpi(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY() * 3));
    QCOMPARE(chordFontPointSize(), before);
    QCOMPARE(chordFontPointSize(), 12.0 * expectedFactor);
    setChordFontDpi(0);
}

void TstChordFonts::chordLabelsTakeTheNumeralSize()
{
    QCOMPARE(chordLabelFontPointSize(), chordFontPointSize());
    THar_DBChord chord;
    chord.chordNum = 2;
    chord.inversion = 1;
    chord.root = TScaDeg(1, 0);
    // All four texts are alike, so the result does not depend on which of them the options select.
    chord.csSym1Maj = chord.csSym2Maj = chord.csTxt1Maj = chord.csTxt2Maj = QStringLiteral("I|6");
    TChordLabelOptions options;
    options.labelKind = 2;
    options.figuredBass = true;
    // The markup carries one decimal, so a factor of 1 gives "12.0" and a factor of 2 "24.0".
    const QString size = QString::number(12.0 * expectedFactor, 'f', 1);
    QCOMPARE(chord.labelHtml(options, 1, true, true),
             QStringLiteral("<span style=\"font-family:'ZenAnalysis';font-size:%1pt;\">I6</span>").arg(size));
}

QTEST_MAIN(TstChordFonts)
#include "tst_chord_fonts.moc"
