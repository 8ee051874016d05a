/*
 * Builds the level, editor, drill, drill form and assessor of the modulation topic, each call
 * returning a new object.
 */
#include "topics/z_mod/z_mod_topic.h"

#include "topics/z_mod/modulation_assessor.h"
#include "topics/z_mod/z_mod_drill.h"
#include "topics/z_mod/z_mod_drill_form.h"
#include "topics/z_mod/z_mod_level.h"
#include "topics/z_mod/z_mod_level_editor.h"

namespace {

// Constructed at program start, which is what registers the topic; the number and the code are
// given here, not in the constructor.
TZModTopic modulationTopic(118, "Z_MOD");

} // namespace

TZModTopic::TZModTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZModTopic::~TZModTopic() = default;

TDrillAssessor *TZModTopic::createAssessor()
{
    // Made without a parent, so the caller has to take charge of deleting it.
    return new TModulationAssessor;
}

TDrill *TZModTopic::createDrill(QObject *parent)
{
    return new TZModDrill(this, parent);
}

TDrillForm *TZModTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZModDrillForm(drill, parent);
}

TTopicLevel *TZModTopic::createLevel()
{
    return new TZModLevel;
}

TLevelEditor *TZModTopic::createLevelEditor(QWidget *parent)
{
    return new TZModLevelEditor(parent);
}
