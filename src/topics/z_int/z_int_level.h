#pragma once

#include "content/topics/topic_level.h"
#include "topics/level_controllers/level_controllers.h"
#include "topics/level_duration/level_clefs.h"
#include "topics/level_interval/level_interval_group.h"
#include "topics/level_keys/level_keys.h"

// A level of the interval topic: which of the three question types it asks, how the
// question's first note is found (any note, or the tonic of one of the level's keys), the
// clefs, and which intervals are asked in which direction for each kind of first note.
// Its row is in Z_INT; intervals, keys and input controllers are in L_INTERVAL, L_KEY and
// L_CONTROLLER.
class TZIntLevel : public TTopicLevel
{
    Q_OBJECT

public:
    // The interval groups the level uses: the first note at random, on the tonic of a
    // major key, on the tonic of a minor key; each ascending, then descending.
    enum IntervalGroup {
        RandomAscending = 4,
        RandomDescending = 5,
        MajorAscending = 6,
        MajorDescending = 7,
        MinorAscending = 8,
        MinorDescending = 9
    };

    explicit TZIntLevel(QObject *parent = nullptr);

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    // Question type 0: name the interval shown, by choice.
    bool identifyQuestion = true;
    // Question type 1: write the named interval above or below a given note.
    bool notateQuestion = false;
    // Question type 2: name the inverse of the interval shown, by choice.
    bool inverseQuestion = false;
    TLevelIntervalGroup intervals;
    TLevelClefs clefs;
    bool startRandom = true;
    bool startTonic = false;
    // With a tonic start, the question shows the key's signature.
    bool showKeySignature = true;
    TLevelKeys keys;
    TLevelControllers controllers;
    // Identify and inverse questions show the interval on the on-screen controller only.
    bool identifyHideNotation = false;

private:
    QString checkRandomStart() const;
    // The rules for the keys of one tonality and its two interval groups; empty when met.
    QString checkTonicStart(bool major) const;
    bool onlyUnisonFirst(int distinct) const;
};
