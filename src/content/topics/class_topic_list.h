#pragma once

#include "content/topics/class_topic.h"
#include "database/records/shared_data_record_list.h"

// One class's topic settings. The updates change a topic's record when there is one, and
// make one only when the values differ from the defaults.
class TClassTopicList : public TSharedDataRecordList<TClassTopic>
{
public:
    using TSharedDataRecordList<TClassTopic>::TSharedDataRecordList;

    // The first record for them in list order; null when there is none.
    TClassTopicPtr find(int classNum, int topicNum) const;

    // The professor values of the topic.
    void update(int classNum, int topicNum, int percUp, int percDown, int minAttempted);
    void update(int classNum, int topicNum, bool active);
    void update(int classNum, int topicNum, bool active, int numRetries);

private:
    TClassTopicPtr appendNew(int classNum, int topicNum);
};
