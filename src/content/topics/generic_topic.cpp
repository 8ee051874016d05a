#include "content/topics/generic_topic.h"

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

TTopicLevel *TGenericTopic::createLevel()
{
    return nullptr;
}

TLevelEditor *TGenericTopic::createLevelEditor(QWidget *)
{
    return nullptr;
}
