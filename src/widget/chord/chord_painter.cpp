/*
 * Turns a chord's short text into runs, measures them, and draws them when there is a painter.
 * paintChord() sets the scale and the pen, then hands over to the jazz or the Roman-numeral
 * layout. Both layouts measure with runWidth() and draw with drawRun(), and both of these end in
 * walkRun(), so the measured and the drawn advances come from the same arithmetic. walkRun() takes
 * each character either as a music glyph or as a letter of the current chord font. The scale
 * affects glyphs and the tightening around a "1", while letters keep the size of their chord font.
 */
#include "widget/chord/chord_painter.h"

#include "widget/chord/chord_fonts.h"
#include "widget/chord/chord_glyphs.h"
#include "widget/skin/skinning.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace {

// Glyph table entries.
constexpr int FlatGlyph = 2;
constexpr int NaturalGlyph = 3;
constexpr int SharpGlyph = 4;
constexpr int SmallTriangleGlyph = 44;
constexpr int SmallHalfDiminishedGlyph = 45;
constexpr int SmallDiminishedGlyph = 46;
constexpr int TriangleGlyph = 56;
constexpr int HalfDiminishedGlyph = 57;
constexpr int DiminishedGlyph = 58;

// Skin colour of disabled chord symbols.
constexpr int DisabledColourRole = 38;
// Between a key prefix and its numeral.
constexpr int PrefixGap = 10;

const QChar SlashedO(0x00F8);

bool isAccidentalGlyph(int glyph)
{
    return glyph == FlatGlyph || glyph == NaturalGlyph || glyph == SharpGlyph;
}

} // namespace

// The same character can be a glyph in one font and a letter in another: "T" is a large triangle
// in the text font, a small one in the raised font and a plain letter in numerals and figures. "K"
// and "J" have a glyph in each kind, the small one outside the text font.
int chordGlyphFor(QChar character, int kind)
{
    const bool large = kind == ChordFontText;
    switch (character.unicode()) {
    case 'b':
        // walkRun() relies on this -1: it asks with the figure kind to keep a key's "b" as a
        // letter.
        return kind == ChordFontFigure ? -1 : FlatGlyph;
    case 'N':
        return NaturalGlyph;
    case '#':
        return SharpGlyph;
    case 'T':
        if (large)
            return TriangleGlyph;
        return kind == ChordFontRaised ? SmallTriangleGlyph : -1;
    case 'K':
        return large ? HalfDiminishedGlyph : SmallHalfDiminishedGlyph;
    case 'J':
        return large ? DiminishedGlyph : SmallDiminishedGlyph;
    default:
        return -1;
    }
}

bool isLetterBRun(const QString &run)
{
    // The whole run must match, including the colon that layoutRoman() leaves on the prefix. In
    // "bb:" the first "b" is then the key's letter and the second one its flat.
    static const QStringList keyPrefixes{QStringLiteral("b:"), QStringLiteral("bm:"), QStringLiteral("bb:"),
                                         QStringLiteral("bbm:")};
    return keyPrefixes.contains(run) || run.startsWith(QLatin1String("Sub"));
}

// The metrics need some font to be constructed; selectFont() replaces them before anything is
// measured.
TChordPainter::TChordPainter()
    : mMetrics(chordFonts()[ChordFontText])
{
}

TChordPainter::TChordPainter(QPaintDevice *device)
    : TChordPainter()
{
    mPainter = new QPainter(device);
    mOwnsPainter = true;
}

TChordPainter::TChordPainter(QPainter *painter)
    : TChordPainter()
{
    mPainter = painter;
}

// Only the painter made for a device is ended and deleted here; a caller's painter stays with the
// caller.
TChordPainter::~TChordPainter()
{
    if (mOwnsPainter) {
        mPainter->end();
        delete mPainter;
    }
}

int TChordPainter::drawRun(const QString &run, int kind, int x, int baseline, int raisedBaseline)
{
    return walkRun(run, kind, x, baseline, raisedBaseline, true);
}

// Returns the advance whether or not it draws. A glyph that is not found has no box, so it draws
// nothing and advances by the one pixel of spacing, times the scale.
int TChordPainter::glyphAdvance(int glyph, int currentFont, bool raised, bool lowerCaseRun, int x,
                                int baseline, const QColor &pen, bool draw)
{
    TChordGlyph entry;
    const bool found = chordGlyph(glyph, entry);
    int w = (found ? entry.bounds.width() : 0) + 1;
    double sx = mScale;
    double sy = mScale;
    int dy = 0;
    if (isAccidentalGlyph(glyph)) {
        // A sharp among figures is small even when it is not raised. A natural there keeps the
        // larger size.
        const bool small = raised || (glyph == SharpGlyph && currentFont == ChordFontFigure);
        if (small) {
            w = (w * 50 + 50) / 100;
            sx = mScale * 0.50;
            sy = mScale * (currentFont == ChordFontFigure ? 0.40 : 0.50);
        } else {
            // With a box 15 wide, w is 16 and becomes (16 * 75 + 50) / 100 = 12, and 10 for a
            // flat. The small branch gives (16 * 50 + 50) / 100 = 8.
            w = (w * 75 + 50) / 100;
            sx = mScale * 0.75;
            sy = mScale * 0.65;
            if (glyph == FlatGlyph)
                w -= 2;
        }
        // A positive dy moves the glyph down. It is applied before the scaling, so it stays in
        // unscaled pixels.
        dy = (glyph == SharpGlyph && !raised && lowerCaseRun) ? 6 : 3;
    } else if (glyph == SmallHalfDiminishedGlyph || glyph == SmallDiminishedGlyph) {
        dy = -3;
    } else if (glyph == HalfDiminishedGlyph || glyph == DiminishedGlyph) {
        dy = -5;
    }
    if (draw && found) {
        // The translation, scaling, pen and font must not reach the next character, which is
        // placed in the layout's own coordinates.
        mPainter->save();
        mPainter->translate(x, baseline + dy);
        mPainter->scale(sx, sy);
        // The box's bottom-left corner sits on the translated point.
        mPainter->translate(-entry.bounds.left(), -(entry.bounds.top() + entry.bounds.height()));
        mPainter->setPen(pen);
        mPainter->setFont(entry.font);
        mPainter->drawText(entry.origin, entry.text);
        mPainter->restore();
    }
    return int(w * mScale);
}

// Text without a bar is all quality. "C|Maj!7" gives the root "C", the quality "Maj!7" and an
// empty bass; an empty run has no width, so the three widths simply add up.
QSize TChordPainter::layoutJazz(const QString &text, const QRect &rect, bool alignLeft)
{
    QString root;
    QString quality = text;
    QString bass;
    const qsizetype first = text.indexOf(QLatin1Char('|'));
    if (first >= 0) {
        root = text.left(first);
        quality = text.mid(first + 1);
        const qsizetype second = quality.indexOf(QLatin1Char('|'));
        if (second >= 0) {
            bass = quality.mid(second + 1);
            quality = quality.left(second);
        }
    }
    const int wRoot = runWidth(root, ChordFontText);
    const int wQuality = runWidth(quality, ChordFontRaised);
    const int wBass = runWidth(bass, ChordFontText);
    const int width = wRoot + wQuality + wBass;
    const int hM0 = tightHeight(ChordFontText, QLatin1Char('M'));
    const int hM1 = tightHeight(ChordFontRaised, QLatin1Char('M'));
    // The extra hM1 / 3 is the amount by which raised text rises above the root. With M heights of
    // 20 and 12 the result is 4 + 26 = 30.
    const QSize size(width, hM1 / 3 + hM0 * 130 / 100);
    if (mPainter) {
        const int x0 = alignLeft ? 2 : (rect.width() - width) / 2;
        // Centres a capital M vertically: in a height of 40 with hM0 = 20 the baseline is 20 + 10
        // = 30, so the letter covers 10 to 30.
        const int y = hM0 + (rect.height() - hM0) * 50 / 100;
        drawRun(root, ChordFontText, x0, y, y);
        // The raised baseline puts the top of a raised M a third of its height above the root's
        // top. With y = 30 and heights 20 and 12 it is 30 - 20 + 12 - 4 = 18, so the letter starts
        // at 6 and the root at 10.
        drawRun(quality, ChordFontRaised, x0 + wRoot, y, y - hM0 + hM1 - hM1 / 3);
        drawRun(bass, ChordFontText, x0 + wRoot + wQuality, y, y);
    }
    return size;
}

// Parses first, then measures, then draws from left to right in the order prefix, numeral, sign,
// figures, closing bracket, slash and applied part. "Bb:V|6|5/V" splits into the prefix "Bb:", the
// numeral "V", the figures "6" and "5" and the applied "V". Each width or gap added to the total
// has to be matched by the same step of x below, or the symbol is drawn off centre.
QSize TChordPainter::layoutRoman(const QString &text, const QRect &rect, bool alignLeft)
{
    // Parse.
    QString main = text.trimmed();
    QString applied;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        applied = text.mid(slash + 1);
        main = text.left(slash).trimmed();
    }
    QStringList figures = main.split(QLatin1Char('|'));
    QString numeral = figures.isEmpty() ? QString() : figures.takeFirst();
    // Counted before the sign is taken out, because a lone "o" leaves no figure but still adds to
    // the height.
    const qsizetype parsedCount = figures.size();
    QString prefix;
    const qsizetype colon = numeral.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        prefix = numeral.left(colon + 1);
        numeral = numeral.mid(colon + 1);
    }
    QString sign;
    bool signRaised = false;
    if (!figures.isEmpty() && (figures.first().startsWith(QLatin1Char('o')) || figures.first().startsWith(SlashedO))) {
        sign = figures.first().left(1);
        // A lone sign leaves no row at all. When figures follow, its row is only blanked: "o|7"
        // becomes "" and "7", which keeps the 7 in the lower row. In "o7" the 7 stays as the
        // single figure.
        if (figures.first().size() == 1) {
            if (figures.size() == 1)
                figures.clear();
            else
                figures.first().clear();
        } else {
            figures.first().remove(0, 1);
        }
    }
    // "#6" becomes the sign "#" and the figure "6". For "#3" the flag puts the sharp on the
    // baseline of the lower of two rows.
    for (QString &figure : figures) {
        if (figure.size() == 2 && figure.startsWith(QLatin1Char('#'))) {
            sign = QStringLiteral("#");
            if (figure == QLatin1String("#3"))
                signRaised = true;
            figure.remove(0, 1);
        }
    }
    QString close;
    // The brackets of "V|(5|3)" leave the figure rows: the numeral becomes "V(" and the ")"
    // follows the figures, both in the numeral font and on the numeral's baseline.
    if (figures.size() == 2 && figures.at(0) == QLatin1String("(5") && figures.at(1) == QLatin1String("3)")) {
        numeral += QLatin1Char('(');
        figures = {QStringLiteral("5"), QStringLiteral("3")};
        close = QStringLiteral(")");
    }
    const qsizetype n = figures.size();

    // Measure.
    const int wPrefix = prefix.isEmpty() ? 0 : runWidth(prefix, ChordFontNumeral);
    const int gap = prefix.isEmpty() ? 0 : PrefixGap;
    const int wNumeral = runWidth(numeral, ChordFontNumeral);
    const int wSign = sign.isEmpty() ? 0 : runWidth(sign, ChordFontFigure);
    int wFigures = 0;
    // Figures are stacked, so only the widest one counts.
    for (const QString &figure : std::as_const(figures))
        wFigures = std::max(wFigures, runWidth(figure, ChordFontFigure));
    const int wClose = close.isEmpty() ? 0 : runWidth(close, ChordFontNumeral);
    int wSlash = 0;
    int wApplied = 0;
    int slashGap = 0;
    if (!applied.isEmpty()) {
        wSlash = runWidth(QStringLiteral("/"), ChordFontNumeral);
        applied = applied.trimmed();
        wApplied = runWidth(applied, ChordFontNumeral);
        // A single figure lets the slash move 2 pixels in towards it; otherwise it stands 2 pixels
        // away.
        slashGap = n == 1 ? -2 : 2;
    }
    mPrefixWidth = gap + wPrefix;
    int width = gap + wPrefix + wNumeral + wSign + wFigures + wClose;
    if (wSlash > 0)
        width += wSlash + slashGap;
    if (wApplied > 0)
        width += wApplied + 2;

    // Heights and figure rows.
    const int hV = tightHeight(ChordFontNumeral, QLatin1Char('V'));
    const int h7 = tightHeight(ChordFontFigure, QLatin1Char('7'));
    const int half = h7 / 2;
    int height = 0;
    // From two parsed figures on, a blanked sign row is still part of n, so it takes up height.
    // With h7 = 8, two rows need 2 * 9 = 18.
    if (parsedCount == 0)
        height = hV;
    else if (parsedCount == 1)
        height = hV + half;
    else
        height = (h7 + 1) * int(n);
    // Measured with an empty rectangle, m is 0 and the rows are offsets from the centre. With h7 =
    // 8, two figures give -4 and 5, the middles of digits that stand on the baselines 0 and 9.
    // Without figures the array is left as it was, zeros in a new painter.
    const int m = rect.height() / 2;
    if (n == 1)
        mFigureRows = {m - half, 0, 0};
    else if (n == 2)
        mFigureRows = {m - half, m + 1 + half, 0};
    else if (n == 3)
        mFigureRows = {m - half - h7 - 1, m - half, m + 1 + half};

    if (mPainter) {
        int x = alignLeft ? rect.left() : (rect.width() - width) / 2;
        // Centres a capital V; three figure rows lift the numeral by half a figure.
        const int yN = (hV + rect.height()) / 2 - (n == 3 ? half : 0);
        drawRun(prefix, ChordFontNumeral, x, yN, yN);
        x += gap + wPrefix;
        drawRun(numeral, ChordFontNumeral, x, yN, yN);
        x += wNumeral;
        const int signBaseline = signRaised ? m + h7 + 1 : m;
        drawRun(sign, ChordFontFigure, x, signBaseline, signBaseline);
        x += wSign;
        QList<int> baselines;
        if (n == 1)
            baselines = {m};
        else if (n == 2)
            baselines = {m, m + h7 + 1};
        else if (n == 3)
            baselines = {m + half - h7 - 1, m + half, m + half + h7 + 2};
        // Running over the baselines rather than the figures draws nothing when there is no
        // figure.
        for (int i = 0; i < baselines.size(); ++i)
            drawRun(figures.at(i), ChordFontFigure, x, baselines.at(i), baselines.at(i));
        x += wFigures;
        drawRun(close, ChordFontNumeral, x, yN, yN);
        x += wClose;
        if (wSlash > 0) {
            x += slashGap;
            drawRun(QStringLiteral("/"), ChordFontNumeral, x, yN, yN);
            drawRun(applied, ChordFontNumeral, x + wSlash + 2, yN, yN);
        }
    }
    return {width, height};
}

// The scale has to be set before the layout, which already uses it for measuring. The pen carries
// the colour to walkRun(), and the translation lets the layouts centre the symbol from the
// rectangle's own corner. Saving and restoring gives a caller's painter back its pen, font and
// position.
QSize TChordPainter::paintChord(bool jazz, const QString &text, bool disabled, const QRect &rect, bool alignLeft,
                                const QColor &colour, double scale)
{
    mScale = scale;
    if (mPainter) {
        mPainter->save();
        mPainter->setPen(disabled ? TSkinning::color(DisabledColourRole) : colour);
        mPainter->translate(rect.topLeft());
    }
    const QSize size = jazz ? layoutJazz(text, rect, alignLeft) : layoutRoman(text, rect, alignLeft);
    if (mPainter)
        mPainter->restore();
    return size;
}

// The position does not affect an advance, so zeros will do.
int TChordPainter::runWidth(const QString &run, int kind)
{
    return walkRun(run, kind, 0, 0, 0, false);
}

// With a painter the metrics come from its device, so widths fit the resolution drawn on; without
// one they come from the font alone.
void TChordPainter::selectFont(int kind)
{
    mFont = &chordFonts()[kind];
    if (mPainter) {
        mPainter->setFont(*mFont);
        mMetrics = mPainter->fontMetrics();
    } else {
        mMetrics = QFontMetrics(*mFont);
    }
}

int TChordPainter::tightHeight(int kind, QChar character)
{
    selectFont(kind);
    return mMetrics.tightBoundingRect(QString(character)).height();
}

// A raised-kind run starts in the text font on the normal baseline and changes at each "!". In
// "Maj!7" the letters "Maj" are text, the "!" takes no width and the "7" is in the raised font on
// the raised baseline.
int TChordPainter::walkRun(const QString &run, int kind, int x, int baseline, int raisedBaseline, bool draw)
{
    draw = draw && mPainter && !run.isEmpty();
    const QColor pen = mPainter ? mPainter->pen().color() : QColor();
    if (draw)
        mPainter->setRenderHint(QPainter::Antialiasing, true);
    int currentFont = kind == ChordFontRaised ? ChordFontText : kind;
    bool raised = false;
    int currentBaseline = baseline;
    bool letterBPending = true;
    const bool lowerCaseRun = !run.isEmpty() && run.at(0).isLower();
    const int start = x;
    for (const QChar character : run) {
        if (character == QLatin1Char('!')) {
            const bool wasRaised = raised;
            raised = !raised;
            if (kind == ChordFontRaised && !wasRaised) {
                currentFont = ChordFontRaised;
                currentBaseline = raisedBaseline;
            } else {
                currentFont = ChordFontText;
                currentBaseline = baseline;
            }
            continue;
        }
        // This kind is used for the glyph lookup only; a "b" kept as a letter is still drawn in
        // the current font.
        int glyphKind = currentFont;
        if (letterBPending && character == QLatin1Char('b') && currentFont == ChordFontNumeral && isLetterBRun(run)) {
            glyphKind = ChordFontFigure;
            letterBPending = false;
        }
        const int glyph = chordGlyphFor(character, glyphKind);
        if (glyph >= 0) {
            x += glyphAdvance(glyph, currentFont, raised, lowerCaseRun, x, currentBaseline, pen, draw);
            continue;
        }
        selectFont(currentFont);
        int advance = mMetrics.horizontalAdvance(character);
        const int rightBearing = mMetrics.rightBearing(character);
        // A negative right bearing means ink beyond the advance. Widening by it, from 10 to 12 for
        // a bearing of -2, keeps the next character clear of it.
        if (rightBearing < 0)
            advance -= rightBearing;
        int drawX = x;
        // A "1" stands closer to its neighbours.
        if (character == QLatin1Char('1') && currentFont == ChordFontText) {
            drawX -= 2;
            advance -= int(3 * mScale);
        } else if (character == QLatin1Char('1') && currentFont == ChordFontRaised) {
            drawX -= 1;
            advance -= int(2 * mScale);
        }
        if (draw) {
            mPainter->setPen(pen);
            mPainter->drawText(drawX, currentBaseline, QString(character));
            // A thicker minus than the font's own.
            if (character == QLatin1Char('-'))
                mPainter->drawText(drawX, currentBaseline + 1, QString(character));
        }
        x += advance;
    }
    return x - start;
}
