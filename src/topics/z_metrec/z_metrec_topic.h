#pragma once

#include "content/topics/registered_topic.h"

// The metre recognition topic (122, Z_METREC): the factory of its level, drill, drill
// form, level editor and assessor, registered when the program starts.
class TZMetRecTopic : public TRegisteredTopic
{
public:
    TZMetRecTopic();
    ~TZMetRecTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
    quint32 topicFlags() const override;
};
