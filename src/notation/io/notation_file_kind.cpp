/*
 * Sorts file names into kinds by the text after the last dot alone, without opening the file:
 * "Song.KAR" is lowered to "kar" and gives Midi.
 */
#include "notation/io/notation_file_kind.h"

#include <QtCore/QFileInfo>

TNotationFileKind notationFileKind(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("kolml"))
        return TNotationFileKind::Native;
    if (suffix == QLatin1String("xml"))
        return TNotationFileKind::Xml;
    if (suffix == QLatin1String("mxl"))
        return TNotationFileKind::CompressedMusicXml;
    if (suffix == QLatin1String("mid") || suffix == QLatin1String("kar"))
        return TNotationFileKind::Midi;
    return TNotationFileKind::Other;
}
