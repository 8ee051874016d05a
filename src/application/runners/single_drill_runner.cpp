// Construction and the start of a preview: the drill of the request, made ready for the
// current user and class in preview mode, with its syllabus, questions, transpositions,
// figured chords and rule sets, and the first question.

#include "application/runners/single_drill_runner.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/drill_setup.h"
#include "application/course_runner/question_runner.h"
#include "application/runners/single_drill_params.h"
#include "application/runners/single_drill_runner_log_p.h"
#include "application/session/app_session.h"
#include "content/topics/class.h"
#include "content/topics/generic_drill.h"
#include "content/topics/syllabus.h"
#include "content/topics/topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "notation/transpose/transpose_stored_options.h"
#include "topics/drill/drill.h"
#include "widget/message/message_routines.h"

#include <QtWidgets/QWidget>

// The params constructor logs under this category too.
Q_LOGGING_CATEGORY(lcSingleDrillRunner, "kd.app.single_drill_runner")

using TCourseTypeEnumNS::TCourseEntryType;

TSingleDrillRunner::TSingleDrillRunner(TAppSession *session, QWidget *parent, QWidget *resultWidget,
                                       TActivityToolBar *toolBar)
    : TAsyncTask(parent)
    , parentWidget(parent)
    , appSession(session)
    , activityToolBar(toolBar)
{
    questionRunner = new TQuestionRunner(session, parent, resultWidget, this);
    connect(questionRunner, &TQuestionRunner::questionEnded, this, &TSingleDrillRunner::questionEnded);
    // The toolbar is optional. The QPointer member also becomes null when the toolbar is
    // destroyed, so updateStatus tests it on each call.
    if (toolBar)
        toolBar->setQuestionRunner(questionRunner);
}

TSingleDrillRunner::~TSingleDrillRunner() = default;

bool TSingleDrillRunner::startPreview(TSingleDrillParams *params)
{
    taskResult.clear();
    // Deletes the params of an earlier start, so no reference to their entry may outlive this
    // line.
    mParams.reset(params);
    if (mParams && startSingleDrill())
        return true;
    // A cancelled start, a null request and a fetch that stopped without an error have nothing to
    // show; taskFinished follows all the same.
    if (!taskResult.isOkOrCancelled())
        IMessageRoutines::showErrorBox(parentWidget, tr("Preview question"),
                                       tr("A problem occurred while starting the preview."), taskResult, false);
    Q_EMIT taskFinished();
    return false;
}

// Prepares the drill in a fixed order: user, class and syllabus before the level is loaded, the
// entry's options before the rule sets that depend on them, and the content before the first
// question. A failing step returns false and leaves the report to startPreview.
bool TSingleDrillRunner::startSingleDrill()
{
    const TCourseEntry &entry = mParams->entry();
    const TCourseEntryDrillPtr settings = entry.drill();
    if (!settings) {
        taskResult.setError(tr("There is no drill to preview."), TErrorTypeNS::etClientLogic);
        return false;
    }
    if (drill) {
        // The forms are cleared while the old drill still exists. deleteLater puts off its
        // destruction until the event loop runs again, and the null pointer keeps questionEnded
        // from working on a drill that is about to go.
        questionRunner->clearForms();
        drill->deleteLater();
        drill = nullptr;
    }

    const bool libraryDrill = entry.ENTRY_TYPE == TCourseEntryType::cetDrillLibrary;
    const QSharedPointer<TTopicManager> topics = appSession->topicManager();
    // A library entry runs in the generic drill; for other entries the topic number selects the
    // drill. A missing topic manager ends in the same error as a topic without a drill.
    if (libraryDrill)
        drill = new TGenericDrill(nullptr, this);
    else
        drill = topics ? topics->createTopicDrill(settings->TOPIC_NUM, this) : nullptr;
    if (!drill) {
        taskResult.setError(tr("Unimplemented drill for topic %1").arg(settings->TOPIC_NUM),
                            TErrorTypeNS::etGeneralError);
        return false;
    }
    if (!libraryDrill) {
        qCDebug(lcSingleDrillRunner) << QString(55, QLatin1Char('-'));
        qCDebug(lcSingleDrillRunner) << "Starting single drill" << (drill->topic ? drill->topic->displayName() : QString());
    }

    drill->database = appSession->database();
    drill->databaseVersion = appSession->dbVersion();
    const QSharedPointer<TClass> cls = appSession->currentClass();
    drill->setUser(appSession->currentUser());
    drill->setClassTopic(cls);
    drill->userMayChangeMetronome = cls && cls->userChangesMetro && drill->topic && drill->topic->metronomeNeeded;
    // The class switches the metronome on and the entry's option bit can switch it off again;
    // without a class it stays off.
    drill->useMetronome = cls && cls->useMetro &&
                          (settings->PLAY_RECORD_OPTIONS & TCourseEntryDrill::disableMetronomeDuringPlayback) == 0;
    drill->useMetronomeDefault = drill->useMetronome;
    drill->tempoAdjustable = true;
    drill->previewMode = true;
    drill->figuredOptions = settings->FIGURED_CHORDS_SELECTION_TYPE;
    drill->plays.limit = settings->PLAYS;
    drill->plays2.limit = settings->PLAYS_2;

    // A syllabus number of 0 or less falls back on the one the drill reports, which is asked for
    // after setClassTopic has given it the class.
    const int syllabusNum = settings->SYLLABUS_NUM > 0 ? settings->SYLLABUS_NUM : drill->classSyllabusNum();
    const QSharedPointer<TSyllabus> syllabus = appSession->syllabusOrDefault(syllabusNum, cls ? cls->classNum : 0);
    drill->setSyllabus(syllabus);

    QList<int> questionNums;
    QList<Transpose::SelectedOption> transpositions;
    if (libraryDrill) {
        questionNums = settings->getQuestionNums(true);
        drill->setQuestionList(questionNums);
        drill->playAutomatically = settings->PLAY_AUTOMATICALLY;
        if (drill->useLibraryQuestion() && !mParams->transpositions().isEmpty())
            transpositions = mParams->transpositions();
    } else {
        const QSharedPointer<TLevel> level =
            syllabus ? syllabus->findTopicLevel(settings->TOPIC_NUM, settings->LEVEL_DEF_NUM) : nullptr;
        // A missing syllabus gives a null level as well, so both cases end here.
        if (!level) {
            taskResult.setError(
                tr("Unknown level %1 for topic %2").arg(settings->LEVEL_DEF_NUM).arg(settings->TOPIC_NUM),
                TErrorTypeNS::etGeneralError);
            return false;
        }
        if (!drill->loadLevel(taskResult, appSession->database(), level)) {
            taskResult.wrapError(
                tr("Unable to load level %1 for topic %2").arg(settings->LEVEL_DEF_NUM).arg(settings->TOPIC_NUM));
            return false;
        }
        drill->playAutomatically = true;
        TTopicLevel *current = drill->currentLevel();
        if (current) {
            questionNums = current->contentQuestions;
            if (drill->useLibraryQuestion())
                transpositions = DrillSetup::offeredTranspositions(current->options);
        }
    }
    drill->setTranspositions(transpositions);

    // Copied after loadLevel, so that the entry's settings are written over what the level
    // brought. A library drill made for a single question keeps the drill's own options.
    if (mParams->entryGiven())
        settings->copyToDrillOptions(drill->options);

    drill->figuredChordsSelection = settings->FIGURED_CHORDS_SELECTION_TYPE;
    if (!settings->getFiguredChordsOverride(drill->figuredMajorChords, drill->figuredMinorChords,
                                            appSession->chordSymbolTexts(), taskResult, parentWidget))
        return false;

    if (!loadRulesets())
        return false;

    drill->entryPlayOptions = settings->PLAY_RECORD_OPTIONS;
    // Zero becomes -1 and other values are raised to at least 1: 3 stays 3, -2 becomes 1.
    drill->records.limit = settings->RECORD_ATTEMPTS == 0 ? -1 : qMax(1, settings->RECORD_ATTEMPTS);
    // questionEnded subtracts the counted questions from this number to see how many remain.
    drill->counters.drillQ = settings->QUESTIONS;

    questionRunner->setDrill(drill);
    questionRunner->clearQuestion();
    questionRunner->resetForms();
    // Puts back the choice made above, after the forms have been reset.
    drill->useMetronome = drill->useMetronomeDefault;
    // The offset of 1 counts the coming question, so a numbered entry shows its first question
    // while the content is still being fetched.
    updateStatus(1);

    // The questions and their media must be in memory before startQuestion asks the first one.
    if (!fetchContent(questionNums))
        return false;
    if (!questionRunner->startQuestion(taskResult))
        return false;
    updateStatus(1);
    Q_EMIT showActivityToolBar();
    return true;
}
