/*
 * Builds the entries page, finds the course it shows and keeps the entry list in memory, the rows
 * of the entry tree and the entry panel in step. The constructor sets up the widgets and then
 * calls setCourse, which ends in reloadEntryList, so the page is filled when the constructor
 * returns. mEntryNum names the entry in the panel: when the tree's current row changes, the panel
 * is read back into that entry and saved before another is shown. mShowingEntry is raised while
 * the code itself changes widgets, so that handlers testing it do not take this for the teacher's
 * work. saveEntries writes the modified entries in one transaction, and nothing when the course is
 * only shown.
 */
#include "forms/admin/pages/course_entries_page.h"

#include "application/session/app_session.h"
#include "application/cloud/browser_content.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/select_content_questions_form.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"

#include "ui_course_entries_page.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QHeaderView>

namespace {

Q_LOGGING_CATEGORY(lcCourseEntriesPage, "kd.admin.course_entries_page")

using TCourseType = TCourseTypeEnumNS::TCourseType;
using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

// With this application number setCourse ignores the course's delete and import flags, and the box
// that shows all syllabi is ticked and locked. Recorded results still make the course uneditable.
constexpr int AllTopicsAppNum = 3;
// Long enough for the tree to finish its own change of current item before reselectEntryNum puts
// the old one back.
constexpr int ReturnDelayMs = 10;
constexpr int LookupWidth = 250;
constexpr int MinimumEntrySecs = 1;
constexpr int MaximumEntrySecs = 18000;

} // namespace

// The order matters: the default entry and drill exist before setCourse writes the default type
// into them, and the widgets exist before anything fills them.
TCourseEntriesPage::TCourseEntriesPage(int formId, TAdminSession *session, QWidget *parent, int courseNum)
    : TAdminPage(formId, session, parent)
    , ui(std::make_unique<Ui::CourseEntriesPage>())
    , mCourseNum(courseNum)
{
    mDefaultEntry = TCourseEntryPtr::create();
    mDefaultDrill = TCourseEntryDrillPtr::create();
    // Raised before setupUi, which connects the on_... slots by name: from then on, filling a
    // widget can already call a handler.
    mShowingEntry = true;
    mAllTopicsBuild = TProgramSettings::instance()->appNum() == AllTopicsAppNum;
    ui->setupUi(this);
    setupPanel();
    ui->entryTree->setPage(this);
    // The totals row is a second tree under the entries. It follows the widths of this header, so
    // that its columns stay below theirs.
    QHeaderView *header = ui->entryTree->header();
    connect(header, &QHeaderView::sectionResized, this, &TCourseEntriesPage::entrySectionResized);
    connect(header, &QHeaderView::geometriesChanged, this, &TCourseEntriesPage::entryTreeHeaderResized);
    ui->entryTree->setAttribute(Qt::WA_MacShowFocusRect, false);
    ui->entrySummary->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Room for one line of text in the widget's own font, plus a margin of 15 pixels.
    ui->entrySummary->setFixedHeight(QFontMetrics(ui->entrySummary->font()).height() + 15);
    installCommandMenu();
    // The session arrives as the general admin type. Where it is not a TAppSession the cast gives
    // null and there is no signal to follow.
    if (auto *appSession = qobject_cast<TAppSession *>(session))
        connect(appSession, &TAppSession::someResultsCleared, this, &TCourseEntriesPage::someResultsCleared);
    connectEntrySources();
    mShowingEntry = false;
    // mCourse is still null here, so this call leaves the columns alone; setCourse sets them once
    // it knows the kind of course.
    refreshPage();
    setCourse(courseNum);
}

void TCourseEntriesPage::setupPanel()
{
    ui->entryDisplayText->textEdit()->setTabChangesFocus(true);
    auto *session = qobject_cast<TAppSession *>(appSession());
    // A default QSqlDatabase is not open, so without a session the database checks below simply
    // fail.
    const QSqlDatabase database = session ? session->database() : QSqlDatabase();
    // The transposition controls appear only when the open database has the table that stores
    // them.
    ui->transposeGroup->setVisible(database.isOpen()
                                   && TSqlSchema::hasTable(database, QStringLiteral("G_COURSE_ENTRY_OPTIONS")));
    const int lookupWidth = qRound(LookupWidth * dpiScaleForDevice(this));
    for (QWidget *lookup : {ui->syllabusLookup, ui->topicLookup, ui->levelLookup})
        lookup->setMaximumWidth(lookupWidth);
    ui->timeLimit->setVerticalLayout(true);
    ui->timeLimit->setTimeRange(MinimumEntrySecs, MaximumEntrySecs);

    const std::pair<QAbstractButton *, TEntryType> typeButtons[] = {
        {ui->entryTypeDisplay, TEntryType::cetDisplay},     {ui->entryTypeDrillLevel, TEntryType::cetDrillLevel},
        {ui->entryTypeDrillLibrary, TEntryType::cetDrillLibrary}, {ui->entryTypeLesson, TEntryType::cetLesson},
        {ui->entryTypeTest, TEntryType::cetTest}};
    mEntryTypeGroup = new TButtonGroup(this);
    for (const auto &[button, type] : typeButtons) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::WindowText, TCourseEntry::entryTypeColor(type));
        palette.setColor(QPalette::ButtonText, TCourseEntry::entryTypeColor(type));
        button->setPalette(palette);
        // The button's id is the entry type itself, so a type finds its button and a checked
        // button its type without a second table.
        mEntryTypeGroup->addButton(button, int(type));
    }
    // Gives the stack the window's colour as its base, so its pages do not stand out as boxes of
    // another colour.
    QPalette stackPalette = ui->entryParamsStack->palette();
    stackPalette.setColor(QPalette::Base, stackPalette.color(QPalette::Window));
    ui->entryParamsStack->setPalette(stackPalette);
    if (mAllTopicsBuild) {
        ui->cbShowAllSyllabi->setChecked(true);
        ui->cbShowAllSyllabi->setEnabled(false);
    }
    // Ids 1 and 0 let the checked id be read as true or false.
    mAssessmentGroup = new TButtonGroup(this);
    mAssessmentGroup->addButton(ui->useAssessmentPercentagesTrue, 1);
    mAssessmentGroup->addButton(ui->useAssessmentPercentagesFalse, 0);
    connect(mAssessmentGroup, &QButtonGroup::idClicked, this, &TCourseEntriesPage::useAssessmentPercentagesClicked);
    installValueLists();
    // The text limits come from the database's columns; without an open database the fields keep
    // the limits of the form.
    if (database.isOpen()) {
        ui->entryTitle->setMaxLength(TCourseEntry::entryTitleMaxLength(database));
        ui->libraryThreadTag->setMaxLength(TCourseEntryDrill::threadTagMaxLength(database));
    }
}

TCourseEntriesPage::~TCourseEntriesPage()
{
    // The widgets outlive the form's pointers to them: what they report while they are
    // taken down is not heard.
    for (QObject *object : findChildren<QObject *>())
        object->disconnect(this);
    // The forms the page opened have no parent (they show as windows of their own): they
    // go with it.
    delete mSelectQuestionsForm;
    // Both pointers are QPointers: a form that is already gone reads as null, and deleting null
    // does nothing.
    delete mQuestionEditor;
}

// The page is built first, because its constructor looks the course up; a null course() afterwards
// is the sign that there is none.
TAdminForm *TCourseEntriesPage::createForm(int formId, TAdminSession *session, QWidget *parent, int courseNum)
{
    auto *page = new TCourseEntriesPage(formId, session, nullptr, courseNum);
    auto *form = new TAdminFormGeneric(
        page, parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    if (!page->course()) {
        IMessageRoutines::errorBox(parent, tr("Entries"), tr("Course %1 was not found.").arg(courseNum));
        // The generic form was already built around the page, so it is the form that is deleted
        // here.
        delete form;
        return nullptr;
    }
    form->setWindowCaption(tr("Entries - %1").arg(page->course()->COURSE_NAME.text()), false);
    form->setWindowTitle(QStringLiteral(" "));
    for (QWidget *button : {static_cast<QWidget *>(page->ui->btnInsertEntry), static_cast<QWidget *>(page->ui->btnDeleteEntry),
                            static_cast<QWidget *>(page->ui->btnUpEntry), static_cast<QWidget *>(page->ui->btnDownEntry),
                            static_cast<QWidget *>(page->ui->btnCopyEntry), static_cast<QWidget *>(page->ui->btnMisc),
                            static_cast<QWidget *>(page->ui->btnRunEntry)})
        form->insertHeaderWidget(button);
    page->ui->buttonGroup->hide();
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // A third of the available width, but at least 1000: a screen 1920 wide gives 640 and so 1000,
    // one 3840 wide gives 1280. Without a screen it is 0 and again 1000.
    const int third = screen ? screen->availableGeometry().width() / 3 : 0;
    form->setSizeHint(qMax(1000, third), 10000);
    return form;
}

bool TCourseEntriesPage::isTest() const
{
    // False as well when no course was found, so the callers need no null check of their own.
    return mCourse && mCourse->COURSE_TYPE == TCourseType::ctTest;
}

QString TCourseEntriesPage::helpUrl() const
{
    // The help page depends on the id the form was opened with, not on the type of the course; an
    // id not listed here gives an empty string.
    switch (pageId()) {
    case 23:
        return QStringLiteral("/admin/course_entries.html");
    case 24:
        return QStringLiteral("/admin/test_entries.html");
    default:
        return QString();
    }
}

void TCourseEntriesPage::refreshPage()
{
    mShowingEntry = true;
    // This puts the form's own texts back, column headings included, so the value lists and the
    // headings for the kind of course must be set again after it.
    ui->retranslateUi(this);
    installValueLists();
    if (mCourse) {
        if (isTest())
            setupTestColumns(ui->entryTree->header(), ui->entryTree->headerItem());
        else
            setupCourseColumns();
    }
    mShowingEntry = false;
}

// Settles what may be edited before any entry is read, since showing and saving entries depend on
// it.
void TCourseEntriesPage::setCourse(int courseNum)
{
    mEntryNum = 0;
    mShowingEntry = true;
    auto *session = qobject_cast<TAppSession *>(appSession());
    const QSharedPointer<TCourseList> courses = session ? session->courses() : QSharedPointer<TCourseList>();
    // The session's list is asked first; a course it does not hold is read from the database on
    // its own.
    mCourse = courses ? courses->findCourse(courseNum) : TCoursePtr();
    TTaskResult result;
    if (!mCourse && session && session->database().isOpen())
        mCourse = TCourseList::readOneCourse(result, session->database(), courseNum);
    mHasResults = false;
    mCoursesWithResults.clear();
    mBrowserQuestionTypes.clear();
    mBrowserTopics.clear();
    if (mCourse) {
        // A course can only have come from the session or its database, so session is not null
        // here.
        TSqlQuery query(session->database());
        result.clear();
        if (!TCourseList::readHasResults(result, query, mCoursesWithResults)) {
            errorResult(tr("We couldn't read result details."), result);
            // When the results cannot be read the course counts as having some, which keeps it
            // from being edited on a guess.
            mHasResults = true;
        } else {
            mHasResults = mCoursesWithResults.contains(courseNum);
        }
    }
    // Without a course the page only shows what it can read.
    if (!mCourse || courseNum <= 0)
        mReadOnly = true;
    else if (mAllTopicsBuild)
        mReadOnly = false;
    else
        mReadOnly = !mCourse->CAN_DELETE || mCourse->isImportLocked();
    qCDebug(lcCourseEntriesPage) << "setCourse: courseNum" << courseNum << "found" << bool(mCourse) << "readOnly"
                                 << mReadOnly << "hasResults" << mHasResults;

    // The browser's question types and topics matter only to a course for any platform with
    // browser content enabled; otherwise both sets stay empty from the clearing above.
    if (mCourse && mCourse->TARGET_PLATFORM == TCourseTypeEnumNS::TCoursePlatform::Any
        && TProgramSettings::instance()->browserContentEnabled()) {
        mBrowserQuestionTypes = TBrowserContent::instance().libraryQTypes();
        mBrowserTopics = TBrowserContent::instance().topics();
    }

    // Favourites belong to a user, so their column needs a current user with a positive number.
    const bool showFavourites = session && session->currentUser() && session->currentUser()->userNum > 0;
    if (isTest()) {
        ui->entryHasResults->setText(tr("This test has results recorded against it."));
        // The type a new entry starts with when the current entry has no drill to follow.
        mDefaultEntry->ENTRY_TYPE =
            mCourse->ALLOW_QUESTION_REVIEW ? TEntryType::cetDrillLibrary : TEntryType::cetDrillLevel;
        setupTestColumns(ui->entryTree->header(), ui->entryTree->headerItem());
        setupTestColumns(ui->entrySummary->header(), ui->entrySummary->headerItem());
        ui->entrySummary->show();
        for (QWidget *shown : {static_cast<QWidget *>(ui->entryTypeTitleGroup), static_cast<QWidget *>(ui->entryTypeDisplay),
                               static_cast<QWidget *>(ui->labelThreadTag), static_cast<QWidget *>(ui->libraryThreadTag),
                               static_cast<QWidget *>(ui->threadingGroup)})
            shown->show();
        for (QWidget *hidden : {static_cast<QWidget *>(ui->thresholdBox), static_cast<QWidget *>(ui->entryTypeLesson),
                                static_cast<QWidget *>(ui->entryTypeTest)})
            hidden->hide();
        ui->libraryQuestions->setupColumns(false, true, showFavourites);
    } else {
        setupCourseColumns();
        for (QWidget *hidden :
             {static_cast<QWidget *>(ui->labelThreadTag), static_cast<QWidget *>(ui->libraryThreadTag),
              static_cast<QWidget *>(ui->threadingGroup), static_cast<QWidget *>(ui->marksLabel),
              static_cast<QWidget *>(ui->marksPerQuestion), static_cast<QWidget *>(ui->markingLabel),
              static_cast<QWidget *>(ui->markingMethod)})
            hidden->hide();
        if (mCourse && mCourse->COURSE_TYPE == TCourseType::ctLessons) {
            mDefaultEntry->ENTRY_TYPE = TEntryType::cetLesson;
            ui->entryTypeTitleGroup->hide();
        } else if (mCourse && mCourse->COURSE_TYPE == TCourseType::ctCourse) {
            mDefaultEntry->ENTRY_TYPE = TEntryType::cetDisplay;
            for (QWidget *shown :
                 {static_cast<QWidget *>(ui->thresholdBox), static_cast<QWidget *>(ui->entryTypeTitleGroup),
                  static_cast<QWidget *>(ui->entryTypeDisplay), static_cast<QWidget *>(ui->entryTypeLesson),
                  static_cast<QWidget *>(ui->entryTypeTest)})
                shown->show();
            ui->entryHasResults->setText(tr("This course has results recorded against it."));
        }
        ui->libraryQuestions->setupColumns(false, false, showFavourites);
    }
    // Lowered before the lists are loaded; reloadEntryList raises it again for its own reading.
    mShowingEntry = false;
    reloadTestList();
    // 0 matches no entry, so the first one is shown.
    reloadEntryList(0);
}

void TCourseEntriesPage::reloadEntryList(int entryNum)
{
    qCDebug(lcCourseEntriesPage) << "reloadEntryList: showingEntry" << mShowingEntry;
    // Raised while the tree is emptied and refilled: otherwise choosing the current row would make
    // the change handler read the panel back and save. showEntry then runs once, at the end.
    mShowingEntry = true;
    readEntryList(entryNum);
    mShowingEntry = false;
    // Done before showEntry, because the syllabus and test lists must offer what the entries use
    // when the panel selects it.
    refreshUsedSources();
    showEntry();
}

// Leaves mEntryNum at 0 even when it makes a row current; the caller follows up with showEntry.
void TCourseEntriesPage::readEntryList(int entryNum)
{
    const TWidgetRefreshGuard guard(ui->entryTree);
    mEntries.clear();
    ui->entryTree->clear();
    mEntryNum = 0;
    auto *session = qobject_cast<TAppSession *>(appSession());
    if (!session)
        return;
    TTaskResult result;
    TSqlQuery query(session->database());
    if (!mEntries.readDB(result, query, mCourseNum, mCourse && mCourse->isTranslatable())) {
        // Whatever was read before the failure is dropped, so half a list is never shown or saved.
        mEntries.clear();
        errorResult(tr("We couldn't read entry details."), result);
        return;
    }
    if (mCourse)
        mCourse->initialEntryCount = int(mEntries.size());
    for (qsizetype row = 0; row < mEntries.size(); ++row) {
        // The row must exist before updateEntryRow fills it. Row i of the tree is entry i of
        // mEntries, and code all over the page relies on that.
        new QTreeWidgetItem(ui->entryTree);
        updateEntryRow(int(row));
    }
    updateTotals();
    // An unknown number falls back to the first row: asking for 7 in a list of 1 to 5 gives row -1
    // and then 0. An empty list selects nothing.
    qsizetype row = entryNum > 0 ? mEntries.indexOfEntry(entryNum) : -1;
    if (row < 0)
        row = mEntries.isEmpty() ? -1 : 0;
    if (row >= 0 && row < ui->entryTree->topLevelItemCount())
        ui->entryTree->setCurrentItem(ui->entryTree->topLevelItem(int(row)));
}

int TCourseEntriesPage::entryNumOfItem(const QTreeWidgetItem *item)
{
    // The number sits in the user data of column 1; a row not yet filled reads as 0, like no row
    // at all.
    return item ? item->data(1, Qt::UserRole).toInt() : 0;
}

TCourseEntryPtr TCourseEntriesPage::currentEntry() const
{
    // Looked up by number on each call, as a row index would not survive a reload.
    const qsizetype row = mEntries.indexOfEntry(mEntryNum);
    return row < 0 ? TCourseEntryPtr() : mEntries.at(row);
}

void TCourseEntriesPage::on_entryTree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    const int previousNum = entryNumOfItem(previous);
    qCDebug(lcCourseEntriesPage) << "entryTree_currentItemChanged: showingEntry" << mShowingEntry << "entryNum"
                                 << mEntryNum << "previousNum" << previousNum;
    // The code's own selections are ignored; whoever makes them calls showEntry where it is
    // needed.
    if (mShowingEntry || current == previous)
        return;
    // The panel did not show the entry that was left: nothing of it to read back.
    if (previousNum != mEntryNum) {
        showEntry();
        return;
    }
    // With the panel on entry 3 and a click on entry 5, previousNum is 3 and equals mEntryNum, so
    // entry 3 is checked and saved before 5 is shown.
    if (readBackAndSave(true)) {
        showEntry();
        return;
    }
    // The teacher stays on the entry that could not be saved.
    QTimer::singleShot(ReturnDelayMs, this, &TCourseEntriesPage::reselectEntryNum);
}

void TCourseEntriesPage::reselectEntryNum()
{
    qCDebug(lcCourseEntriesPage) << "reselectEntryNum: showingEntry" << mShowingEntry << "entryNum" << mEntryNum;
    if (mShowingEntry)
        return;
    // Without this, going back to the old row would run the change handler and repeat the refused
    // save.
    mShowingEntry = true;
    const qsizetype row = mEntries.indexOfEntry(mEntryNum);
    ui->entryTree->setCurrentItem(row < 0 ? nullptr : ui->entryTree->topLevelItem(int(row)));
    mShowingEntry = false;
}

void TCourseEntriesPage::someResultsCleared()
{
    // What the teacher changed is written before the list is read again; when it cannot
    // be, the list stays as it is, with the changes, and the teacher has been told.
    if (!readBackAndSave(false))
        return;
    // The number is passed by value, so it survives readEntryList setting mEntryNum to 0.
    reloadEntryList(mEntryNum);
}

void TCourseEntriesPage::entryTreeHeaderResized()
{
    ui->entrySummary->header()->setMaximumWidth(ui->entryTree->header()->frameGeometry().width());
}

void TCourseEntriesPage::entrySectionResized(int logicalIndex, int, int newSize)
{
    ui->entrySummary->header()->resizeSection(logicalIndex, newSize);
}

bool TCourseEntriesPage::saveEntries()
{
    // A course that is only shown keeps what is stored, whatever memory holds.
    if (!editable())
        return true;
    bool modified = false;
    // A first pass looks for changes, so that no transaction is opened and no signal sent when
    // there are none.
    for (const TCourseEntryPtr &entry : std::as_const(mEntries))
        modified = modified || entry->modified();
    if (!modified)
        return true;
    auto *session = qobject_cast<TAppSession *>(appSession());
    if (!session)
        return false;
    TTaskResult result;
    TSqlTransaction transaction(session->database());
    TSqlQuery query(session->database());
    for (const TCourseEntryPtr &entry : std::as_const(mEntries)) {
        // The first entry that fails ends the save before the commit, so the entries are stored
        // together or not at all.
        if (entry->modified() && !entry->writeDB(result, query)) {
            errorResult(tr("We couldn't save entry details."), result);
            return false;
        }
    }
    if (!transaction.commit(result)) {
        errorResult(tr("We couldn't commit entry details."), result);
        return false;
    }
    // Sent after the commit, so that a listener reading the database finds the new entries.
    if (mCourse)
        Q_EMIT session->courseEntriesChanged(mCourseNum);
    return true;
}
