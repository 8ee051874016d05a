/*
 * Supplies the topic's own classes to the code that runs topics: the create methods return new
 * objects, and the object constructed at program start passes its number and code to the base
 * class.
 */
#include "topics/z_choscarel/z_choscarel_topic.h"

#include "topics/z_choscarel/z_choscarel_assessor.h"
#include "topics/z_choscarel/z_choscarel_drill.h"
#include "topics/z_choscarel/z_choscarel_drill_form.h"
#include "topics/z_choscarel/z_choscarel_level.h"
#include "topics/z_choscarel/z_choscarel_level_editor.h"

namespace {

TZChoScaRelTopic choScaRelTopic(116, "Z_CHOSCAREL");

} // namespace

TZChoScaRelTopic::TZChoScaRelTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZChoScaRelTopic::~TZChoScaRelTopic() = default;

TDrillAssessor *TZChoScaRelTopic::createAssessor()
{
    return new TZChoScaRelAssessor;
}

TDrill *TZChoScaRelTopic::createDrill(QObject *parent)
{
    return new TZChoScaRelDrill(this, parent);
}

TDrillForm *TZChoScaRelTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZChoScaRelDrillForm(drill, parent);
}

// The level is made without a parent, so the caller has to take ownership of it.
TTopicLevel *TZChoScaRelTopic::createLevel()
{
    return new TZChoScaRelLevel;
}

TLevelEditor *TZChoScaRelTopic::createLevelEditor(QWidget *parent)
{
    return new TZChoScaRelLevelEditor(parent);
}
