#pragma once

#include "topics/knowledge/knowledge_topic.h"
#include "topics/z_ter/z_ter_assessor.h"
#include "topics/z_ter/z_ter_drill.h"
#include "topics/z_ter/z_ter_drill_form.h"
#include "topics/z_ter/z_ter_level.h"
#include "topics/z_ter/z_ter_level_editor.h"

// The musical terms topic (132, level table Z_TER): the factory of its level, drill, drill
// form, level editor and assessor. Its one object registers itself at program start.
class TZTerTopic : public TKnowledgeTopic<TZTerLevel, TZTerDrill, TZTerDrillForm, TZTerLevelEditor, TZTerAssessor>
{
public:
    using TKnowledgeTopic::TKnowledgeTopic;

    quint32 topicFlags() const override { return 1; }
};
