/*
 * Checks how chord symbols, in jazz and in Roman numeral notation, are measured and drawn.
 * Expected sizes are built from font metrics and the glyph table by the helpers at the top, then
 * compared with what the painter returns for an image of the same DPI. The helpers read the UI
 * scale from a global variable, which the geometry data changes and puts back. Further slots look
 * at pixels: ink, colour, and stored reference pictures. The setup slot loads the fonts and
 * measures the figure height that the row offsets are derived from.
 */
#include "notation/fonts/notation_fonts.h"
#include "widget/chord/chord_fonts.h"
#include "widget/chord/chord_glyphs.h"
#include "widget/chord/chord_painter.h"
#include "widget/skin/skinning.h"

#include "reference_picture.h"
#include "test_paths.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

namespace {

// A paint device at a UI scale: 96 DPI times the scale.
QImage scaledImage(double scale, QSize size = {200, 80})
{
    // The pixel size grows with the DPI, so a symbol takes up the same share of the image at each
    // scale.
    QImage image(size * scale, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the pixel checks below count on a white ground.
    image.fill(Qt::white);
    // An image stores its resolution in whole dots per metre, and an inch is 0.0254 m: scale 1
    // gives 3780, scale 2 gives 7559.
    const int dotsPerMetre = qRound(96 * scale / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

struct TMeasured
{
    QSize size;
    std::array<int, 3> rows{};
    int prefixWidth = 0;
};

// Measures on a device of the scale, as the widgets do.
TMeasured measure(bool jazz, const QString &text, double scale)
{
    // One pixel is enough, because only the DPI of the device matters for measuring.
    QImage image = scaledImage(scale, {1, 1});
    QPainter painter(&image);
    TChordPainter chord(&painter);
    TMeasured result;
    result.size = chord.paintChord(jazz, text, false, QRect(), false, Qt::black, scale);
    // Rows and prefix width are results of the paintChord call before them, so they are read after
    // it from the same painter object.
    result.rows = chord.figureRows();
    result.prefixWidth = chord.prefixWidth();
    return result;
}

// The UI scale that the helpers below measure at.
double metricsScale = 1.0;

QFontMetrics metricsAt(int kind)
{
    static QImage one = scaledImage(1.0, {1, 1});
    static QImage two = scaledImage(2.0, {1, 1});
    // QFontMetrics turns points into pixels by the device's DPI: 12 pt is 16 pixels at 96 DPI and
    // 32 at twice that. The limit of 1.5 only has to tell the two scales in use, 1 and 2, apart.
    return QFontMetrics(chordFonts()[kind], metricsScale > 1.5 ? &two : &one);
}

// The advance of a plain letter as the painter counts it.
int letterAdvance(int kind, QChar character)
{
    const QFontMetrics metrics = metricsAt(kind);
    const int bearing = metrics.rightBearing(character);
    // A negative right bearing means that ink reaches past the advance, and that overhang is
    // added. An advance of 10 with a bearing of -1 counts as 11; with a bearing of 1 it stays 10.
    return metrics.horizontalAdvance(character) + (bearing < 0 ? -bearing : 0);
}

int letters(int kind, const QString &text)
{
    // Letters are summed one by one, so kerning between neighbours does not count, and the
    // overhang counts for each letter, not just the last.
    int width = 0;
    for (const QChar character : text)
        width += letterAdvance(kind, character);
    return width;
}

int tight(int kind, QChar character)
{
    return metricsAt(kind).tightBoundingRect(QString(character)).height();
}

// A full-size accidental's advance.
int accidentalAdvance(int glyph, bool flat)
{
    TChordGlyph entry;
    if (!chordGlyph(glyph, entry))
        return -1;
    // Three quarters of the width, rounded, less 2 for a flat, and only then scaled. A whole width
    // of 11 gives (12 * 75 + 50) / 100 = 9, so a flat advances 7 at scale 1 and 14 at scale 2.
    return int((((entry.bounds.width() + 1) * 75 + 50) / 100 - (flat ? 2 : 0)) * metricsScale);
}

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

class TstChordPainter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void glyphTable_data();
    void glyphTable();
    void letterBRuns_data();
    void letterBRuns();
    void geometry_data();
    void geometry();
    void romanLayout_data();
    void romanLayout();
    void jazzLayout();
    void disabledColour_data();
    void disabledColour();
    void referenceDrawings_data();
    void referenceDrawings();
    void reviewSheet();

private:
    int h7 = 0;
};

void TstChordPainter::initTestCase()
{
    notationFontsLoad();
    TSkinning::buildColorTable(0);
    // Taken while the metrics scale is still 1, the scale at which romanLayout uses it.
    h7 = tight(ChordFontFigure, u'7');
    QVERIFY(h7 > 0);
    TChordGlyph flat;
    QVERIFY(chordGlyph(2, flat));
}

void TstChordPainter::glyphTable_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("glyph");
    // The kind decides whether a character is a glyph or a letter, and which glyph: "b" is glyph 2
    // at kinds 0 and 2 but a plain letter at kind 3, and "T" is 56 at kind 0 but 44 at kind 1. No
    // glyph is -1.
    QTest::newRow("flat text") << "b" << 0 << 2;
    QTest::newRow("flat numeral") << "b" << 2 << 2;
    QTest::newRow("b figure is a letter") << "b" << 3 << -1;
    QTest::newRow("natural figure") << "N" << 3 << 3;
    QTest::newRow("sharp raised") << "#" << 1 << 4;
    QTest::newRow("triangle large") << "T" << 0 << 56;
    QTest::newRow("triangle raised") << "T" << 1 << 44;
    QTest::newRow("T numeral is a letter") << "T" << 2 << -1;
    QTest::newRow("half-diminished large") << "K" << 0 << 57;
    QTest::newRow("half-diminished figure") << "K" << 3 << 45;
    QTest::newRow("diminished large") << "J" << 0 << 58;
    QTest::newRow("diminished raised") << "J" << 1 << 46;
    QTest::newRow("letter") << "M" << 0 << -1;
}

void TstChordPainter::glyphTable()
{
    QFETCH(QString, character);
    QFETCH(int, kind);
    QFETCH(int, glyph);
    QCOMPARE(chordGlyphFor(character.at(0), kind), glyph);
}

void TstChordPainter::letterBRuns_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<bool>("letterB");
    // The run is judged as a whole: "bb:" counts, but "bb:IV", which begins with it, does not.
    QTest::newRow("b:") << "b:" << true;
    QTest::newRow("bm:") << "bm:" << true;
    QTest::newRow("bb:") << "bb:" << true;
    QTest::newRow("bbm:") << "bbm:" << true;
    QTest::newRow("SubV") << "SubV" << true;
    QTest::newRow("bIII") << "bIII" << false;
    QTest::newRow("bb:IV whole") << "bb:IV" << false;
}

void TstChordPainter::letterBRuns()
{
    QFETCH(QString, run);
    QFETCH(bool, letterB);
    QCOMPARE(isLetterBRun(run), letterB);
}

// Sizes at UI scales 1 and 2, from the font metrics and the glyph table: what every
// chord widget sizes itself by.
void TstChordPainter::geometry_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("jazz");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    for (const double scale : {1.0, 2.0}) {
        // The helpers read this global, so it must be set before any width or height of the pass
        // is taken.
        metricsScale = scale;
        const int hV = tight(ChordFontNumeral, u'V');
        // Hides the member of the same name, which holds the height at scale 1 only.
        const int h7 = tight(ChordFontFigure, u'7');
        const int half = h7 / 2;
        // Jazz height depends on the fonts alone, so an empty text has it too. With M heights of 8
        // and 12 it is 8 / 3 + 12 * 130 / 100 = 2 + 15 = 17.
        const int jazzHeight = tight(ChordFontRaised, u'M') / 3 + tight(ChordFontText, u'M') * 130 / 100;
        const int wV = letterAdvance(ChordFontNumeral, u'V');
        const int wSlash = letterAdvance(ChordFontNumeral, u'/');
        // Streams the scale column itself, so each row below starts with the jazz flag. The scale
        // in the name keeps the rows of the two passes apart. The return type is spelled out
        // because plain deduction would drop the reference.
        const auto row = [scale](const char *name) -> QTestData & {
            return QTest::addRow("%s at %g", name, scale) << scale;
        };
        row("jazz empty") << true << "" << 0 << jazzHeight;
        row("roman empty") << false << "" << 0 << hV;
        row("numeral") << false << "V" << wV << hV;
        // A single figure adds half its height to the numeral's. From two figures on, the height
        // is the figure height plus 1 for each row: with a height of 8, two rows take 18 and three
        // take 27.
        row("one figure") << false << "V|7" << wV + letterAdvance(3, u'7') << hV + half;
        row("sign only slashed o") << false << QString::fromUtf8("vii|ø") << letters(2, "vii") + letterAdvance(3, u'\u00f8')
                                    << hV + half;
        row("sign only o") << false << "vii|o" << letters(2, "vii") + letterAdvance(3, u'o') << hV + half;
        row("cadential") << false << "Cad|6|4" << letters(2, "Cad") + letterAdvance(3, u'6') << (h7 + 1) * 2;
        // Next to figures the sign has a column of its own, so its width adds to that of the
        // figures, and the empty row still counts towards the height.
        row("sign and empty row") << false << QString::fromUtf8("vii|ø|6|5")
                                   << letters(2, "vii") + letterAdvance(3, u'\u00f8') + letterAdvance(3, u'6')
                                   << (h7 + 1) * 3;
        row("bracketed") << false << "I|(5|3)"
                          << letters(2, "I(") + letterAdvance(3, u'5') + letterAdvance(2, u')') << (h7 + 1) * 2;
        // Height is reserved for all four rows, although romanLayout expects no row offsets for
        // them.
        row("four figures reserve") << false << "V|9|7|5|3" << wV + letterAdvance(3, u'9') << (h7 + 1) * 4;
        // After one figure the slash moves 2 pixels closer, after two it stands 2 pixels further
        // off. These 2s, like the 10 of a key prefix, are plain pixels that do not grow with the
        // scale.
        row("applied one figure") << false << "V|7/V" << wV + letterAdvance(3, u'7') + wSlash - 2 + wV + 2
                                   << hV + half;
        row("applied two figures") << false << "V|6|5/V" << wV + letterAdvance(3, u'6') + wSlash + 2 + wV + 2
                                    << (h7 + 1) * 2;
        row("key prefix") << false << "C:V" << 10 + letters(2, "C:") + wV << hV;
        row("letter b prefix") << false << "b:I" << 10 + letters(2, "b:I") << hV;
        // The first b is the note name, set as a letter, and the second is a flat sign, so the two
        // have different advances.
        row("flat key prefix") << false << "bb:IV"
                                << 10 + letterAdvance(2, u'b') + accidentalAdvance(2, true) + letters(2, ":IV") << hV;
        row("flat numeral") << false << "bIII" << accidentalAdvance(2, true) + letters(2, "III") << hV;
        row("Sub numeral") << false << "SubV|7" << letters(2, "SubV") + letterAdvance(3, u'7') << hV + half;
        row("jazz plain") << true << "C|7|" << letterAdvance(0, u'C') + letterAdvance(0, u'7') << jazzHeight;
        row("jazz empty bass") << true << "C|7" << letterAdvance(0, u'C') + letterAdvance(0, u'7') << jazzHeight;
        // The bars and the exclamation mark take no width. The mark switches to the raised font,
        // here for the 7 alone, and the bar after it leads back to full size.
        row("jazz raised") << true << "C|Maj!7|/E"
                            << letters(0, "CMaj") + letterAdvance(1, u'7') + letters(0, "/E") << jazzHeight;
        // A 1 is set narrower than its advance, by 3 pixels at scale 1 and 6 at scale 2; the
        // raised one below gives up 2 and 4.
        row("jazz one") << true << "1" << letterAdvance(0, u'1') - int(3 * scale) << jazzHeight;
        row("jazz raised one") << true << "!1" << letterAdvance(1, u'1') - int(2 * scale) << jazzHeight;
        row("jazz back to full size") << true << "7!9!5"
                                       << letterAdvance(0, u'7') + letterAdvance(1, u'9') + letterAdvance(0, u'5')
                                       << jazzHeight;
    }
    // Later data slots use the same helpers and expect widths at scale 1.
    metricsScale = 1.0;
}

void TstChordPainter::geometry()
{
    QFETCH(double, scale);
    QFETCH(bool, jazz);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, height);
    QCOMPARE(measure(jazz, text, scale).size, QSize(width, height));
    if (scale == 1.0) {
        // Measured without a painter, on the screen's metrics, the same.
        TChordPainter measuring;
        // Only possible at scale 1: without a painter there is no device to bring in the doubled
        // DPI.
        QCOMPARE(measuring.paintChord(jazz, text, false, QRect(), false, Qt::black, 1.0), QSize(width, height));
    }
}

void TstChordPainter::romanLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("prefixWidth");
    QTest::newRow("none") << "V" << 0 << 0;
    // A sign alone is not a figure row, so the offsets stay zero.
    QTest::newRow("sign only") << QString::fromUtf8("vii|ø") << 0 << 0;
    QTest::newRow("one") << "V|7" << 1 << 0;
    QTest::newRow("two") << "C:V|6|4" << 2 << 10 + letters(2, "C:");
    QTest::newRow("three with empty first row") << QString::fromUtf8("vii|ø|6|5") << 3 << 0;
    QTest::newRow("four are not laid out") << "V|9|7|5|3" << 0 << 0;
}

void TstChordPainter::romanLayout()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(int, prefixWidth);
    const int half = h7 / 2;
    // Row offsets by number of figures. With a figure height of 8, half is 4: one figure lies at
    // -4, two at -4 and 5, three at -13, -4 and 5, which is 9 pixels from row to row. Unused
    // entries stay 0.
    const std::array<std::array<int, 3>, 4> rows{{{0, 0, 0},
                                                   {-half, 0, 0},
                                                   {-half, 1 + half, 0},
                                                   {-half - h7 - 1, -half, 1 + half}}};
    const TMeasured measured = measure(false, text, 1.0);
    QCOMPARE(measured.rows, rows.at(n));
    QCOMPARE(measured.prefixWidth, prefixWidth);
    // Drawn in a rectangle, the rows are offsets from its centre.
    QImage image = scaledImage(1.0);
    QPainter painter(&image);
    TChordPainter drawing(&painter);
    drawing.paintChord(false, text, false, QRect(5, 5, 100, 40), false, Qt::black, 1.0);
    if (n > 0) {
        std::array<int, 3> shifted = rows.at(n);
        // Half of the rectangle's height of 40. Its top of 5 is not part of the offsets, so with a
        // figure height of 8 two figures move from -4 and 5 to 16 and 25.
        for (int i = 0; i < n; ++i)
            shifted[i] += 20;
        QCOMPARE(drawing.figureRows(), shifted);
    }
}

void TstChordPainter::jazzLayout()
{
    // An empty bass draws the same as none.
    QImage withBar = scaledImage(1.0);
    QImage withoutBar = scaledImage(1.0);
    for (auto [image, text] : {std::pair{&withBar, QStringLiteral("C|7|")}, std::pair{&withoutBar, QStringLiteral("C|7")}}) {
        QPainter painter(image);
        TChordPainter(&painter).paintChord(true, text, false, QRect(0, 0, 200, 80), false, Qt::black, 1.0);
    }
    QCOMPARE(withBar, withoutBar);
    // Two blank images would also be equal, so the comparison counts only if something was drawn.
    QVERIFY(hasInk(withBar));
}

void TstChordPainter::disabledColour_data()
{
    QTest::addColumn<bool>("jazz");
    QTest::addColumn<QString>("text");
    QTest::newRow("jazz with glyphs") << true << "C|min!7(b5)";
    QTest::newRow("roman with figures") << false << "V|#6|4";
}

void TstChordPainter::disabledColour()
{
    QFETCH(bool, jazz);
    QFETCH(QString, text);
    for (bool disabled : {false, true}) {
        QImage image = scaledImage(1.0);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            TChordPainter(&painter).paintChord(jazz, text, disabled, image.rect(), false, Qt::red, 1.0);
        }
        // Ink in the pen's hue: red when enabled, none but grey when disabled.
        int red = 0;
        int grey = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                // Red ink blended into white keeps a red value of 255, so its soft edges can't
                // count as grey, and white itself meets neither condition. Faint edges with a
                // difference of 60 or less are left out.
                if (colour.red() - colour.green() > 60)
                    ++red;
                else if (colour.red() < 200 && qAbs(colour.red() - colour.green()) < 8)
                    ++grey;
            }
        QCOMPARE(red > 0, !disabled);
        QCOMPARE(grey > 0, disabled);
    }
}

namespace {

// A symbol drawn black on white, centred in a box of 120 x 48 at the scale.
QImage drawnSymbol(bool jazz, const QString &text, double scale)
{
    QImage image = scaledImage(scale, {120, 48});
    QPainter painter(&image);
    // The image size is already scaled, so the symbol is centred in 240 x 96 pixels at scale 2.
    TChordPainter(&painter).paintChord(jazz, text, false, QRect(QPoint(), image.size()), false, Qt::black, scale);
    return image;
}

} // namespace

void TstChordPainter::referenceDrawings_data()
{
    QTest::addColumn<bool>("jazz");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("file");
    QTest::newRow("jazz raised") << true << "C|Maj!7|/E" << 1.0 << "jazz_raised.png";
    QTest::newRow("jazz glyphs") << true << "F#|min!7(b5)|" << 1.0 << "jazz_glyphs.png";
    QTest::newRow("figures and applied") << false << "V|6|5/V" << 1.0 << "roman_applied.png";
    QTest::newRow("flat key and three rows") << false << QString::fromUtf8("bb:vii|ø|6|5") << 1.0 << "roman_three_rows.png";
    QTest::newRow("scale 2") << false << "I|(5|3)" << 2.0 << "roman_bracket_scale2.png";
}

// Compared with a tolerance: font hinting may move single pixels, not whole strokes.
// With KD_CHORD_REFERENCE_WRITE set the drawings are written as the new references.
void TstChordPainter::referenceDrawings()
{
    QFETCH(bool, jazz);
    QFETCH(QString, text);
    QFETCH(double, scale);
    QFETCH(QString, file);
    // Both pictures are brought to one pixel format, since a loaded PNG may come in another.
    const QImage drawn = drawnSymbol(jazz, text, scale).convertToFormat(QImage::Format_RGB32);
    const QString path = kdTestPath(KD_CHORD_REFERENCE_DIR "/") + file;
    // A writing run goes on to load and compare the file it just saved, so it also shows that the
    // file can be read back.
    if (qEnvironmentVariableIsSet("KD_CHORD_REFERENCE_WRITE"))
        QVERIFY(drawn.save(path));
    const QImage reference(path);
    QVERIFY2(!reference.isNull(), qPrintable(path));
    const double share = TReferencePicture::differingShare(drawn, reference.convertToFormat(QImage::Format_RGB32));
    // One percent of 120 x 48 pixels is 57 pixels, and at scale 2 it is 230.
    QVERIFY2(share <= 0.01, qPrintable(QStringLiteral("%1: %2 of the pixels differ").arg(file).arg(share)));
}

// A sheet of symbols at scales 1 and 2 for a person to look at; written only on request.
void TstChordPainter::reviewSheet()
{
    const QString out = qEnvironmentVariable("KD_CHORD_SHEET_OUT");
    if (out.isEmpty())
        return;
    const QStringList jazzTexts{"C|Maj!7|/E", "F#|min!7(b5)|", "Bb|7(#5 #11)|/Ab", "Eb|T!9", "G|K", "A|J!7|/C", "D|-7", "C|!11"};
    const QStringList romanTexts{"V|6|5/V", "bb:IV|6|4", QString::fromUtf8("vii|ø|6|5"), "I|(5|3)", "Cad|6|4",
                                 "SubV|7",  "V|#3",      "V|#6|4"};
    // Wide enough for eight symbols at steps of 260 pixels, the step at scale 2. The rows take 55
    // + 55 + 110 + 110 = 330 of the 340 pixels in height.
    QImage sheet(2 * 8 * 130, 2 * 60 + 2 * 110, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 0;
    for (const double scale : {1.0, 2.0}) {
        for (const bool jazz : {true, false}) {
            const QStringList &texts = jazz ? jazzTexts : romanTexts;
            for (int i = 0; i < texts.size(); ++i)
                painter.drawImage(i * int(130 * scale), y, drawnSymbol(jazz, texts.at(i), scale));
            y += int(55 * scale);
        }
    }
    // Ends the drawing before the sheet is saved.
    painter.end();
    QVERIFY(sheet.save(out));
}

QTEST_MAIN(TstChordPainter)
#include "tst_chord_painter.moc"
