/*
 * Shows the session's courses or tests in a list with the details of the selected one beside it,
 * and writes changes to the database. When the selection moves, the fields of the course shown so
 * far are copied into its record, checked and saved before the new details are displayed. With
 * several courses selected the fields show merged values, and the handlers for attempts, score
 * display and results view write to the selected courses at once. showingCourse is set while code
 * fills the widgets, so that their signals are not taken for input. Saving covers whatever course
 * or task is marked modified, not just the one shown.
 */
#include "forms/admin/courses/admin_courses_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "content/lti/lti_task.h"
#include "content/lti/lti_task_list.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "database/translated/translated_string_base.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_registration.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_properties.h"
#include "widget/value/item_view_helpers.h"

#include "ui_admin_courses_page.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <cmath>

Q_LOGGING_CATEGORY(lcAdminCoursesPage, "kd.admin.courses_page")

namespace {

// A failed save keeps its row: the row is selected again once the selection change is over.
constexpr int ReselectDelay = 10;

class TAdminCoursesPageADMIN_COURSE_COURSE : public TAdminPageRegistration<TAdminCoursesPage>
{
    using TAdminPageRegistration::TAdminPageRegistration;
};

class TAdminCoursesPageADMIN_COURSE_FULL : public TAdminPageRegistration<TAdminCoursesPage>
{
    using TAdminPageRegistration::TAdminPageRegistration;
};

class TAdminCoursesPageADMIN_COURSE_TEST : public TAdminPageRegistration<TAdminCoursesPage>
{
    using TAdminPageRegistration::TAdminPageRegistration;
};

// One page class serves three page ids and tells them apart by pageId(). These objects are
// constructed during static initialization, so the titles are merely marked for translation here
// and stay in the source language.
const TAdminCoursesPageADMIN_COURSE_COURSE coursesPageRegistration(ADMIN_COURSE_COURSE, QStringLiteral("courses"),
                                                                   QT_TRANSLATE_NOOP("TAdminPage", "Courses"));
const TAdminCoursesPageADMIN_COURSE_FULL fullCoursesPageRegistration(
    ADMIN_COURSE_FULL, QStringLiteral("courses - internal"), QT_TRANSLATE_NOOP("TAdminPage", "Courses\nInternal"));
const TAdminCoursesPageADMIN_COURSE_TEST testsPageRegistration(ADMIN_COURSE_TEST, QStringLiteral("tests"),
                                                               QT_TRANSLATE_NOOP("TAdminPage", "Tests"));

QString numbersText(const QList<int> &numbers)
{
    QStringList parts;
    for (const int number : numbers)
        parts.append(QString::number(number));
    return parts.join(QLatin1Char(','));
}

// With equal sizes, finding each value of one set in the other is enough, because sets hold no
// duplicates: {1, 2} and {1, 3} have the same size but differ at 2.
bool sameSet(const QSet<int> &a, const QSet<int> &b)
{
    if (a.size() != b.size())
        return false;
    for (const int value : a) {
        if (!b.contains(value))
            return false;
    }
    return true;
}

// For a mixed selection the box becomes partially checked and the value passed in is ignored.
// Otherwise the third state is switched off again, so that clicks go just between on and off.
void setCheck(QCheckBox *box, bool mixed, bool checked)
{
    box->setTristate(mixed);
    box->setCheckState(mixed ? Qt::PartiallyChecked : (checked ? Qt::Checked : Qt::Unchecked));
}

} // namespace

// Builds the widgets, fits them to the page id and to an LMS launch, and then loads classes and
// courses. Without an application session it stops before the loading, and the page stays without
// data.
TAdminCoursesPage::TAdminCoursesPage(int pageId, TAdminSession *session, QWidget *parent)
    : TAdminPage(pageId, session, parent)
    , blankCourse(QSharedPointer<TCourse>::create())
    , ui(std::make_unique<Ui::adminCoursesPage>())
{
    TProgramSettings *settings = TProgramSettings::instance();
    optionButtons = new TButtonGroup(this);
    optionButtons->setExclusive(false);
    filterTypeButtons = new TButtonGroup(this);
    filterTypeButtons->setExclusive(false);
    courseTypeButtons = new TButtonGroup(this);
    platformButtons = new TButtonGroup(this);
    scoreDisplayButtons = new TButtonGroup(this);
    // Set before setupUi so that signals sent while the widgets are built and filled do not reach
    // the saving code. Each way out of the constructor clears it again.
    showingCourse = true;
    allTopicsApp = settings->appNum() == 3;

    ui->setupUi(this);
    ltiDetailWidgets = {ui->ltiTaskGroupName,  ui->ltiTaskAttachedByLabel,  ui->ltiTaskAttachedBy,
                        ui->ltiTaskAttachedAt, ui->ltiTaskResultUsesLabel, ui->comboLtiResultAttemptType};
    setupLtiPanel();
    ltiTaskCourseNum = 0;
    currentLtiTask.reset();

    // The position in this list is the option id handed to optionFlag and setOptionFlag, so
    // courseMustResume is option 8. The order must match the course record, and the loops in
    // showCourse and scrapeCourse count on ten entries.
    const QList<QCheckBox *> optionBoxes{ui->testAllowTempoChange, ui->courseFeedback,     ui->courseResultsShowEnd,
                                         ui->entriesUserView,      ui->courseAttemptUserView, ui->testShowNavigator,
                                         ui->testShowScore,        ui->showEntryNumber,    ui->courseMustResume,
                                         ui->adminHidden};
    for (int id = 0; id < optionBoxes.size(); ++id)
        optionButtons->addButton(optionBoxes.at(id), id);
    filterTypeButtons->addButton(ui->cbFilterCourse, 0);
    filterTypeButtons->addButton(ui->cbFilterTest, 1);
    filterTypeButtons->addButton(ui->cbFilterLessons, 2);
    // The ids are the numeric values of COURSE_TYPE: showCourse checks the button by that number
    // and scrapeCourse casts the checked id back. The platform and score display groups are set
    // from their enums in the same way.
    courseTypeButtons->addButton(ui->rbTypeCourse, 0);
    courseTypeButtons->addButton(ui->rbTypeTest, 1);
    courseTypeButtons->addButton(ui->rbTypeLessons, 2);
    platformButtons->addButton(ui->platformDesktop, 0);
    platformButtons->addButton(ui->platformAny, 1);
    scoreDisplayButtons->addButton(ui->rbScoreDisplayQuestionDetailedFull, TScoreDisplayNS::sdQuestionDetailedFull);
    scoreDisplayButtons->addButton(ui->rbScoreDisplayQuestionQtyDetailedFull,
                                   TScoreDisplayNS::sdQuestionQtyDetailedFull);

    ui->courseDetailsContents->installEventFilter(this);
    connect(ui->courseName, &TLineEdit::textEditedDelayed, this, &TAdminCoursesPage::nameGroupEditTimeout);
    connect(ui->groupName, &TLineEdit::textEditedDelayed, this, &TAdminCoursesPage::nameGroupEditTimeout);
    connect(ui->bulkEditGroup, &TLineEdit::textEditedDelayed, this, &TAdminCoursesPage::bulkGroupEditTimeout);
    connect(optionButtons, &QButtonGroup::idClicked, this, &TAdminCoursesPage::checkboxes_clicked);
    ui->classList->setCheckOnClick(false);
    connect(ui->classList, &TListWidget::itemToggled, this, &TAdminCoursesPage::setCurrentAdminHiddenMessage);
    connect(courseTypeButtons, &QButtonGroup::idClicked, this, &TAdminCoursesPage::courseTypeClicked);
    connect(scoreDisplayButtons, &QButtonGroup::idClicked, this, &TAdminCoursesPage::scoreDisplayClicked);
    connect(platformButtons, &QButtonGroup::idClicked, this, &TAdminCoursesPage::platformTopicsClicked);
    connect(filterTypeButtons, &QButtonGroup::idClicked, this, &TAdminCoursesPage::courseFilterClicked);
    for (QAction *action : {ui->actionShowKoldarCourses, ui->actionShowCustomCourses, ui->actionShowAllCountries,
                            ui->actionShowHiddenCourses, ui->actionShowLegacyCourses})
        connect(action, &QAction::triggered, this, &TAdminCoursesPage::courseFilterClicked);

    setupPageMode(pageId);

    // A session an LMS launched.
    const TLtiLaunch &launch = settings->mLtiLaunch;
    const bool ltiSession = settings->mLtiSession;
    const bool ltiTasks = ltiSession && launch.lmsHasTasks();
    // An LMS launch that does not edit task classes gets no class list; the rest of the course
    // details are not affected by this.
    if (ltiSession && !launch.editTaskClasses()) {
        ui->classList->hide();
        ui->classListHeading->hide();
    }
    if (ltiTasks) {
        ui->actionShowOnlyRecentLtiTasks->setChecked(true);
        auto *ltiMenu = new QMenu(this);
        ltiMenu->setProperty("style", QStringLiteral("checkable"));
        ltiMenu->addAction(ui->actionShowOnlyRecentLtiTasks);
        ui->btnFilterLtiTasksMenu->setMenu(ltiMenu);
        if (TAppSession *appSession = this->session())
            ui->ltiTaskList->setSession(appSession);
        ui->ltiTaskList->setTestTasks(pageId == ADMIN_COURSE_TEST);
        // The same limit that on_actionShowOnlyRecentLtiTasks_toggled sets for a checked action,
        // so the two numbers have to change together.
        ui->ltiTaskList->setMaxAgeDays(120);
        // A launch from one particular task leaves that task's own link out of the list and keeps
        // the details panel. Any other launch with tasks gets the list without the panel.
        if (launch.resourceTask()) {
            ui->ltiTaskList->setExcludedLink(launch.resourceLinkId());
            ui->ltiTaskResultUsesLabel->setVisible(launch.attemptLimits());
            ui->comboLtiResultAttemptType->setVisible(launch.attemptLimits());
            if (launch.partnerFlag())
                ui->btnAttachLti->setProperty("style", QStringLiteral("btnAttachLtiQP"));
        } else {
            ui->ltiTaskDetails->hide();
        }
    } else {
        ui->ltiTaskList->hide();
        ui->ltiTaskListHeading->hide();
        ui->ltiTask->hide();
        ui->ltiTaskHeading->hide();
    }
    // The marks are tested for being there and then dereferenced, so 0 is a valid value: it is
    // displayed, in red. Without marks both labels are hidden.
    if (ltiSession && launch.lmsMarks()) {
        const int marks = *launch.lmsMarks();
        ui->ltiTaskAvailableMarks->setText(QString::number(marks));
        const QString tip = tr("Set in %1").arg(launch.lmsName());
        ui->ltiTaskAvailableMarks->setToolTip(tip);
        ui->ltiTaskAvailableMarksLabel->setToolTip(tip);
        if (marks == 0) {
            ui->ltiTaskAvailableMarks->setStyleSheet(QStringLiteral("color: red"));
            ui->ltiTaskAvailableMarksLabel->setStyleSheet(QStringLiteral("color: red"));
        }
    } else {
        ui->ltiTaskAvailableMarks->hide();
        ui->ltiTaskAvailableMarksLabel->hide();
    }
    // Without attempt limits from the LMS, a label takes the place of the attempts field and its
    // help. showCourse tests the same condition so that it does not bring the help label back.
    if (ltiSession && !launch.attemptLimits()) {
        ui->labelAttemptsLti->show();
        ui->courseNumAttempts->hide();
        ui->labelAttemptsMax->hide();
        ui->labelAttemptsHelp->hide();
    } else {
        ui->labelAttemptsLti->hide();
    }

    TAppSession *appSession = this->session();
    if (appSession) {
        ui->comboApplication->setValueList(appSession->appValues());
        if (appSession->topicManager())
            ui->comboLessonTopic->setValueList(appSession->topicManager()->allTopics().values(false));
    }

    const double s = dpiScaleForDevice(this);
    // Sizes are given for scale 1: at 1.5 the course list is between 450 and 675 pixels wide. The
    // right-hand frame gets more room when it has to hold LMS tasks.
    ui->courseListFrame->setMinimumSize(int(std::lround(300 * s)), 0);
    ui->courseListFrame->setMaximumWidth(int(450 * s));
    if (ltiTasks) {
        ui->rightFrame->setMinimumSize(int(std::lround(300 * s)), 0);
        ui->rightFrame->setMaximumWidth(int(400 * s));
    } else {
        ui->rightFrame->setMinimumSize(int(std::lround(200 * s)), 0);
        ui->rightFrame->setMaximumWidth(int(300 * s));
    }
    ui->courseDesc->setMinimumSize(0, int(std::lround(80 * s)));
    ui->courseCopyright->setMinimumSize(0, int(std::lround(60 * s)));

    if (appSession) {
        const int nameLength = TCourse::courseNameMaxLength(appSession->database());
        // A length of 0 or less leaves the fields' own limits alone. Group names share the limit
        // of course names.
        if (nameLength > 0) {
            ui->courseName->setMaxLength(nameLength);
            ui->groupName->setMaxLength(nameLength);
        }
        const int externalLength = TCourse::externalIdMaxLength(appSession->database());
        if (externalLength > 0)
            ui->externalId->setMaxLength(externalLength);
    }

    addButtonImages(this);
    ui->adminHiddenMessage->setIndent(int(std::lround(16 * s)));

    if (!appSession) {
        showingCourse = false;
        return;
    }
    // Connected before the first reload below, so that a signal sent during it already reaches the
    // page.
    connect(appSession, &TAppSession::classesReloaded, this, &TAdminCoursesPage::refreshClassList);
    connect(appSession, &TAppSession::classRenamed, this, &TAdminCoursesPage::classRenamed);
    connect(appSession, &TAppSession::coursesReloaded, this, [this] { refreshCourseList(true); });

    // Classes come before courses, because showCourse ticks rows of the class list and these have
    // to exist by then. If reading the classes fails, the courses are not read.
    if (appSession->reloadClasses(false)) {
        refreshClassList();
        showingCourse = false;
        if (appSession->reloadCourses(false))
            readCoursesWithResults();
        else
            errorResult(tr("We couldn't read course details."), appSession->taskResult());
    } else {
        errorResult(tr("We couldn't read class details."), appSession->taskResult());
        showingCourse = false;
    }
}

TAdminCoursesPage::~TAdminCoursesPage() = default;

// Null when the page's session is of another type, so callers test the result before they use it.
TAppSession *TAdminCoursesPage::session() const
{
    return qobject_cast<TAppSession *>(appSession());
}

bool TAdminCoursesPage::hasAccess(int level) const
{
    const TAppSession *appSession = session();
    return appSession && appSession->userHasAccess(TUserAccessLevelNS::TUserAccessLevel(level));
}

// Two conditions have to hold: teacher access, and a course that is not import-locked.
// allTopicsApp waives the second, even for a null course; without it a null course is not
// editable.
bool TAdminCoursesPage::isEditable(const QSharedPointer<TCourse> &course) const
{
    return (allTopicsApp || (course && !course->isImportLocked())) && hasAccess(int(TUserAccessLevel::Teacher));
}

// Numbers below 1 stand for no course, as with a group row. scrapeCourse changes the record
// returned here in place, and saveModifiedCourses then looks for modified records in the session's
// list.
QSharedPointer<TCourse> TAdminCoursesPage::findCourse(int courseNum) const
{
    const TAppSession *appSession = session();
    if (courseNum <= 0 || !appSession || !appSession->courses())
        return {};
    return appSession->courses()->findCourse(courseNum);
}

bool TAdminCoursesPage::testWording() const
{
    // Just the tests page gets test wording; the internal page uses the course texts.
    return pageId() == ADMIN_COURSE_TEST;
}

QString TAdminCoursesPage::helpUrl() const
{
    if (pageId() == ADMIN_COURSE_COURSE)
        return QStringLiteral("/main/courses.html");
    if (pageId() == ADMIN_COURSE_TEST)
        return QStringLiteral("/main/tests.html");
    return QString();
}

bool TAdminCoursesPage::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps the scroll area wide enough for its contents plus the scroll bar: a size hint of 400
    // with a bar and an extent of 16 each gives 432. The event is still passed on, so the contents
    // are laid out as usual.
    if (watched == ui->courseDetailsContents && event->type() == QEvent::Resize) {
        ui->courseDetails->setMinimumWidth(ui->courseDetailsContents->minimumSizeHint().width()
                                           + ui->courseDetails->verticalScrollBar()->width()
                                           + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    return TAdminPage::eventFilter(watched, event);
}

bool TAdminCoursesPage::scrapePage()
{
    return scrapeCourse(true);
}

// By the time this runs the list already has its new selection, but shownCourseNum still names the
// course whose details are in the fields. scrapePage therefore saves the course being left, and
// showCourse afterwards moves on to the new one.
void TAdminCoursesPage::on_courseList_itemSelectionChanged()
{
    if (showingCourse)
        return;
    if (ui->courseList->currentItem() && !scrapePage()) {
        // Left set until the timer fires, so that selection changes in the meantime are ignored
        // and the fields keep the rejected input.
        showingCourse = true;
        QTimer::singleShot(ReselectDelay, this, &TAdminCoursesPage::reselectCourse);
        return;
    }
    const QList<QTreeWidgetItem *> selected = ui->courseList->selectedItems();
    groupNodeEditable = false;
    QTreeWidgetItem *current = ui->courseList->currentItem();
    // A group can be renamed when it is the single selected row and none of its direct children is
    // built in: one built-in course among three is enough to forbid it.
    if (selected.size() == 1 && current && current->childCount() > 0) {
        groupNodeEditable = true;
        for (int i = 0; i < current->childCount(); ++i) {
            if (isBuiltInNum(ui->courseList->itemValue(current->child(i)))) {
                groupNodeEditable = false;
                break;
            }
        }
    }
    showCourse();
}

// Displays the current selection. One course is shown as it is, several are merged around
// shownCourseNum, and a group row or an empty selection uses blankCourse for the fields. It does
// not save, so pending input has to be scraped before the call.
void TAdminCoursesPage::showCourse()
{
    selectedCourseNums.clear();
    for (QTreeWidgetItem *item : ui->courseList->selectedItems())
        selectedCourseNums.append(ui->courseList->itemValue(item));
    shownCourseNum = ui->courseList->currentItem() ? ui->courseList->itemValue(ui->courseList->currentItem()) : 0;
    // The current row need not be selected: deselecting course 15 out of 12, 15 and 18 can leave
    // it current. The last selected number is then shown in its place, or 0 if none is left.
    if (shownCourseNum > 0 && !selectedCourseNums.contains(shownCourseNum))
        shownCourseNum = selectedCourseNums.isEmpty() ? 0 : selectedCourseNums.constLast();
    qCDebug(lcAdminCoursesPage) << "showCourse: shownCourseNum" << shownCourseNum << "selectedCourseNums"
                                << numbersText(selectedCourseNums);

    showingCourse = true;
    QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    const bool editable = isEditable(course);
    bool hasResults = false;
    updateCourseControls(course, hasResults);
    // Once results exist, attempts cannot be set below the stored number: with storedRetake 3 the
    // field starts at 3. Otherwise it starts at 1.
    int minAttempts = hasResults && course ? course->storedRetake : 1;
    // The reference relies on the local shared pointer, which keeps the record alive until the
    // function returns.
    const TCourse &shown = course ? *course : *blankCourse;

    bool optionMixed[10] = {};
    bool retakeMixed = false;
    bool scoreMixed = false;
    bool resumeMixed = false;
    bool resultsViewMixed = false;
    const bool several = selectedCourseNums.size() > 1;
    if (several && session() && session()->courses()) {
        const TCourseList chosen = session()->courses()->subset(selectedCourseNums);
        // Each selected course is compared with the one shown, and a single difference marks the
        // option as mixed. The highest storedRetake among courses with results wins: 2 and 4 give
        // a minimum of 4, which suits both.
        for (const TCoursePtr &other : chosen) {
            for (int id = 0; id < 10; ++id)
                optionMixed[id] = optionMixed[id] || other->optionFlag(id) != shown.optionFlag(id);
            retakeMixed = retakeMixed || other->RETAKE != shown.RETAKE;
            scoreMixed = scoreMixed || other->SCORE_DISPLAY != shown.SCORE_DISPLAY;
            resumeMixed = resumeMixed || other->RESUME != shown.RESUME;
            resultsViewMixed = resultsViewMixed || other->RESULTS_USER_VIEW != shown.RESULTS_USER_VIEW;
            if (coursesWithResults.contains(other->COURSE_NUM))
                minAttempts = std::max(minAttempts, other->storedRetake);
        }
    }

    // Set only on a real difference, because setText moves the cursor to the end and drops the
    // undo history, which would disturb somebody still typing.
    if (ui->courseName->text() != shown.COURSE_NAME.text())
        ui->courseName->setText(shown.COURSE_NAME.text());
    if (ui->groupName->text() != shown.GROUP_NAME.text())
        ui->groupName->setText(shown.GROUP_NAME.text());
    if (shownCourseNum < 1) {
        const QString groupText = !ui->courseList->selectedItems().isEmpty() && ui->courseList->currentItem()
                                      ? ui->courseList->currentItem()->text(0)
                                      : QString();
        if (ui->bulkEditGroup->text() != groupText)
            ui->bulkEditGroup->setText(groupText);
    }
    ui->courseDesc->setPlainText(shown.COURSE_DESC.text());
    courseTypeButtons->setCheckedId(int(shown.COURSE_TYPE));
    ui->externalId->setText(shown.EXTERNAL_ID);

    setCheck(ui->courseAllowResume, resumeMixed, shown.RESUME);
    // Depends on the box above: it can be used when resuming is on, and not while the selected
    // courses disagree about it. Its own check mark is set in the option loop below.
    ui->courseMustResume->setEnabled(editable && shown.RESUME && !(several && resumeMixed));
    setCheck(ui->courseResultsUserView, resultsViewMixed, shown.RESULTS_USER_VIEW);
    ui->courseAttemptUserView->setEnabled(editable && shown.RESULTS_USER_VIEW && !(several && resultsViewMixed));
    for (int id = 0; id < 10; ++id) {
        if (auto *box = qobject_cast<QCheckBox *>(optionButtons->button(id)))
            setCheck(box, optionMixed[id], shown.optionFlag(id));
    }

    ui->allowQuestionReview->setChecked(shown.ALLOW_QUESTION_REVIEW);
    // Has to follow the option loop, since question review forces two of those boxes on whatever
    // their stored flags say.
    updateEntriesViewOptions(course, shown.ALLOW_QUESTION_REVIEW);
    ui->lockWhenImported->setChecked(shown.LOCK_WHEN_IMPORTED);

    const TProgramSettings *settings = TProgramSettings::instance();
    if (!(settings->mLtiSession && !settings->mLtiLaunch.attemptLimits()))
        ui->labelAttemptsHelp->setVisible(minAttempts > 1);
    if (retakeMixed) {
        // A mixed selection gets one extra step below the real minimum, and the spin box displays
        // "-" there. With a minimum of 1 the field stands at 0; on_courseNumAttempts_valueChanged
        // removes the step when a real number is chosen.
        ui->courseNumAttempts->setMinimum(minAttempts - 1);
        ui->courseNumAttempts->setSpecialValueText(QStringLiteral("-"));
        ui->courseNumAttempts->setValue(minAttempts - 1);
    } else {
        // The minimum is set before the value, because the spin box limits a value to its range.
        // Clearing the special text lets the minimum appear as a number again.
        ui->courseNumAttempts->setMinimum(minAttempts);
        ui->courseNumAttempts->setSpecialValueText(QString());
        ui->courseNumAttempts->setValue(shown.RETAKE);
    }

    if (scoreMixed) {
        scoreDisplayButtons->uncheckAll();
    } else {
        // Two score displays have a button here; a course with another one is shown as
        // sdQuestionQtyDetailedFull.
        const int score = scoreDisplayButtons->button(int(shown.SCORE_DISPLAY)) ? int(shown.SCORE_DISPLAY)
                                                                                : int(TScoreDisplayNS::sdQuestionQtyDetailedFull);
        scoreDisplayButtons->setCheckedId(score);
    }
    platformButtons->setCheckedId(int(shown.TARGET_PLATFORM));

    showTimeslotStatus();
    ui->labelTimeLimitInfo->setText(course ? shown.timeLimitText() : QString());
    showEntryCount();
    ui->courseCopyright->setPlainText(shown.COPYRIGHT_MESSAGE.text());
    setCopyright(shown.COPYRIGHT_MESSAGE.text());
    ui->comboApplication->setCurrentValue(shown.APP_NUM);
    ui->comboLessonTopic->setCurrentValueOrFirst(shown.LESSON_TOPIC_NUM);
    ui->classList->setCheckedValueSet(shown.classNums);
    setAdminHiddenMessage(course);
    showingCourse = false;
}

// Copies the fields into the record of the shown course and, if save is true, checks and writes
// it. False means that the check or the save failed and the user should stay on the course; having
// nothing to do counts as success.
bool TAdminCoursesPage::scrapeCourse(bool save)
{
    if (shownCourseNum <= 0) {
        // Edits to a group row are not in the course fields, so what is left to do is to save the
        // records they modified.
        if (groupNodeEdited)
            saveModifiedCourses();
        return true;
    }
    // With several courses selected the fields hold merged values, such as "-" for the attempts,
    // that belong to no single course. The handlers of those fields save by themselves.
    if (selectedCourseNums.size() != 1 || showingCourse)
        return true;
    const QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    if (!course)
        return true;
    // Only who may edit the course changes it: the details of anyone else are never taken.
    if (!isEditable(course))
        return true;
    TCourse &c = *course;

    const QString name = ui->courseName->text().trimmed();
    // Fields are compared before they are assigned, so that merely visiting a course does not mark
    // it modified and cause a write.
    if (c.COURSE_NAME.text() != name) {
        c.COURSE_NAME.setText(name);
        c.setModified();
    }
    // Compared separately from the name, so a stored key that no longer matches is renewed even if
    // the name stays the same. Courses that cannot be deleted keep their key.
    const QString sortKey = session() ? TCourse::sortKeyFor(name, session()->database()) : name;
    if (c.CAN_DELETE && c.SORT_KEY != sortKey) {
        c.SORT_KEY = sortKey;
        c.setModified();
    }
    const QString group = ui->groupName->text().trimmed();
    if (c.GROUP_NAME.text() != group) {
        c.GROUP_NAME.setText(group);
        c.setModified();
    }
    const QString desc = ui->courseDesc->toPlainText();
    if (c.COURSE_DESC.text() != desc) {
        c.COURSE_DESC.setText(desc);
        c.setModified();
    }
    // checkedId is -1 when no button is checked, which counts as type 0.
    const int type = std::max(0, courseTypeButtons->checkedId());
    if (int(c.COURSE_TYPE) != type) {
        c.COURSE_TYPE = TCourseTypeEnumNS::TCourseType(type);
        c.setModified();
    }
    for (int id = 0; id < 10; ++id) {
        const QAbstractButton *box = optionButtons->button(id);
        c.setOptionFlag(id, box && box->isChecked());
    }
    const int score = scoreDisplayButtons->checkedId() < 0 ? int(TScoreDisplayNS::sdQuestionQtyDetailedFull)
                                                           : scoreDisplayButtons->checkedId();
    if (int(c.SCORE_DISPLAY) != score) {
        c.SCORE_DISPLAY = TScoreDisplayNS::TScoreDisplay(score);
        c.setModified();
    }
    // A hidden combo is not read, so the task keeps its stored attempt type. The change marks the
    // task and not the course; saveModifiedCourses looks for both.
    if (ui->comboLtiResultAttemptType->isVisible() && ltiTaskCourseNum > 0 && currentLtiTask) {
        const int attemptType = ui->comboLtiResultAttemptType->currentValue(0);
        if (currentLtiTask->resultAttemptType != attemptType) {
            currentLtiTask->resultAttemptType = attemptType;
            currentLtiTask->setModified();
        }
    }
    const auto setFlag = [&c](bool &member, bool value) {
        if (member != value) {
            member = value;
            c.setModified();
        }
    };
    setFlag(c.LOCK_WHEN_IMPORTED, ui->lockWhenImported->isChecked());
    if (c.RETAKE != ui->courseNumAttempts->value()) {
        c.RETAKE = ui->courseNumAttempts->value();
        c.setModified();
    }
    // With neither platform button checked the course counts as Desktop.
    const auto platform = ui->platformAny->isChecked() ? TCourseTypeEnumNS::TCoursePlatform::Any
                                                       : TCourseTypeEnumNS::TCoursePlatform::Desktop;
    if (c.TARGET_PLATFORM != platform) {
        c.TARGET_PLATFORM = platform;
        c.setModified();
    }
    setFlag(c.RESUME, ui->courseAllowResume->isChecked());
    setFlag(c.ALLOW_QUESTION_REVIEW, ui->allowQuestionReview->isChecked());
    setFlag(c.RESULTS_USER_VIEW, ui->courseResultsUserView->isChecked());
    // Only a lesson set has a topic: the combo shows its first topic for anything else.
    const int topic = ui->comboLessonTopic->currentValue(-1);
    // Tests the type taken from the buttons further up, so a course just switched to lessons gets
    // its topic in the same pass.
    if (c.COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctLessons && c.LESSON_TOPIC_NUM != topic) {
        c.LESSON_TOPIC_NUM = topic;
        c.setModified();
    }
    const QString copyright = ui->courseCopyright->toPlainText();
    if (c.COPYRIGHT_MESSAGE.text() != copyright) {
        c.COPYRIGHT_MESSAGE.setText(copyright);
        c.setModified();
    }
    const int appNum = ui->comboApplication->currentValue(0);
    if (c.APP_NUM != appNum) {
        c.APP_NUM = appNum;
        c.setModified();
    }
    if (c.EXTERNAL_ID != ui->externalId->text()) {
        c.EXTERNAL_ID = ui->externalId->text();
        c.setModified();
    }
    const QSet<int> classes = ui->classList->checkedValueSet();
    if (!sameSet(classes, c.classNums)) {
        c.classNums = classes;
        // Class membership has a flag of its own, separate from the mark for changed course
        // fields.
        c.classesModified = true;
    }
    // Up to here the record has been changed in memory without a check; a caller passing false
    // gets just that.
    if (!save)
        return true;

    // The check runs on the record, after the fields were copied. A rejected value therefore stays
    // in the record, still marked modified, until the user corrects it. session() cannot be null
    // here, as findCourse needed it to find the course.
    const QString message = c.checkCourse(session()->database());
    if (!message.isEmpty()) {
        warning(message);
        ui->courseList->setFocus();
        return false;
    }
    return saveModifiedCourses();
}

// Writes the modified courses and LMS tasks of the whole session in one transaction, so that they
// are committed together. Returns true if there was nothing to save. After a failure
// groupNodeEdited is left as it was, so an edited group is tried again.
bool TAdminCoursesPage::saveModifiedCourses()
{
    TAppSession *appSession = session();
    if (!appSession || !appSession->courses())
        return true;
    const QSharedPointer<TCourseList> courses = appSession->courses();
    bool coursesModified = false;
    for (const TCoursePtr &course : std::as_const(*courses))
        coursesModified = coursesModified || course->modified();
    const QSharedPointer<TLtiTaskList> tasks = TLtiTaskList::instance();
    bool tasksModified = false;
    if (tasks) {
        for (const auto &task : std::as_const(*tasks))
            tasksModified = tasksModified || task->modified();
    }
    qCDebug(lcAdminCoursesPage) << "saveModifiedCourses: coursesModified" << coursesModified << "tasksModified"
                                << tasksModified;
    if (!coursesModified && !tasksModified) {
        groupNodeEdited = false;
        return true;
    }

    TSqlTransaction transaction(appSession->database());
    TSqlQuery query(appSession->database());
    TTaskResult result;
    // Doubles as the state of the save: a step runs only while this is empty. If writing the
    // courses fails, the tasks are not written, the commit is skipped and the first message is the
    // one reported.
    QString failure;
    // Every options number first, before anything is written.
    for (const TCoursePtr &course : std::as_const(*courses)) {
        if (failure.isEmpty() && course->modified() && !course->takeDrillOptionsNumber(result, query))
            failure = testWording() ? tr("We couldn't save test details.") : tr("We couldn't save course details.");
    }
    if (failure.isEmpty() && coursesModified && !TRecordListUndo::writeList(result, query, courses))
        failure = testWording() ? tr("We couldn't save test details.") : tr("We couldn't save course details.");
    if (failure.isEmpty() && tasksModified && !TRecordListUndo::writeList(result, query, tasks))
        failure = tr("We couldn't alter your task.");
    if (failure.isEmpty() && !transaction.commit(result)) {
        failure = testWording() ? tr("We couldn't commit test or task details.")
                                : tr("We couldn't commit course or task details.");
    }
    if (!failure.isEmpty()) {
        errorResult(failure, result);
        return false;
    }
    // Sent after the commit, so listeners that read the database find the new details there.
    emit appSession->courseDetailsChanged();
    groupNodeEdited = false;
    return true;
}

// With forceOn both boxes are ticked and locked, and the next scrape stores them as on. Without it
// they are released but keep their ticks; the earlier values do not come back.
void TAdminCoursesPage::updateEntriesViewOptions(const QSharedPointer<TCourse> &course, bool forceOn)
{
    const bool editable = isEditable(course);
    if (forceOn) {
        ui->entriesUserView->setChecked(true);
        ui->testShowNavigator->setChecked(true);
    }
    ui->entriesUserView->setEnabled(editable && !forceOn);
    ui->testShowNavigator->setEnabled(editable && !forceOn);
}

void TAdminCoursesPage::showEntryCount()
{
    // Looks the course up itself, so it can be called on its own after the entries change. A group
    // row or an empty selection clears the label.
    const QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    if (!course) {
        ui->labelEntriesStatus->clear();
        return;
    }
    const int count = course->entryCount();
    if (count <= 0)
        ui->labelEntriesStatus->setText(tr("No entries yet"));
    else if (count == 1)
        ui->labelEntriesStatus->setText(tr("Contains 1 entry"));
    else
        ui->labelEntriesStatus->setText(tr("Contains %1 entries").arg(count));
}

void TAdminCoursesPage::showTimeslotStatus()
{
    const QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    if (!course) {
        ui->labelTimeslotStatus->clear();
        return;
    }
    // A course without timeslots is open at any time; a single slot is enough to make it
    // restricted.
    ui->labelTimeslotStatus->setText(course->timeslots.isEmpty() ? tr("Available at any time")
                                                                 : tr("Times are restricted"));
}

void TAdminCoursesPage::classRenamed(int classNum, const QString &name)
{
    // Changes the one name in place, so the list need not be refilled and ticks not yet saved are
    // kept.
    ui->classList->replaceValueName(classNum, name);
}

void TAdminCoursesPage::on_actionSelectAllClasses_triggered()
{
    ui->classList->checkAll();
    // Updates the message once for the whole list, as the itemToggled handler does for a single
    // row. The ticks reach the record at the next scrape.
    setCurrentAdminHiddenMessage();
}

void TAdminCoursesPage::on_actionSelectNoClasses_triggered()
{
    ui->classList->uncheckAll();
    setCurrentAdminHiddenMessage();
}

void TAdminCoursesPage::setCurrentAdminHiddenMessage()
{
    // While showCourse ticks the rows this would run on a half-filled list; showCourse sets the
    // message itself at the end.
    if (showingCourse)
        return;
    setAdminHiddenMessage(findCourse(shownCourseNum));
}

void TAdminCoursesPage::on_comboLtiResultAttemptType_currentIndexChanged(int value)
{
    Q_UNUSED(value)
    resubmitPending = false;
    // A new attempt type cancels a pending resubmission, and the button is offered again if there
    // are results to send.
    ui->btnResubmitLti->setEnabled(resubmitAvailable);
    ui->btnResubmitLti->setToolTip(resubmitAvailable ? QString() : tr("There are no results to resubmit."));
}

void TAdminCoursesPage::on_ltiTaskList_itemDoubleClicked(QTreeWidgetItem *itm, int col)
{
    Q_UNUSED(col)
    const int courseNum = ui->ltiTaskList->itemValue(itm);
    if (courseNum <= 0)
        return;
    // Making the row current goes through the selection handler, so the course being left is saved
    // first. A task without a course, or one whose course has no row in the list, does nothing.
    if (QTreeWidgetItem *row = ui->courseList->findItem(courseNum, 0))
        ui->courseList->setCurrentItem(row);
}

void TAdminCoursesPage::on_actionShowOnlyRecentLtiTasks_toggled(bool checked)
{
    ui->ltiTaskList->setMaxAgeDays(checked ? 120 : -1);
    ui->ltiTaskList->refresh();
}

void TAdminCoursesPage::on_courseNumAttempts_valueChanged(int value)
{
    // A single course is not handled here, as scrapeCourse takes its value when the selection
    // moves on.
    if (showingCourse || selectedCourseNums.size() < 2 || !session() || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    if (!ui->courseNumAttempts->specialValueText().isEmpty()) {
        // The field still stands on "-", so no number has been chosen and the courses keep their
        // different values.
        if (value == ui->courseNumAttempts->minimum())
            return;
        showingCourse = true;
        // Takes back the extra step showCourse added for "-": going from 0 to 1 makes 1 the
        // minimum again, shown as a number. showingCourse stops a signal from these setters from
        // starting a second save.
        ui->courseNumAttempts->setMinimum(ui->courseNumAttempts->minimum() + 1);
        ui->courseNumAttempts->setSpecialValueText(QString());
        showingCourse = false;
    }
    for (const TCoursePtr &course : session()->courses()->subset(selectedCourseNums)) {
        if (course->RETAKE != value) {
            course->RETAKE = value;
            course->setModified();
        }
    }
    saveModifiedCourses();
}

void TAdminCoursesPage::scoreDisplayClicked()
{
    if (showingCourse || selectedCourseNums.size() < 2 || !session() || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    // For several courses the click is applied and saved at once. Afterwards they share one
    // display, so the group no longer has to stay unchecked.
    const int checked = scoreDisplayButtons->checkedId();
    const auto score = TScoreDisplayNS::TScoreDisplay(checked < 0 ? int(TScoreDisplayNS::sdQuestionQtyDetailedFull)
                                                                  : checked);
    for (const TCoursePtr &course : session()->courses()->subset(selectedCourseNums)) {
        if (course->SCORE_DISPLAY != score) {
            course->SCORE_DISPLAY = score;
            course->setModified();
        }
    }
    saveModifiedCourses();
}

void TAdminCoursesPage::on_courseResultsUserView_clicked()
{
    if (showingCourse)
        return;
    const bool editable = isEditable(findCourse(shownCourseNum));
    QCheckBox *box = ui->courseResultsUserView;
    // A mixed selection starts partially checked. Once a click has settled it, the third state is
    // removed, and further clicks switch between on and off.
    if (box->checkState() != Qt::PartiallyChecked)
        box->setTristate(false);
    const bool checked = box->checkState() == Qt::Checked;
    // The attempt view depends on this box and takes over its value, ticked or not. For a single
    // course both values are picked up by scrapeCourse.
    ui->courseAttemptUserView->setEnabled(editable && checked);
    ui->courseAttemptUserView->setChecked(checked);
    if (selectedCourseNums.size() < 2 || !session() || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    for (const TCoursePtr &course : session()->courses()->subset(selectedCourseNums)) {
        // Both values are written to each selected course, so that the dependent option agrees
        // with the results view in the records as it does on the page.
        course->setOptionFlag(OptionAttemptUserView, checked);
        if (course->RESULTS_USER_VIEW != checked) {
            course->RESULTS_USER_VIEW = checked;
            course->setModified();
        }
    }
    saveModifiedCourses();
}
