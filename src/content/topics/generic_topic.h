#pragma once

#include "content/topics/registered_topic.h"

// The topic class of the school's own topics, which run library questions: one object per
// custom topic, made by the topic manager with the topic's number and no code, so it never
// enters the registry.
class TGenericTopic : public TRegisteredTopic
{
public:
    explicit TGenericTopic(int topicNum);
    ~TGenericTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    // The level editor of library topics comes with the level editors; until then null.
    TLevelEditor *createLevelEditor(QWidget *parent) override;
    void topicKind(int &kind) const override;
};
