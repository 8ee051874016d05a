#pragma once

#include "content/topics/registered_topic.h"

// The diatonic chord topic (128 Z_DIACHO), registered at program start.
class TZDiaChoTopic : public TRegisteredTopic
{
public:
    TZDiaChoTopic(int topicNum, const char *code);
    ~TZDiaChoTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
