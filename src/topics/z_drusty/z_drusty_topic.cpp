/*
 * Puts one topic object into the program at start-up and makes the topic's parts on demand. Each
 * factory method returns a new heap object, and the level and assessor are made without a parent.
 */
#include "topics/z_drusty/z_drusty_topic.h"

#include "topics/z_drusty/z_drusty_assessor.h"
#include "topics/z_drusty/z_drusty_drill.h"
#include "topics/z_drusty/z_drusty_drill_form.h"
#include "topics/z_drusty/z_drusty_level.h"
#include "topics/z_drusty/z_drusty_level_editor.h"

namespace {

TZDruStyTopic drumStyleTopic(148, "Z_DRUSTY");

} // namespace

TZDruStyTopic::TZDruStyTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZDruStyTopic::~TZDruStyTopic() = default;

TDrillAssessor *TZDruStyTopic::createAssessor()
{
    return new TZDruStyAssessor;
}

TDrill *TZDruStyTopic::createDrill(QObject *parent)
{
    return new TZDruStyDrill(this, parent);
}

TDrillForm *TZDruStyTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    // The cast gives null for a null drill as well as for one of another class, so the form's
    // constructor is reached only with a real TZDruStyDrill.
    auto *styleDrill = qobject_cast<TZDruStyDrill *>(drill);
    return styleDrill ? new TZDruStyDrillForm(styleDrill, parent) : nullptr;
}

TTopicLevel *TZDruStyTopic::createLevel()
{
    return new TZDruStyLevel;
}

TLevelEditor *TZDruStyTopic::createLevelEditor(QWidget *parent)
{
    return new TZDruStyLevelEditor(parent);
}
