/*
 * Supplies the level, editor, drill, form and assessor of the subdivision topic through the base
 * class interface, from one object that lives as long as the program.
 */
#include "topics/z_rhysub/z_rhysub_topic.h"

#include "topics/z_rhysub/z_rhysub_assessor.h"
#include "topics/z_rhysub/z_rhysub_drill.h"
#include "topics/z_rhysub/z_rhysub_drill_form.h"
#include "topics/z_rhysub/z_rhysub_level.h"
#include "topics/z_rhysub/z_rhysub_level_editor.h"

namespace {

// Static initialisation creates this before main, so the constructor can do no work that needs the
// application object.
TZRhySubTopic rhythmSubdivisionTopic(129, "Z_RHYSUB");

} // namespace

TZRhySubTopic::TZRhySubTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZRhySubTopic::~TZRhySubTopic() = default;

TDrillAssessor *TZRhySubTopic::createAssessor()
{
    return new TZRhySubAssessor;
}

TDrill *TZRhySubTopic::createDrill(QObject *parent)
{
    // The drill receives this topic as well as its Qt parent; the parent, if given, deletes it.
    return new TZRhySubDrill(this, parent);
}

TDrillForm *TZRhySubTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZRhySubDrillForm(drill, parent);
}

TTopicLevel *TZRhySubTopic::createLevel()
{
    return new TZRhySubLevel;
}

TLevelEditor *TZRhySubTopic::createLevelEditor(QWidget *parent)
{
    return new TZRhySubLevelEditor(parent);
}

quint32 TZRhySubTopic::topicFlags2() const
{
    return 2;
}
