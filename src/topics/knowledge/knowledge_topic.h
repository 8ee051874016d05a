#pragma once

#include "content/topics/registered_topic.h"

class TDrillAssessor;
class TDrillForm;
class TLevelEditor;
class TTopicLevel;

// The registration object of a knowledge topic and the factory of its classes: one static
// object per topic registers its number and code (the name of its level table) at program
// start. The drill form is made only for a drill of the topic's own class.
template<class Level, class Drill, class Form, class Editor, class Assessor>
class TKnowledgeTopic : public TRegisteredTopic
{
public:
    TKnowledgeTopic(int topicNum, const char *code)
        : TRegisteredTopic(topicNum, code)
    {
    }

    TDrillAssessor *createAssessor() override { return new Assessor; }
    TDrill *createDrill(QObject *parent) override { return new Drill(this, parent); }
    // Null for a drill of another topic.
    TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) override
    {
        auto *own = qobject_cast<Drill *>(drill);
        return own ? new Form(own, parent) : nullptr;
    }
    TTopicLevel *createLevel() override { return new Level; }
    TLevelEditor *createLevelEditor(QWidget *parent) override { return new Editor(parent); }
};
