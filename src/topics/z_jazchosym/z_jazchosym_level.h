#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_chord/level_chord.h"
#include "topics/level_duration/level_clefs.h"
#include "topics/level_keys/level_keys.h"

// A level of the jazz chord symbol topic: which of its three question types it asks (pick
// the chord of a symbol, write the chord of a symbol, pick the symbol of a chord), the
// chords with the contexts they may take in a key, the clefs, and where a chord is built:
// on the level's start note (START_FIXED and STARTING_NOTE) or on a scale degree of one of
// the level's keys; chords whose symbol is asked may be shown voiced. Its row is in
// Z_JAZCHOSYM; chords, contexts and keys are in L_CHORD, L_CHORD_CONTEXT and L_KEY.
class TZJazChoSymLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZJazChoSymLevel(QObject *parent = nullptr);

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    TLevelChord chords;
    TLevelClefs clefs;
    TLevelKeys keys;
    // Question type 0: pick the chord of the symbol shown.
    bool chordFromSymbol = false;
    // Question type 1: write the chord of the symbol shown above its lowest note.
    bool enterChord = false;
    // Question type 2: pick the symbol of the chord shown.
    bool symbolFromChord = false;
    // Chords are placed on a scale degree of a key instead of on the start note.
    bool useKeys = false;
    bool useVoiced = true;
};
