/*
 * Creates the cadence topic's drill, assessor, level and their forms for callers that know just
 * the general topic interface. One static object, built before main runs, carries the topic number
 * and code to the registering base class.
 */
#include "topics/z_cad/z_cad_topic.h"

#include "topics/z_cad/z_cad_assessor.h"
#include "topics/z_cad/z_cad_drill.h"
#include "topics/z_cad/z_cad_drill_form.h"
#include "topics/z_cad/z_cad_level.h"
#include "topics/z_cad/z_cad_level_editor.h"

namespace {

TZCadTopic cadenceTopic(TZCadLevel::TopicNum, "Z_CAD");

} // namespace

TZCadTopic::TZCadTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZCadTopic::~TZCadTopic() = default;

TDrillAssessor *TZCadTopic::createAssessor()
{
    return new TZCadAssessor;
}

TDrill *TZCadTopic::createDrill(QObject *parent)
{
    return new TZCadDrill(this, parent);
}

TDrillForm *TZCadTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    auto *cadenceDrill = qobject_cast<TZCadDrill *>(drill);
    // qobject_cast gives null for a null drill as well as for another type.
    return cadenceDrill ? new TZCadDrillForm(cadenceDrill, parent) : nullptr;
}

TTopicLevel *TZCadTopic::createLevel()
{
    // Created without a parent, so the caller has to take ownership.
    return new TZCadLevel;
}

TLevelEditor *TZCadTopic::createLevelEditor(QWidget *parent)
{
    return new TZCadLevelEditor(parent);
}

quint32 TZCadTopic::topicFlags() const
{
    return 1;
}
