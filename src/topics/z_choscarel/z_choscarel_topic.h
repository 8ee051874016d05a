#pragma once

#include "content/topics/registered_topic.h"

// The chord-scale relationship topic (116, level table Z_CHOSCAREL): the factory of its
// level, drill, drill form, level editor and assessor. Its one instance registers itself
// when the program starts.
class TZChoScaRelTopic : public TRegisteredTopic
{
public:
    TZChoScaRelTopic(int topicNum, const char *code);
    ~TZChoScaRelTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
