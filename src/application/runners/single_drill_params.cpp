/*
 * Turns a preview request into a course entry the runner can start from, either a copy of a given
 * entry or a library drill filled in here. The copy shares its drill settings with the given entry
 * until a question number above 0 forces a change.
 */
#include "application/runners/single_drill_params.h"

#include "application/runners/single_drill_runner_log_p.h"
#include "notation/transpose/transpose_stored_options.h"

TSingleDrillParams::TSingleDrillParams(int questionNum, const TCourseEntryPtr &entry, TAdminSession *session)
    : TAdminForm(FormId, session, nullptr, Qt::Widget)
    , mQuestionNum(questionNum)
{
    if (entry) {
        mEntry = *entry;
        // Set explicitly so that the held entry points at the same settings object as the given
        // one.
        mEntry.setDrill(entry->heldDrill());
        mEntryGiven = true;
        if (const TCourseEntryDrillPtr settings = entry->drill()) {
            Transpose::StoredOptions stored;
            stored.transposeOriginal = settings->entryOptions.transposeOriginal;
            stored.transposeList = settings->entryOptions.transposeList;
            mTranspositions = stored.toSelectedOptions();
        }
    } else {
        qCDebug(lcSingleDrillRunner) << QString(55, QLatin1Char('-'));
        qCDebug(lcSingleDrillRunner) << "Starting SingleDrill on question" << questionNum;
        mEntry.setEntryType(TCourseEntry::TCourseEntryType::cetDrillLibrary);
        const TCourseEntryDrillPtr settings = mEntry.drill();
        // These assignments go through the shared pointer, so they change the drill that mEntry
        // holds.
        settings->MARKS_PER_QUESTION = 0;
        settings->PLAYS = -1;
        settings->PLAYS_2 = 0;
        settings->QUESTIONS = 1;
        settings->FIGURED_CHORDS_SELECTION_TYPE = 2;
    }

    if (questionNum > 0) {
        TCourseEntryDrillPtr settings = mEntry.drill();
        // The settings of a given entry belong to its editor: one question of it is
        // previewed on a copy, so that the entry keeps its own questions.
        if (mEntryGiven && settings) {
            settings = TCourseEntryDrillPtr::create(*settings);
            mEntry.setDrill(settings);
        }
        if (settings) {
            // Question number 57 leaves a list with just question 57, whatever it held before; 0
            // or less keeps the list.
            settings->contentQuestions = {TCourseEntryDrill::ContentQuestion{questionNum, QString()}};
            settings->QUESTIONS = 1;
        }
    }
}

TSingleDrillParams::~TSingleDrillParams() = default;

void TSingleDrillParams::retranslateUi()
{
}
