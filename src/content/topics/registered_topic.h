#pragma once

#include "content/topics/topic.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

class QObject;
class QWidget;
class TDrill;
class TDrillAssessor;
class TDrillForm;
class TLevelEditor;
class TTopicLevel;

// A topic that this program can run: its class makes the topic's drills, levels, drill
// forms, level editors and assessors. Every supplied topic class has one static instance
// per topic number, built with its number and code before main() starts; an instance with
// a code registers itself in the program-wide registry, which keeps the first object of
// each number. Objects made without a code (the school's own topics) stay out of it.
//
// Every factory result is a new object that the caller owns; drill forms and level
// editors go to their parent widget.
class TRegisteredTopic : public TTopic
{
public:
    TRegisteredTopic(int topicNum, const char *code);
    ~TRegisteredTopic() override;

    // The registered topics in registration order. Their objects live until the program
    // ends: the shared pointers never delete them.
    static const QList<QSharedPointer<TRegisteredTopic>> &registry();

    virtual TDrillAssessor *createAssessor();
    virtual TDrill *createDrill(QObject *parent) = 0;
    virtual TDrillForm *createDrillForm(TDrill *drill, QWidget *parent) = 0;
    virtual TTopicLevel *createLevel() = 0;
    virtual TLevelEditor *createLevelEditor(QWidget *parent) = 0;
    // Flags by which the runners tell groups of topics apart: 0 for most; 1 for intervals,
    // enharmonic notes, cadences, chords, concepts, metre recognition and terms; 3 for the
    // topics whose questions come from the library or are tapped or heard (library, rhythm
    // tapping, instrument recognition).
    virtual quint32 topicFlags() const;
    // A second flags value: 2 for rhythm note values, rhythm subdivision, rhythm tapping
    // and symbols, 0 for the others.
    virtual quint32 topicFlags2() const;

    // The topic's custom level, made on first use and kept by the topic.
    TTopicLevel *customLevel = nullptr;
};

using TRegisteredTopicPtr = QSharedPointer<TRegisteredTopic>;
