#pragma once

#include "content/topics/registered_topic.h"

// The key-signature topic (111, level table Z_KEYSIG): the factory of its level, drill,
// drill form, level editor and assessor. Its one instance registers itself when the
// program starts.
class TZKeySigTopic : public TRegisteredTopic
{
public:
    TZKeySigTopic(int topicNum, const char *code);
    ~TZKeySigTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
