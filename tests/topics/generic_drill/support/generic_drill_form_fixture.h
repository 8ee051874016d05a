#pragma once

#include "../../../content/topics/support/library_level_drill.h"

#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "core/task_result.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/drill_question.h"
#include "topics/generic_drill/generic_drill_form.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtWidgets/QWidget>

#include <memory>

// The library drill form with the state that tests read. It declares no meta-object of its
// own, so the form keeps its class name.
class TGenericDrillFormProbe : public TGenericDrillForm
{
public:
    explicit TGenericDrillFormProbe(TDrill *drill, QWidget *parent = nullptr)
        : TGenericDrillForm(drill, parent, Qt::Window)
    {
    }

    // A widget of the Designer form (or one the form made) by its object name.
    template <typename T = QWidget>
    T *widget(const QString &name) const
    {
        return findChild<T *>(name);
    }

    using TGenericDrillForm::answerPlayable;
    using TGenericDrillForm::choiceGroup;
    using TGenericDrillForm::choiceNotations;
    using TGenericDrillForm::engine;
    using TGenericDrillForm::gradingMode;
    using TGenericDrillForm::inputHeight;
    using TGenericDrillForm::playState;
    using TGenericDrillForm::preferredHeight;
    using TGenericDrillForm::preferredWidth;
    using TGenericDrillForm::priorAnswer;
    using TGenericDrillForm::replayPermitted;
    using TGenericDrillForm::tapping;
    using TGenericDrillForm::tappingEnabled;
    using TGenericDrillForm::videoPlayer;
};

// A library drill on one level of library questions, asked in order, with the drill form over
// it. The questions come from a TLibraryFixture that the test program opens once.
class TGenericDrillFormRun : public TLibraryLevelDrill
{
public:
    explicit TGenericDrillFormRun(const QList<int> &questions, int topicNum = 1000005)
        : TLibraryLevelDrill(questions, topicNum)
    {
        topic.libraryMidiMixer = true;
        form = std::make_unique<TGenericDrillFormProbe>(&drill);
    }

    // Generates the next question, fills the question record and the assessor, and shows
    // the question on the form; false with the reason in error.
    bool next(QString &error)
    {
        TTaskResult result;
        // The level's questions go in order of the questions counted so far.
        drill.counters.que = questionCount;
        if (!drill.useLibraryQuestion()) {
            error = QStringLiteral("the drill asks no library question");
            return false;
        }
        if (!drill.newQuestion(result)) {
            error = result.fullMessage();
            return false;
        }
        question = TDrill::Question();
        assessor = std::make_unique<TGenericDrillAssessor>();
        if (!drill.getQuestion(question, *assessor, result, ++questionCount, 0, true, 0, QUuid())) {
            error = result.fullMessage();
            return false;
        }
        form->showDrill();
        return true;
    }

    TGenericDrillInfo *engine() const { return dynamic_cast<TGenericDrillInfo *>(drill.genericInfo.data()); }

    TDrill::Question question;
    std::unique_ptr<TGenericDrillAssessor> assessor;
    int questionCount = 0;
    std::unique_ptr<TGenericDrillFormProbe> form;
};

// A library drill of one library question with a form of type Form over it, started as a
// runner starts it (the form's nextQuestion), with the MIDI hub connected while it runs.
template <typename Form>
struct TGenericDrillFormStart : TLibraryLevelDrill
{
    explicit TGenericDrillFormStart(int questionNum)
        : TLibraryLevelDrill({questionNum})
    {
        form = std::make_unique<Form>(&drill);
    }

    ~TGenericDrillFormStart()
    {
        form->setMidiHubConnected(false);
        TAudioSystem::instance()->stopAll();
    }

    // False with the reason when the question does not come up.
    bool start(QString &error)
    {
        // The runner decides before each question whether it comes from the library.
        if (!drill.useLibraryQuestion()) {
            error = QStringLiteral("not a library question");
            return false;
        }
        TTaskResult result;
        if (!form->nextQuestion(result, false)) {
            error = result.fullMessage();
            return false;
        }
        if (!form->engine) {
            error = QStringLiteral("no library engine");
            return false;
        }
        form->setMidiHubConnected(true);
        return true;
    }

    std::unique_ptr<Form> form;
};
