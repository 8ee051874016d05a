#pragma once

#include "topics/knowledge/knowledge_topic.h"
#include "topics/z_insran/z_insran_assessor.h"
#include "topics/z_insran/z_insran_drill.h"
#include "topics/z_insran/z_insran_drill_form.h"
#include "topics/z_insran/z_insran_level.h"
#include "topics/z_insran/z_insran_level_editor.h"

// The instrument ranges topic (142, level table Z_INSRAN). Its one object registers itself
// at program start.
class TZInsRanTopic
    : public TKnowledgeTopic<TZInsRanLevel, TZInsRanDrill, TZInsRanDrillForm, TZInsRanLevelEditor, TZInsRanAssessor>
{
public:
    using TKnowledgeTopic::TKnowledgeTopic;
};
