#pragma once

#include "content/topics/registered_topic.h"

// The note value topic, 121 (level table Z_RHYNOT): the factory of its level, drill,
// drill form, level editor and assessor; it registers itself when the program starts.
class TZRhyNotTopic : public TRegisteredTopic
{
public:
    TZRhyNotTopic();
    ~TZRhyNotTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
    quint32 topicFlags2() const override;
};
