#pragma once

#include "content/topics/registered_topic.h"

// The drum style topic (148, level table Z_DRUSTY): the factory of its level, drill,
// drill form, level editor and assessor. The object registers itself at program start.
class TZDruStyTopic : public TRegisteredTopic
{
public:
    TZDruStyTopic(int topicNum, const char *code);
    ~TZDruStyTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
