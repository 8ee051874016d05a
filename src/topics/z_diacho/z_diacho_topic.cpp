/*
 * Makes the objects that run the diatonic chord topic, from the level and its editor to the drill,
 * its form and its assessor. A single file-scope object joins the topic to the program.
 */
#include "topics/z_diacho/z_diacho_topic.h"

#include "topics/z_diacho/z_diacho_assessor.h"
#include "topics/z_diacho/z_diacho_drill.h"
#include "topics/z_diacho/z_diacho_drill_form.h"
#include "topics/z_diacho/z_diacho_level.h"
#include "topics/z_diacho/z_diacho_level_editor.h"

namespace {

// Built during static initialisation, so its constructor must not rely on an application object or
// on static objects of other files.
TZDiaChoTopic diatonicChordTopic(TZDiaChoLevel::TopicNum, "Z_DIACHO");

} // namespace

TZDiaChoTopic::TZDiaChoTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZDiaChoTopic::~TZDiaChoTopic() = default;

TDrillAssessor *TZDiaChoTopic::createAssessor()
{
    return new TZDiaChoAssessor;
}

TDrill *TZDiaChoTopic::createDrill(QObject *parent)
{
    return new TZDiaChoDrill(this, parent);
}

TDrillForm *TZDiaChoTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    auto *chordDrill = qobject_cast<TZDiaChoDrill *>(drill);
    return chordDrill ? new TZDiaChoDrillForm(chordDrill, parent) : nullptr;
}

// The level is made without a parent, so the caller must take ownership of it.
TTopicLevel *TZDiaChoTopic::createLevel()
{
    return new TZDiaChoLevel;
}

TLevelEditor *TZDiaChoTopic::createLevelEditor(QWidget *parent)
{
    return new TZDiaChoLevelEditor(parent);
}
