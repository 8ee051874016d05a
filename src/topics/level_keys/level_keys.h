#pragma once

#include "content/music/key_list.h"

class QSqlDatabase;
class TTaskResult;
class TTopicLevelBatch;

// An explicit list of keys (tonality and signature) that a level's questions are drawn
// from, one L_KEY row per key. Drills draw from it with keys.randomKey, whose generator
// lives as long as the level object.
class TLevelKeys
{
public:
    // Replaces the list with the level's rows, sorted in key order (tonality, then the
    // accidental count, flats before sharps).
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum);
    // Replaces the level's rows with the keys in list order.
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const;

    TKeyList keys;
};
