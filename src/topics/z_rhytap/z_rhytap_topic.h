#pragma once

#include "content/topics/registered_topic.h"

// The rhythm tapping topic (126, Z_RHYTAP): the factory of its level, drill, drill form,
// level editor and assessor, registered when the program starts.
class TZRhyTapTopic : public TRegisteredTopic
{
public:
    TZRhyTapTopic();
    ~TZRhyTapTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
    quint32 topicFlags() const override;
    quint32 topicFlags2() const override;
};
