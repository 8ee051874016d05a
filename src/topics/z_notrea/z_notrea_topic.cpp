/*
 * Creates the two note-reading topics and makes their level, drill, form, editor and assessor on
 * request.
 */
#include "topics/z_notrea/z_notrea_topic.h"

#include "topics/z_notrea/z_notrea_assessor.h"
#include "topics/z_notrea/z_notrea_drill.h"
#include "topics/z_notrea/z_notrea_drill_form.h"
#include "topics/z_notrea/z_notrea_level.h"
#include "topics/z_notrea/z_notrea_level_editor.h"

namespace {

// Objects with static storage, so they last until the program ends and the drills may keep the
// topic pointer they are given. Number and table code belong together as a pair.
TZNotReaTopic noteReadingTopic(123, "Z_NOTREA");
TZNotReaTopic advancedNoteReadingTopic(125, "Z_ADVNOTREA");

} // namespace

TZNotReaTopic::TZNotReaTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZNotReaTopic::~TZNotReaTopic() = default;

TDrillAssessor *TZNotReaTopic::createAssessor()
{
    return new TZNotReaAssessor;
}

TDrill *TZNotReaTopic::createDrill(QObject *parent)
{
    return new TZNotReaDrill(this, parent);
}

TDrillForm *TZNotReaTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZNotReaDrillForm(drill, parent);
}

TTopicLevel *TZNotReaTopic::createLevel()
{
    return new TZNotReaLevel;
}

TLevelEditor *TZNotReaTopic::createLevelEditor(QWidget *parent)
{
    return new TZNotReaLevelEditor(parent);
}
