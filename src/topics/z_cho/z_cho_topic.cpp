/*
 * Creates the objects that make up a chord topic: level, editor, drill, drill form and assessor.
 * Two static objects of the one class stand for the classical and the jazz topic, and the drill is
 * handed its topic so that it can tell which it serves.
 */
#include "topics/z_cho/z_cho_topic.h"

#include "topics/z_cho/z_cho_assessor.h"
#include "topics/z_cho/z_cho_drill.h"
#include "topics/z_cho/z_cho_drill_form.h"
#include "topics/z_cho/z_cho_level.h"
#include "topics/z_cho/z_cho_level_editor.h"

namespace {

TZChoTopic chordTopic(124, "Z_CHO");
TZChoTopic jazzChordTopic(127, "Z_JAZCHO");

} // namespace

TZChoTopic::TZChoTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZChoTopic::~TZChoTopic() = default;

TDrillAssessor *TZChoTopic::createAssessor()
{
    return new TZChoAssessor;
}

TDrill *TZChoTopic::createDrill(QObject *parent)
{
    return new TZChoDrill(this, parent);
}

TDrillForm *TZChoTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    // The cast gives null for a null drill as well as for one of another type, and then no form is
    // made.
    auto *chordDrill = qobject_cast<TZChoDrill *>(drill);
    return chordDrill ? new TZChoDrillForm(chordDrill, parent) : nullptr;
}

TTopicLevel *TZChoTopic::createLevel()
{
    return new TZChoLevel;
}

TLevelEditor *TZChoTopic::createLevelEditor(QWidget *parent)
{
    return new TZChoLevelEditor(parent);
}

quint32 TZChoTopic::topicFlags() const
{
    return 1;
}
