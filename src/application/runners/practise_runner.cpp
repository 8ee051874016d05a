// Construction and the start of a practice: the topic's drill, made ready for the current
// user and class, the level chooser or the given level, and the start of the first level
// run once the sound, the microphone and the rule sets are ready.

#include "application/runners/practise_runner.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/drill_rulesets.h"
#include "application/course_runner/question_runner.h"
#include "application/runners/lesson_runner.h"
#include "application/runners/practise_runner_log_p.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/frm_mic_setup.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/drill.h"
#include "widget/message/message_routines.h"
#include "widget/message/scripted_answers.h"

#include <QtWidgets/QWidget>

// Takes a practice from the request to its first question. startPractice builds the drill and then
// either opens the chooser and returns, or reads the given level and calls levelChooseFinished
// itself, so both ways meet in that slot. There the sound, the microphone and the rule sets are
// dealt with in turn before prepareLevel and askQuestion start the run. The drill built here is
// the one the question runner and the rest of the class work on, so its session values are set
// before anything is asked.
Q_LOGGING_CATEGORY(lcPractiseRunner, "kd.app.practise_runner")

TPractiseRunner::TPractiseRunner(TAppSession *session, QWidget *parent, QWidget *resultWidget,
                                 TLessonRunner *lessonRunner, TActivityToolBar *toolBar, bool previewMode,
                                 bool showTranspose)
    : TAsyncTask(parent)
    , parentWidget(parent)
    , appSession(session)
    , mPreviewMode(previewMode)
    , mShowTranspose(showTranspose)
    , lessonRunner(lessonRunner)
    , activityToolBar(toolBar)
{
    // Every question of the practice goes through this one runner; its questionEnded signal is
    // what keeps the run going from question to question.
    questionRunner = new TQuestionRunner(session, parent, resultWidget, this);
    connect(questionRunner, &TQuestionRunner::questionEnded, this, &TPractiseRunner::questionEnded);
    // The toolbar may be null: the level buttons are then not connected, and updateStatus and
    // prepareLevel leave the toolbar out.
    if (toolBar) {
        toolBar->setQuestionRunner(questionRunner);
        connect(toolBar, &TActivityToolBar::nextLevel, this, &TPractiseRunner::nextLevel);
        connect(toolBar, &TActivityToolBar::previousLevel, this, &TPractiseRunner::previousLevel);
    }
}

TPractiseRunner::~TPractiseRunner()
{
    // levelChooser is a QPointer, so a chooser already destroyed reads as null here and is not
    // deleted twice.
    if (levelChooser)
        levelChooser->deleteLater();
}

void TPractiseRunner::languageChanged()
{
    // updateStatus builds its texts with tr on each call, so running it again is enough to
    // translate the toolbar.
    updateStatus();
}

bool TPractiseRunner::startPractice(int syllabusNum, int topicNum, int levelDefNum)
{
    // A false return from here on leaves no run started. True only means that practice is under
    // way or the chooser is open: a failure inside levelChooseFinished is reported by
    // taskFinished, not by this return value.
    taskResult.clear();
    if (syllabusNum <= 0 || topicNum <= 0) {
        taskResult.setError(tr("There is no topic to practise."), TErrorTypeNS::etClientLogic);
        return false;
    }
    mSyllabusNum = syllabusNum;
    mTopicNum = topicNum;
    mLevelDefNum = levelDefNum;

    const QSharedPointer<TTopicManager> topics = appSession->topicManager();
    // Without a topic manager the drill is null too, so both cases end in the error below. A drill
    // gets this runner as its parent.
    drill = topics ? topics->createTopicDrill(topicNum, this) : nullptr;
    if (!drill) {
        taskResult.setError(tr("Unimplemented drill for topic %1").arg(topicNum), TErrorTypeNS::etGeneralError);
        qCDebug(lcPractiseRunner) << taskResult.message();
        return false;
    }
    qCDebug(lcPractiseRunner) << QString(55, QLatin1Char('-'));
    qCDebug(lcPractiseRunner) << "Starting practice drill" << (drill->topic ? drill->topic->displayName() : QString());

    drill->database = appSession->database();
    drill->databaseVersion = appSession->dbVersion();
    const QSharedPointer<TClass> cls = appSession->currentClass();
    drill->setUser(appSession->currentUser());
    drill->setClassTopic(cls);
    // Without a current class the user may not change the metronome and it starts off. With one,
    // the class must allow the change and the topic must need a metronome.
    drill->userMayChangeMetronome = cls && cls->userChangesMetro && drill->topic && drill->topic->metronomeNeeded;
    drill->useMetronome = cls && cls->useMetro;
    // Kept apart from useMetronome because prepareLevel sets useMetronome back to this value at
    // the start of each level run.
    drill->useMetronomeDefault = drill->useMetronome;
    drill->tempoAdjustable = true;
    drill->playAutomatically = true;
    drill->passUnheard = true;
    questionRunner->setDrill(drill);

    // Below 0 no level was given: the method returns with the chooser open, and the practice
    // continues when its finished signal reaches levelChooseFinished.
    if (levelDefNum < 0) {
        auto *chooser = new TfrmLevelSyllabusChoose(syllabusNum, drill, lessonRunner.data(), appSession, parentWidget);
        levelChooser = chooser;
        if (!chooser) {
            taskResult.setError(tr("Unable to create level choose form."), TErrorTypeNS::etGeneralError);
            qCDebug(lcPractiseRunner) << taskResult.message();
            return false;
        }
        connect(chooser, &TfrmLevelSyllabusChoose::finished, this, &TPractiseRunner::levelChooseFinished);
        chooser->show();
        return true;
    }

    const QString title = mPreviewMode ? tr("Preview Level") : tr("Practice");
    const QSharedPointer<TSyllabusList> syllabi = appSession->syllabi();
    const QSharedPointer<TSyllabus> syllabus = syllabi ? syllabi->findSyllabus(syllabusNum) : nullptr;
    // An unknown syllabus is no error at this point, the drill just gets no syllabus and no levels
    // from it. A known syllabus without an entry for the topic hands over an empty list.
    if (syllabus) {
        drill->setSyllabus(syllabus);
        const QSharedPointer<TSyllabusTopic> entry = topics ? syllabus->topicLevels(topicNum, *topics) : nullptr;
        drill->setLevels(entry ? entry->levels : QList<QSharedPointer<TLevel>>());
    }
    TTaskResult readResult;
    if (!drill->readTopicLevel(readResult, appSession->database())) {
        IMessageRoutines::showErrorBox(parentWidget, title, tr("Unable to read topic levels."), readResult, false);
        return false;
    }
    drill->selectLevel(levelDefNum);
    TTopicLevel *level = drill->currentLevel();
    // A missing level and a level with too little content end in the same box; only the last
    // paragraph of the text, taken from problem, differs.
    const QString problem = level ? level->levelError() : tr("There is no level.");
    if (!problem.isEmpty()) {
        IMessageRoutines::showErrorBox(
            parentWidget, title,
            tr("The level you have chosen has been created, but does not contain enough content.\n\nIt is most "
               "likely that the level hasn't yet had its content added.  It is also possible that customisable "
               "content (such as chords and scales) that has been added to this level, might have been deleted "
               "using one of the editors.") +
                QStringLiteral("\n\n") + problem,
            TTaskResult(), false);
        return false;
    }
    if (!chooseTranspositions(level))
        return false;
    // Stands in for an accepted chooser; any value but 0 would do. The call runs straight through
    // to the first question, before startPractice returns.
    levelChooseFinished(1);
    return true;
}

void TPractiseRunner::levelChooseFinished(int dialogResult)
{
    if (levelChooser) {
        // The slot can be running inside the chooser's own finished signal, so the form is deleted
        // later, from the event loop, and not while it is still emitting.
        levelChooser->deleteLater();
        levelChooser = nullptr;
    }
    if (dialogResult == 0 || !drill) {
        Q_EMIT taskFinished();
        return;
    }

    TAudioSystem *audio = TAudioSystem::instance();
    // The sound font has to be ready before the first question can play; whatever still sounds,
    // for instance from the chooser, is stopped afterwards.
    audio->waitForSoundFont(parentWidget);
    audio->stopAll();

    const TProgramSettings *settings = TProgramSettings::instance();
    // The microphone dialog comes up only for a singing topic, when the chosen input device has no
    // stored settings and the program records through wave input. Its outcome is not looked at:
    // practice goes on even when it is cancelled.
    if (drill->topic && drill->topic->singing && !settings->hasMicrophoneSettings(settings->mMicInputDevice) &&
        settings->appUsesWaveIn()) {
        const QSharedPointer<TUser> user = appSession->currentUser();
        auto *dialog = new TfrmMicSetup(user ? user->vocalRange() : TPitchRange(), user ? user->voiceType : 2,
                                        parentWidget);
        TScriptedAnswers::runDialog({QStringLiteral("TfrmMicSetup"), dialog->windowTitle(), QString(), QString()},
                                    [dialog] { return dialog->exec(); });
        dialog->deleteLater();
    }

    if (!loadRulesets()) {
        IMessageRoutines::showErrorBox(parentWidget, tr("Getting rulesets."), QString(), taskResult, false);
        Q_EMIT taskFinished();
        return;
    }
    // Set before the first question is started, so that the drill already knows it is a preview.
    drill->previewMode = mPreviewMode;
    // The toolbar is shown only once a question has started. When either call returns false,
    // taskFinished has been emitted on the way, so nothing is emitted here.
    if (prepareLevel() && askQuestion())
        Q_EMIT showActivityToolBar();
}

bool TPractiseRunner::loadRulesets()
{
    // Cleared first so that the box in levelChooseFinished shows this load's error and not an
    // older one.
    taskResult.clear();
    return TDrillRulesets::load(*appSession, *drill, taskResult);
}
