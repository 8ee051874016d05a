#pragma once

#include "topics/knowledge/knowledge_topic.h"
#include "topics/z_sym/z_sym_assessor.h"
#include "topics/z_sym/z_sym_drill.h"
#include "topics/z_sym/z_sym_drill_form.h"
#include "topics/z_sym/z_sym_level.h"
#include "topics/z_sym/z_sym_level_editor.h"

// The musical symbols topic (131, level table Z_SYM): the factory of its level, drill,
// drill form, level editor and assessor. Its one object registers itself at program start.
class TZSymTopic : public TKnowledgeTopic<TZSymLevel, TZSymDrill, TZSymDrillForm, TZSymLevelEditor, TZSymAssessor>
{
public:
    using TKnowledgeTopic::TKnowledgeTopic;

    quint32 topicFlags2() const override { return 2; }
};
