/*
 * Copies the editor controls into the current entry, checks it, and saves the list. The steps
 * build on each other: scrapeEntry handles the entry on show, readBackAndSave adds the save, and
 * scrapePage adds the checks that concern a test as a whole. Values go into the records only where
 * they differ, so the modified flags stand for real changes; an entry, its drill settings and the
 * drill's options are flagged separately. When a check fails, the user gets a message and the
 * caller gets false.
 */
#include "forms/admin/pages/course_entries_page.h"

#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "content/course/records/course.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/admin/pages/course_entries_lookups.h"
#include "forms/admin/time_limit_editor.h"
#include "widget/controls/button_group.h"
#include "widget/html/html_editor.h"
#include "widget/progress/long_running_task.h"

#include "ui_course_entries_page.h"

#include <QtCore/QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcCourseEntriesPageScrape, "kd.admin.course_entries_page_scrape")

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;
using TCourseType = TCourseTypeEnumNS::TCourseType;
using TAlertType = TCourseTypeEnumNS::TCourseTimerAlertType;

// The button of mAssessmentGroup that stands for USE_ASSESSMENT_PERCENTAGES; any other choice, or
// no group at all, is read as false.
constexpr int PercentageButtonId = 1;
constexpr int ProgressDelayMs = 100;

// Writes value into field and marks record modified, only when they differ.
template<typename Field, typename Value>
void takeValue(TDataRecord &record, Field &field, const Value &value)
{
    // The value is converted before the comparison, so something that converts to what is already
    // stored counts as unchanged.
    if (field == Field(value))
        return;
    field = Field(value);
    record.setModified();
}

} // namespace

// True also means that there was nothing to read, so that callers can carry on: no entry is
// selected, or mShowingEntry is set. False comes only after a warning. checkEntry judges the
// record and not the controls, so the controls are written first, and an entry that fails keeps
// the new values in memory.
bool TCourseEntriesPage::scrapeEntry(bool final)
{
    qCDebug(lcCourseEntriesPageScrape) << "scrapeEntry: entryNum" << mEntryNum << "showingEntry" << mShowingEntry;
    // A course that is only shown keeps what is stored.
    if (!editable() || mEntryNum < 1 || mShowingEntry)
        return true;
    const TCourseEntryPtr entry = currentEntry();
    if (!entry)
        return true;
    // A negative id means that no type button is checked, which is read as a display entry.
    const int checked = mEntryTypeGroup ? mEntryTypeGroup->checkedId() : -1;
    const TEntryType type = checked < 0 ? TEntryType::cetDisplay : TEntryType(checked);
    // The type has to be settled before scrapeEntryDetails runs, because that method picks the
    // controls to read by ENTRY_TYPE.
    if (type != entry->ENTRY_TYPE) {
        entry->setEntryType(type);
        entry->setModified();
    }
    scrapeEntryDetails(entry);
    const QString problem = entry->checkEntry(final);
    if (!problem.isEmpty()) {
        warning(problem);
        return false;
    }
    // The row is redrawn first; updateTotals then also corrects the share in rows whose own marks
    // did not change.
    updateEntryRow(int(mEntries.indexOfEntry(mEntryNum)));
    updateTotals();
    updateFiguredChordControls(entry);
    return true;
}

// Reads the title, which all types share, and then only the controls of the entry's type. Display,
// lesson and test entries return from inside the switch, so everything below it applies to the two
// drill types alone.
void TCourseEntriesPage::scrapeEntryDetails(const TCourseEntryPtr &entry)
{
    TCourseEntry &record = *entry;
    takeValue(record, record.ENTRY_TITLE_IS_AUTO, ui->entryTitleDefault->isChecked());

    const QString title = ui->entryTitle->text().trimmed();
    // The placeholder counts as no title, so it is not stored as if the user had typed it.
    if (title.isEmpty() || title == TCourseEntry::placeholderEntryTitle()) {
        // The automatic title replaces it; an entry that has it already stays unchanged.
        const QString before = record.ENTRY_TITLE.source();
        // Clearing the title and building the automatic one may set the flag on the way. It is
        // reset only if the title source ends up as it was and the record was unmodified at this
        // point. ENTRY_TITLE_IS_AUTO has been taken by then, so a change to that box keeps its
        // mark.
        const bool wasModified = record.modifiedFlag();
        record.ENTRY_TITLE.setText(QString());
        updateAutoTitle();
        if (record.ENTRY_TITLE.source() == before && !wasModified)
            record.setModified(false);
    } else if (title != record.ENTRY_TITLE.text()) {
        record.ENTRY_TITLE.setText(title);
        record.setModified();
    }

    switch (record.ENTRY_TYPE) {
    case TEntryType::cetDisplay:
        // The text engine writes its own HTML for what it was given: only an edited text
        // replaces what is stored.
        if (ui->entryDisplayText->isModified())
            takeValue(record, record.DISPLAY_DESC,
                      TCourseEntriesLookups::displayDescValue(ui->entryDisplayText->plainText(),
                                                              ui->entryDisplayText->bodyHtml()));
        return;
    case TEntryType::cetLesson:
        takeValue(record, record.LESSON_NUM, ui->lessonLookup->currentValue());
        return;
    case TEntryType::cetTest:
        takeValue(record, record.TEST_NUM, ui->entryTestLookup->currentValue());
        takeValue(record, record.TEST_PASS_REQUIRED, ui->entryTestPassRequired->isChecked());
        takeValue(record, record.TEST_PASS_PERCENTAGE, ui->entryTestPassPercentage->value());
        takeValue(record, record.TEST_USE_MAX_ATTEMPTS, ui->entryTestUseMaxAttempts->isChecked());
        takeValue(record, record.TEST_MAX_ATTEMPTS, ui->entryTestMaxAttempts->value());
        return;
    case TEntryType::cetDrillLevel:
    case TEntryType::cetDrillLibrary:
        break;
    }

    // Without drill settings there is nothing to write the remaining controls into.
    const TCourseEntryDrillPtr settings = entry->drill();
    if (!settings)
        return;
    TCourseEntryDrill &drill = *settings;
    const TCourseTimeLimit limit = ui->timeLimit->scrapeLimit();
    // The limit, its warning time and its alert type are kept on the entry and not in the drill
    // settings, so it is the entry's flag that is set.
    if (limit.limitSecs != record.TIME_LIMIT_SECS || limit.warningSecs != record.WARNING_TIME_SECS
        || limit.timerAlertType != int(record.TIMER_ALERT_TYPE)) {
        record.TIME_LIMIT_SECS = limit.limitSecs;
        record.WARNING_TIME_SECS = limit.warningSecs;
        record.TIMER_ALERT_TYPE = TAlertType(limit.timerAlertType);
        record.setModified();
    }
    takeValue(drill, drill.USE_ASSESSMENT_PERCENTAGES,
              mAssessmentGroup && mAssessmentGroup->checkedId() == PercentageButtonId);
    takeValue(drill, drill.QUESTIONS, ui->questions->value());
    takeValue(drill, drill.MARKS_PER_QUESTION, ui->marksPerQuestion->value());
    // A box that shows no item (a stored value its list does not offer) keeps the value.
    takeValue(drill, drill.MARKING_METHOD,
              TCourseEntryDrill::MarkingMethod(ui->markingMethod->currentValue(int(drill.MARKING_METHOD))));
    // When plays do not apply, a stored count is cleared: 3 becomes 0 and marks the drill
    // modified. A count already below 1 is left alone, so that merely visiting the entry is no
    // change.
    if (mPlaysApply)
        takeValue(drill, drill.PLAYS, ui->plays->value());
    else if (drill.PLAYS > 0)
        takeValue(drill, drill.PLAYS, 0);
    if (mSecondPlaysApply)
        takeValue(drill, drill.PLAYS_2, ui->plays2->value());
    else if (drill.PLAYS_2 > 0)
        takeValue(drill, drill.PLAYS_2, 0);
    takeValue(drill, drill.ALLOW_PLAY_PAUSE, ui->allowPlayPause->isChecked());
    // The options are a block of their own with their own flag.
    if (drill.entryOptions.choproAssessInversions != ui->choproAssessInversions->isChecked()) {
        drill.entryOptions.choproAssessInversions = ui->choproAssessInversions->isChecked();
        drill.setOptionsModified();
    }
    // Five lists edit parts of one stored value. figuredFields splits the stored value, each list
    // passes on its choice or, if it shows no item, the stored part, and figuredChordsValue joins
    // the five again. The order of the parts must match the indexes used here.
    const TCourseEntriesLookups::TFiguredFields figured =
        TCourseEntriesLookups::figuredFields(drill.FIGURED_CHORDS_SELECTION_TYPE);
    takeValue(drill, drill.FIGURED_CHORDS_SELECTION_TYPE,
              TCourseEntriesLookups::figuredChordsValue(
                  drill.FIGURED_CHORDS_SELECTION_TYPE,
                  {ui->comboFiguredChords->currentValue(figured[0]), ui->figuredStartingKey->currentValue(figured[1]),
                   ui->figuredModulations->currentValue(figured[2]), ui->figuredDirectAllowed->currentValue(figured[3]),
                   ui->figuredPivotAllowed->currentValue(figured[4])}));
    takeValue(drill, drill.MIXER_AVAILABLE, ui->mixerAvailable->currentValue(drill.MIXER_AVAILABLE));
    takeValue(drill, drill.MIXER_MIN_VOLUME, ui->mixerMinVolume->value());

    if (record.ENTRY_TYPE == TEntryType::cetDrillLibrary) {
        showRandomInfo(drill);
        takeValue(drill, drill.CONTENT_QUESTIONS_RANDOM, ui->contentQuestionsRandom->isChecked());
        takeValue(drill, drill.THREADING_ACTION,
                  TCourseEntryDrill::ThreadingAction(ui->threadingAction->currentValue(int(drill.THREADING_ACTION))));
        takeValue(drill, drill.PLAY_AUTOMATICALLY, ui->playAutomatically->isChecked());
    } else {
        // A level drill is named by these three numbers together; levelDrillText looks up the
        // topic, level and syllabus names from them.
        takeValue(drill, drill.SYLLABUS_NUM, ui->syllabusLookup->currentValue());
        takeValue(drill, drill.TOPIC_NUM, ui->topicLookup->currentValue());
        takeValue(drill, drill.LEVEL_DEF_NUM, ui->levelLookup->currentValue());
    }
}

// The save is skipped when the entry on show fails its check.
bool TCourseEntriesPage::readBackAndSave(bool final)
{
    return scrapeEntry(final) && saveEntries();
}

// The entries are saved before the checks of the whole test, so a false from those comes after the
// save has succeeded. Courses that are not tests are done once they are saved.
bool TCourseEntriesPage::scrapePage()
{
    qCDebug(lcCourseEntriesPageScrape) << objectName() << "scrape";
    // A course that is only shown keeps what is stored, whatever memory holds.
    if (!editable())
        return true;
    if (!readBackAndSave(true))
        return false;
    if (!isTest())
        return true;
    if (!mEntries.hasMarks()) {
        warning(tr("You must have at least one drill entry with marks."));
        return false;
    }
    return checkTest();
}

// Has the test runner validate the whole list and turns a failure into a message, pointing at the
// entry at fault if the runner names one. Without a session or a course it returns false and shows
// no message.
bool TCourseEntriesPage::checkTest()
{
    TAppSession *session = entriesSession();
    if (!session || !mCourse)
        return false;
    TTaskResult result;
    int problemEntry = -1;
    // Declared outside the block because the result is needed after it. The block ends the life of
    // the progress task before a message opens, so that the two do not overlap.
    bool valid = false;
    {
        TLongRunningTask task(this, tr("Checking entries"), true, ProgressDelayMs);
        QList<TCourseRunnerEntryPtr> runnerEntries;
        bool needsMicSetup = false;
        const QSharedPointer<TUser> user = session->currentUser();
        valid = TTestRunnerBase::validateTest(result, session, session->database(), *mCourse, mEntries, runnerEntries,
                                              user ? user->vocalRange() : TPitchRange(), needsMicSetup,
                                              &problemEntry);
    }
    if (valid)
        return true;
    // problemEntry starts at -1, so an index outside the list means that the failure belongs to no
    // single entry, and a general message is shown.
    if (problemEntry < 0 || problemEntry >= mEntries.size()) {
        errorResult(tr("Unable to check that the entries are valid."), result);
        return false;
    }
    const TCourseEntryPtr entry = mEntries.at(problemEntry);
    const TCourseEntryDrillPtr drill = entry->drill();
    const QString breaks = QStringLiteral("\n\n");
    QString text;
    // A topic number above zero marks a drill tied to a syllabus level, for which the advice to
    // choose another level makes sense.
    if (drill && drill->TOPIC_NUM > 0) {
        // Any of these lookups may come back empty, perhaps for the very reason the entry failed.
        // The name is then left blank in the message: a missing topic gives "Syllabus -  - Level".
        const TSyllabusPtr syllabus = session->syllabi() ? session->syllabi()->findSyllabus(drill->SYLLABUS_NUM)
                                                         : TSyllabusPtr();
        const TLevelPtr level = syllabus ? syllabus->findLevel(drill->LEVEL_DEF_NUM) : TLevelPtr();
        const TTopicPtr topic =
            session->topicManager() ? session->topicManager()->allTopics().findTopic(drill->TOPIC_NUM) : TTopicPtr();
        const QString topicName = topic ? topic->name.trimmed() : QString();
        text = tr("Entry %1 uses a level that hasn't been setup correctly, please select another level for your Test.")
                   .arg(problemEntry + 1)
            + breaks + tr("Please fix the level in the Syllabus area, as it will not work for student practice either.")
            + breaks + (syllabus ? syllabus->name.text() : QString()) + QStringLiteral(" - ") + topicName
            + QStringLiteral(" - ") + (level ? level->name.text() : QString());
    } else {
        // Indexes count from 0 and the message from 1, so index 2 is reported as "Entry 3".
        text = tr("Entry %1 has a problem that will prevent the test running:").arg(problemEntry + 1);
    }
    text += breaks + QLatin1Char('"') + result.fullMessage() + QLatin1Char('"');
    // Selected before the warning, so that the tree already points at the entry while the message
    // is open.
    selectEntryRow(problemEntry);
    warning(text);
    return false;
}
