/*
 * Builds the objects of the metre recognition topic on request; each call returns a new object,
 * and the drill is also handed the topic that made it.
 */
#include "topics/z_metrec/z_metrec_topic.h"

#include "topics/z_metrec/z_metrec_assessor.h"
#include "topics/z_metrec/z_metrec_drill.h"
#include "topics/z_metrec/z_metrec_drill_form.h"
#include "topics/z_metrec/z_metrec_level.h"
#include "topics/z_metrec/z_metrec_level_editor.h"

namespace {

// Nothing here uses this object by name. Constructing it at program start passes number 122 and
// code Z_METREC to TRegisteredTopic, so removing it would take the topic away.
TZMetRecTopic metreRecognitionTopic;

} // namespace

TZMetRecTopic::TZMetRecTopic()
    : TRegisteredTopic(122, "Z_METREC")
{
}

TZMetRecTopic::~TZMetRecTopic() = default;

TDrillAssessor *TZMetRecTopic::createAssessor()
{
    return new TZMetRecAssessor;
}

TDrill *TZMetRecTopic::createDrill(QObject *parent)
{
    return new TZMetRecDrill(this, parent);
}

TDrillForm *TZMetRecTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZMetRecDrillForm(drill, parent);
}

TTopicLevel *TZMetRecTopic::createLevel()
{
    return new TZMetRecLevel;
}

TLevelEditor *TZMetRecTopic::createLevelEditor(QWidget *parent)
{
    return new TZMetRecLevelEditor(parent);
}

quint32 TZMetRecTopic::topicFlags() const
{
    return 1;
}
