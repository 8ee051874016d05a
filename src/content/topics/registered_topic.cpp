#include "content/topics/registered_topic.h"

#include "content/topics/topic_level.h"

#include <QtCore/QDebug>

namespace {

// Filled during static initialisation by the topic classes' instances, read-only after.
QList<TRegisteredTopicPtr> &registryList()
{
    static QList<TRegisteredTopicPtr> list;
    return list;
}

} // namespace

TRegisteredTopic::TRegisteredTopic(int topicNum, const char *code)
{
    this->topicNum = topicNum;
    if (code)
        this->code = QString::fromLatin1(code);
    if (this->code.isEmpty())
        return;
    QList<TRegisteredTopicPtr> &list = registryList();
    for (const TRegisteredTopicPtr &topic : std::as_const(list)) {
        if (topic->topicNum != topicNum)
            continue;
        if (topic.data() != this)
            qCritical().noquote() << "Topic" << topicNum << this->code << "already registered.";
        return;
    }
    // The instances are static objects of their classes: nothing may delete them.
    list.append(TRegisteredTopicPtr(this, [](TRegisteredTopic *) {}));
}

// The custom level lives as long as its topic. (The static instances of the topic classes
// end after the application object; a level has no parent and no thread ties, so it may
// go then too.)
TRegisteredTopic::~TRegisteredTopic()
{
    delete customLevel;
}

TDrillAssessor *TRegisteredTopic::createAssessor()
{
    return nullptr;
}

const QList<TRegisteredTopicPtr> &TRegisteredTopic::registry()
{
    return registryList();
}

quint32 TRegisteredTopic::topicFlags() const
{
    return 0;
}

quint32 TRegisteredTopic::topicFlags2() const
{
    return 0;
}
