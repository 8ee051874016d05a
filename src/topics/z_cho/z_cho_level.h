#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_chord/level_chord.h"
#include "topics/level_controllers/level_controllers.h"
#include "topics/level_duration/level_clefs.h"
#include "topics/level_keys/level_keys.h"

// A level of either chord topic: which of the two question types it asks (name the chord
// shown, write the named chord), the chords with the contexts they may take in a key, the
// clefs, the input controllers, and where a chord is built: on the level's start note (the
// base's start-note block, START_FIXED and STARTING_NOTE) or on a scale degree of one of
// the level's keys. Its row is in Z_CHO or Z_JAZCHO; chords, contexts, input controllers and
// keys are in L_CHORD, L_CHORD_CONTEXT, L_CONTROLLER and L_KEY.
class TZChoLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZChoLevel(QObject *parent = nullptr);

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    // A jazz chord level shows voiced chords; a classical one never does.
    void initDefaults() override;
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    // Gives the start-note block the room of the widest chord, upwards, so that a chord
    // built upwards on any start note drawn from it fits.
    void prepareStartRange();

    TLevelChord chords;
    TLevelClefs clefs;
    TLevelControllers controllers;
    // Naming questions show the chord on the on-screen controller only.
    bool identifyHideNotation = false;
    TLevelKeys keys;
    // Question type 0: name the chord shown, by choice.
    bool identifyQuestion = true;
    // Question type 1: write the named chord above its given first note.
    bool enterQuestion = false;
    bool showKeySignature = false;
    // Chords are placed on a scale degree of a key instead of on the start note.
    bool useKeys = false;
    bool useVoiced = false;
};
