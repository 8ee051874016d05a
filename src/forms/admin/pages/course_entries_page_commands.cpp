// The commands of the entries page: inserting, deleting, moving and duplicating entries,
// copying entries to another task, the dialogs of a drill entry (play options, library
// question selection, score bands, transpositions, required figured chords, the question
// editor), and the preview of a lesson or display-text entry.
#include "forms/admin/pages/course_entries_page.h"

#include "application/course_runner/course_runner_entry.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/content_settings.h"
#include "content/course/records/course.h"
#include "content/drill_options.h"
#include "content/library/content_question_data.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/admin_form_koldar.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/harmony/harmony_chord_select.h"
#include "forms/admin/pages/admin_course_drill_percentage_form.h"
#include "forms/admin/pages/copy_entries_to_task_form.h"
#include "forms/admin/pages/course_entry_play_options.h"
#include "forms/admin/pages/select_content_questions_form.h"
#include "forms/admin/transpose_options_list.h"
#include "forms/lesson_viewer.h"
#include "notation/transpose/transpose_stored_options.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"

#include "ui_course_entries_page.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtGui/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcCourseEntriesPageCommands, "kd.admin.course_entries_page_commands")

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;
using TCourseType = TCourseTypeEnumNS::TCourseType;

// The application number that offers the library questions of every application.
constexpr int AllApplicationsNum = 3;

// The kind of a new entry when no drill entry is current: a display text in a course, a
// lesson in a lesson list, a library drill in a test that allows question review, else a
// level drill.
TEntryType newEntryType(const TCourse &course)
{
    // The same choice of type as setCourse makes for the default entry; used when there is no
    // default entry to ask.
    switch (course.COURSE_TYPE) {
    case TCourseType::ctTest:
        return course.ALLOW_QUESTION_REVIEW ? TEntryType::cetDrillLibrary : TEntryType::cetDrillLevel;
    case TCourseType::ctLessons:
        return TEntryType::cetLesson;
    default:
        return TEntryType::cetDisplay;
    }
}

} // namespace

void TCourseEntriesPage::readPanelDetails()
{
    // Does nothing for a course that is only shown, so opening a dialog there cannot change the
    // entry.
    if (const TCourseEntryPtr entry = currentEntry(); entry && editable())
        scrapeEntryDetails(entry);
}

int TCourseEntriesPage::nextEntryNum() const
{
    // Relies on the last entry having the highest number: a list of 1, 2, 3 gives 4, an empty list
    // gives 1.
    const int nextNum = mEntries.isEmpty() ? 1 : mEntries.constLast()->ENTRY_NUM + 1;
    const qsizetype taken = mEntries.indexOfEntry(nextNum);
    // Catches a list out of order: with 1, 3, 2 the next number would be 3, which is found at
    // index 1, so the teacher gets the error and the caller 0.
    if (taken >= 0) {
        error(tr("Internal error: The next entry number %1 is already in the list at index %2").arg(nextNum).arg(taken));
        return 0;
    }
    return nextNum;
}

void TCourseEntriesPage::addEntry(const TCourseEntryPtr &entry)
{
    // Changes memory only. The tree has no row for the entry until showAddedEntry runs, so the two
    // calls belong together.
    mEntries.append(entry);
    if (mCourse)
        mCourse->initialEntryCount = int(mEntries.size());
}

void TCourseEntriesPage::showAddedEntry()
{
    // The earlier value is put back rather than false, so a caller that is itself filling the page
    // keeps its guard.
    const bool wasShowing = mShowingEntry;
    mShowingEntry = true;
    auto *item = new QTreeWidgetItem(ui->entryTree);
    // The new item is the last row and the new entry the last in mEntries, so the row's index
    // finds the right entry.
    updateEntryRow(ui->entryTree->indexOfTopLevelItem(item));
    ui->entryTree->setCurrentItem(item);
    mShowingEntry = wasShowing;
    updateTotals();
    // Needed here because the guard kept the change handler from showing the new row.
    showEntry();
    // A disabled title cannot be typed into, so the focus goes to the number of questions instead.
    if (ui->entryTitle->isEnabled()) {
        ui->entryTitle->selectAll();
        ui->entryTitle->setFocus();
    } else {
        ui->questions->setFocus();
    }
}

void TCourseEntriesPage::on_btnInsertEntry_clicked()
{
    qCDebug(lcCourseEntriesPageCommands) << "btnInsertEntry_clicked: entryNum" << mEntryNum << "row"
                                         << mEntries.indexOfEntry(mEntryNum);
    // The entry being left must pass the full check first; when it is refused, nothing is added
    // and the teacher stays on it.
    if (!editable() || !mCourse || !readBackAndSave(true))
        return;
    auto *session = qobject_cast<TAppSession *>(appSession());
    // Starting values for when no drill is current: the syllabus of the default class and the
    // topic in the list, or -1 when the list is empty.
    int syllabusNum = defaultClassSyllabusNum();
    int topicNum = ui->topicLookup->count() > 0 ? ui->topicLookup->currentValue() : -1;
    TEntryType type = mDefaultEntry ? mDefaultEntry->ENTRY_TYPE : newEntryType(*mCourse);
    // A current drill entry takes precedence, so inserting after a level drill gives another level
    // drill with the same syllabus and topic.
    if (const TCourseEntryPtr current = currentEntry(); current && current->drill()) {
        syllabusNum = current->drill()->SYLLABUS_NUM;
        topicNum = current->drill()->TOPIC_NUM;
        type = current->ENTRY_TYPE;
    }
    const int nextNum = nextEntryNum();
    if (nextNum <= 0)
        return;

    auto entry = TCourseEntryPtr::create();
    entry->COURSE_NUM = mCourse->COURSE_NUM;
    entry->ENTRY_NUM = nextNum;
    entry->setInserted();
    // The title an entry keeps when nothing below supplies a better one, as with a lesson or an
    // unknown topic.
    entry->ENTRY_TITLE.setSource(TCourseEntry::placeholderEntryTitle(), false);
    // A lesson list takes lessons only, whatever type was worked out above.
    if (mCourse->COURSE_TYPE == TCourseType::ctLessons) {
        entry->setEntryType(TEntryType::cetLesson);
    } else {
        entry->setEntryType(type);
        if (type == TEntryType::cetDrillLevel) {
            const TCourseEntryDrillPtr drill = entry->drill();
            drill->SYLLABUS_NUM = syllabusNum;
            const TTopicPtr topic = session && session->topicManager()
                ? session->topicManager()->allTopics().findTopic(topicNum)
                : TTopicPtr();
            // A topic number that is not found, such as -1, leaves the drill's own topic and the
            // placeholder title in place.
            if (topic) {
                drill->TOPIC_NUM = topic->topicNum;
                drill->MARKS_PER_QUESTION = topic->defaultMarks;
                entry->ENTRY_TITLE.setSource(topic->name.text(), false);
                // Marks the title as made from the topic, which lets it follow the topic further
                // down.
                entry->ENTRY_TITLE_IS_AUTO = true;
            }
        } else if (type == TEntryType::cetDrillLibrary) {
            entry->ENTRY_TITLE_IS_AUTO = false;
        }
    }
    // saveEntries passes over entries that are not modified, so without this the new one would
    // never be written.
    entry->setModified();
    // Written by the next save.
    addEntry(entry);
    showAddedEntry();
    // The form shows the new entry with what it offers (a syllabus of its list, that
    // syllabus's first topic and level, the topic's plays): the entry takes them, so that
    // its row shows what its form does and what a save would write.
    // Its title stays the one given here, or becomes the name of the topic the form chose.
    if (currentEntry() == entry && !mShowingEntry) {
        // Kept aside because reading the panel back can overwrite both the title and its automatic
        // flag.
        const auto title = entry->ENTRY_TITLE;
        const bool autoTitle = entry->ENTRY_TITLE_IS_AUTO;
        // Remembered to tell whether the form chose another topic than the one asked for; 0 for an
        // entry without a drill.
        const int topicBefore = entry->drill() ? entry->drill()->TOPIC_NUM : 0;
        scrapeEntryDetails(entry);
        entry->ENTRY_TITLE = title;
        entry->ENTRY_TITLE_IS_AUTO = autoTitle;
        if (const TCourseEntryDrillPtr drill = entry->drill();
            drill && autoTitle && entry->ENTRY_TYPE == TEntryType::cetDrillLevel && drill->TOPIC_NUM != topicBefore) {
            if (const TTopicPtr topic = session && session->topicManager()
                    ? session->topicManager()->allTopics().findTopic(drill->TOPIC_NUM)
                    : TTopicPtr()) {
                // If topic 12 was asked for but the form settled on 7, the title and the marks are
                // taken from 7, so the entry does not carry the name of a topic it does not drill.
                entry->ENTRY_TITLE.setSource(topic->name.text(), false);
                drill->MARKS_PER_QUESTION = topic->defaultMarks;
                // The panel still shows the earlier title and marks, so it is filled again.
                showEntry();
            }
        }
        entry->setModified();
        // The row was first filled before the panel's values went into the entry, so the row and
        // the totals are brought up to date.
        updateEntryRow(int(mEntries.indexOfEntry(entry->ENTRY_NUM)));
        updateTotals();
    }
}

// The other entries are saved first and the list is read again at the end, so memory and database
// agree whichever way the deletion goes.
void TCourseEntriesPage::on_btnDeleteEntry_clicked()
{
    const qsizetype row = mEntries.indexOfEntry(mEntryNum);
    qCDebug(lcCourseEntriesPageCommands) << "on_btnDeleteEntry_clicked: entryNum" << mEntryNum << "row" << row;
    auto *session = qobject_cast<TAppSession *>(appSession());
    if (!editable() || row < 0 || !session)
        return;
    const TCourseEntryPtr entry = mEntries.at(row);
    if (!askYesNo(tr("Are you sure you wish to delete entry #%1?\n\nAll results that exist for this entry will be lost "
                     "if you proceed!")
                      .arg(entry->ENTRY_NUM)))
        return;
    // An entry that no save has written yet has no rows to delete.
    const bool neverWritten = entry->insertedFlag();
    // Nothing of the entry is written by the save before it goes.
    entry->setModified(false);
    // With its flags cleared, saveEntries passes over the entry. The inserted flag had to be read
    // before this, as it tells whether there are stored rows to delete.
    entry->setInserted(false);
    entry->setDeleted(false);
    // The drill carries flags and lists of its own, so clearing those of the entry alone would not
    // be enough.
    if (const TCourseEntryDrillPtr drill = entry->heldDrill()) {
        drill->setModified(false);
        drill->setInserted(false);
        drill->setDeleted(false);
        drill->clearChildren();
    }
    // Reading the list again would lose unsaved changes to the other entries; if they cannot be
    // written, nothing is deleted.
    if (!saveEntries())
        return;
    // With entries 1 to 4, deleting 2 asks for number 2 again, deleting 4 asks for 3, and deleting
    // the only entry gives 0. A number that no longer exists falls back to the first row.
    const int showNum = row + 1 < mEntries.size() ? entry->ENTRY_NUM : row > 0 ? mEntries.at(row - 1)->ENTRY_NUM : 0;
    if (neverWritten) {
        // The others are written: read again, the list holds them without it.
        reloadEntryList(showNum);
        return;
    }

    if (!deleteEntryRows(*entry)) {
        // Read again: the entry's drill lists were emptied above, and a later save from
        // them would leave its stored rows behind.
        reloadEntryList(entry->ENTRY_NUM);
        return;
    }
    // Sent only once the deletion is committed; the reload then replaces the entry list, this
    // entry included.
    Q_EMIT session->courseEntriesChanged(entry->COURSE_NUM);
    reloadEntryList(showNum);
}

// The caller must have made sure there is a session, as it is used here without a test.
bool TCourseEntriesPage::deleteEntryRows(const TCourseEntry &entry)
{
    auto *session = qobject_cast<TAppSession *>(appSession());
    TTaskResult result;
    TSqlTransaction transaction(session->database());
    TSqlQuery query(session->database());
    // Takes a set of numbers; here it holds just the one entry.
    if (!TCourse::deleteCourseEntries(result, entry.COURSE_NUM, {entry.ENTRY_NUM}, query)) {
        errorResult(tr("Unable to delete entry."), result);
        return false;
    }
    // The deletion counts only once this succeeds, so a failed commit is reported like a failed
    // deletion and the caller reads the list again.
    if (!transaction.commit(result)) {
        errorResult(tr("Unable to commit delete entry."), result);
        return false;
    }
    return true;
}

void TCourseEntriesPage::on_btnUpEntry_clicked()
{
    qCDebug(lcCourseEntriesPageCommands) << "btnUpEntry_clicked: entryNum" << mEntryNum << "row"
                                         << mEntries.indexOfEntry(mEntryNum);
    moveEntry(true);
}

void TCourseEntriesPage::on_btnDownEntry_clicked()
{
    qCDebug(lcCourseEntriesPageCommands) << "btnDownEntry_clicked: entryNum" << mEntryNum << "row"
                                         << mEntries.indexOfEntry(mEntryNum);
    moveEntry(false);
}

void TCourseEntriesPage::moveEntry(bool up)
{
    // Found before anything is saved, so that a move that cannot be made costs no check and no
    // writing.
    const qsizetype row = mEntries.indexOfEntry(mEntryNum);
    auto *session = qobject_cast<TAppSession *>(appSession());
    // The first entry has nothing above it and the last nothing below.
    if (!editable() || row < 0 || !session || (up ? row == 0 : row >= mEntries.size() - 1))
        return;
    // The move works on stored rows and the list is read again afterwards, so changes still in
    // memory must be written first. The check is not the final one, so a library drill without
    // questions can still be moved.
    if (!readBackAndSave(false))
        return;
    const TCourseEntryPtr entry = mEntries.at(row);
    const int courseNum = entry->COURSE_NUM;
    const int entryNum = entry->ENTRY_NUM;
    TTaskResult result;
    // Opened after the save, which has a transaction of its own.
    TSqlTransaction transaction(session->database());
    const bool moved = up ? TCourse::moveCourseEntryUp(result, courseNum, entryNum, session->database())
                          : TCourse::moveCourseEntryDown(result, courseNum, entryNum, session->database());
    if (!moved) {
        errorResult(up ? tr("Unable to move entry up.") : tr("Unable to move entry down."), result);
        return;
    }
    if (!transaction.commit(result)) {
        errorResult(up ? tr("Unable to commit move entry up.") : tr("Unable to commit move entry down."), result);
        return;
    }
    Q_EMIT session->courseEntriesChanged(courseNum);
    // The moved entry stays current under its new number: entry 4 moved up is looked for as 3,
    // moved down as 5.
    reloadEntryList(up ? entryNum - 1 : entryNum + 1);
}

void TCourseEntriesPage::on_btnCopyEntry_clicked()
{
    qCDebug(lcCourseEntriesPageCommands) << "btnCopyEntry_clicked: entryNum" << mEntryNum << "row"
                                         << mEntries.indexOfEntry(mEntryNum);
    const TCourseEntryPtr source = currentEntry();
    // Reading the panel back before the copy is made means that the copy includes what the teacher
    // has just typed.
    if (!editable() || !source || !readBackAndSave(true))
        return;
    // Asked for before the copy is made, so a clash of numbers leaves the list as it was.
    const int nextNum = nextEntryNum();
    if (nextNum <= 0)
        return;
    auto copy = TCourseEntryPtr::create(*source);
    // The copy starts with the source's key; a number of its own keeps lookups by entry number
    // from finding the wrong one of the two.
    copy->setKey(source->COURSE_NUM, nextNum);
    addEntry(copy);
    // A copy that cannot be written now stays in the list for a later save.
    saveEntries();
    // Runs whether or not the save worked, because the copy is already in mEntries and needs its
    // row.
    showAddedEntry();
}

void TCourseEntriesPage::previewLesson(const TCourseEntryPtr &entry)
{
    TCourseRunnerEntry runnerEntry(entry);
    TTaskResult result;
    // The lesson is looked up before the old viewer is touched, so a failed lookup leaves an open
    // preview as it is.
    if (!runnerEntry.findLesson(result)) {
        errorResult(tr("Unable to view lesson"), result);
        return;
    }
    if (lessonViewer) {
        // Hidden at once but deleted later, since the old viewer may still have events under way.
        lessonViewer->hide();
        lessonViewer->deleteLater();
    }
    lessonViewer = new TLessonViewer(this, nullptr);
    connect(lessonViewer, &TLessonViewer::finished, this, &TCourseEntriesPage::entryPreviewLessonFinished);
    const int terminology = TContentSettings::instance().rhythmNaming();
    lessonViewer->showPreview(runnerEntry.entryKindText(terminology), runnerEntry.entryPageUrl(), entry->DISPLAY_DESC,
                              terminology);
}

void TCourseEntriesPage::entryPreviewLessonFinished()
{
    // The pointer is null when the viewer has already gone, and then there is nothing left to
    // close.
    if (!lessonViewer)
        return;
    lessonViewer->hide();
    lessonViewer->deleteLater();
    // Cleared by hand because the QPointer only turns null when the deferred deletion happens;
    // until then a new preview would still find the old viewer.
    lessonViewer = nullptr;
}

void TCourseEntriesPage::installCommandMenu()
{
    auto *menu = new QMenu(ui->btnMisc);
    menu->addAction(ui->actionCopyEntriesToTask);
    ui->btnMisc->setMenu(menu);
    // The button has no action of its own, so a click opens the menu straight away.
    ui->btnMisc->setPopupMode(QToolButton::InstantPopup);
}

void TCourseEntriesPage::on_actionCopyEntriesToTask_triggered()
{
    qCDebug(lcCourseEntriesPageCommands) << "actionCopyEntriesToTask_triggered: entryNum" << mEntryNum << "hasDialog"
                                         << bool(mCopyToTaskForm);
    auto *session = qobject_cast<TAppSession *>(appSession());
    if (!session || !mCourse)
        return;
    // Built on first use and kept. It is given the address of mCoursesWithResults, so that set
    // must live as long as the form and be refilled in place, as setCourse does.
    if (!mCopyToTaskForm) {
        mCopyToTaskForm = new TCopyEntriesToTaskForm(session, mCourse, ui->entryTree, &mCoursesWithResults, this);
        if (mCopyToTaskForm->hasNoTargets()) {
            warning(tr("There are no custom tests or courses without results to copy to."));
            // Nothing on this page enables the action again here, so the warning is not repeated
            // at each click.
            ui->actionCopyEntriesToTask->setEnabled(false);
            return;
        }
    }
    // Loaded at each opening, because entries may have been added, moved or deleted since the form
    // was last shown.
    mCopyToTaskForm->loadEntries();
    const int outcome = TScriptedAnswers::runDialog(
        {QStringLiteral("TCopyEntriesToTaskForm"), mCopyToTaskForm->windowTitle(), QString(), QString()},
        [form = mCopyToTaskForm] { return form->exec(); });
    // The page's pointer is tested again because the dialog ran its own event loop, during which
    // the form may have been deleted.
    if (outcome != QDialog::Accepted || !mCopyToTaskForm)
        return;
    copyEntriesToTask(mCopyToTaskForm->targetTaskNum(), mCopyToTaskForm->selectedEntryNums());
}

bool TCourseEntriesPage::entryHasRecordingQuestions(const TCourseEntry &entry) const
{
    const TCourseEntryDrillPtr drill = entry.drill();
    if (!drill)
        return false;
    // A library drill is judged by the questions it holds in the entry itself.
    if (entry.ENTRY_TYPE == TEntryType::cetDrillLibrary) {
        const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
        return questions && questions->anyRecordQuestion(drill->getQuestionNums(false));
    }
    // A level drill is judged by what the lookups show now, not by the entry's stored level, so
    // this holds only for the entry in the panel. A syllabus or level that is not found counts as
    // having no recording question.
    auto *session = qobject_cast<TAppSession *>(appSession());
    const QSharedPointer<TSyllabusList> syllabi = session ? session->syllabi() : QSharedPointer<TSyllabusList>();
    const TSyllabusPtr syllabus = syllabi ? syllabi->findSyllabus(ui->syllabusLookup->currentValue()) : TSyllabusPtr();
    const TLevelPtr level =
        syllabus ? syllabus->findTopicLevel(ui->topicLookup->currentValue(), ui->levelLookup->currentValue()) : TLevelPtr();
    return level && level->hasRecordingQuestions;
}

void TCourseEntriesPage::on_btnPlayOptions_clicked()
{
    const TCourseEntryPtr entry = currentEntry();
    if (!entry || !entry->drill())
        return;
    // The dialog works from the entry, so values changed in the panel must be in it before the
    // dialog opens.
    readPanelDetails();
    auto *dialog = new TCourseEntryPlayOptions(entry, !editable(), entryHasRecordingQuestions(*entry), this);
    TScriptedAnswers::runDialog({QStringLiteral("TCourseEntryPlayOptions"), dialog->windowTitle(), QString(), QString()},
                                [dialog] { return dialog->exec(); });
    // The dialog takes its values into the entry when it closes.
    dialog->close();
    // Deleted later rather than at once, so that events still queued for the dialog find it alive.
    dialog->deleteLater();
}

void TCourseEntriesPage::on_btnSelectQuestions_clicked()
{
    const TCourseEntryPtr entry = currentEntry();
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    auto *session = qobject_cast<TAppSession *>(appSession());
    if (!drill || !session)
        return;
    // The selection form starts from the drill's question list, so the panel's values go into the
    // entry first.
    readPanelDetails();
    bool needsConnect = false;
    if (!mSelectQuestionsForm) {
        mSelectQuestionsForm = new TSelectContentQuestionsForm(session, session->formParent());
        // The choice comes back through this signal and not from the call that opens the form. The
        // form is kept, so it is connected once; connecting at each opening would apply the choice
        // several times.
        connect(mSelectQuestionsForm, &TAdminForm::finished, this, &TCourseEntriesPage::selectQuestionsFinished);
        needsConnect = true;
    }
    const TProgramSettings *settings = TProgramSettings::instance();
    // The form is reused, so the questions, the read-only state and the filters are handed over at
    // each opening. With the setting for all library questions on, the application's own number is
    // replaced by the one for every application.
    mSelectQuestionsForm->showQuestions(drill->getQuestionNums(true), !editable(),
                                        settings->mLibraryQuestionsAll ? AllApplicationsNum : settings->appNum(),
                                        mBrowserQuestionTypes, isTest());
    // Lets pending events, such as layout and repainting, run before the form is shown. Clicks and
    // keys wait, so the teacher cannot start another command in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    // needsConnect is true only for the opening that built the form, which tells the receiver
    // whether it is seeing it for the first time.
    Q_EMIT showAdminForm(mSelectQuestionsForm, needsConnect);
}

void TCourseEntriesPage::on_setEntryDrillPercentageParams_clicked()
{
    const TCourseEntryPtr entry = currentEntry();
    if (!entry || !entry->drill() || !mCourse)
        return;
    auto *form = new TAdminCourseDrillPercentageForm(this);
    // The form gets the course along with the entry, and is told when the course is only shown.
    form->showEntry(mCourse, entry, !editable());
    TScriptedAnswers::runDialog(
        {QStringLiteral("TAdminCourseDrillPercentageForm"), form->windowTitle(), QString(), QString()},
        [form] { return form->exec(); });
    form->deleteLater();
}

void TCourseEntriesPage::on_btnTranspositions_clicked()
{
    qCDebug(lcCourseEntriesPageCommands) << "on_btnTranspositions_clicked";
    const TCourseEntryPtr entry = currentEntry();
    auto *session = qobject_cast<TAppSession *>(appSession());
    // The panel is checked and saved before the dialog opens, so the save after it has only the
    // transpositions left to add.
    if (!entry || !entry->drill() || !session || !readBackAndSave(true))
        return;
    const TCourseEntryDrillPtr drill = entry->drill();
    // Taken once, so that what the dialog allowed and what is taken from it rest on the same
    // answer.
    const bool canEdit = editable();
    // The dialog is given a copy of the options; the entry changes only when the values are taken
    // over below.
    Transpose::StoredOptions stored;
    stored.transposeOriginal = drill->entryOptions.transposeOriginal;
    stored.transposeList = drill->entryOptions.transposeList;
    auto *dialog = new TransposeOptionsList(session, this);
    dialog->setTranspositions(stored, canEdit);
    TScriptedAnswers::runDialog({QStringLiteral("TransposeOptionsList"), dialog->windowTitle(), QString(), QString()},
                                [dialog] { return dialog->exec(); });
    // For a course that is only shown the dialog is not even asked for its values, and false from
    // it leaves the drill as it was.
    if (canEdit && dialog->scrapeTranspositions(stored)) {
        drill->entryOptions.transposeOriginal = stored.transposeOriginal;
        drill->entryOptions.transposeList = stored.transposeList;
        // The options are assigned field by field, which marks nothing, so the change must be
        // flagged for the save below to notice it.
        drill->setOptionsModified();
        ui->transpositionsCount->setText(stored.toText());
        saveEntries();
        updateControlStates();
    }
    dialog->deleteLater();
}

void TCourseEntriesPage::on_btnFiguredChords_clicked()
{
    const TCourseEntryPtr entry = currentEntry();
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    auto *session = qobject_cast<TAppSession *>(appSession());
    if (!drill || !session || !mCourse)
        return;
    const QList<int> major = drill->majorFiguredChords;
    const QList<int> minor = drill->minorFiguredChords;
    const QSharedPointer<const TChordSymbolMap> chordSymbols = session->chordSymbolTexts();
    QSet<int> requiredMajor;
    QSet<int> requiredMinor;
    TTaskResult result;
    // Collects the chords the entry's questions need, for the dialog to take into account. If they
    // cannot be read the dialog does not open, so no selection is made without knowing them.
    if (!getFiguredChordsRequired(requiredMajor, requiredMinor, chordSymbols, drill->getQuestionNums(false), result,
                                  this)) {
        errorResult(tr("Unable to read required Roman numeral chords."), result);
        return;
    }
    const bool canEdit = editable();
    auto *select = new THarmonyChordSelect(nullptr);
    select->setAppSession(session);
    select->setChordSelection(major, minor, !canEdit, 0, false, mCourse->drillOptions.chordSymbolOptions(),
                              &requiredMajor, &requiredMinor);
    // Hosts the chord selector, so the selection must be read from it before the dialog is
    // deleted.
    auto *dialog = new TAdminFormKoldar(
        select, this, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    dialog->setMinimumHeight(700);
    TScriptedAnswers::runDialog({QStringLiteral("THarmonyChordSelect"), dialog->windowTitle(), QString(), QString()},
                                [dialog] { return dialog->exec(); });
    // How the dialog was closed is not looked at: in an editable course its selection is taken
    // over either way.
    if (canEdit) {
        QList<int> chosenMajor;
        QList<int> chosenMinor;
        select->selectedChords(chosenMajor, chosenMinor);
        qCDebug(lcCourseEntriesPageCommands) << "selected major:" << chosenMajor << ", minor:" << chosenMinor;
        // Written by the next save when the lists now differ from those last read.
        drill->majorFiguredChords = chosenMajor;
        drill->minorFiguredChords = chosenMinor;
    }
    dialog->deleteLater();
}

void TCourseEntriesPage::on_libraryQuestions_itemDoubleClicked()
{
    // The signal's item is not used; the question is the list's current one, and 0 or less means
    // there is none.
    const int questionNum = ui->libraryQuestions->currentValue();
    auto *session = qobject_cast<TAppSession *>(appSession());
    if (questionNum <= 0 || !session)
        return;
    // One question is edited at a time, because the page remembers a single number for the editor
    // it reuses.
    if (mEditingQuestionNum > 0) {
        qCDebug(lcCourseEntriesPageCommands) << "itemDoubleClicked: ignored - already editing" << mEditingQuestionNum;
        return;
    }
    // Set before the save, which can show a message box: a second double click during that time is
    // then ignored. A refused save sets it back to 0, or no question could be opened any more.
    mEditingQuestionNum = questionNum;
    qCDebug(lcCourseEntriesPageCommands) << "itemDoubleClicked: start editing" << questionNum;
    if (!readBackAndSave(true)) {
        mEditingQuestionNum = 0;
        return;
    }
    bool needsConnect = false;
    // The editor is built for the first question and kept for later ones.
    if (!mQuestionEditor) {
        mQuestionEditor = new TAdminContentQuestion(ADMIN_CONTENT_QUESTION, 0, session, session->formParent(), questionNum);
        needsConnect = true;
    }
    // Called at each opening, for a new editor as for a reused one, with the question now to be
    // edited.
    mQuestionEditor->checkUsage(questionNum);
    Q_EMIT showAdminForm(mQuestionEditor, needsConnect);
    if (needsConnect) {
        // Connected once, for the opening that built the editor; otherwise each new opening would
        // add another run of this handler. With the page as context, the connection ends when the
        // page goes.
        connect(mQuestionEditor, &TAdminForm::finished, this, [this] {
            qCDebug(lcCourseEntriesPageCommands) << "itemDoubleClicked: finished editing" << mEditingQuestionNum;
            // Lets the next double click through; showEntry then fills the panel again, as the
            // question may have changed in the editor.
            mEditingQuestionNum = 0;
            showEntry();
        });
    }
}
