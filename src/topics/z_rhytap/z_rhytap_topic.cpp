#include "topics/z_rhytap/z_rhytap_topic.h"

#include "topics/z_rhytap/z_rhytap_assessor.h"
#include "topics/z_rhytap/z_rhytap_drill.h"
#include "topics/z_rhytap/z_rhytap_drill_form.h"
#include "topics/z_rhytap/z_rhytap_level.h"
#include "topics/z_rhytap/z_rhytap_level_editor.h"

namespace {

TZRhyTapTopic rhythmTappingTopic;

} // namespace

TZRhyTapTopic::TZRhyTapTopic()
    : TRegisteredTopic(126, "Z_RHYTAP")
{
}

TZRhyTapTopic::~TZRhyTapTopic() = default;

TDrillAssessor *TZRhyTapTopic::createAssessor()
{
    return new TZRhyTapAssessor;
}

TDrill *TZRhyTapTopic::createDrill(QObject *parent)
{
    return new TZRhyTapDrill(this, parent);
}

TDrillForm *TZRhyTapTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    return new TZRhyTapDrillForm(drill, parent);
}

TTopicLevel *TZRhyTapTopic::createLevel()
{
    return new TZRhyTapLevel;
}

TLevelEditor *TZRhyTapTopic::createLevelEditor(QWidget *parent)
{
    return new TZRhyTapLevelEditor(parent);
}

quint32 TZRhyTapTopic::topicFlags() const
{
    return 3;
}

quint32 TZRhyTapTopic::topicFlags2() const
{
    return 2;
}
