#pragma once

#include "content/music/sca_deg.h"

#include <QtCore/QList>

struct THar_DBVoicing;
class THar_DBSequence;

// One note of a sequence's voice-leading line laid on a chord slot.
struct THar_VLItem
{
    // The voice the item sings: its own, else the one allocated to it; -1 when neither.
    int effectiveVoice() const { return voice != -1 ? voice : chosenVoice; }
    // Some item on that voice carries the degree.
    static bool listHasVoiceDegree(const QList<THar_VLItem *> &items, int voice, const TScaDeg &degree);

    const TScaDeg *note = nullptr;
    const THar_DBVoicing *voicing = nullptr;
    int voice = -1; // 0 bass .. 3 soprano, -1 any voice
    int chosenVoice = -1;
    int id = 0;
    const THar_DBSequence *sequence = nullptr;
};
