#pragma once

#include "content/topics/registered_topic.h"

// The enharmonic-notes topic (154, level table Z_ENHNOT): the factory of its level, drill,
// drill form, level editor and assessor. Its one instance registers itself when the
// program starts.
class TZEnhNotTopic : public TRegisteredTopic
{
public:
    TZEnhNotTopic(int topicNum, const char *code);
    ~TZEnhNotTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
    // 1, as for the interval topic.
    quint32 topicFlags() const override;
};
