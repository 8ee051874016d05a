/*
 * Builds the shared chord fonts on first use and scales them for a simulated DPI. The factor is
 * read only while the table is being built, so setChordFontDpi() has to come before the first
 * chordFonts() call to have an effect on the fonts. Both functions also hand chordFontPointSize()
 * to the chord label code as its source for the font size.
 */
#include "widget/chord/chord_fonts.h"

#include "core/resources/search_paths.h"
#include "core/text/chord_label_font_size.h"

#include <QtCore/QFileInfo>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <memory>

namespace {

// Returned by reference so that setChordFontDpi() can assign it; until then fonts keep their
// nominal size.
double &factor()
{
    static double value = 1.0;
    return value;
}

std::unique_ptr<TChordFontTable> &table()
{
    static std::unique_ptr<TChordFontTable> fonts;
    return fonts;
}

// The chord fonts name the platform families; the program ships metric-compatible
// families and maps the names onto them, so symbols measure alike everywhere.
void platformFamiliesMap()
{
    // The "fonts:" prefix below resolves only once the search paths are set.
    setupSearchPaths();
    for (const char *file : {"fonts:LiberationSans-Regular.ttf", "fonts:LiberationSerif-Regular.ttf"})
        QFontDatabase::addApplicationFont(QFileInfo(QString::fromLatin1(file)).absoluteFilePath());
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

QFont chordFont(const QString &family, double pointSize)
{
    QFont font(family);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    // With a factor of 1.5 a 12 point font becomes 18 points and an 8 point font 12.
    font.setPointSizeF(pointSize * factor());
    return font;
}

} // namespace

const TChordFontTable &chordFonts()
{
    std::unique_ptr<TChordFontTable> &fonts = table();
    if (!fonts) {
        platformFamiliesMap();
        const QString sans = QStringLiteral("Arial");
        const QString serif = QStringLiteral("Times New Roman");
        // The order must match TChordFontKind, whose values index this table: text, raised,
        // numeral, figure.
        fonts = std::make_unique<TChordFontTable>(
            TChordFontTable{chordFont(sans, 12), chordFont(sans, 8), chordFont(serif, 12), chordFont(serif, 8)});
        // Installed after the table is stored, so a read of the size finds the table and does not
        // start building it again.
        setChordLabelFontSizeReader(&chordFontPointSize);
    }
    return *fonts;
}

double chordFontFactor()
{
    return factor();
}

double chordFontPointSize()
{
    return chordFonts()[ChordFontNumeral].pointSizeF();
}

void setChordFontDpi(int dpi)
{
    double value = 1.0;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double screenDpi = screen ? screen->logicalDotsPerInchY() : 0.0;
    // 144 on a screen of 96 logical DPI gives 1.5. Without a primary screen, or with a DPI of 0 or
    // less, the factor stays 1.
    if (dpi > 0 && screenDpi > 0)
        value = dpi / screenDpi;
    factor() = value;
    setChordLabelFontSizeReader(&chordFontPointSize);
}
