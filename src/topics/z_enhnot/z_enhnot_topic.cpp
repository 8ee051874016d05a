/*
 * Creates the objects of the enharmonic-notes topic on request, through a single topic instance
 * with internal linkage. The create methods keep no record of what they return, so its lifetime is
 * up to the caller or the parent passed in.
 */
#include "topics/z_enhnot/z_enhnot_topic.h"

#include "topics/z_enhnot/z_enhnot_assessor.h"
#include "topics/z_enhnot/z_enhnot_drill.h"
#include "topics/z_enhnot/z_enhnot_drill_form.h"
#include "topics/z_enhnot/z_enhnot_level.h"
#include "topics/z_enhnot/z_enhnot_level_editor.h"

namespace {

// Constructed with the program's static objects, normally before main, so its constructor can't
// count on an application object.
TZEnhNotTopic enharmonicNoteTopic(154, "Z_ENHNOT");

} // namespace

TZEnhNotTopic::TZEnhNotTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZEnhNotTopic::~TZEnhNotTopic() = default;

TDrillAssessor *TZEnhNotTopic::createAssessor()
{
    return new TZEnhNotAssessor;
}

TDrill *TZEnhNotTopic::createDrill(QObject *parent)
{
    return new TZEnhNotDrill(this, parent);
}

TDrillForm *TZEnhNotTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZEnhNotDrillForm(drill, parent);
}

TTopicLevel *TZEnhNotTopic::createLevel()
{
    // Has no parent, so the caller must delete it or give it one.
    return new TZEnhNotLevel;
}

TLevelEditor *TZEnhNotTopic::createLevelEditor(QWidget *parent)
{
    return new TZEnhNotLevelEditor(parent);
}

quint32 TZEnhNotTopic::topicFlags() const
{
    return 1;
}
