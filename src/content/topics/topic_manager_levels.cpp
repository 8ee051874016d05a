/*
 * Makes levels by topic number: createLevel hands out a new one on each call, while customLevel
 * builds one on first use and keeps it on the topic.
 */
#include "content/topics/topic_manager.h"

#include "content/topics/topic_level.h"

#include <QtCore/QCoreApplication>

TTopicLevel *TTopicManager::createLevel(int topicNum) const
{
    const TRegisteredTopicPtr topic = findRegisteredTopic(topicNum);
    if (!topic)
        return nullptr;
    TTopicLevel *level = topic->createLevel();
    if (level)
        level->setTopic(topic.data());
    return level;
}

TTopicLevel *TTopicManager::customLevel(int topicNum) const
{
    const TRegisteredTopicPtr topic = findRegisteredTopic(topicNum);
    if (!topic)
        return nullptr;
    // The field is set only after the name, topic and defaults are in place; if createLevel gives
    // null it stays null, and the next call tries again.
    if (!topic->customLevel) {
        TTopicLevel *level = topic->createLevel();
        if (!level)
            return nullptr;
        level->levelName = QCoreApplication::translate("TRegisteredTopic", "Custom Level");
        level->setTopic(topic.data());
        level->initDefaults();
        topic->customLevel = level;
    }
    // The topic's default range may have been read again since the level was made.
    topic->customLevel->setTopic(topic.data());
    return topic->customLevel;
}
