#pragma once

#include "content/topics/registered_topic.h"

// The beaming topic (155, Z_BEA): the factory of its level, drill, drill form,
// level editor and assessor, registered when the program starts.
class TZBeaTopic : public TRegisteredTopic
{
public:
    TZBeaTopic();
    ~TZBeaTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
