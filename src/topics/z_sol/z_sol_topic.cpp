/*
 * Registers the hand-sign topic under its number and code and creates the objects that belong to
 * it.
 */
#include "topics/z_sol/z_sol_topic.h"

#include "topics/z_sol/z_sol_assessor.h"
#include "topics/z_sol/z_sol_drill.h"
#include "topics/z_sol/z_sol_drill_form.h"
#include "topics/z_sol/z_sol_level.h"
#include "topics/z_sol/z_sol_level_editor.h"

namespace {

// Built during static initialization, so its constructor cannot count on an application object.
TZSolTopic handSignTopic(135, "Z_SOL");

} // namespace

TZSolTopic::TZSolTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZSolTopic::~TZSolTopic() = default;

TDrillAssessor *TZSolTopic::createAssessor()
{
    // Made without a parent, so no Qt parent will delete it.
    return new TZSolAssessor;
}

TDrill *TZSolTopic::createDrill(QObject *parent)
{
    return new TZSolDrill(this, parent);
}

TDrillForm *TZSolTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    auto *handSignDrill = qobject_cast<TZSolDrill *>(drill);
    return handSignDrill ? new TZSolDrillForm(handSignDrill, parent) : nullptr;
}

TTopicLevel *TZSolTopic::createLevel()
{
    // Also without a parent, unlike the drill, the form and the editor.
    return new TZSolLevel;
}

TLevelEditor *TZSolTopic::createLevelEditor(QWidget *parent)
{
    return new TZSolLevelEditor(parent);
}
