// The drill of a drill entry, as a course and a test set it up alike.

#include "application/course_runner/course_runner_base.h"

#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/drill_rulesets.h"
#include "application/course_runner/drill_setup.h"
#include "application/session/app_session.h"
#include "content/course/records/course.h"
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

// The course's drill options; a course stored without any (the demo school's own tasks are)
// runs with those a new course gets, as its options dialog shows them, since the bare defaults
// hold no jazz chord symbols and no library question can be generated without them.
TDrillOptions courseDrillOptions(const TCourse &course, const TAppSession &session)
{
    // Either sign is enough to keep the course's own options: that they have been read, or that
    // they carry a number above 0. A course with the flag unset and drillOptionsNum at 0 gets the
    // session's options for new courses instead.
    if (course.drillOptionsLoaded || course.drillOptions.drillOptionsNum > 0)
        return course.drillOptions;
    return session.newCourseDrillOptions();
}

} // namespace

// currentEntry and course must be set before the call, since both are used here without a check.
// The result is also kept in currentDrill, and a failure after the drill is made returns null
// while currentDrill still points to it.
TDrill *TCourseRunnerBase::prepareEntryDrill(bool test)
{
    const TCourseEntry &entry = *currentEntry->courseEntry;
    const TCourseEntryDrillPtr settings = entry.drill();
    if (!settings) {
        taskResult.setError(tr("Entry %1 has no drill settings.").arg(entry.ENTRY_NUM), TErrorTypeNS::etClientLogic);
        return nullptr;
    }
    const bool levelDrill = entry.ENTRY_TYPE == TCourseEntryType::cetDrillLevel;
    const char *start = test ? "test_runner_base: Starting test drill" : "course_runner: Starting course drill";

    if (levelDrill) {
        // A level drill is made afresh for each preparation. The old one goes through
        // deleteLater(), so it stays valid until control is back in the event loop, in case one of
        // its own calls led here.
        if (currentDrill)
            currentDrill->deleteLater();
        const QSharedPointer<TTopicManager> topics = appSession->topicManager();
        const TTopicPtr &topic = currentEntry->topic;
        // Without a topic manager or a topic this becomes null, so currentDrill does not keep
        // pointing at the drill just handed to deleteLater().
        currentDrill = topics && topic ? topics->createTopicDrill(topic->topicNum, this) : nullptr;
        if (!currentDrill) {
            const QString name = topic ? topic->name.text() : QString();
            taskResult.setError(test ? tr("Unimplemented drill for topic %1").arg(name)
                                     : tr("Unimplemented drill for topic %1.").arg(name),
                                TErrorTypeNS::etGeneralError);
            return nullptr;
        }
        qCDebug(lcCourseRunnerBase) << QString(55, QLatin1Char('-'));
        qCDebug(lcCourseRunnerBase) << start << topic->displayName();
    } else {
        // A generic drill is reused from one library entry to the next, so it still holds the
        // values of the entry before. A setting added below must therefore be assigned in every
        // case and not just when it differs from a default.
        if (!currentDrill || !currentDrill->inherits("TGenericDrill")) {
            if (currentDrill)
                currentDrill->deleteLater();
            currentDrill = new TGenericDrill(nullptr, this);
        }
        qCDebug(lcCourseRunnerBase) << QString(55, QLatin1Char('-'));
        qCDebug(lcCourseRunnerBase) << start << "content question";
    }
    // The cast is unchecked: whatever createTopicDrill() makes has to be a TDrill.
    auto *drill = static_cast<TDrill *>(currentDrill);

    const QSharedPointer<TClass> cls = appSession->currentClass();
    drill->database = database;
    drill->databaseVersion = appSession->dbVersion();
    drill->setUser(appSession->currentUser());
    drill->setClassTopic(cls);
    // Without a class both this and useMetronome are false. In a test the user may not change the
    // metronome, though it can still sound when the class and the entry allow it.
    drill->userMayChangeMetronome =
        !test && cls && cls->userChangesMetro && drill->topic && drill->topic->metronomeNeeded;
    drill->useMetronome = cls && cls->useMetro && (settings->PLAY_RECORD_OPTIONS & NoMetronomeDuringPlayback) == 0;
    drill->useMetronomeDefault = drill->useMetronome;
    drill->tempoAdjustable = true;
    drill->previewMode = previewMode;
    drill->runner = this;
    drill->figuredChordsSelection = settings->FIGURED_CHORDS_SELECTION_TYPE;

    if (!settings->getFiguredChordsOverride(drill->figuredMajorChords, drill->figuredMinorChords,
                                            appSession->chordSymbolTexts(), taskResult, parentWidget))
        return nullptr;
    // Negative stored counts become 0, so -2 gives {0, 0} and 3 gives {3, 0}. The second number
    // goes back to 0 at every preparation.
    drill->plays = {qMax(0, settings->PLAYS), 0};
    drill->plays2 = {qMax(0, settings->PLAYS_2), 0};
    drill->isTest = test;

    QList<Transpose::SelectedOption> transpositions;
    if (levelDrill) {
        drill->playAutomatically = true;
        drill->setSyllabus(currentEntry->syllabus);
        // A level drill takes the course's options only when the course says so and otherwise
        // keeps those it already has, while a library drill takes them in every case.
        if (course->USE_OPTIONS_FOR_NON_FIXED)
            drill->options = courseDrillOptions(*course, *appSession);
        drill->setSingleLevel(currentEntry->level, currentEntry->entryQuestionNums());
        if (drill->useLibraryQuestion() && currentEntry->level)
            transpositions = DrillSetup::offeredTranspositions(currentEntry->level->options);
    } else {
        drill->playAutomatically = settings->PLAY_AUTOMATICALLY;
        drill->options = courseDrillOptions(*course, *appSession);
        drill->setQuestionList(currentEntry->entryQuestionNums());
        if (drill->useLibraryQuestion())
            transpositions = DrillSetup::offeredTranspositions(settings->entryOptions);
    }
    // The call is made with an empty list too, when the drill uses no library question.
    drill->setTranspositions(transpositions);
    // The entry's settings go on top of the course's options, so this must follow the assignments
    // to drill->options above, which would overwrite them.
    settings->copyToDrillOptions(drill->options);

    const QSharedPointer<TPartWritingRulesetList> rulesets = appSession->partWritingRulesets();
    if (!rulesets) {
        taskResult.setError(tr("There are no part writing rulesets."), TErrorTypeNS::etClientLogic);
        return nullptr;
    }
    if (!TDrillRulesets::load(*appSession, *drill, taskResult))
        return nullptr;

    drill->entryPlayOptions = settings->PLAY_RECORD_OPTIONS;
    // A stored 0 becomes -1, and other values are at least 1: 3 stays 3, and -2 becomes 1.
    drill->records = {settings->RECORD_ATTEMPTS == 0 ? -1 : qMax(1, settings->RECORD_ATTEMPTS), 0};
    return drill;
}
