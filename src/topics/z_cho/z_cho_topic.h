#pragma once

#include "content/topics/registered_topic.h"

// The two chord topics (124 Z_CHO, classical names; 127 Z_JAZCHO, jazz names and voiced
// chords): one class, registered under both numbers at program start, whose level, drill
// and form follow the topic number of the level or drill they serve.
class TZChoTopic : public TRegisteredTopic
{
public:
    TZChoTopic(int topicNum, const char *code);
    ~TZChoTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
    quint32 topicFlags() const override;
};
