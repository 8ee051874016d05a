/*
 * Looks up media-type names in one table that is filled on first use and replaced as a whole by
 * retranslate.
 */
#include "content/files/content_media_type.h"

#include <QtCore/QHash>

namespace {

QHash<int, QString> &names()
{
    static QHash<int, QString> table;
    return table;
}

} // namespace

QString TContentMediaTypeNames::name(int mediaType)
{
    // Names are translated when the table is filled, so they stay in the old language until
    // retranslate runs again.
    if (names().isEmpty())
        retranslate();
    return names().value(mediaType);
}

void TContentMediaTypeNames::retranslate()
{
    names() = {{cmtUnknown, tr("Unknown")}, {cmtAudio, tr("Audio")}, {cmtImage, tr("Image")},
               {cmtNotation, tr("Notation")}, {cmtMidi, tr("MIDI")}, {cmtVideo, tr("Video")}};
}
