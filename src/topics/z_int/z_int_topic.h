#pragma once

#include "content/topics/registered_topic.h"

// The interval topic (114, level table Z_INT): the factory of its level, drill, drill
// form, level editor and assessor. Its one object registers itself at program start.
class TZIntTopic : public TRegisteredTopic
{
public:
    TZIntTopic(int topicNum, const char *code);
    ~TZIntTopic() override;

    TDrill *createDrill(QObject *parent) override;
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
    quint32 topicFlags() const override;
};
