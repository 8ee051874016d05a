#pragma once

#include "topics/drill/drill.h"

class TGenericTopic;

// The drill of a library topic. Every question comes from the content library, which the
// drill framework hands to its library engine; the drill itself never builds one.
class TGenericDrill : public TDrill
{
    Q_OBJECT

public:
    TGenericDrill(TGenericTopic *topic, QObject *parent);
    ~TGenericDrill() override;

    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
};
