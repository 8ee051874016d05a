#pragma once

#include "topics/knowledge/knowledge_topic.h"
#include "topics/z_insrec/z_insrec_assessor.h"
#include "topics/z_insrec/z_insrec_drill.h"
#include "topics/z_insrec/z_insrec_drill_form.h"
#include "topics/z_insrec/z_insrec_level.h"
#include "topics/z_insrec/z_insrec_level_editor.h"

// The instrument recognition topic (145, level table Z_INSREC). Its one object registers
// itself at program start.
class TZInsRecTopic
    : public TKnowledgeTopic<TZInsRecLevel, TZInsRecDrill, TZInsRecDrillForm, TZInsRecLevelEditor, TZInsRecAssessor>
{
public:
    using TKnowledgeTopic::TKnowledgeTopic;

    quint32 topicFlags() const override { return 3; }
};
