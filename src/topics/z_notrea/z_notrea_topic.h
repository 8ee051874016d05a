#pragma once

#include "content/topics/registered_topic.h"

// The note-reading topics: 123 (level table Z_NOTREA) and advanced note reading 125
// (Z_ADVNOTREA) share these classes and differ only in number, table and level rows. The
// factory of their level, drill, drill form, level editor and assessor; each of the two
// instances registers itself when the program starts.
class TZNotReaTopic : public TRegisteredTopic
{
public:
    TZNotReaTopic(int topicNum, const char *code);
    ~TZNotReaTopic() override;

    TDrillAssessor *createAssessor() override;
    TDrill *createDrill(QObject *parent) override;
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override;
    TTopicLevel *createLevel() override;
    TLevelEditor *createLevelEditor(QWidget *parent) override;
};
