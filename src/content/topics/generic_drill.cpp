#include "content/topics/generic_drill.h"

#include "content/topics/generic_topic.h"

TGenericDrill::TGenericDrill(TGenericTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TGenericDrill::~TGenericDrill() = default;

// Library questions go to the library engine; a library topic has no question of its own.
bool TGenericDrill::fillQuestion(TDrill::Question &, TDrillAssessor *)
{
    return false;
}
