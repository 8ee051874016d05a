#pragma once

#include "sound/media/media_source.h"
#include "sound/midi/smf.h"

// A standard MIDI file as a media source: opening loads the file and cuts it to the play
// range; the MIDI player then plays its events from the start index.
class TMidiSource : public TMediaSource
{
    Q_OBJECT

public:
    using TMediaSource::TMediaSource;

    int durationMsecs() override { return mLengthMs; }
    bool open(TTaskResult *result) override;
    bool read(TTaskResult *) override { return true; }
    bool seek(TTaskResult *) override { return true; }
    bool metadataInt(int type, int *out) override;

    const TSMF &smf() const { return mSmf; }
    int startIndex() const { return mStartIndex; }

protected:
    // Cuts the loaded file to the play range and takes its length.
    void applyPlayRange();

    int mLengthMs = 0;
    TSMF mSmf;
    int mStartIndex = 0;
};
