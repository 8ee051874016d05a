/*
 * Builds the matching parts of the drum sticking topic on request, each returned as a base class
 * pointer to a new object. One object in this file, constructed during static initialisation,
 * hands its number and code to the base class.
 */
#include "topics/z_drusti/z_drusti_topic.h"

#include "topics/z_drusti/z_drusti_assessor.h"
#include "topics/z_drusti/z_drusti_drill.h"
#include "topics/z_drusti/z_drusti_drill_form.h"
#include "topics/z_drusti/z_drusti_level.h"
#include "topics/z_drusti/z_drusti_level_editor.h"

namespace {

TZDruStiTopic drumStickingTopic(146, "Z_DRUSTI");

} // namespace

TZDruStiTopic::TZDruStiTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZDruStiTopic::~TZDruStiTopic() = default;

TDrillAssessor *TZDruStiTopic::createAssessor()
{
    return new TZDruStiAssessor;
}

TDrill *TZDruStiTopic::createDrill(QObject *parent)
{
    return new TZDruStiDrill(this, parent);
}

TDrillForm *TZDruStiTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    // The cast yields null for a null drill as well as for another type, and no form is made then.
    auto *stickingDrill = qobject_cast<TZDruStiDrill *>(drill);
    return stickingDrill ? new TZDruStiDrillForm(stickingDrill, parent) : nullptr;
}

TTopicLevel *TZDruStiTopic::createLevel()
{
    return new TZDruStiLevel;
}

TLevelEditor *TZDruStiTopic::createLevelEditor(QWidget *parent)
{
    return new TZDruStiLevelEditor(parent);
}
