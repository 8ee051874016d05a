#pragma once

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFontMetrics>

#include <array>

class QFont;
class QPaintDevice;
class QPainter;

// Lays out and draws one chord symbol from its short text, or only measures it.
//
// Jazz texts are "root|quality|bass" (or just a quality); in the quality a "!" toggles
// the raised, smaller part ("Maj!7"). Roman-numeral texts are "[key:]numeral|figure|..."
// with an optional "/applied" part; a first figure of "o" or "ø" is the sign after the
// numeral, and a two-character figure starting "#" turns into a sharp sign. In both, "b",
// "N" and "#" are the flat, natural and sharp of the music font, and "T", "K" and "J" the
// major-seventh triangle, half-diminished and diminished circles.
//
// One object serves one paint or measure call; nothing is cached per text.
class TChordPainter
{
public:
    // Measures only.
    TChordPainter();
    // Draws on the device with a painter of its own.
    explicit TChordPainter(QPaintDevice *device);
    // Draws with the caller's painter.
    explicit TChordPainter(QPainter *painter);
    ~TChordPainter();
    TChordPainter(const TChordPainter &) = delete;
    TChordPainter &operator=(const TChordPainter &) = delete;

    // Lays the symbol out in rect, draws it when there is a painter (disabled symbols in
    // the skin's disabled colour, whatever the colour) and returns its size.
    QSize paintChord(bool jazz, const QString &text, bool disabled, const QRect &rect, bool alignLeft,
                     const QColor &colour, double scale);
    // Of the last Roman-numeral layout: the figure rows (offsets from the vertical centre
    // when measured with an empty rectangle) and the width of the key prefix with its gap.
    std::array<int, 3> figureRows() const { return mFigureRows; }
    int prefixWidth() const { return mPrefixWidth; }

private:
    QSize layoutJazz(const QString &text, const QRect &rect, bool alignLeft);
    QSize layoutRoman(const QString &text, const QRect &rect, bool alignLeft);
    // Draws a run of one kind (a chord font index) and returns its advance.
    int drawRun(const QString &run, int kind, int x, int baseline, int raisedBaseline);
    int runWidth(const QString &run, int kind);
    // Walks a run; draws too when draw is set and there is a painter.
    int walkRun(const QString &run, int kind, int x, int baseline, int raisedBaseline, bool draw);
    int glyphAdvance(int glyph, int currentFont, bool raised, bool lowerCaseRun, int x,
                     int baseline, const QColor &pen, bool draw);
    void selectFont(int kind);
    // The height of the tight box of a character in a chord font.
    int tightHeight(int kind, QChar character);

    double mScale = 1.0;
    const QFont *mFont = nullptr;
    QFontMetrics mMetrics;
    QPainter *mPainter = nullptr;
    bool mOwnsPainter = false;
    std::array<int, 3> mFigureRows{0, 0, 0};
    int mPrefixWidth = 0;
};

// The glyph table entry of a chord character drawn in a kind of font; -1 for a plain letter.
int chordGlyphFor(QChar character, int kind);
// Runs in which a first "b" is a letter: a flat key's prefix or a "Sub" numeral.
bool isLetterBRun(const QString &run);
