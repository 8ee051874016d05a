/*
 * Registers the font files held in the program's resources and builds QFont objects from them.
 * font() triggers the registration itself, so its callers need no setup call.
 */
#include "report/report_fonts_p.h"

#include "report/report_log_p.h"

#include <QtGui/QFontDatabase>

namespace TReportFonts {

const QStringList &families()
{
    static const QStringList names = {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"),
                                      QStringLiteral("Roboto"), QStringLiteral("Cabin")};
    return names;
}

void ensureRegistered()
{
    // A static local is initialised once, even with several threads calling. The result is true
    // whatever happened, so a failed file is not tried again.
    static const bool registered = [] {
        static const char *const files[] = {
            ":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
            ":/fonts/LiberationSans-Italic.ttf",  ":/fonts/LiberationSans-BoldItalic.ttf",
            ":/fonts/LiberationSerif-Regular.ttf", ":/fonts/LiberationSerif-Bold.ttf",
            ":/fonts/LiberationSerif-Italic.ttf", ":/fonts/LiberationSerif-BoldItalic.ttf",
            ":/fonts/Roboto-Regular.ttf",         ":/fonts/Roboto-Bold.ttf",
            ":/fonts/Roboto-Italic.ttf",          ":/fonts/Cabin-Regular.otf",
            ":/fonts/Cabin-Bold.otf",
        };
        for (const char *file : files) {
            // addApplicationFont returns -1 on failure; the loop goes on, so one bad file does not
            // cost the others.
            if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
                qCWarning(lcReport) << "TReportFonts.ensureRegistered: Unable to register" << file;
        }
        return true;
    }();
    Q_UNUSED(registered)
}

QFont font(const QString &family, int size, bool bold, bool italic)
{
    // Must come before the font is used, or Qt may substitute another family.
    ensureRegistered();
    QFont font(family);
    // Pixel sizes do not depend on the device: one pixel is one layout unit.
    font.setPixelSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    // Hinting fits glyphs to the device's pixel grid and could change text widths between devices.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

} // namespace TReportFonts
