#pragma once

#include "content/topics/registered_topic.h"

// The solfege hand-sign topic (135, level table Z_SOL): the factory of its level, drill,
// drill form, level editor and assessor. The object registers itself at program start.
class TZSolTopic : public TRegisteredTopic
{
public:
    TZSolTopic(int topicNum, const char *code);
    ~TZSolTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
