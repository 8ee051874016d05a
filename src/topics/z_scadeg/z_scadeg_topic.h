#pragma once

#include "content/topics/registered_topic.h"

// The scale-degree topic (113, level table Z_SCADEG): the factory of its level, drill,
// drill form, level editor and assessor. Its one instance registers itself when the
// program starts.
class TZScaDegTopic : public TRegisteredTopic
{
public:
    TZScaDegTopic(int topicNum, const char *code);
    ~TZScaDegTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
