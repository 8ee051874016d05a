#pragma once

#include "topics/knowledge/knowledge_topic.h"
#include "topics/z_orn/z_orn_assessor.h"
#include "topics/z_orn/z_orn_drill.h"
#include "topics/z_orn/z_orn_drill_form.h"
#include "topics/z_orn/z_orn_level.h"
#include "topics/z_orn/z_orn_level_editor.h"

// The ornaments topic (152, level table Z_ORN). Its one object registers itself at
// program start.
class TZOrnTopic : public TKnowledgeTopic<TZOrnLevel, TZOrnDrill, TZOrnDrillForm, TZOrnLevelEditor, TZOrnAssessor>
{
public:
    using TKnowledgeTopic::TKnowledgeTopic;
};
