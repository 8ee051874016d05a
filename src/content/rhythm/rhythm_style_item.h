#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUuid>

// One MIDI file of a rhythm style, as a row of c_rhythmstyle holds it.
class TRhythmStyleItem
{
public:
    QString MIDIFILE_NAME;
    qint32 STYLE_TYPE = 0;
    // Held uncompressed, however it is stored.
    QByteArray MIDIFILE_BLOB;
    QUuid AUDIO_CONTENT_ITEM;
};
