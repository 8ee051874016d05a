#pragma once

#include "content/topics/registered_topic.h"

// The scale topics: 112 scales (level table Z_SCA) and 115 jazz scales (Z_JAZSCA), one
// object each, both the factory of the same level, drill, drill form, level editor and
// assessor classes. The objects register themselves at program start.
class TZScaTopic : public TRegisteredTopic
{
public:
    TZScaTopic(int topicNum, const char *code);
    ~TZScaTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
