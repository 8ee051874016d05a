/*
 * Defines the two scale topic objects and the factory methods they share, so the topics differ
 * here only in number and code. Levels and assessors are created without a parent argument, while
 * drills, forms and level editors receive the caller's parent.
 */
#include "topics/z_sca/z_sca_topic.h"

#include "topics/z_sca/z_sca_assessor.h"
#include "topics/z_sca/z_sca_drill.h"
#include "topics/z_sca/z_sca_drill_form.h"
#include "topics/z_sca/z_sca_level.h"
#include "topics/z_sca/z_sca_level_editor.h"

namespace {

TZScaTopic scaleTopic(112, "Z_SCA");
TZScaTopic jazzScaleTopic(115, "Z_JAZSCA");

} // namespace

TZScaTopic::TZScaTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZScaTopic::~TZScaTopic() = default;

TDrillAssessor *TZScaTopic::createAssessor()
{
    return new TZScaAssessor;
}

TDrill *TZScaTopic::createDrill(QObject *parent)
{
    return new TZScaDrill(this, parent);
}

TDrillForm *TZScaTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    // The cast also yields null for a null drill, and no form is made then.
    auto *scaleDrill = qobject_cast<TZScaDrill *>(drill);
    return scaleDrill ? new TZScaDrillForm(scaleDrill, parent) : nullptr;
}

TTopicLevel *TZScaTopic::createLevel()
{
    return new TZScaLevel;
}

TLevelEditor *TZScaTopic::createLevelEditor(QWidget *parent)
{
    return new TZScaLevelEditor(parent);
}
