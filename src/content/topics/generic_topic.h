#pragma once

#include "content/topics/registered_topic.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>

// The library drill engine's log.
Q_DECLARE_LOGGING_CATEGORY(lcGenericTopic)

// The supplied library topics whose four-voice play notation is labelled by voice.
const QSet<int> &fourPartMixerTopics();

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
    TLevelEditor *createLevelEditor(QWidget *parent) override;
    quint32 topicFlags() const override;

    // Makes the drill form of library topics. The form sits above this area and installs
    // its factory when the application object is created; without one there is no form.
    using DrillFormFactory = TDrillForm *(*)(TDrill *drill, QWidget *parent);
    static void setDrillFormFactory(DrillFormFactory factory);
};
