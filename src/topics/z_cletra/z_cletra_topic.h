#pragma once

#include "content/topics/registered_topic.h"

// The clef-transposition topic (130, level table Z_CLETRA): the factory of its level,
// drill, drill form, level editor and assessor. Its one instance registers itself when
// the program starts.
class TZCleTraTopic : public TRegisteredTopic
{
public:
    TZCleTraTopic(int topicNum, const char *code);
    ~TZCleTraTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
