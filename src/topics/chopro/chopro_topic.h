#pragma once

#include "content/topics/registered_topic.h"

// The chord progression topics, registered at program start twice: 157 Z_CHOPRO and 158
// Z_ADVCHOPRO with the advanced chords; the classes branch on the topic number.
class TChoProTopic : public TRegisteredTopic
{
public:
    TChoProTopic(int topicNum, const char *code);
    ~TChoProTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
