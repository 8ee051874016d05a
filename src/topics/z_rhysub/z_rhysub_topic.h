#pragma once

#include "content/topics/registered_topic.h"

// The rhythm subdivision topic (129, level table Z_RHYSUB): the factory of its level,
// drill, drill form, level editor and assessor; it registers itself when the program
// starts.
class TZRhySubTopic : public TRegisteredTopic
{
public:
    TZRhySubTopic(int topicNum, const char *code);
    ~TZRhySubTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
    quint32 topicFlags2() const override;
};
