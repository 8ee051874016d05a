#pragma once

#include "topics/knowledge/knowledge_topic.h"
#include "topics/z_inskey/z_inskey_assessor.h"
#include "topics/z_inskey/z_inskey_drill.h"
#include "topics/z_inskey/z_inskey_drill_form.h"
#include "topics/z_inskey/z_inskey_level.h"
#include "topics/z_inskey/z_inskey_level_editor.h"

// The instrument keys topic (144, level table Z_INSKEY). Its one object registers itself
// at program start.
class TZInsKeyTopic
    : public TKnowledgeTopic<TZInsKeyLevel, TZInsKeyDrill, TZInsKeyDrillForm, TZInsKeyLevelEditor, TZInsKeyAssessor>
{
public:
    using TKnowledgeTopic::TKnowledgeTopic;
};
