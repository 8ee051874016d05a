#pragma once

#include "content/topics/topic_level.h"
#include "database/records/owned_pointer_list.h"

// A drill's topic levels. The list owns its levels unless told otherwise: a list that
// holds a topic's custom level must not, since the topic keeps that one.
class TTopicLevelList : public TOwnedPointerList<TTopicLevel>
{
public:
    TTopicLevelList()
        : TOwnedPointerList<TTopicLevel>(true)
    {
    }

    // The first level with the number, -1 when none.
    qsizetype indexOfLevel(int levelNum) const;
};
