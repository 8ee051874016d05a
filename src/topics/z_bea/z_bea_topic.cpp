/*
 * Creates the objects of the beaming topic on request, starting from a single namespace-scope
 * instance whose constructor hands number and name to the registering base. The drill, form and
 * editor get the caller's parent; the assessor and level get none, so the receiver must own them.
 */
#include "topics/z_bea/z_bea_topic.h"

#include "topics/z_bea/z_bea_assessor.h"
#include "topics/z_bea/z_bea_drill.h"
#include "topics/z_bea/z_bea_drill_form.h"
#include "topics/z_bea/z_bea_level.h"
#include "topics/z_bea/z_bea_level_editor.h"

namespace {

TZBeaTopic beamingTopic;

} // namespace

TZBeaTopic::TZBeaTopic()
    : TRegisteredTopic(155, "Z_BEA")
{
}

TZBeaTopic::~TZBeaTopic() = default;

TDrillAssessor *TZBeaTopic::createAssessor()
{
    return new TZBeaAssessor;
}

TDrill *TZBeaTopic::createDrill(QObject *parent)
{
    return new TZBeaDrill(this, parent);
}

TDrillForm *TZBeaTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZBeaDrillForm(drill, parent);
}

TTopicLevel *TZBeaTopic::createLevel()
{
    return new TZBeaLevel;
}

TLevelEditor *TZBeaTopic::createLevelEditor(QWidget *parent)
{
    return new TZBeaLevelEditor(parent);
}
