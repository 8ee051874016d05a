/*
 * Fills the lookups of the entries page and carries changes in its fields over to the current
 * entry. A choice of syllabus runs down a chain: topics, then levels, then the level description,
 * then one scrapeEntry that reads the fields back. mShowingEntry is the shared guard: while it is
 * set, handlers may refresh what is shown but do not write to the entry. mLevels runs parallel to
 * the rows of levelLookup, and the sets of syllabi and tests in use are passed to the filters of
 * their lists.
 */
#include "forms/admin/pages/course_entries_page.h"

#include "application/i18n/i18n_system.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/content_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "content/library/content_question_data.h"
#include "content/music/duration.h"
#include "content/topics/lesson.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "forms/admin/pages/course_entries_lookups.h"
#include "widget/controls/button_group.h"

#include "ui_course_entries_page.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QButtonGroup>

namespace {

Q_LOGGING_CATEGORY(lcCourseEntriesPageLookups, "kd.admin.course_entries_page_lookups")

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;
using TCourseType = TCourseTypeEnumNS::TCourseType;

constexpr int InternalCoursesFormId = 22;
// The value of comboFiguredChords at which on_comboFiguredChords_currentIndexChangedInt enables
// the button beside it.
constexpr int CustomFiguredChords = 6;

bool checksTranslation()
{
    // The prefix test covers every code that begins with "en": "en" and "en_GB" give false, "de"
    // gives true.
    return !Ti18nSystem::instance()->languageCode().startsWith(QLatin1String("en"));
}

} // namespace

// Yields null if there is no session or it is of another type, so callers have to test the result.
TAppSession *TCourseEntriesPage::entriesSession() const
{
    return qobject_cast<TAppSession *>(appSession());
}

TSyllabusPtr TCourseEntriesPage::currentSyllabus() const
{
    const TAppSession *session = entriesSession();
    if (!session || !session->syllabi())
        return TSyllabusPtr();
    return session->syllabi()->findSyllabus(ui->syllabusLookup->currentValue());
}

void TCourseEntriesPage::refreshSyllabusList()
{
    const TAppSession *session = entriesSession();
    if (!session || !session->syllabi())
        return;
    // An empty country stands for no limit by country, which is what the check box asks for.
    const QString country = ui->cbShowAllSyllabi->isChecked() ? QString() : session->systemIso();
    ui->syllabusLookup->setValueList(
        session->syllabi()->getValuesAllowed(TCourseEntriesLookups::syllabusFilter(country, mSyllabiInUse)));
}

void TCourseEntriesPage::syllabiReloaded()
{
    // The levels held belong to the syllabi that were replaced.
    mLevels.clear();
    // Clearing mLevels matters because loadLevels compares only numbers: a reloaded syllabus with
    // the same number would otherwise keep the old level objects.
    refreshSyllabusList();
}

void TCourseEntriesPage::on_cbShowAllSyllabi_clicked()
{
    // The number has to be read before the refill, as the refill may select another syllabus and
    // there would be nothing left to compare with.
    const int shownSyllabusNum = ui->syllabusLookup->currentValue();
    refreshUsedSources();
    // refreshUsedSources refills the list only when the set in use has changed, so this call is
    // needed for the new state of the check box itself.
    refreshSyllabusList();
    // The list is refilled without change signals: a syllabus chosen anew brings its topics
    // and levels.
    if (ui->syllabusLookup->currentValue() != shownSyllabusNum)
        on_syllabusLookup_currentIndexChanged(ui->syllabusLookup->currentIndex());
}

// Compares the sources now in use with the remembered sets and reloads a list only when its set
// differs, which spares reloadTestList its database read. Each set is stored before the reload
// because the reload passes the member to its filter.
void TCourseEntriesPage::refreshUsedSources()
{
    const TCourseEntriesLookups::TUsedSources used = TCourseEntriesLookups::usedSources(
        mEntries, ui->syllabusLookup->currentValue(), ui->entryTestLookup->currentValue());
    if (used.syllabi != mSyllabiInUse) {
        mSyllabiInUse = used.syllabi;
        refreshSyllabusList();
    }
    if (used.tests != mTestsInUse) {
        mTestsInUse = used.tests;
        reloadTestList();
    }
}

void TCourseEntriesPage::on_syllabusLookup_currentIndexChanged(int row)
{
    qCDebug(lcCourseEntriesPageLookups) << "syllabusLookup_currentIndexChanged: row" << row << "showingEntry"
                                        << mShowingEntry;
    const TAppSession *session = entriesSession();
    mSyllabusCopyright = session && session->syllabi()
        ? session->syllabi()->copyrightMessage(ui->syllabusLookup->currentValue())
        : QString();
    setCopyright(mSyllabusCopyright);
    if (mShowingEntry)
        return;
    // The guard keeps the nested handlers from calling scrapeEntry while topic and level do not
    // match the new syllabus yet. It is lowered by hand below, so a return added in between would
    // leave the page ignoring edits.
    mShowingEntry = true;
    loadEntryTopics();
    // Called directly, since refilling the list need not signal a change. With the guard up it
    // only updates the plays for the new topic and returns.
    on_topicLookup_currentIndexChanged(ui->topicLookup->currentIndex());
    applyTopicDefaultMarks();
    loadLevels();
    // setCurrentIndex signals only a real change of row. When row 0 is already selected, or the
    // list is empty, the handler is called by hand so that the description does not stay that of
    // the former level.
    if (ui->levelLookup->count() > 0 && ui->levelLookup->currentIndex() != 0)
        ui->levelLookup->setCurrentIndex(0);
    else
        on_levelLookup_currentIndexChanged(0);
    mShowingEntry = false;
    // One read-back after the whole chain stores syllabus, topic and level together.
    scrapeEntry(false);
}

void TCourseEntriesPage::loadEntryTopics()
{
    qCDebug(lcCourseEntriesPageLookups) << "loadEntryTopics:";
    const TAppSession *session = entriesSession();
    if (!session || !session->topicManager())
        return;
    const TSyllabusPtr syllabus = currentSyllabus();
    // A null syllabus is passed on as it is, together with mBrowserTopics.
    const QList<int> topicNums = TCourseEntriesLookups::entryTopicNums(syllabus.get(), mBrowserTopics);
    const bool prefix = TCourseEntriesLookups::topicsWithPrefix(TProgramSettings::instance()->appNum());
    ui->topicLookup->setValueList(session->topicManager()->allTopics().valuesOf(topicNums, prefix));
}

void TCourseEntriesPage::on_topicLookup_currentIndexChanged(int row)
{
    qCDebug(lcCourseEntriesPageLookups) << "topicLookup_currentIndexChanged: row" << row << "showingEntry"
                                        << mShowingEntry;
    const TCourseEntryPtr entry = currentEntry();
    if (!entry)
        return;
    // Runs before the guard is tested, so the plays fit the topic also while an entry is being
    // shown.
    updatePlaysForTopic(entry, ui->topicLookup->currentValue());
    if (mShowingEntry)
        return;
    mShowingEntry = true;
    applyTopicDefaultMarks();
    // The levels must be loaded before row 0 is selected, because the row is an index into
    // mLevels.
    loadLevels();
    selectLevelRow(0);
    mShowingEntry = false;
    scrapeEntry(false);
    updateAutoTitle();
}

// Rebuilds the levels only when syllabus or topic differs from that of the first level held. If
// mLevels holds syllabus 3 with topic 12 and both are still selected, it returns and leaves the
// list and its selected row alone. An empty mLevels matches nothing, so a topic without levels is
// looked up again on each call. A missing syllabus or topic counts as -1.
void TCourseEntriesPage::loadLevels()
{
    const TSyllabusPtr syllabus = currentSyllabus();
    const int syllabusNum = syllabus ? syllabus->syllabusNum : -1;
    const int topicNum = ui->topicLookup->currentIndex() < 0 ? -1 : ui->topicLookup->currentValue();
    qCDebug(lcCourseEntriesPageLookups) << "loadLevels: syllabus" << syllabusNum << "topic" << topicNum;
    if (!mLevels.isEmpty() && mLevels.constFirst()->syllabusNum == syllabusNum
        && mLevels.constFirst()->topicNum == topicNum)
        return;
    mLevels = TCourseEntriesLookups::topicLevels(syllabus.get(), topicNum, !mBrowserQuestionTypes.isEmpty());
    ui->levelLookup->setValueList(TSyllabusTopic::values(mLevels));
}

void TCourseEntriesPage::on_levelLookup_currentIndexChanged(int row)
{
    qCDebug(lcCourseEntriesPageLookups) << "levelLookup_currentIndexChanged: row" << row << "showingEntry"
                                        << mShowingEntry;
    // A row outside mLevels, such as row 0 of an empty list, gives an empty description instead of
    // an invalid access.
    QString text = row >= 0 && row < mLevels.size() ? mLevels.at(row)->description.text() : QString();
    // The rhythm names follow the syllabus here, not the content settings used for lessons;
    // without a syllabus the tags stay unexpanded.
    if (const TSyllabusPtr syllabus = currentSyllabus())
        text = TDuration::expandTags(text, syllabus->drillOptions.isRhythmUS() ? TDuration::American
                                                                                : TDuration::British);
    ui->levelDescription->setPlainText(text);
    if (!mShowingEntry)
        scrapeEntry(false);
}

void TCourseEntriesPage::fillLessonList()
{
    const QSharedPointer<TLessonData> lessons = TLessonData::instance();
    if (!lessons)
        return;
    ui->lessonLookup->setValueList(
        lessons->values(TContentSettings::instance().rhythmNaming(), pageId() == InternalCoursesFormId));
    // Selecting the first row gives the lookup a defined lesson as soon as the list has one.
    if (ui->lessonLookup->count() > 0)
        ui->lessonLookup->setCurrentIndex(0);
}

void TCourseEntriesPage::on_lessonLookup_currentIndexChanged(int row)
{
    qCDebug(lcCourseEntriesPageLookups) << "lessonLookup_currentIndexChanged: row" << row << "showingEntry"
                                        << mShowingEntry;
    const int lessonNum = ui->lessonLookup->currentValue();
    // Stays empty if no lesson has the number, which clears the text of the lesson shown before.
    QString description;
    if (const QSharedPointer<TLessonData> lessons = TLessonData::instance()) {
        for (const TLessonPtr &lesson : std::as_const(lessons->lessons)) {
            if (lesson->lessonNum == lessonNum) {
                description = TDuration::expandTags(lesson->description.text(),
                                                    TContentSettings::instance().rhythmNaming());
                break;
            }
        }
    }
    ui->lessonDescription->setPlainText(description);
    if (!mShowingEntry)
        updateAutoTitle();
}

void TCourseEntriesPage::reloadTestList()
{
    // Only a page whose course is of type ctCourse fills the list of tests; for others, or without
    // a course, the list stays as it is.
    if (!mCourse || mCourse->COURSE_TYPE != TCourseType::ctCourse)
        return;
    qCDebug(lcCourseEntriesPageLookups) << "reloadTestList: showingEntry" << mShowingEntry << "entryNum" << mEntryNum
                                        << "entryTestNum" << ui->entryTestLookup->currentValue();
    TAppSession *session = entriesSession();
    if (!session || !session->courses())
        return;
    TTaskResult result;
    QSet<int> needGrading;
    const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
    const QSet<int> graded = questions ? questions->teacherAssessedQuestionNums() : QSet<int>();
    // The numbers of teacher-assessed questions go in, and the tests that need grading come back
    // in needGrading. If the read fails, the message is shown and the former list is kept.
    if (!TCourseList::testsNeedingGrading(result, session->database(), graded, needGrading)) {
        errorResult(tr("Unable to read tests needing grading."), result);
        return;
    }
    ui->entryTestLookup->setValueList(TCourseEntriesLookups::testChoices(
        *session->courses(), *mCourse, session->systemIso(), mTestsInUse, needGrading, checksTranslation()));
    qCDebug(lcCourseEntriesPageLookups) << "reloadTestList: after entryTestNum" << ui->entryTestLookup->currentValue();
}

void TCourseEntriesPage::on_entryTestLookup_currentIndexChanged(int row)
{
    qCDebug(lcCourseEntriesPageLookups) << "entryTestLookup_currentIndexChanged: row" << row << "showingEntry"
                                        << mShowingEntry;
    if (mShowingEntry)
        return;
    const TAppSession *session = entriesSession();
    mTestCopyright = session && session->courses()
        ? session->courses()->copyrightMessage(ui->entryTestLookup->currentValue())
        : QString();
    setCopyright(mTestCopyright);
    updateAutoTitle();
}

// The fields depend on each other in two steps: a required pass enables the percentage and the
// attempts box, and only both ticks together enable the number of attempts. With the pass not
// required and the attempts box still ticked, the number is disabled but the tick is kept for
// later.
void TCourseEntriesPage::updatePassRules()
{
    const bool required = ui->entryTestPassRequired->isChecked();
    ui->entryTestPassPercentageLabel->setEnabled(required);
    ui->entryTestPassPercentage->setEnabled(required);
    ui->entryTestUseMaxAttempts->setEnabled(required);
    const bool limited = required && ui->entryTestUseMaxAttempts->isChecked();
    ui->entryTestMaxAttemptsLabel->setEnabled(limited);
    ui->entryTestMaxAttempts->setEnabled(limited);
}

void TCourseEntriesPage::on_entryTestPassRequired_clicked()
{
    updatePassRules();
}

void TCourseEntriesPage::on_entryTestUseMaxAttempts_clicked()
{
    updatePassRules();
}

void TCourseEntriesPage::entryTypeClicked()
{
    const TCourseEntryPtr entry = currentEntry();
    qCDebug(lcCourseEntriesPageLookups) << "entryTypeClicked: showingEntry" << mShowingEntry << "entryNum" << mEntryNum
                                        << "row" << mEntries.indexOfEntry(mEntryNum);
    if (mShowingEntry || !entry || !editable())
        return;
    // The fields are read back before the type changes, while they still belong to the old type;
    // showEntry at the end refills them and would lose unsaved input.
    scrapeEntryDetails(entry);
    const int checked = mEntryTypeGroup->checkedId();
    // checkedId() is -1 when no button is checked, which is taken as cetDisplay. Otherwise the id
    // is cast straight to the type, so the ids of the buttons must equal the TEntryType values.
    const TEntryType type = checked < 0 ? TEntryType::cetDisplay : TEntryType(checked);
    if (type != entry->ENTRY_TYPE) {
        entry->setEntryType(type);
        entry->setModified();
    }
    const TCourseEntryDrillPtr drill = entry->drill();
    // A level drill that has no syllabus yet takes the one selected in the lookup; one that has a
    // number keeps it. The drill is fetched after setEntryType so that it fits the new type.
    if (type == TEntryType::cetDrillLevel && drill && drill->SYLLABUS_NUM == 0
        && ui->syllabusLookup->currentValue() > 0) {
        drill->SYLLABUS_NUM = ui->syllabusLookup->currentValue();
        drill->setModified();
    }
    // Library drills start with an empty title of their own, the other types with an automatic
    // one. Turning a lesson with an automatic title into a library drill therefore clears the
    // title, while a click that leaves the flag as it is does not touch the text.
    const bool autoTitle = type != TEntryType::cetDrillLibrary;
    if (entry->ENTRY_TITLE_IS_AUTO != autoTitle) {
        entry->ENTRY_TITLE_IS_AUTO = autoTitle;
        if (!autoTitle)
            entry->ENTRY_TITLE.setText(QString());
        entry->setModified();
    }
    updateAutoTitle();
    showEntry();
}

void TCourseEntriesPage::on_entryTitle_textEdited()
{
    const TCourseEntryPtr entry = currentEntry();
    if (mShowingEntry || mEntryNum == 0 || !entry || !editable())
        return;
    const QString text = ui->entryTitle->text();
    // Marking the entry as modified only on a real difference avoids a needless write.
    if (text != entry->ENTRY_TITLE.text()) {
        entry->ENTRY_TITLE.setText(text);
        entry->setModified();
    }
    updateEntryRow(int(mEntries.indexOfEntry(mEntryNum)));
}

void TCourseEntriesPage::on_entryTitleDefault_toggled(bool checked)
{
    // Placed before the guard, so the title field follows the box also while an entry is being
    // shown.
    ui->entryTitle->setEnabled(!checked);
    const TCourseEntryPtr entry = currentEntry();
    if (mShowingEntry || mEntryNum == 0 || !entry || !editable())
        return;
    if (entry->ENTRY_TITLE_IS_AUTO != checked) {
        entry->ENTRY_TITLE_IS_AUTO = checked;
        entry->setModified();
    }
    // Unticking the box leaves the present title in place as the starting point for editing.
    if (checked)
        updateAutoTitle();
    // In a test the row of a level drill shows its topic, level and syllabus while its title
    // is the default one, else its title: it follows the box also when the default title is
    // the title the entry had.
    updateEntryRow(int(mEntries.indexOfEntry(mEntryNum)));
}

void TCourseEntriesPage::on_questions_valueChanged()
{
    qCDebug(lcCourseEntriesPageLookups) << "questions_valueChanged: showingEntry" << mShowingEntry << "entryNum"
                                        << mEntryNum;
    if (!mShowingEntry)
        scrapeEntry(false);
}

void TCourseEntriesPage::on_marksPerQuestion_valueChanged()
{
    qCDebug(lcCourseEntriesPageLookups) << "marksPerQuestion_valueChanged: showingEntry" << mShowingEntry
                                        << "entryNum" << mEntryNum;
    if (!mShowingEntry)
        scrapeEntry(false);
}

void TCourseEntriesPage::on_plays_valueChanged()
{
    qCDebug(lcCourseEntriesPageLookups) << "plays_valueChanged: showingEntry" << mShowingEntry << "entryNum"
                                        << mEntryNum;
    if (!mShowingEntry)
        scrapeEntry(false);
}

void TCourseEntriesPage::on_timeLimit_changed()
{
    // Without a selected level or a current entry a change of the time limit is not stored.
    if (!mShowingEntry && mEntryNum > 0 && ui->levelLookup->currentIndex() >= 0)
        scrapeEntry(false);
}

void TCourseEntriesPage::on_mixerAvailable_currentIndexChangedInt(int index)
{
    ui->mixerMinVolume->setEnabled(index > 0);
}

void TCourseEntriesPage::on_comboFiguredChords_currentIndexChangedInt()
{
    ui->btnFiguredChords->setEnabled(ui->comboFiguredChords->currentValue() == CustomFiguredChords);
}

// Finds out whether the entry involves figured chords or recording. A library drill is judged by
// its own questions, a level drill by the flags of the selected row in mLevels, so loadLevels must
// have run for the current topic. Other types, a missing drill or a row out of range leave both
// false.
void TCourseEntriesPage::updateFiguredChordControls(const TCourseEntryPtr &entry)
{
    const bool canEdit = editable();
    bool chords = false;
    bool recording = false;
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    if (drill && entry->ENTRY_TYPE == TEntryType::cetDrillLibrary) {
        const QList<int> questionNums = drill->getQuestionNums(true);
        if (const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance()) {
            chords = questions->anyRequiresFiguredChords(questionNums);
            recording = questions->anyRecordQuestion(questionNums);
        }
    } else if (drill && entry->ENTRY_TYPE == TEntryType::cetDrillLevel) {
        const int row = ui->levelLookup->currentIndex();
        if (row >= 0 && row < mLevels.size()) {
            chords = mLevels.at(row)->hasHarmonyWritingQuestions;
            recording = mLevels.at(row)->hasRecordingQuestions;
        }
    }
    ui->comboFiguredChords->setEnabled(chords && canEdit);
    // Does not depend on the edit right: without it the button stays usable and is labelled as a
    // view.
    ui->btnFiguredChords->setEnabled(chords);
    ui->btnFiguredChords->setText(chords && !canEdit ? tr("View") : tr("Select"));
    for (QWidget *widget : {static_cast<QWidget *>(ui->labelFigDirectAllowed),
                            static_cast<QWidget *>(ui->labelFigPivotAllowed),
                            static_cast<QWidget *>(ui->figuredDirectAllowed),
                            static_cast<QWidget *>(ui->figuredPivotAllowed)})
        widget->setEnabled(chords && canEdit);
    // These depend on the edit right alone and stay enabled when the entry has no figured chords.
    for (QWidget *widget : {static_cast<QWidget *>(ui->labelFigStartingKey),
                            static_cast<QWidget *>(ui->labelFigModulations),
                            static_cast<QWidget *>(ui->figuredStartingKey),
                            static_cast<QWidget *>(ui->figuredModulations)})
        widget->setEnabled(canEdit);
    ui->playbackGroup->setTitle(recording ? tr("Playback and Recording") : tr("Playback"));
}

void TCourseEntriesPage::on_libraryQuestions_itemSelectionChanged()
{
    const int questionNum = ui->libraryQuestions->currentValue();
    const TCourseEntryPtr entry = currentEntry();
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    // Points into the drill's own list, so it is valid only as long as that list is not changed;
    // drill keeps the list alive until the end of the method.
    const TCourseEntryDrill::ContentQuestion *listed = nullptr;
    if (questionNum > 0 && drill) {
        for (const TCourseEntryDrill::ContentQuestion &question : std::as_const(drill->contentQuestions)) {
            if (question.questionNum == questionNum) {
                listed = &question;
                break;
            }
        }
    }
    if (listed) {
        ui->libraryThreadTag->setEnabled(true);
        ui->libraryThreadTag->setText(listed->threadTag);
        // The state of btnInsertEntry stands in for the edit right, since updateControlStates sets
        // it from editable() alone. That method must therefore have run before.
        ui->threadingGroup->setEnabled(ui->btnInsertEntry->isEnabled());
    } else {
        ui->libraryThreadTag->setEnabled(false);
        ui->libraryThreadTag->clear();
        ui->threadingGroup->setEnabled(false);
    }
}

// Runs on typing only, not on the setText of the selection handler, so showing a tag never marks
// the drill as modified. The tag is stored trimmed: " a " becomes "a", and typing just a space
// after it changes nothing.
void TCourseEntriesPage::on_libraryThreadTag_textEdited(const QString &text)
{
    const int questionNum = ui->libraryQuestions->currentValue();
    const TCourseEntryPtr entry = currentEntry();
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    if (questionNum <= 0 || !drill || !editable())
        return;
    const QString tag = text.trimmed();
    for (TCourseEntryDrill::ContentQuestion &question : drill->contentQuestions) {
        if (question.questionNum != questionNum)
            continue;
        if (question.threadTag != tag) {
            question.threadTag = tag;
            drill->setModified();
        }
        break;
    }
    ui->libraryQuestions->setCurrentThreadText(tag);
    updateEntryRow(int(mEntries.indexOfEntry(mEntryNum)));
    showRandomInfo(*drill);
}

void TCourseEntriesPage::on_threadingAction_currentIndexChanged()
{
    // Without a selected question the action is not stored, although it belongs to the drill as a
    // whole.
    if (mShowingEntry || !ui->libraryQuestions->currentItem())
        return;
    const TCourseEntryPtr entry = currentEntry();
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    if (!drill || !editable())
        return;
    const auto action = TCourseEntryDrill::ThreadingAction(ui->threadingAction->currentValue());
    if (drill->THREADING_ACTION != action) {
        drill->THREADING_ACTION = action;
        drill->setModified();
    }
    showRandomInfo(*drill);
}

// Has to run once per page: a second call would connect both signals again and run their slots
// twice. idClicked comes only from the user's clicks, so checking a button in code does not reach
// entryTypeClicked.
void TCourseEntriesPage::connectEntrySources()
{
    if (TAppSession *session = entriesSession())
        connect(session, &TAppSession::syllabiReloaded, this, &TCourseEntriesPage::syllabiReloaded);
    if (mEntryTypeGroup)
        connect(mEntryTypeGroup, &QButtonGroup::idClicked, this, &TCourseEntriesPage::entryTypeClicked);
    fillLessonList();
    refreshSyllabusList();
}
