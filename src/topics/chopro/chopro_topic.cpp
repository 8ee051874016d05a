#include "topics/chopro/chopro_topic.h"

#include "topics/chopro/chopro_assessor.h"
#include "topics/chopro/chopro_drill.h"
#include "topics/chopro/chopro_drill_form.h"
#include "topics/chopro/chopro_level.h"
#include "topics/chopro/chopro_level_editor.h"

namespace {

TChoProTopic chordProgressionTopic(TChoProLevel::BasicTopic, "Z_CHOPRO");
TChoProTopic advancedChordProgressionTopic(TChoProLevel::AdvancedTopic, "Z_ADVCHOPRO");

} // namespace

TChoProTopic::TChoProTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TChoProTopic::~TChoProTopic() = default;

TDrillAssessor *TChoProTopic::createAssessor()
{
    return new TChoProAssessor;
}

TDrill *TChoProTopic::createDrill(QObject *parent)
{
    return new TChoProDrill(this, parent);
}

TDrillForm *TChoProTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    auto *progressionDrill = qobject_cast<TChoProDrill *>(drill);
    return progressionDrill ? new TChoProDrillForm(progressionDrill, parent) : nullptr;
}

TTopicLevel *TChoProTopic::createLevel()
{
    return new TChoProLevel;
}

TLevelEditor *TChoProTopic::createLevelEditor(QWidget *parent)
{
    return new TZChoProLevelEditor(parent);
}
