#pragma once

#include "content/topics/registered_topic.h"

// The polyrhythm topic (156, level table Z_POLRHY): the factory of its level, drill, drill
// form, level editor and assessor. The object registers itself at program start.
class TZPolRhyTopic : public TRegisteredTopic
{
public:
    TZPolRhyTopic(int topicNum, const char *code);
    ~TZPolRhyTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
