/*
 * Creates the topic's single instance and, on request, the objects that make up the topic.
 */
#include "topics/z_keysig/z_keysig_topic.h"

#include "topics/z_keysig/z_keysig_assessor.h"
#include "topics/z_keysig/z_keysig_drill.h"
#include "topics/z_keysig/z_keysig_drill_form.h"
#include "topics/z_keysig/z_keysig_level.h"
#include "topics/z_keysig/z_keysig_level_editor.h"

namespace {

// Constructed during static initialization, before main, so its constructor cannot count on a
// QCoreApplication or on statics of other source files.
TZKeySigTopic keySigTopic(111, "Z_KEYSIG");

} // namespace

TZKeySigTopic::TZKeySigTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZKeySigTopic::~TZKeySigTopic() = default;

// No parent is passed, so the caller has to take ownership, as with createLevel.
TDrillAssessor *TZKeySigTopic::createAssessor()
{
    return new TZKeySigAssessor;
}

TDrill *TZKeySigTopic::createDrill(QObject *parent)
{
    return new TZKeySigDrill(this, parent);
}

TDrillForm *TZKeySigTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZKeySigDrillForm(drill, parent);
}

TTopicLevel *TZKeySigTopic::createLevel()
{
    return new TZKeySigLevel;
}

TLevelEditor *TZKeySigTopic::createLevelEditor(QWidget *parent)
{
    return new TZKeySigLevelEditor(parent);
}
