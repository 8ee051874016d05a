#pragma once

#include "content/topics/registered_topic.h"

// A registered topic that has only its number, its database name and its texts: for tests
// and benchmarks of the lists and pages that name topics and never run one. Header-only.
class TStubTopic : public TRegisteredTopic
{
public:
    using TRegisteredTopic::TRegisteredTopic;

    TDrill *createDrill(QObject *) override { return nullptr; }
    TDrillForm *createDrillForm(TDrill *, QWidget *) override { return nullptr; }
    TTopicLevel *createLevel() override { return nullptr; }
    TLevelEditor *createLevelEditor(QWidget *) override { return nullptr; }
};
