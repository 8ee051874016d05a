/*
 * Stores a class's settings for one topic and changes them so that rows exist only where they are
 * needed. The three update overloads follow one path: look for the record, return if there is none
 * and the wanted values are the defaults, otherwise create it, then set the fields through a
 * helper that notes real changes.
 */
#include "content/topics/class_topic.h"
#include "content/topics/class_topic_list.h"

#include "database/sql/sql_query.h"

TClassTopic::TClassTopic(int classNum, int topicNum)
    : classNum(classNum)
    , topicNum(topicNum)
{
}

TClassTopic::~TClassTopic() = default;

void TClassTopic::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":CLASS_NUM"), classNum);
    query.bindInt(QStringLiteral(":TOPIC_NUM"), topicNum);
    if (keyOnly)
        return;
    query.bindInt(QStringLiteral(":PERC_UP"), percUp);
    query.bindInt(QStringLiteral(":PERC_DOWN"), percDown);
    query.bindInt(QStringLiteral(":MIN_ATTEMPTED"), minAttempted);
    query.bindBool(QStringLiteral(":TOPIC_ACTIVE"), topicActive);
    query.bindInt(QStringLiteral(":TIME_ALLOWED"), timeAllowed);
    query.bindInt(QStringLiteral(":NUMRETRIES"), numRetries);
}

QString TClassTopic::keyString() const
{
    return QStringLiteral("%1,%2").arg(classNum).arg(topicNum);
}

QString TClassTopic::tableName() const
{
    return QStringLiteral("G_CLASSTOPIC");
}

namespace {

// Marks the record as modified only when the value differs, so applying the same settings again
// leaves it as it was.
template<class T>
void setValue(TClassTopic &record, T &field, T value)
{
    if (field == value)
        return;
    field = value;
    record.setModified();
}

} // namespace

TClassTopicPtr TClassTopicList::find(int classNum, int topicNum) const
{
    for (const TClassTopicPtr &topic : *this) {
        if (topic->classNum == classNum && topic->topicNum == topicNum)
            return topic;
    }
    return TClassTopicPtr();
}

TClassTopicPtr TClassTopicList::appendNew(int classNum, int topicNum)
{
    // The new record starts with the default of every field, so an update has to set only the
    // values it was given. It is flagged as inserted because no row was read for it.
    auto topic = TClassTopicPtr::create(classNum, topicNum);
    topic->setInserted();
    QList<TClassTopicPtr>::append(topic);
    return topic;
}

void TClassTopicList::update(int classNum, int topicNum, int percUp, int percDown, int minAttempted)
{
    TClassTopicPtr topic = find(classNum, topicNum);
    // With no record, 80, 30 and 15 create nothing, while 90, 30 and 15 create one in which only
    // percUp differs from its default. An existing record set back to the defaults stays in the
    // list.
    if (!topic) {
        if (percUp == TClassTopic::DefaultPercUp && percDown == TClassTopic::DefaultPercDown
            && minAttempted == TClassTopic::DefaultMinAttempted)
            return;
        topic = appendNew(classNum, topicNum);
    }
    setValue(*topic, topic->percUp, percUp);
    setValue(*topic, topic->percDown, percDown);
    setValue(*topic, topic->minAttempted, minAttempted);
}

void TClassTopicList::update(int classNum, int topicNum, bool active)
{
    TClassTopicPtr topic = find(classNum, topicNum);
    // A topic without a record already counts as active, so only switching it off needs one.
    if (!topic) {
        if (active)
            return;
        topic = appendNew(classNum, topicNum);
    }
    setValue(*topic, topic->topicActive, active);
}

void TClassTopicList::update(int classNum, int topicNum, bool active, int numRetries)
{
    TClassTopicPtr topic = find(classNum, topicNum);
    if (!topic) {
        // Both values must be at their defaults to go without a record: active with 1 retry adds
        // nothing, active with 3 retries adds one.
        if (active && numRetries == TClassTopic::DefaultNumRetries)
            return;
        topic = appendNew(classNum, topicNum);
    }
    setValue(*topic, topic->topicActive, active);
    setValue(*topic, topic->numRetries, numRetries);
}
