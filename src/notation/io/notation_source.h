#pragma once

#include "sound/midi/midi_source.h"

// A stored score (native, MusicXML or compressed MusicXML) as a media source: opening
// reads it into a score, cuts it to the extract and builds the MIDI file that the player
// plays. Its duration counts bars; encoding writes the score in the native compressed form.
class TNotationSource : public TMidiSource
{
    Q_OBJECT

public:
    using TMidiSource::TMidiSource;

    int durationMsecs() override { return mBarCount; }
    bool open(TTaskResult *result) override;
    bool encode(QIODevice *output, TTaskResult *result) override;
    // The import's warnings of a MusicXML score.
    QStringList warnings() const override { return mWarnings; }

    // Whether bytes begin like a score this source opens.
    static bool recognises(const QByteArray &head);

private:
    int mBarCount = 0;
    QByteArray mNative; // the compressed native copy written by encode
    QStringList mWarnings;
};
