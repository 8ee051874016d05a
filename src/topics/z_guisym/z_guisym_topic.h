#pragma once

#include "content/topics/registered_topic.h"

// The guitar chord symbol topic (147, level table Z_GUISYM): the factory of its level,
// drill, drill form, level editor and assessor. Its one object registers itself at
// program start.
class TZGuiSymTopic : public TRegisteredTopic
{
public:
    TZGuiSymTopic(int topicNum, const char *code);
    ~TZGuiSymTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
