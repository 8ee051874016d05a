#pragma once

#include "content/topics/registered_topic.h"

// The cadence topic (137 Z_CAD), registered at program start.
class TZCadTopic : public TRegisteredTopic
{
public:
    TZCadTopic(int topicNum, const char *code);
    ~TZCadTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
    // 1, as the chord topic answers.
    quint32 topicFlags() const override;
};
