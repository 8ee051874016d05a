#pragma once

#include "sound/analysis/pitch_event_handler.h"

#include <QtCore/QList>

// Collects the events of one block for the analyser to emit: the latest sound and pitch
// events, and every note event in its order (a note change is an off and an on together,
// and both must leave).
class CPitchEventFlagger : public CPitchEventHandler
{
public:
    struct TSound
    {
        bool flag = false;
        int time = 0;
        float level = 0;
        float smoothedLevel = 0;
    };
    struct TPitch
    {
        bool flag = false;
        int time = 0;
        int note = 0;
        float error = 0;
        float confidence = 0;
    };
    struct TNote
    {
        int time = 0;
        int note = 0;
        bool on = false;
    };

    void handleSound(int time, float level, float smoothedLevel) override;
    void handleNote(int time, int note, bool on) override;
    void handlePitch(int time, int note, float error, float confidence) override;

    TSound mSound;
    TPitch mPitch;
    QList<TNote> mNotes;
};
