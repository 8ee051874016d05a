// A level run: preparing the level, asking question after question, retry, result and the
// professor's advice, level changes and the toolbar's status.

#include "application/runners/practise_runner.h"

#include "application/course_runner/activity_status.h"
#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/drill_answer.h"
#include "application/course_runner/frm_professor_advice.h"
#include "application/course_runner/question_runner.h"
#include "application/session/app_session.h"
#include "content/course/course_enums.h"
#include "content/course/score_display.h"
#include "content/topics/class.h"
#include "content/topics/topic.h"
#include "content/topics/topic_level.h"
#include "content/users/user.h"
#include "core/drill_settings.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "topics/drill/drill_professor_options.h"
#include "widget/message/message_routines.h"

// Drives a level run as a loop: prepareLevel resets the run and gets what the level needs,
// askQuestion starts a question, and questionEnded marks it and asks the next one until the user
// quits, a step fails or the level changes. A run that got as far as a question ends through
// finishLevel; when that returns false, practice is over and nothing more may follow. The start
// time, the declined advice and the list of asked questions belong to one run, so prepareLevel has
// to come before the first askQuestion of each level.
bool TPractiseRunner::prepareLevel()
{
    // Taken before the content is fetched, so the time spent on fetching counts towards the time
    // recorded for the run.
    levelStartTime = QDateTime::currentDateTime();
    adviceDeclined = false;
    questionRunner->clearQuestion();
    questionRunner->resetForms();
    drill->useMetronome = drill->useMetronomeDefault;
    if (activityToolBar)
        activityToolBar->mixerOn = false;
    updateStatus();
    TTopicLevel *level = drill->currentLevel();
    const QString levelName = level ? level->levelName : QString();
    // writePractiseResults writes a row for each number in this list; left over from an earlier
    // run of the same level, they would be written again under this one.
    if (level)
        level->askedQuestions.clear();

    // A fetch the user cancelled ends the practice as a failed one does, but without an error box.
    if (!fetchContent(level)) {
        if (!taskResult.isOkOrCancelled())
            IMessageRoutines::showErrorBox(parentWidget, tr("Error fetching content for level %1.").arg(levelName),
                                           QString(), taskResult, false);
        Q_EMIT taskFinished();
        return false;
    }
    if (!readFiguredChords(level)) {
        IMessageRoutines::showErrorBox(parentWidget,
                                       tr("Getting figured chords overrides for level %1.").arg(levelName), QString(),
                                       taskResult, false);
        Q_EMIT taskFinished();
        return false;
    }
    // Comes last because it may ask the drill whether its next question is a library question,
    // which matters only once the level can run.
    handTranspositions(level);
    return true;
}

bool TPractiseRunner::askQuestion()
{
    // The status is refreshed after the start, when the drill holds the new question.
    if (questionRunner->startQuestion(taskResult)) {
        updateStatus();
        return true;
    }
    // The error is shown before finishLevel, which can clear taskResult when it writes the
    // results. Questions answered before the failure are still saved.
    IMessageRoutines::showErrorBox(parentWidget, tr("Practice error"), QString(), taskResult, false);
    // A level run whose results could not be written has ended the practice already.
    if (finishLevel())
        Q_EMIT taskFinished();
    return false;
}

void TPractiseRunner::questionEnded(int drillResult)
{
    if (!drill)
        return;
    // Quitting drops the open question: it is not checked or counted, while the results so far are
    // saved.
    if (drillResult == TCourseEnumsNS::cdaUserQuit) {
        if (finishLevel())
            Q_EMIT taskFinished();
        return;
    }
    // A question that could not be heard here was passed by: it is neither marked nor
    // counted.
    if (drillResult == TCourseEnumsNS::cdaNotAttempted) {
        askQuestion();
        return;
    }
    // Has to come before the retry, the counting and the result, which depend on whether the
    // answer was correct.
    drill->checkAnswer();

    const QSharedPointer<TClass> cls = appSession->currentClass();
    bool retryOffered = false;
    // On true this method stops here, before countQuestion, so the answer is not counted and no
    // new question is asked.
    if (DrillAnswer::offerRetry(*drill, cls, *questionRunner, nullptr, retryOffered))
        return;

    const TResultCounters question = DrillAnswer::countQuestion(*drill, nullptr);
    updateStatus();

    const bool assessed = !drill->presentation;
    const QSharedPointer<TUser> user = appSession->currentUser();
    // A wrong answer is always shown, a right one only to a user who wants feedback on it. A
    // presentation is not assessed and shows no result.
    const bool showResult = assessed && (!drill->correct || (user && user->showCorrectFeedback));
    if (showResult) {
        const bool showBand = TDrillSettings::current().scoreDisplay != TScoreDisplayNS::sdNone;
        // False from the result display ends the practice in the same way as quitting; the
        // question has been counted by then and is part of what is saved.
        if (!questionRunner->showResult(tr("Continue"), !retryOffered, false, showBand,
                                        question.complexScoreText(false), question.complexPercent())) {
            if (finishLevel())
                Q_EMIT taskFinished();
            return;
        }
    }

    if (assessed && !adviceDeclined && !mPreviewMode) {
        TDrill::ProfessorOptions advice;
        const int que = drill->counters.que;
        // Advice is considered each time the count reaches a multiple of minAttempted: with 10,
        // after questions 10, 20 and 30. The test for above 0 also keeps the remainder from
        // dividing by zero.
        if (drill->getProfessorOptions(advice) && que > 0 && advice.minAttempted > 0 &&
            que % advice.minAttempted == 0) {
            const double percent = drill->counters.complexPercentExact();
            // The 0.1 gives a little tolerance around the limits: with percUp 80, a score of 79.95
            // still leads up, and with percDown 50, 50.05 still leads down. Up wins when both
            // would apply.
            const bool up = drill->hasNextLevel() && percent > advice.percUp - 0.1;
            const bool down = !up && drill->hasPreviousLevel() && percent < advice.percDown + 0.1;
            if (up || down) {
                if (TfrmProfessorAdvice::ask(up, cls && cls->ignoreProfessor, questionRunner->currentForm())) {
                    changeLevel(up);
                    return;
                }
                // No further advice in this level run; prepareLevel allows it again.
                adviceDeclined = true;
            }
        }
    }
    askQuestion();
}

void TPractiseRunner::nextLevel()
{
    changeLevel(true);
}

void TPractiseRunner::previousLevel()
{
    changeLevel(false);
}

void TPractiseRunner::changeLevel(bool up)
{
    // Sound stops even when there is no level to move to.
    TAudioSystem::instance()->stopAll();
    // Checked before finishLevel, so that a press without a neighbouring level does not end the
    // current run.
    if (!drill || !(up ? drill->hasNextLevel() : drill->hasPreviousLevel()))
        return;
    // A level run whose results could not be written has ended the practice: the main
    // window is deleting this runner, so nothing more may run on it.
    if (!finishLevel())
        return;
    // Moves only after finishLevel, which files the results under the drill's current level; moved
    // earlier, they would go to the new one.
    if (up)
        drill->nextLevel();
    else
        drill->previousLevel();
    if (prepareLevel())
        askQuestion();
}

void TPractiseRunner::updateStatus()
{
    if (!activityToolBar || !drill)
        return;
    const TTopic *topic = drill->topic;
    const TTopicLevel *level = drill->currentLevel();
    // A custom level has a fixed title and no level buttons.
    const bool custom = drill->fixedLevel;
    const TResultCounters &counters = drill->counters;
    TActivityStatus status;
    status.title = topic ? topic->name.text() : QString();
    status.subtitle = custom ? tr("Custom Level") : (level ? level->levelName : QString());
    // The setting decides which texts are filled; for a value not listed both stay empty.
    switch (TDrillSettings::current().scoreDisplay) {
    case TScoreDisplayNS::sdQuestion:
        status.countText = tr("Questions: %1").arg(counters.correctScoreText(false));
        break;
    case TScoreDisplayNS::sdQuestionDetailedFull:
        status.countText = tr("Questions: %1").arg(counters.correctScoreText(false));
        if (topic && topic->usesComplexScoring)
            status.scoreText = tr("Detailed Score: %1").arg(counters.complexScoreText(false));
        break;
    case TScoreDisplayNS::sdQuestionQtyDetailedFull:
        status.countText = tr("Questions: %1").arg(counters.att);
        status.scoreText = tr("Score: %1").arg(counters.complexScoreText(false));
        break;
    default:
        break;
    }
    status.showLevelButtons = !custom;
    status.nextLevelEnabled = drill->hasNextLevel();
    status.previousLevelEnabled = drill->hasPreviousLevel();
    status.showTimers = false;
    status.setDrillControllers(*drill);
    status.restoreMixer = true;
    status.hideControllers = false;
    activityToolBar->setStatus(status);
}
