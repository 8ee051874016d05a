#pragma once

#include "topics/knowledge/knowledge_topic.h"
#include "topics/z_con/z_con_assessor.h"
#include "topics/z_con/z_con_drill.h"
#include "topics/z_con/z_con_drill_form.h"
#include "topics/z_con/z_con_level.h"
#include "topics/z_con/z_con_level_editor.h"

// The concepts topic (133, level table Z_CON): the factory of its level, drill, drill
// form, level editor and assessor. Its one object registers itself at program start.
class TZConTopic : public TKnowledgeTopic<TZConLevel, TZConDrill, TZConDrillForm, TZConLevelEditor, TZConAssessor>
{
public:
    using TKnowledgeTopic::TKnowledgeTopic;

    quint32 topicFlags() const override { return 1; }
};
