/*
 * Supplies the clef-transposition topic's objects through the factory methods of its base class.
 * The drill, its form and the level editor get the parent passed in, while the assessor and the
 * level are created without one, so their lifetime rests with the caller.
 */
#include "topics/z_cletra/z_cletra_topic.h"

#include "topics/z_cletra/z_cletra_assessor.h"
#include "topics/z_cletra/z_cletra_drill.h"
#include "topics/z_cletra/z_cletra_drill_form.h"
#include "topics/z_cletra/z_cletra_level.h"
#include "topics/z_cletra/z_cletra_level_editor.h"

namespace {

// Constructed during static initialisation, so the constructors it runs must not depend on the
// application object.
TZCleTraTopic cleTraTopic(130, "Z_CLETRA");

} // namespace

TZCleTraTopic::TZCleTraTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZCleTraTopic::~TZCleTraTopic() = default;

TDrillAssessor *TZCleTraTopic::createAssessor()
{
    return new TZCleTraAssessor;
}

TDrill *TZCleTraTopic::createDrill(QObject *parent)
{
    return new TZCleTraDrill(this, parent);
}

TDrillForm *TZCleTraTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZCleTraDrillForm(drill, parent);
}

TTopicLevel *TZCleTraTopic::createLevel()
{
    return new TZCleTraLevel;
}

TLevelEditor *TZCleTraTopic::createLevelEditor(QWidget *parent)
{
    return new TZCleTraLevelEditor(parent);
}
