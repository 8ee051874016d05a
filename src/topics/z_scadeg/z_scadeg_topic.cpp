/*
 * Creates the parts that make up the scale-degree topic, each through an override that returns a
 * new object as its base type.
 */
#include "topics/z_scadeg/z_scadeg_topic.h"

#include "topics/z_scadeg/z_scadeg_assessor.h"
#include "topics/z_scadeg/z_scadeg_drill.h"
#include "topics/z_scadeg/z_scadeg_drill_form.h"
#include "topics/z_scadeg/z_scadeg_level.h"
#include "topics/z_scadeg/z_scadeg_level_editor.h"

namespace {

TZScaDegTopic scaleDegreeTopic(113, "Z_SCADEG");

} // namespace

TZScaDegTopic::TZScaDegTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZScaDegTopic::~TZScaDegTopic() = default;

TDrillAssessor *TZScaDegTopic::createAssessor()
{
    // Made without a parent, so the caller has to take ownership; the same goes for createLevel.
    return new TZScaDegAssessor;
}

TDrill *TZScaDegTopic::createDrill(QObject *parent)
{
    // The drill is given this topic as well as its QObject parent.
    return new TZScaDegDrill(this, parent);
}

TDrillForm *TZScaDegTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZScaDegDrillForm(drill, parent);
}

TTopicLevel *TZScaDegTopic::createLevel()
{
    return new TZScaDegLevel;
}

TLevelEditor *TZScaDegTopic::createLevelEditor(QWidget *parent)
{
    return new TZScaDegLevelEditor(parent);
}
