#pragma once

#include "topics/knowledge/knowledge_topic.h"
#include "topics/z_instra/z_instra_assessor.h"
#include "topics/z_instra/z_instra_drill.h"
#include "topics/z_instra/z_instra_drill_form.h"
#include "topics/z_instra/z_instra_level.h"
#include "topics/z_instra/z_instra_level_editor.h"

// The instrument transposition topic (143, level table Z_INSTRA). Its one object registers
// itself at program start.
class TZInsTraTopic
    : public TKnowledgeTopic<TZInsTraLevel, TZInsTraDrill, TZInsTraDrillForm, TZInsTraLevelEditor, TZInsTraAssessor>
{
public:
    using TKnowledgeTopic::TKnowledgeTopic;
};
