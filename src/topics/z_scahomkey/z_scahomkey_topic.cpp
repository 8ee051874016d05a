/*
 * Creates the topic's own classes behind the general topic interface. Every call returns a new
 * object. The drill, its form and the editor are given a parent, while the assessor and the level
 * are created without one, so their caller has to see to their lifetime.
 */
#include "topics/z_scahomkey/z_scahomkey_topic.h"

#include "topics/z_scahomkey/z_scahomkey_assessor.h"
#include "topics/z_scahomkey/z_scahomkey_drill.h"
#include "topics/z_scahomkey/z_scahomkey_drill_form.h"
#include "topics/z_scahomkey/z_scahomkey_level.h"
#include "topics/z_scahomkey/z_scahomkey_level_editor.h"

namespace {

// Constructed during static initialisation, so its constructor must not rely on an application
// object.
TZScaHomKeyTopic scaleHomeKeyTopic(117, "Z_SCAHOMKEY");

} // namespace

TZScaHomKeyTopic::TZScaHomKeyTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZScaHomKeyTopic::~TZScaHomKeyTopic() = default;

TDrillAssessor *TZScaHomKeyTopic::createAssessor()
{
    return new TZScaHomKeyAssessor;
}

TDrill *TZScaHomKeyTopic::createDrill(QObject *parent)
{
    return new TZScaHomKeyDrill(this, parent);
}

TDrillForm *TZScaHomKeyTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZScaHomKeyDrillForm(drill, parent);
}

TTopicLevel *TZScaHomKeyTopic::createLevel()
{
    return new TZScaHomKeyLevel;
}

TLevelEditor *TZScaHomKeyTopic::createLevelEditor(QWidget *parent)
{
    return new TZScaHomKeyLevelEditor(parent);
}
