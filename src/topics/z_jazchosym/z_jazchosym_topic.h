#pragma once

#include "content/topics/registered_topic.h"

// The jazz chord symbol topic (134 Z_JAZCHOSYM), registered at program start.
class TZJazChoSymTopic : public TRegisteredTopic
{
public:
    TZJazChoSymTopic();
    ~TZJazChoSymTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
