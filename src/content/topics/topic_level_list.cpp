/*
 * Finds a level by its number, scanning from the front.
 */
#include "content/topics/topic_level_list.h"

qsizetype TTopicLevelList::indexOfLevel(int levelNum) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i)->levelNum == levelNum)
            return i;
    }
    return -1;
}
