/*
 * Brings up the notation fonts in one run: registers the phonetic and the music font file, settles
 * the music family and the size factor, then builds the text fonts and the glyph table from them.
 * The results live in one process-wide state that the accessors read without loading anything
 * themselves. Chord symbols take the other way in: their glyph callback starts the load and then
 * reads the finished table.
 */
#include "notation/fonts/notation_fonts.h"

#include "core/resources/search_paths.h"
#include "notation/fonts/notation_glyph_table.h"
#include "notation/fonts/notation_text_fonts.h"
#include "notation/model/notation_logging.h"
#include "widget/chord/chord_glyphs.h"

#include <QtCore/QFileInfo>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace {

// The defaults are what the accessors return before the load; the family also stays when the music
// font cannot be registered.
struct FontState
{
    bool loaded = false;
    QString musicFamily = QStringLiteral("Bravura");
    double factor = 1.0;
};

FontState &fontState()
{
    // Built on the first call, so it is ready whichever source asks first during static
    // initialisation.
    static FontState state;
    return state;
}

int registerFont(const QString &fileName)
{
    // Gives the font id, or -1 when Qt cannot load the file.
    return QFontDatabase::addApplicationFont(QFileInfo(fileName).absoluteFilePath());
}

// Chord symbols draw the table's glyphs; the table is loaded on their first use.
bool chordGlyphFromTable(int index, TChordGlyph &glyph)
{
    notationFontsLoad();
    const TNotationGlyph &entry = notationGlyph(index);
    // An empty slot or an index outside the table leaves glyph untouched.
    if (!entry.IsDefined())
        return false;
    const TNotationRect box = glyphBoundingRect(index);
    glyph.font = entry.font;
    glyph.text = QString(QChar(entry.code));
    glyph.bounds = QRect(box.x1, box.y1, box.Width(), box.Height());
    // x is the left edge of the box, but y is the shifted baseline and not the top: glyph
    // rectangles are measured from the baseline.
    glyph.origin = QPoint(entry.bounds.x1 + entry.xOffset, entry.yOffset);
    return true;
}

// Installed as soon as the program links the notation fonts.
[[maybe_unused]] const bool chordGlyphSourceInstalled = (setChordGlyphSource(&chordGlyphFromTable), true);

} // namespace

void fontFamiliesDump(int fontId, const QString &label)
{
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    qCDebug(lcNotationScore) << label << "families count" << families.size();
    for (const QString &family : families)
        qCDebug(lcNotationScore) << label << "family" << family << "styles"
                                 << QFontDatabase::styles(family).join(QStringLiteral(", "));
}

double notationFontFactor()
{
    return fontState().factor;
}

void notationFontsLoad()
{
    FontState &state = fontState();
    if (state.loaded)
        return;
    // Set before the work, so a failed registration is not tried again and a nested call returns
    // at once.
    state.loaded = true;
    setupSearchPaths();

    const int phoneticId = registerFont(QStringLiteral("fonts:DoulosSIL-Regular.ttf"));
    if (phoneticId < 0)
        qCWarning(lcNotationScore) << "Unable to load phonetic font";
    else
        fontFamiliesDump(phoneticId, QStringLiteral("phonetic font"));

    const QString musicFile = QFileInfo(QStringLiteral("fonts:bravura.otf")).absoluteFilePath();
    const int musicId = registerFont(musicFile);
    if (musicId < 0) {
        // The same font serves the score (char font) and chord symbols (chord font).
        qCWarning(lcNotationScore) << "Unable to load char font" << musicFile;
        qCWarning(lcNotationScore) << "Unable to load chord font" << musicFile;
    } else {
        fontFamiliesDump(musicId, QStringLiteral("char font"));
        fontFamiliesDump(musicId, QStringLiteral("chord font"));
        // Qt finds a registered font by the family named inside the file, so that name replaces
        // the default for the fonts built below.
        const QStringList families = QFontDatabase::applicationFontFamilies(musicId);
        if (!families.isEmpty())
            state.musicFamily = families.first();
    }

    QFont regular(state.musicFamily);
    regular.setItalic(false);
    QFont bold(state.musicFamily);
    bold.setWeight(QFont::Bold);
    bold.setItalic(false);

    const QFontInfo info(regular);
    qCDebug(lcNotationScore) << "Notation font: name" << info.family() << "exactMatch" << info.exactMatch()
                             << "pixelSize" << info.pixelSize() << "pointSize" << info.pointSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // A screen at 120 DPI gives 96 / 120 = 0.8 and one at 96 DPI gives 1.0; no screen counts as
    // 96.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    state.factor = dpi > 0 ? 96.0 / dpi : 1.0;
    qCDebug(lcNotationScore) << "NotationFontFactor" << state.factor;

    // Only the text fonts take the factor: they are sized in points, while glyphs are sized in
    // pixels.
    notationTextFontsBuild(state.factor);
    notationGlyphTableBuild(regular, bold);
}

QString notationMusicFontFamily()
{
    return fontState().musicFamily;
}
