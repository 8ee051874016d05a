#include "content/topics/generic_topic.h"

#include "content/topics/topic_level.h"

// The library drill's classes come with the library drill itself; until then a custom
// topic can be listed and edited but not run.

TGenericTopic::TGenericTopic(int topicNum)
    : TRegisteredTopic(topicNum, nullptr)
{
}

TGenericTopic::~TGenericTopic() = default;

TDrillAssessor *TGenericTopic::createAssessor()
{
    return nullptr;
}

TDrill *TGenericTopic::createDrill(QObject *)
{
    return nullptr;
}

TDrillForm *TGenericTopic::createDrillForm(TDrill *, QWidget *)
{
    return nullptr;
}

// A plain topic level until the library drill brings its own level class.
TTopicLevel *TGenericTopic::createLevel()
{
    return new TTopicLevel;
}

TLevelEditor *TGenericTopic::createLevelEditor(QWidget *)
{
    return nullptr;
}
