#pragma once

#include "content/topics/registered_topic.h"

// The drum sticking topic (146, level table Z_DRUSTI): the factory of its level, drill,
// drill form, level editor and assessor. The object registers itself at program start.
class TZDruStiTopic : public TRegisteredTopic
{
public:
    TZDruStiTopic(int topicNum, const char *code);
    ~TZDruStiTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
