#pragma once

#include "content/topics/registered_topic.h"

// The modulation topic (118, level table Z_MOD): the factory of its level, drill, drill
// form, level editor and assessor. Its one instance registers itself when the program
// starts.
class TZModTopic : public TRegisteredTopic
{
public:
    TZModTopic(int topicNum, const char *code);
    ~TZModTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
