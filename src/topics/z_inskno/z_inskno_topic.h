#pragma once

#include "topics/knowledge/knowledge_topic.h"
#include "topics/z_inskno/z_inskno_assessor.h"
#include "topics/z_inskno/z_inskno_drill.h"
#include "topics/z_inskno/z_inskno_drill_form.h"
#include "topics/z_inskno/z_inskno_level.h"
#include "topics/z_inskno/z_inskno_level_editor.h"

// The instrument knowledge topic (151, level table Z_INSKNO). Its one object registers
// itself at program start.
class TZInsKnoTopic
    : public TKnowledgeTopic<TZInsKnoLevel, TZInsKnoDrill, TZInsKnoDrillForm, TZInsKnoLevelEditor, TZInsKnoAssessor>
{
public:
    using TKnowledgeTopic::TKnowledgeTopic;
};
