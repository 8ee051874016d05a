#pragma once

#include "content/topics/registered_topic.h"

// The scale home key topic (117, level table Z_SCAHOMKEY): the factory of its level, drill,
// drill form, level editor and assessor. Its one instance registers itself when the
// program starts.
class TZScaHomKeyTopic : public TRegisteredTopic
{
public:
    TZScaHomKeyTopic(int topicNum, const char *code);
    ~TZScaHomKeyTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
