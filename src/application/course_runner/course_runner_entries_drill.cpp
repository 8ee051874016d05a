// Starting a drill entry of a course: the drill of the entry's level or of its library
// questions, set up from the entry's settings, the class and the course, and its first
// question shown.

#include "application/course_runner/course_runner.h"

#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/drill_rulesets.h"
#include "application/course_runner/drill_setup.h"
#include "application/course_runner/question_runner_base.h"
#include "application/session/app_session.h"
#include "content/course/records/course_entry_drill.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "content/topics/class.h"
#include "content/topics/generic_drill.h"
#include "content/topics/topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "notation/transpose/transpose_stored_options.h"
#include "topics/drill/drill.h"

using TCourseTypeEnumNS::TCourseEntryType;

namespace {

// PLAY_RECORD_OPTIONS: no metronome while the question plays.
constexpr int NoMetronomeDuringPlayback = TCourseEntryDrill::disableMetronomeDuringPlayback;

} // namespace

bool TCourseRunner::startCourseDrill()
{
    const TCourseEntry &entry = *currentEntry->courseEntry;
    const TCourseEntryDrillPtr settings = entry.drill();
    if (!settings) {
        taskResult.setError(tr("Entry %1 has no drill settings.").arg(entry.ENTRY_NUM), TErrorTypeNS::etClientLogic);
        return false;
    }
    const bool levelDrill = entry.ENTRY_TYPE == TCourseEntryType::cetDrillLevel;

    if (levelDrill) {
        if (currentDrill)
            currentDrill->deleteLater();
        const QSharedPointer<TTopicManager> topics = appSession->topicManager();
        const TTopicPtr &topic = currentEntry->topic;
        currentDrill = topics && topic ? topics->createTopicDrill(topic->topicNum, this) : nullptr;
        if (!currentDrill) {
            taskResult.setError(tr("Unimplemented drill for topic %1.").arg(topic ? topic->name.text() : QString()),
                                TErrorTypeNS::etGeneralError);
            return false;
        }
        qCDebug(lcCourseRunnerBase) << QString(55, QLatin1Char('-'));
        qCDebug(lcCourseRunnerBase) << "course_runner: Starting course drill" << topic->displayName();
    } else {
        if (!currentDrill || !currentDrill->inherits("TGenericDrill")) {
            if (currentDrill)
                currentDrill->deleteLater();
            currentDrill = new TGenericDrill(nullptr, this);
        }
        qCDebug(lcCourseRunnerBase) << QString(55, QLatin1Char('-'));
        qCDebug(lcCourseRunnerBase) << "course_runner: Starting course drill content question";
    }
    auto *drill = static_cast<TDrill *>(currentDrill);

    const QSharedPointer<TClass> cls = appSession->currentClass();
    drill->database = database;
    drill->databaseVersion = appSession->dbVersion();
    drill->setUser(appSession->currentUser());
    drill->setClassTopic(cls);
    drill->userMayChangeMetronome = cls && cls->userChangesMetro && drill->topic && drill->topic->metronomeNeeded;
    drill->useMetronome = cls && cls->useMetro && (settings->PLAY_RECORD_OPTIONS & NoMetronomeDuringPlayback) == 0;
    drill->useMetronomeDefault = drill->useMetronome;
    drill->tempoAdjustable = true;
    drill->previewMode = previewMode;
    drill->runner = this;
    drill->figuredChordsSelection = settings->FIGURED_CHORDS_SELECTION_TYPE;

    if (!settings->getFiguredChordsOverride(drill->figuredMajorChords, drill->figuredMinorChords,
                                            DrillSetup::chordSymbolTexts(*appSession), taskResult, parentWidget))
        return false;
    drill->plays = {qMax(0, settings->PLAYS), 0};
    drill->plays2 = {qMax(0, settings->PLAYS_2), 0};

    QList<Transpose::SelectedOption> transpositions;
    if (levelDrill) {
        drill->playAutomatically = true;
        drill->setSyllabus(currentEntry->syllabus);
        if (course->USE_OPTIONS_FOR_NON_FIXED)
            drill->options = course->drillOptions;
        drill->setSingleLevel(currentEntry->level, currentEntry->entryQuestionNums());
        if (drill->useLibraryQuestion() && currentEntry->level)
            transpositions = DrillSetup::offeredTranspositions(currentEntry->level->options);
    } else {
        drill->playAutomatically = settings->PLAY_AUTOMATICALLY;
        drill->options = course->drillOptions;
        drill->setQuestionList(currentEntry->entryQuestionNums());
        if (drill->useLibraryQuestion())
            transpositions = DrillSetup::offeredTranspositions(settings->entryOptions);
    }
    drill->setTranspositions(transpositions);
    settings->copyToDrillOptions(drill->options);

    const QSharedPointer<TPartWritingRulesetList> rulesets = appSession->partWritingRulesets();
    if (!rulesets) {
        taskResult.setError(tr("There are no part writing rulesets."), TErrorTypeNS::etClientLogic);
        return false;
    }
    if (!TDrillRulesets::load(*appSession, *drill, taskResult))
        return false;

    drill->entryPlayOptions = settings->PLAY_RECORD_OPTIONS;
    drill->records = {settings->RECORD_ATTEMPTS == 0 ? -1 : qMax(1, settings->RECORD_ATTEMPTS), 0};
    // Restored progress is used once; every later start of the entry begins afresh.
    if (currentEntry->resetOnStart)
        currentEntry->resetQuestionCount();
    else
        currentEntry->resetOnStart = true;
    drill->counters = currentEntry->counters;
    questionRunner->setDrill(drill);
    questionNumber = drill->counters.att + 1;
    updateStatus();
    Q_EMIT showActivityToolBar();
    if (!questionRunner->startQuestion(taskResult))
        return false;
    updateStatus();
    return true;
}
