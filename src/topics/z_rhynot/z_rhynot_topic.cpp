/*
 * Makes the objects of the note value topic on request, so that callers work with the base types
 * alone.
 */
#include "topics/z_rhynot/z_rhynot_topic.h"

#include "topics/z_rhynot/z_rhynot_assessor.h"
#include "topics/z_rhynot/z_rhynot_drill.h"
#include "topics/z_rhynot/z_rhynot_drill_form.h"
#include "topics/z_rhynot/z_rhynot_level.h"
#include "topics/z_rhynot/z_rhynot_level_editor.h"

namespace {

// Constructed during static initialisation, before main runs, so its constructor must not depend
// on a running application object.
TZRhyNotTopic noteValueTopic;

} // namespace

TZRhyNotTopic::TZRhyNotTopic()
    : TRegisteredTopic(121, "Z_RHYNOT")
{
}

TZRhyNotTopic::~TZRhyNotTopic() = default;

TDrillAssessor *TZRhyNotTopic::createAssessor()
{
    return new TZRhyNotAssessor;
}

TDrill *TZRhyNotTopic::createDrill(QObject *parent)
{
    return new TZRhyNotDrill(this, parent);
}

TDrillForm *TZRhyNotTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZRhyNotDrillForm(drill, parent);
}

TTopicLevel *TZRhyNotTopic::createLevel()
{
    // Made without a parent, like the assessor, so Qt's parent ownership does not delete it.
    return new TZRhyNotLevel;
}

TLevelEditor *TZRhyNotTopic::createLevelEditor(QWidget *parent)
{
    return new TZRhyNotLevelEditor(parent);
}

quint32 TZRhyNotTopic::topicFlags2() const
{
    return 2;
}
