/*
 * Fills the panel beside the entry tree from the selected course entry, and writes automatic
 * titles, default marks and chosen questions back to that entry or its drill. showEntry is the
 * hub: it turns the current tree item into a row, picks the stack page by entry type and hands
 * drills and tests to their own methods. Level drills then go through syllabus, topic and level in
 * that order. mShowingEntry is raised while code rather than the user is setting these controls,
 * and the helpers that can run in the middle of a load put back the value they found.
 */
#include "forms/admin/pages/course_entries_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "content/library/content_question_data.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic.h"
#include "content/topics/topic_manager.h"
#include "core/int_text_list.h"
#include "forms/admin/pages/course_entries_lookups.h"
#include "forms/admin/pages/select_content_questions_form.h"
#include "notation/transpose/transpose_stored_options.h"
#include "widget/controls/button_group.h"

#include "ui_course_entries_page.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QShowEvent>
#include <QtWidgets/QLayout>

namespace {

Q_LOGGING_CATEGORY(lcCourseEntriesPagePanel, "kd.admin.course_entries_page_panel")

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;
using TCourseType = TCourseTypeEnumNS::TCourseType;

// Stored value of the last choice in comboFiguredChords, not its row. The button for custom chords
// is enabled only while this value is current.
constexpr int CustomChordsValue = 6;
// Button ids within mAssessmentGroup. showDrillEntry sets them and useAssessmentPercentagesClicked
// reads them back, so both must use the same numbers.
constexpr int PercentageId = 1;
constexpr int NoneId = 0;

// Topics that offer pausing although they are not the school's own.
bool isPauseAllowedTopic(int topicNum)
{
    static const QSet<int> topics{213, 217, 219, 221, 234, 244, 248, 249};
    return topics.contains(topicNum);
}

// Makes the item holding value current; no item when none holds it.
void showValue(TComboBox *combo, int value)
{
    combo->setCurrentIndex(combo->indexOfValue(value));
}

} // namespace

// Fills the fixed choice lists. A choice made earlier survives a refill when its value is still in
// the list; otherwise the first row becomes current, or no row if the list is empty.
void TCourseEntriesPage::installValueLists()
{
    const auto fill = [](TComboBox *combo, const TIntTextList &list) {
        // Read before setValueList replaces the rows, since afterwards the old choice could no
        // longer be asked for. -1 stands for no current value.
        const int value = combo->currentValue(-1);
        combo->setValueList(list);
        combo->setCurrentIndex(combo->indexOfValue(value) >= 0 ? combo->indexOfValue(value)
                                                               : (list.isEmpty() ? -1 : 0));
    };
    fill(ui->markingMethod, {{TCourseEntryDrill::RoundEither, tr("Round nearest")},
                             {TCourseEntryDrill::RoundDown, tr("Round down")},
                             {TCourseEntryDrill::ZeroPartial, tr("Zero marks for partial scores")}});
    // "Not available" must stay the first row, because showDrillEntry enables the minimum volume
    // by testing for a current index above 0.
    fill(ui->mixerAvailable,
         {{0, tr("Not available")}, {1, tr("Available")}, {2, tr("Can mute one voice")}, {3, tr("Can mute any voice")}});
    // Values and rows differ here: value 5 sits at row 3 and CustomChordsValue at row 4. Code must
    // therefore go through indexOfValue or currentValue and never treat a row as a value.
    fill(ui->comboFiguredChords, {{0, tr("All chords")},
                                  {1, tr("Required chords per question")},
                                  {2, tr("Question settings")},
                                  {5, tr("Required chords for entry")},
                                  {CustomChordsValue, tr("Custom")}});
    const TIntTextList display{{0, tr("Question setting")}, {1, tr("Hide")}, {2, tr("Show")}, {3, tr("Enter")}};
    fill(ui->figuredStartingKey, display);
    fill(ui->figuredModulations, display);
    const TIntTextList allowed{{0, tr("Question setting")}, {1, tr("Not allowed, if possible")}, {2, tr("Allowed")}};
    fill(ui->figuredDirectAllowed, allowed);
    fill(ui->figuredPivotAllowed, allowed);
    fill(ui->threadingAction, {{TCourseEntryDrill::LeaveOthers, tr("Normal")},
                               {TCourseEntryDrill::RemoveOthers, tr("Mixed threads, single question")},
                               {TCourseEntryDrill::TakeAllFixed, tr("Fixed thread (set order)")},
                               {TCourseEntryDrill::TakeAllRandom, tr("Fixed thread (random order)")}});
}

// Loads the entry of the current tree item into the panel. Without a matching entry the row is
// negative, so mDefaultEntry is shown and no tree row is updated.
void TCourseEntriesPage::showEntry()
{
    mEntryNum = entryNumOfItem(ui->entryTree->currentItem());
    const qsizetype row = mEntries.indexOfEntry(mEntryNum);
    qCDebug(lcCourseEntriesPagePanel) << "showEntry: entryNum" << mEntryNum << "row" << row << "showingEntry"
                                      << mShowingEntry;
    mShowingEntry = true;
    const TCourseEntryPtr entry = row < 0 ? mDefaultEntry : mEntries.at(row);
    TCourseEntryDrillPtr drill = entry->drill();
    // Entries without a drill fall back to the default one, so that the dereference in the switch
    // below has an object to work on.
    if (!drill)
        drill = mDefaultDrill;

    mEntryTypeGroup->setCheckedId(int(entry->ENTRY_TYPE));
    ui->entryTitle->setText(entry->ENTRY_TITLE.text());
    ui->entryTitleDefault->setChecked(entry->ENTRY_TITLE_IS_AUTO);
    // Empties the question list when another type of entry is shown, so that questions of a
    // previously shown library drill don't linger in it.
    if (entry->ENTRY_TYPE != TEntryType::cetDrillLibrary)
        ui->libraryQuestions->clear();

    switch (entry->ENTRY_TYPE) {
    case TEntryType::cetDrillLevel:
    case TEntryType::cetDrillLibrary:
        showDrillEntry(*entry, *drill);
        break;
    case TEntryType::cetLesson:
        ui->entryParamsStack->setCurrentWidget(ui->entryParamLesson);
        setCopyright(QString());
        ui->lessonLookup->setCurrentValueOrFirst(entry->LESSON_NUM);
        break;
    case TEntryType::cetTest:
        showTestEntry(*entry);
        break;
    case TEntryType::cetDisplay:
        ui->entryParamsStack->setCurrentWidget(ui->entryParamText);
        setCopyright(QString());
        ui->entryDisplayText->setHtml(entry->DISPLAY_DESC, QString());
        break;
    }

    // Control states are still updated under the flag. It is lowered before the tree row and the
    // totals are refreshed.
    updateControlStates();
    mShowingEntry = false;
    if (row >= 0)
        updateEntryRow(int(row));
    updateTotals();
}

void TCourseEntriesPage::showDrillEntry(const TCourseEntry &entry, const TCourseEntryDrill &drill)
{
    ui->entryParamsStack->setCurrentWidget(ui->entryParamDrill);
    setCopyright(mSyllabusCopyright);
    ui->timeLimit->showLimit(
        TCourseTimeLimit{entry.TIME_LIMIT_SECS, entry.WARNING_TIME_SECS, int(entry.TIMER_ALERT_TYPE)});
    // Percentages count only in a course of type ctCourse. A drill that has the option stored but
    // belongs to a ctTest is shown with the "none" button checked and the parameters button
    // disabled.
    const bool percentages =
        mCourse && mCourse->COURSE_TYPE == TCourseType::ctCourse && drill.USE_ASSESSMENT_PERCENTAGES;
    mAssessmentGroup->setCheckedId(percentages ? PercentageId : NoneId);
    ui->setEntryDrillPercentageParams->setEnabled(percentages);

    ui->questions->setValue(drill.QUESTIONS);
    ui->marksPerQuestion->setValue(drill.MARKS_PER_QUESTION);
    ui->plays->setValue(drill.PLAYS);
    ui->plays2->setValue(drill.PLAYS_2);
    ui->playAutomatically->setChecked(drill.PLAY_AUTOMATICALLY);
    ui->allowPlayPause->setChecked(drill.ALLOW_PLAY_PAUSE);
    ui->mixerMinVolume->setValue(drill.MIXER_MIN_VOLUME);
    showValue(ui->markingMethod, int(drill.MARKING_METHOD));
    showValue(ui->mixerAvailable, drill.MIXER_AVAILABLE);
    // Reads the row chosen just above, so it must follow showValue. Both the first row and no row
    // at all (-1) disable the volume.
    ui->mixerMinVolume->setEnabled(ui->mixerAvailable->currentIndex() > 0);

    const TCourseEntriesLookups::TFiguredFields fields =
        TCourseEntriesLookups::figuredFields(drill.FIGURED_CHORDS_SELECTION_TYPE);
    // Paired by index with the values from figuredFields, so the order must match that function's
    // result and the array must hold at least as many combos as there are fields.
    TComboBox *const figuredCombos[] = {ui->comboFiguredChords, ui->figuredStartingKey, ui->figuredModulations,
                                        ui->figuredDirectAllowed, ui->figuredPivotAllowed};
    for (size_t field = 0; field < fields.size(); ++field)
        showValue(figuredCombos[field], fields[field]);
    ui->btnFiguredChords->setEnabled(ui->comboFiguredChords->currentValue(-1) == CustomChordsValue);

    ui->choproAssessInversions->setChecked(drill.entryOptions.choproAssessInversions);
    ui->btnTranspositions->setText(editable() ? tr("Edit") : tr("View"));

    const bool library = entry.ENTRY_TYPE == TEntryType::cetDrillLibrary;
    if (library) {
        // Topic 0 is never looked up, because the entry is not a level drill: plays apply, second
        // plays are hidden and pausing stays possible.
        updatePlaysForTopic(currentEntry(), 0);
        ui->drillParamStack->setCurrentWidget(ui->drillParamLibrary);
        TIntTextList threads;
        for (const TCourseEntryDrill::ContentQuestion &question : drill.contentQuestions)
            threads.add(question.questionNum, question.threadTag);
        auto *session = qobject_cast<TAppSession *>(appSession());
        ui->libraryQuestions->setThreadNames(threads, session ? session->favouriteQuestionNums() : QSet<int>());
        if (ui->libraryQuestions->topLevelItemCount() > 0) {
            // Clearing the current item first makes the first row a real change even if it was
            // current already, so the selection signal fires and the details are loaded. With an
            // empty list nothing can change, hence the direct handler call below.
            ui->libraryQuestions->setCurrentItem(nullptr);
            ui->libraryQuestions->setCurrentItem(ui->libraryQuestions->topLevelItem(0));
        } else {
            on_libraryQuestions_itemSelectionChanged();
        }
        ui->contentQuestionsRandom->setChecked(drill.CONTENT_QUESTIONS_RANDOM);
        // Must come after the stored value is set, because showRandomInfo may override the tick.
        showRandomInfo(drill);
        showValue(ui->threadingAction, int(drill.THREADING_ACTION));
        Transpose::StoredOptions stored;
        stored.transposeOriginal = drill.entryOptions.transposeOriginal;
        stored.transposeList = drill.entryOptions.transposeList;
        ui->transpositionsCount->setText(stored.toText());
    } else {
        ui->drillParamStack->setCurrentWidget(ui->drillParamLevel);
        showLevelDrillSources(drill);
        ui->transpositionsCount->setText(tr("Not applicable"));
    }
    ui->threadingGroup->setEnabled(library);
    ui->playAutomatically->setEnabled(library);
    ui->transposeGroup->setEnabled(library);
    // Marks per question can be edited only in a course of type ctTest; elsewhere the value is
    // shown but locked.
    ui->marksPerQuestion->setEnabled(mCourse && mCourse->COURSE_TYPE == TCourseType::ctTest);
}

void TCourseEntriesPage::showTestEntry(const TCourseEntry &entry)
{
    ui->entryParamsStack->setCurrentWidget(ui->entryParamTest);
    setCopyright(mTestCopyright);
    ui->entryTestLookup->setCurrentValueOrFirst(entry.TEST_NUM);
    ui->entryTestPassRequired->setChecked(entry.TEST_PASS_REQUIRED);
    ui->entryTestPassPercentage->setValue(entry.TEST_PASS_PERCENTAGE);
    ui->entryTestUseMaxAttempts->setChecked(entry.TEST_USE_MAX_ATTEMPTS);
    ui->entryTestMaxAttempts->setValue(entry.TEST_MAX_ATTEMPTS);
    auto *session = qobject_cast<TAppSession *>(appSession());
    const QSharedPointer<TCourseList> courses = session ? session->courses() : QSharedPointer<TCourseList>();
    const TCoursePtr test = courses ? courses->findCourse(entry.TEST_NUM) : TCoursePtr();
    // The label is emptied when no session, course list or matching test is found, so the limit of
    // a previously shown test doesn't remain.
    ui->labelTestTimeLimit->setText(test ? tr("Test time limit: %1").arg(test->timeLimitText()) : QString());
    updatePassRules();
}

// Selects syllabus, topic and level from the outside in. Both the topic and the level list are
// loaded before a row is looked up in them, since indexOfValueOrFirst can only search what the
// combo currently holds.
void TCourseEntriesPage::showLevelDrillSources(const TCourseEntryDrill &drill)
{
    if (ui->syllabusLookup->count() == 0)
        refreshSyllabusList();
    // A drill without a syllabus of its own (0 or less) takes the one from
    // defaultClassSyllabusNum.
    const int syllabusNum = drill.SYLLABUS_NUM > 0 ? drill.SYLLABUS_NUM : defaultClassSyllabusNum();
    const int syllabusRow = ui->syllabusLookup->indexOfValueOrFirst(syllabusNum);
    // A combo box sends no change signal when its index stays the same, so the handler is called
    // directly to make it run for this drill too.
    if (syllabusRow == ui->syllabusLookup->currentIndex())
        on_syllabusLookup_currentIndexChanged(syllabusRow);
    else
        ui->syllabusLookup->setCurrentIndex(syllabusRow);

    loadEntryTopics();
    selectTopicRow(ui->topicLookup->indexOfValueOrFirst(drill.TOPIC_NUM));
    loadLevels();
    selectLevelRow(ui->levelLookup->indexOfValueOrFirst(drill.LEVEL_DEF_NUM));
}

void TCourseEntriesPage::showRandomInfo(const TCourseEntryDrill &drill)
{
    const TCourseEntriesLookups::TRandomInfo info = TCourseEntriesLookups::libraryRandomInfo(drill);
    ui->contentQuestionsRandom->setVisible(info.boxVisible);
    // boxChecked is optional: when unset, the tick that showDrillEntry took from the drill stays.
    if (info.boxChecked)
        ui->contentQuestionsRandom->setChecked(*info.boxChecked);
    ui->labelRandomQuestions->setVisible(info.textVisible);
    ui->labelRandomQuestions->setText(info.text);
}

// Prefers the current class's syllabus, then the session's default. Returns 0 when there is no
// session or no default.
int TCourseEntriesPage::defaultClassSyllabusNum() const
{
    auto *session = qobject_cast<TAppSession *>(appSession());
    if (!session)
        return 0;
    if (const QSharedPointer<TClass> current = session->currentClass())
        return current->syllabusNum;
    const TSyllabusPtr fallback = session->syllabusOrDefault(0, 0);
    return fallback ? fallback->syllabusNum : 0;
}

// A topic that can't be found counts as replaying, the same choice updatePlaysForTopic makes for
// the first plays field.
bool TCourseEntriesPage::topicReplays(int topicNum) const
{
    auto *session = qobject_cast<TAppSession *>(appSession());
    const TTopicPtr topic =
        session && session->topicManager() ? session->topicManager()->allTopics().findTopic(topicNum) : TTopicPtr();
    return !topic || topic->replays;
}

// Sets both plays fields and the pause option to suit the topic. The numbers come from the entry's
// drill, or from the defaults if it has none, and the topic matters only for level drills.
void TCourseEntriesPage::updatePlaysForTopic(const TCourseEntryPtr &entry, int topicNum)
{
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    const TCourseEntryDrill &defaults = TCourseEntryDrill::defaults();
    const int plays = drill ? drill->PLAYS : defaults.PLAYS;
    const int secondPlays = drill ? drill->PLAYS_2 : defaults.PLAYS_2;

    TTopicPtr topic;
    if (entry && entry->ENTRY_TYPE == TEntryType::cetDrillLevel) {
        auto *session = qobject_cast<TAppSession *>(appSession());
        if (session && session->topicManager())
            topic = session->topicManager()->allTopics().findTopic(topicNum);
        // An unknown topic is treated unevenly: ordinary plays stay available, while second plays
        // need a topic that is found and supports them.
        mPlaysApply = !topic || topic->replays;
        mSecondPlaysApply = topic && topic->replays2;
    } else {
        mPlaysApply = true;
        mSecondPlaysApply = false;
    }
    qCDebug(lcCourseEntriesPagePanel) << "updatePlaysForTopic: topicNum" << topicNum << "playsApply" << mPlaysApply
                                      << "secondPlaysApply" << mSecondPlaysApply;

    ui->plays->setEnabled(mPlaysApply);
    if (mPlaysApply) {
        ui->plays->setSpecialValueText(QString());
        ui->plays->setValue(plays);
    } else {
        // A spin box shows its special text only at its minimum, so the value is moved there to
        // make "NA" appear. The branch above clears the text again, or a real value equal to the
        // minimum would also read "NA".
        ui->plays->setSpecialValueText(tr("NA"));
        ui->plays->setValue(ui->plays->minimum());
    }
    ui->plays2->setVisible(mSecondPlaysApply);
    ui->plays2Label->setVisible(mSecondPlaysApply);
    if (mSecondPlaysApply)
        ui->plays2->setValue(secondPlays < 1 ? defaults.PLAYS : secondPlays);

    // Pausing is refused where plays don't apply, and for found topics that are neither custom nor
    // listed. For example, with plays applying and no custom flag, topic 213 may pause but 214 may
    // not. An unknown topic isn't refused.
    const bool pauseRefused = !mPlaysApply || (topic && !topic->customTopic && !isPauseAllowedTopic(topic->topicNum));
    ui->allowPlayPause->setEnabled(!pauseRefused);
    if (pauseRefused)
        ui->allowPlayPause->setChecked(false);
}

// Rebuilds the title from what the lookups currently display, so they must already show the
// entry's choices. Does nothing unless the entry asks for an automatic title.
void TCourseEntriesPage::updateAutoTitle()
{
    const TCourseEntryPtr entry = currentEntry();
    if (!entry || !entry->needsAutoTitle())
        return;
    QString text;
    switch (entry->ENTRY_TYPE) {
    case TEntryType::cetDrillLevel:
        text = ui->topicLookup->currentText().trimmed();
        break;
    case TEntryType::cetLesson:
        text = ui->lessonLookup->currentText();
        break;
    case TEntryType::cetTest:
        text = ui->entryTestLookup->currentText();
        break;
    case TEntryType::cetDisplay:
        text = tr("Text");
        break;
    case TEntryType::cetDrillLibrary:
        text = tr("Library");
        break;
    }
    // Leaving early for an unchanged title keeps the entry from being marked as modified merely
    // because it was looked at.
    if (text == entry->ENTRY_TITLE.text())
        return;
    entry->ENTRY_TITLE.setSource(text, false);
    entry->ENTRY_TITLE_IS_AUTO = entry->ENTRY_TYPE != TEntryType::cetDrillLibrary;
    entry->setModified();
    // The old flag is restored rather than set to false, because a caller may already be showing
    // an entry and would otherwise lose its flag halfway through.
    const bool wasShowing = mShowingEntry;
    mShowingEntry = true;
    ui->entryTitle->setText(entry->ENTRY_TITLE.text());
    ui->entryTitleDefault->setChecked(true);
    mShowingEntry = wasShowing;
    updateEntryRow(int(mEntries.indexOfEntry(entry->ENTRY_NUM)));
}

// Gives a level drill the default marks of the topic selected in the lookup. The control is set
// under the flag and the drill is written here directly, being marked modified only if the number
// differs.
void TCourseEntriesPage::applyTopicDefaultMarks()
{
    const TCourseEntryPtr entry = currentEntry();
    if (!entry || entry->ENTRY_TYPE != TEntryType::cetDrillLevel)
        return;
    const TCourseEntryDrillPtr drill = entry->drill();
    auto *session = qobject_cast<TAppSession *>(appSession());
    if (!drill || !session || !session->topicManager())
        return;
    const TTopicPtr topic = session->topicManager()->allTopics().findTopic(ui->topicLookup->currentValue());
    if (!topic)
        return;
    const bool wasShowing = mShowingEntry;
    mShowingEntry = true;
    ui->marksPerQuestion->setValue(topic->defaultMarks);
    mShowingEntry = wasShowing;
    if (drill->MARKS_PER_QUESTION != topic->defaultMarks) {
        drill->MARKS_PER_QUESTION = topic->defaultMarks;
        drill->setModified();
    }
}

// Selects a row and makes sure the panel is loaded. If the row is already current or out of range,
// the tree would not report a change, so showEntry is called directly. In an empty tree with row
// -1, this shows the default entry.
void TCourseEntriesPage::selectEntryRow(int row)
{
    QTreeWidget *tree = ui->entryTree;
    if (row == tree->indexOfTopLevelItem(tree->currentItem()) || row >= tree->topLevelItemCount() || row < 0)
        showEntry();
    else
        tree->setCurrentItem(tree->topLevelItem(row));
}

// Runs the topic handler even when the index would not change: reselecting row 0 while it is
// current sends no signal. An invalid row, such as -1 from an empty list, goes straight to the
// handler, which must cope with it.
void TCourseEntriesPage::selectTopicRow(int row)
{
    if (row == ui->topicLookup->currentIndex() || row >= ui->topicLookup->count() || row < 0)
        on_topicLookup_currentIndexChanged(row);
    else
        ui->topicLookup->setCurrentIndex(row);
}

// Same approach as selectTopicRow, for levels: on_levelLookup_currentIndexChanged can receive -1
// or a row past the end.
void TCourseEntriesPage::selectLevelRow(int row)
{
    if (row == ui->levelLookup->currentIndex() || row >= ui->levelLookup->count() || row < 0)
        on_levelLookup_currentIndexChanged(row);
    else
        ui->levelLookup->setCurrentIndex(row);
}

// Replaces the drill's questions with the given numbers, in the given order, and reloads the
// panel. Does nothing without a drill or when the page isn't editable.
void TCourseEntriesPage::applySelectedQuestions(const QList<int> &questionNums)
{
    const TCourseEntryPtr entry = currentEntry();
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    if (!drill || !editable())
        return;
    const int suggested = TContentQuestionData::instance()->suggestedMarksPerQuestion(questionNums);
    // Must be tested before the question list is replaced, since an empty old list is one of the
    // conditions. With questions present, marks of 2 and a suggestion of 3, the 2 stays; with no
    // questions yet, it becomes 3. A suggestion of 0 replaces the marks in either case.
    if ((drill->contentQuestions.isEmpty() || drill->MARKS_PER_QUESTION == 0 || suggested == 0)
        && suggested != drill->MARKS_PER_QUESTION) {
        drill->MARKS_PER_QUESTION = suggested;
        drill->setModified();
    }
    QList<TCourseEntryDrill::ContentQuestion> chosen;
    chosen.reserve(questionNums.size());
    for (int questionNum : questionNums) {
        // A question already in the drill keeps its thread tag, while a new one starts with an
        // empty tag. Old questions missing from questionNums are dropped.
        TCourseEntryDrill::ContentQuestion question{questionNum, QString()};
        for (const TCourseEntryDrill::ContentQuestion &present : std::as_const(drill->contentQuestions)) {
            if (present.questionNum == questionNum) {
                question.threadTag = present.threadTag;
                break;
            }
        }
        chosen.append(question);
    }
    // The comparison includes order, so the same questions in another sequence also count as a
    // change.
    if (chosen != drill->contentQuestions) {
        drill->contentQuestions = chosen;
        drill->setModified();
    }
    showEntry();
}

void TCourseEntriesPage::showEvent(QShowEvent *event)
{
    TAdminPage::showEvent(event);
    // The label columns of the drill page and of the level drill's sources line up.
    if (layout())
        layout()->activate();
    ui->questionsLabel->setFixedWidth(ui->syllabusLabel->width());
}

void TCourseEntriesPage::useAssessmentPercentagesClicked()
{
    // Follows the checked button only; the drill's own percentage setting isn't written here.
    ui->setEntryDrillPercentageParams->setEnabled(mAssessmentGroup->checkedId() == PercentageId);
}

void TCourseEntriesPage::selectQuestionsFinished()
{
    // The current entry and edit state are checked at the time the form finishes, as either may
    // differ from when it was opened.
    if (!mSelectQuestionsForm || !currentEntry() || !editable())
        return;
    applySelectedQuestions(mSelectQuestionsForm->selectedQuestions());
}
