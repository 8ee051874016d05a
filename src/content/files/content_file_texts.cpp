/*
 * Turns content-file facts into text for the user and file extensions into media types. Lengths
 * are shown as minutes and seconds or as a number of bars, depending on the media type. The dialog
 * filters come from the pattern strings, while the type lookup uses its own table; only the sound
 * extensions of both come from one function, so another image, MIDI or notation extension has to
 * be added in both places.
 */
#include "content/files/content_file.h"

#include "content/files/content_file_settings.h"
#include "sound/media/audio_file_extensions.h"

#include <QtCore/QHash>

#include <cmath>

namespace {

const QString imagePatterns = QStringLiteral("*.bmp *.gif *.ico *.jpg *.jpeg *.mng *.png *.svg *.tiff");
const QString midiPatterns = QStringLiteral("*.mid *.midi *.kar");
const QString notationPatterns = QStringLiteral("*.musicxml *.mxl *.kolml *.xml");

// Keys are bare lower-case extensions without a dot, because the lookup lowers its argument and
// compares whole strings. A later insert of the same extension replaces the earlier type.
QHash<QString, int> extensionTable()
{
    QHash<QString, int> table;
    for (const char *extension : {"mid", "midi", "kar"})
        table.insert(QLatin1String(extension), cmtMidi);
    for (const QString &extension : audioFileExtensions(false))
        table.insert(extension, cmtAudio);
    for (const char *extension : {"bmp", "gif", "ico", "jpeg", "jpg", "mng", "png", "svg", "tiff"})
        table.insert(QLatin1String(extension), cmtImage);
    for (const char *extension : {"mxl", "kolml", "xml", "musicxml"})
        table.insert(QLatin1String(extension), cmtNotation);
    return table;
}

} // namespace

QString minutesSecondsText(int milliseconds)
{
    // Rounds up to whole seconds, so a sound of 200 ms shows 0:01 and not 0:00. 61200 ms become 62
    // seconds, shown as 1:02.
    const int seconds = int(std::ceil(milliseconds / 1000.0));
    if (seconds >= 0) {
        const int rest = seconds % 60;
        return QString::number(seconds / 60) + QLatin1String(rest < 10 ? ":0" : ":") + QString::number(rest);
    }
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString TContentFile::lengthUnitText(bool singular)
{
    // The leading space belongs to the text, as lengthText joins it directly to the number.
    return singular ? tr(" bar") : tr(" bars");
}

QString TContentFile::lengthText() const
{
    switch (mediaType) {
    case cmtAudio:
    case cmtMidi:
    case cmtVideo:
        return minutesSecondsText(durationMs());
    case cmtNotation:
        // For notation the duration value is a count of bars: 1 gives "1 bar", 8 gives "8 bars".
        return QString::number(durationMs()) + lengthUnitText(durationMs() == 1);
    default:
        return tr("N/A");
    }
}

QStringList TContentFile::fileDialogFilters()
{
    const QString appName = TContentFileSettings::current().appName;
    const QString ownPattern = QStringLiteral("*.") + appName.toLower();
    const QString soundPatterns = audioFileExtensions(true).join(QLatin1Char(' '));
    QStringList all;
    for (const QString &patterns : {imagePatterns, midiPatterns, notationPatterns, soundPatterns})
        all += patterns.split(QLatin1Char(' '));
    // Added before the sort, so the program's own pattern takes its alphabetical place among the
    // others.
    all.append(ownPattern);
    all.sort(Qt::CaseSensitive);
    return {tr("All supported files (%1)").arg(all.join(QLatin1Char(' '))),
            tr("MIDI (%1)").arg(midiPatterns),
            tr("Sound (%1)").arg(soundPatterns),
            tr("Image (%1)").arg(imagePatterns),
            tr("Notation (%1)").arg(notationPatterns),
            tr("%1 (%2)").arg(appName, ownPattern)};
}

int TContentFile::supportedExtensions(const QString &extension)
{
    // Built once, on the first call. "MID" finds cmtMidi, ".mid" gives cmtUnknown.
    static const QHash<QString, int> table = extensionTable();
    return table.value(extension.toLower(), cmtUnknown);
}
