/*
 * Creates the polyrhythm topic's own classes behind the base types that the rest of the program
 * works with. The drill, drill form and level editor are given the caller's parent, whereas the
 * assessor and level are created without one and must be owned by the caller.
 */
#include "topics/z_polrhy/z_polrhy_topic.h"

#include "topics/z_polrhy/z_polrhy_assessor.h"
#include "topics/z_polrhy/z_polrhy_drill.h"
#include "topics/z_polrhy/z_polrhy_drill_form.h"
#include "topics/z_polrhy/z_polrhy_level.h"
#include "topics/z_polrhy/z_polrhy_level_editor.h"

namespace {

// Constructed during static initialisation, so its constructor must not rely on an application
// object.
TZPolRhyTopic polyrhythmTopic(156, "Z_POLRHY");

} // namespace

TZPolRhyTopic::TZPolRhyTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZPolRhyTopic::~TZPolRhyTopic() = default;

TDrillAssessor *TZPolRhyTopic::createAssessor()
{
    return new TZPolRhyAssessor;
}

TDrill *TZPolRhyTopic::createDrill(QObject *parent)
{
    return new TZPolRhyDrill(this, parent);
}

TDrillForm *TZPolRhyTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    auto *polyrhythmDrill = qobject_cast<TZPolRhyDrill *>(drill);
    // The form needs the concrete drill type, so a failed cast yields no form.
    return polyrhythmDrill ? new TZPolRhyDrillForm(polyrhythmDrill, parent) : nullptr;
}

TTopicLevel *TZPolRhyTopic::createLevel()
{
    return new TZPolRhyLevel;
}

TLevelEditor *TZPolRhyTopic::createLevelEditor(QWidget *parent)
{
    return new TZPolRhyLevelEditor(parent);
}
