/*
 * Creates the drill, assessor, level and level editor of a topic; the drill form alone comes from
 * a function pointer installed through setDrillFormFactory, so createDrillForm returns null until
 * that has been called.
 */
#include "content/topics/generic_topic.h"

#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_level_editor.h"

Q_LOGGING_CATEGORY(lcGenericTopic, "kd.generic_topic")

const QSet<int> &fourPartMixerTopics()
{
    static const QSet<int> topics{ 213, 219, 248, 249 };
    return topics;
}

TGenericTopic::TGenericTopic(int topicNum)
    : TRegisteredTopic(topicNum, nullptr)
{
}

TGenericTopic::~TGenericTopic() = default;

TDrillAssessor *TGenericTopic::createAssessor()
{
    return new TGenericDrillAssessor;
}

TDrill *TGenericTopic::createDrill(QObject *parent)
{
    return new TGenericDrill(this, parent);
}

namespace {

// One pointer for the whole process, shared by the topic objects; a later call replaces it, and a
// null factory turns the forms off again.
TGenericTopic::DrillFormFactory drillFormFactory = nullptr;

} // namespace

void TGenericTopic::setDrillFormFactory(DrillFormFactory factory)
{
    drillFormFactory = factory;
}

TDrillForm *TGenericTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return drillFormFactory ? drillFormFactory(drill, parent) : nullptr;
}

TTopicLevel *TGenericTopic::createLevel()
{
    return new TGenericLevel;
}

TLevelEditor *TGenericTopic::createLevelEditor(QWidget *parent)
{
    return new TGenericLevelEditor(parent);
}

quint32 TGenericTopic::topicFlags() const
{
    return 3;
}
