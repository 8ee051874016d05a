#include "forms/main/main_page_student_home.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "ui_main_page_student_home.h"
#include "widget/admin/admin_ids.h"

#include "content/topics/syllabus_list.h"
#include "core/guards/bool_guard.h"
#include "core/guards/override_cursor.h"
#include "core/task_result.h"
#include "core/text/html_helpers.h"
#include "database/database/database.h"
#include "forms/lesson_viewer_modal.h"
#include "widget/forms/form_properties.h"
#include "widget/html_delegate/html_delegate.h"
#include "widget/message/scripted_answers.h"
#include "widget/progress/long_running_task.h"
#include "widget/skin/button_image_table.h"
#include "widget/value/combo_box.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTreeWidgetItem>

// The page's widgets, its task tree and the reloading of what is stale.

namespace {

// The wait after the page is shown before stale data is read, so that the page paints first.
constexpr int ReloadDelayMs = 100;

} // namespace

TMainPageStudentHome::TMainPageStudentHome(TAppSession *session, QWidget *parent)
    : TAdminPage(STUDENT_HOME_PAGE, session, parent), mSession(session), ui(new Ui::MainPageStudentHome)
{
    ui->setupUi(this);
    ui->stackedWidget->setCurrentWidget(ui->pageMessages);
    ui->homeTasks->setAttribute(Qt::WA_MacShowFocusRect, false);
    ui->homeTasks->setWordWrap(false);

    auto *menu = new QMenu(ui->btnMiscMenu);
    menu->addAction(ui->actionRefresh);
    menu->addAction(ui->actionLogout);
    menu->addSeparator();
    menu->addAction(ui->actionShowLegacyTasks);
    ui->btnMiscMenu->setMenu(menu);
    auto *practiceMenu = new QMenu(ui->btnMiscPracResult);
    practiceMenu->addAction(ui->actionHideTopicsNoResultsPractise);
    ui->actionHideTopicsNoResultsPractise->setChecked(true);
    ui->btnMiscPracResult->setMenu(practiceMenu);

    addButtonImages(this);
    alarmIcon = TButtonImageTable::instance()->buttonIcon(QStringLiteral("alarm_clock"));

    reloadTimer = new QTimer(this);
    reloadTimer->setObjectName(QStringLiteral("reloadTimer"));
    reloadTimer->setSingleShot(true);
    reloadTimer->setInterval(ReloadDelayMs);
    // Another page may have taken the screen before the show's timer fires, and be
    // waiting for a cloud request of its own: the page reads when it is seen.
    connect(reloadTimer, &QTimer::timeout, this, &TMainPageStudentHome::reloadWhenVisible);

    {
        const TBoolGuard building(&constructing);
        buildTaskTree();
        ui->actionLogout->setVisible(TProgramSettings::instance()->hasUserLogins());

        if (const QSharedPointer<TSyllabusList> syllabi = mSession->syllabi()) {
            syllabi->translatableNums(ui->pracLevels->translatedSyllabusNums);
            TSyllabusList::Filter filter;
            filter.country = mSession->systemIso();
            ui->selectSyllabusPractise->singleCombo()->setValueList(syllabi->getValuesAllowed(filter));
        }
        ui->selectDateRangePractise->showPresets();
        connect(ui->selectSyllabusPractise, &TSelectAllSingle::radioClicked, this,
                &TMainPageStudentHome::practisePageChanged);
        connect(ui->selectSyllabusPractise->singleCombo(), &QComboBox::currentIndexChanged, this,
                &TMainPageStudentHome::practisePageChanged);
        connect(ui->selectDateRangePractise, &TSelectDateRange::dateRangeChanged, this,
                &TMainPageStudentHome::practisePageChanged);
        connect(ui->actionHideTopicsNoResultsPractise, &QAction::changed, this,
                &TMainPageStudentHome::practisePageChanged);

        ui->labelMessages->hide();
        ui->messages->hide();
        ui->courseGridFrame->hide();

        connect(mSession, &TAppSession::coursesReloaded, this, &TMainPageStudentHome::coursesReloaded);
        connect(mSession, &TAppSession::courseDetailsChanged, this, &TMainPageStudentHome::coursesReloaded);
        connect(mSession, &TAppSession::courseEntriesChanged, this, &TMainPageStudentHome::coursesReloaded);
        connect(mSession, &TAppSession::courseNameGroupChanged, this, &TMainPageStudentHome::coursesReloaded);
        connect(mSession, &TAppSession::activityEnded, this, &TMainPageStudentHome::activityEnded);
        connect(mSession, &TAppSession::someResultsCleared, this, &TMainPageStudentHome::someResultsCleared);
        connect(mSession, &TAppSession::messagesChanged, this, &TMainPageStudentHome::messagesChanged);
        connect(ui->homeTasks->header(), &QHeaderView::sectionResized, this, &TMainPageStudentHome::sectionResized);

        taskDelegate = new THtmlDelegate(3, 1, this);
        taskDelegate->levelRole = roleDepth;
        taskDelegate->greyedRole = roleDimmed;
        taskDelegate->indentWidth = ui->homeTasks->indentation();
        ui->homeTasks->setItemDelegateForColumn(0, taskDelegate);

        ui->latestActivity->setFrameShape(QFrame::NoFrame);
        ui->messages->setFrameShape(QFrame::NoFrame);
        ui->courseGrid->setFrameShape(QFrame::NoFrame);
        ui->pracLevels->setFrameShape(QFrame::NoFrame);
        ui->pracTopics->setFrameShape(QFrame::NoFrame);
    }
    checkReloads();
}

TMainPageStudentHome::~TMainPageStudentHome() = default;

bool TMainPageStudentHome::ReloadFlags::any() const
{
    return needActivities || needCourseInfo || needCourseResults || needMessages || needPractiseResults
        || needTestInfo || needTestResults;
}

void TMainPageStudentHome::ReloadFlags::setAll()
{
    *this = ReloadFlags();
}

QString TMainPageStudentHome::helpUrl() const
{
    return QStringLiteral("/main/home_student.html");
}

void TMainPageStudentHome::refreshPage()
{
    ui->retranslateUi(this);
    buildTaskTree();
    flags.setAll();
    currentTaskType = 0;
    checkReloads();
}

QTreeWidgetItem *TMainPageStudentHome::typeItem(int type) const
{
    return type > 0 && type < int(typeItems.size()) ? typeItems[size_t(type)] : nullptr;
}


namespace {

struct SkeletonItem
{
    int type;
    const char *text;
    int parentType;
    const char *key;
};

// The fixed groups of the task tree, parents before their children.
constexpr SkeletonItem skeletonItems[] = {
    {hiActivity, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Activity & Messages"), 0, ""},
    {hiPriority, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Priority Tasks"), 0, "home_page_priority_tasks"},
    {hiPriorityCourses, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Courses"), hiPriority, "home_page_priority_tasks"},
    {hiPriorityTests, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Tests"), hiPriority, "home_page_priority_tasks"},
    {hiUpcoming, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Upcoming Tasks"), 0, "home_page_upcoming_tasks"},
    {hiUpcomingCourses, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Courses"), hiUpcoming, "home_page_upcoming_tasks"},
    {hiUpcomingTests, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Tests"), hiUpcoming, "home_page_upcoming_tasks"},
    {hiTasks, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Tasks"), 0, "home_page_tasks"},
    {hiCustomCourses, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Custom Courses"), hiTasks, "home_page_custom_courses"},
    {hiCustomTests, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Custom Tests"), hiTasks, "home_page_custom_tests"},
    {hiCourses, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Courses"), hiTasks, "home_page_courses"},
    {hiTests, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Tests"), hiTasks, "home_page_tests"},
    {hiResults, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Results"), 0, "home_page_results"},
    {hiResultsCustomCourses, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Custom Courses"), hiResults,
     "home_page_results_custom_courses"},
    {hiResultsCustomTests, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Custom Tests"), hiResults,
     "home_page_results_custom_tests"},
    {hiResultsCourses, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Courses"), hiResults, "home_page_results_courses"},
    {hiResultsPractice, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Practice"), hiResults, ""},
    {hiResultsTests, QT_TRANSLATE_NOOP("TMainPageStudentHome", "Tests"), hiResults, "home_page_results_tests"},
};

bool isGroupRowType(int type)
{
    return type == hiCourseGroup || type == hiTestGroup || type == hiResultsCourseGroup || type == hiResultsTestGroup;
}

} // namespace

QTreeWidgetItem *TMainPageStudentHome::addTaskItem(int type, const QString &text, int num, int parentType,
                                                   const QString &key)
{
    auto *item = new QTreeWidgetItem(type);
    item->setData(0, roleTaskNum, num);
    item->setData(0, roleHtmlKey, key);
    QTreeWidgetItem *parent = parentType != 0 ? typeItem(parentType) : nullptr;
    if (parentType != 0 && parent) {
        item->setData(0, roleDepth, parent->data(0, roleDepth).toInt() + 1);
        parent->addChild(item);
        if (isGroupRowType(type))
            item->setData(0, roleHtmlKey, parent->data(0, roleHtmlKey));
        // Rows show names as they were typed: a name that holds markup is no markup here.
        item->setText(0, plainTextToHtml(text));
    } else {
        item->setData(0, roleDepth, 0);
        ui->homeTasks->addTopLevelItem(item);
        item->setText(0, QStringLiteral("<span style=\"font-size: 12pt;\"><b>") + plainTextToHtml(text)
                             + QStringLiteral("</b></span>"));
    }
    if (type > 0 && type < int(typeItems.size()))
        typeItems[size_t(type)] = item;
    return item;
}

void TMainPageStudentHome::buildTaskTree()
{
    TTreeWidget *tree = ui->homeTasks;
    tree->removeChildren(nullptr);
    typeItems.fill(nullptr);
    tree->setColumnCount(2);
    tree->setIconSize(QSize(30, 30));
    QHeaderView *header = tree->header();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(10);
    header->setDefaultSectionSize(10);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->resizeSection(1, 36);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (const SkeletonItem &group : skeletonItems)
        addTaskItem(group.type, tr(group.text), 0, group.parentType, QString::fromLatin1(group.key));
    for (int type : {hiPriority, hiUpcoming, hiTasks, hiCustomCourses, hiCustomTests, hiResults,
                     hiResultsCustomCourses, hiResultsCustomTests})
        typeItem(type)->setExpanded(true);
    for (int type : {hiCustomCourses, hiCustomTests, hiResultsCustomCourses, hiResultsCustomTests})
        typeItem(type)->setHidden(true);
}

void TMainPageStudentHome::clearGroup(int type)
{
    if (QTreeWidgetItem *group = typeItem(type))
        ui->homeTasks->removeChildren(group);
}

void TMainPageStudentHome::setCurrentTask(QTreeWidgetItem *item)
{
    currentTaskType = item ? item->type() : 0;
    currentTaskNum = item ? item->data(0, roleTaskNum).toInt() : 0;
}

bool TMainPageStudentHome::reloadInformation(TTaskResult &result, QString &popupHtml)
{
    const TLongRunningTask progress(true, this, tr("Reloading information"), true, 500);
    if (flags.needCourseInfo && !reloadCourses(result, 0))
        return false;
    if (flags.needCourseInfo || flags.needCourseResults) {
        if (!reloadCourseResults(result))
            return false;
        fillCourseTasks();
    }
    if (flags.needTestInfo && !reloadTests(result, 0))
        return false;
    if (flags.needTestInfo || flags.needTestResults) {
        if (!reloadTestResults(result))
            return false;
        fillTestTasks();
    }
    if (flags.needPractiseResults && !reloadPractiseTopics(result))
        return false;
    if (flags.needActivities || flags.needCourseInfo || flags.needCourseResults || flags.needPractiseResults
        || flags.needTestInfo || flags.needTestResults) {
        if (!reloadActivities(result))
            return false;
        ui->latestActivity->fillActivities(activities);
    }
    // The messages have their own step below.
    flags.needActivities = false;
    flags.needCourseInfo = false;
    flags.needCourseResults = false;
    flags.needPractiseResults = false;
    flags.needTestInfo = false;
    flags.needTestResults = false;

    if (currentTaskType == 0)
        chooseDefaultTask();
    QTreeWidgetItem *item = findCurrentTaskItem();
    qDebug() << "checkReloads currentTaskType" << currentTaskType << "currentTaskNum" << currentTaskNum
             << (item ? "found" : "not found");
    if (item && item != ui->homeTasks->currentItem())
        ui->homeTasks->setCurrentItem(item);
    else
        showCurrentTask(item);

    if (flags.needMessages) {
        flags.needMessages = false;
        // The first read comes with the page, at a sign-in, before the page is on the screen:
        // the sign-in pops the messages up and stamps them once the page is placed. Later
        // reads pop up what came since.
        const bool firstRead = !messagesRead;
        messagesRead = true;
        if (!ui->messages->loadForUser(result, mSession, TProgramSettings::instance()->appNum(), popupHtml))
            return false;
        if (firstRead)
            popupHtml.clear();
        const bool hasMessages = ui->messages->hasMessages();
        ui->labelMessages->setVisible(hasMessages);
        ui->messages->setVisible(hasMessages);
    }
    return true;
}

QTreeWidgetItem *TMainPageStudentHome::firstChildOfVisibleGroup(int groupType, int testsType, int coursesType) const
{
    for (const int type : {testsType, coursesType}) {
        QTreeWidgetItem *group = typeItem(type);
        if (group && !group->isHidden()) {
            group->setExpanded(true);
            return group->child(0);
        }
    }
    return typeItem(groupType);
}

void TMainPageStudentHome::chooseDefaultTask()
{
    QTreeWidgetItem *priority = typeItem(hiPriority);
    QTreeWidgetItem *upcoming = typeItem(hiUpcoming);
    if (priority && !priority->isHidden()) {
        priority->setExpanded(true);
        setCurrentTask(firstChildOfVisibleGroup(hiPriority, hiPriorityTests, hiPriorityCourses));
    } else if (!upcoming || upcoming->isHidden()) {
        setCurrentTask(typeItem(hiActivity));
    } else {
        upcoming->setExpanded(true);
        setCurrentTask(firstChildOfVisibleGroup(hiUpcoming, hiUpcomingTests, hiUpcomingCourses));
    }
}

QTreeWidgetItem *TMainPageStudentHome::findCurrentTaskItem() const
{
    if (QTreeWidgetItem *group = currentTaskNum == 0 ? typeItem(currentTaskType) : nullptr)
        return group;
    return ui->homeTasks->findItem(currentTaskNum, currentTaskType);
}

void TMainPageStudentHome::reloadWhenVisible()
{
    if (isVisible())
        checkReloads();
}

void TMainPageStudentHome::on_actionLogout_triggered()
{
    emit showAdmin(cmdLogout, 0, 0);
}

void TMainPageStudentHome::on_actionRefresh_triggered()
{
    flags.setAll();
    currentTaskType = 0;
    checkReloads();
}

void TMainPageStudentHome::on_actionShowLegacyTasks_triggered()
{
    flags.needCourseInfo = true;
    flags.needTestInfo = true;
    reloadWhenVisible();
}

void TMainPageStudentHome::on_homeTasks_currentItemChanged(QTreeWidgetItem *item)
{
    showCurrentTask(item);
}

void TMainPageStudentHome::on_homeTasks_itemClicked(QTreeWidgetItem *item)
{
    qDebug() << "homeTasks_itemClicked:" << (item ? item->text(0) : QStringLiteral("NULL"));
    if (item && item->childCount() > 0 && !item->isExpanded())
        item->setExpanded(true);
}

void TMainPageStudentHome::on_btnResume_clicked()
{
    startTask(true);
}

void TMainPageStudentHome::on_btnStart_clicked()
{
    startTask(false);
}

void TMainPageStudentHome::on_btnView_clicked()
{
    viewAttempt();
}

void TMainPageStudentHome::on_comboCourseAttempt_currentIndexChangedInt(int index)
{
    Q_UNUSED(index)
    showAttempt();
}

void TMainPageStudentHome::on_pracTopics_itemSelectionChanged()
{
    if (constructing)
        return;
    TTaskResult result;
    if (!reloadPractiseLevels(result))
        errorResult(tr("Unable to reload level information."), result);
}

void TMainPageStudentHome::sectionResized(int logicalIndex, int oldSize, int newSize)
{
    qDebug() << "sectionResized:" << logicalIndex << oldSize << "->" << newSize;
    taskDelegate->columnWidth = newSize;
    if (rowHeightsStored)
        ui->homeTasks->storeRowHeights(roleRowHeight);
}

void TMainPageStudentHome::activityEnded(TUserActivityTypeNS::TUserActivityType type)
{
    qDebug() << "StudentHome: activityEnded" << int(type);
    switch (type) {
    case TUserActivityType::Practise:
        flags.needActivities = true;
        flags.needPractiseResults = true;
        break;
    case TUserActivityType::Test:
        flags.needTestResults = true;
        break;
    case TUserActivityType::Course:
        flags.needCourseResults = true;
        break;
    case TUserActivityType::None:
    case TUserActivityType::Login:
        break;
    }
    reloadWhenVisible();
}

void TMainPageStudentHome::checkReloads()
{
    if (!flags.any())
        return;
    // Called from inside the wait of a cloud request, this page's own or another form's (the
    // show's timer, a signal): the connection takes one request at a time, so the page tries
    // again after.
    if (reloading || TDatabase::isRequestWaiting(mSession->database())) {
        reloadTimer->start();
        return;
    }
    const TBoolGuard busy(&reloading);
    ++reloadCount;
    qDebug() << "StudentHome: checkReloads" << "needActivities" << flags.needActivities << "needCourseInfo"
             << flags.needCourseInfo << "needCourseResults" << flags.needCourseResults << "needMessages"
             << flags.needMessages << "needPractiseResults" << flags.needPractiseResults << "needTestInfo"
             << flags.needTestInfo << "needTestResults" << flags.needTestResults;
    TTaskResult result;
    QString popupHtml;
    if (!reloadInformation(result, popupHtml))
        errorResult(tr("Unable to reload home page information."), result);
    if (popupHtml.isEmpty())
        return;
    {
        const TOverrideCursor arrow(Qt::ArrowCursor);
        const QString title = tr("Messages");
        TScriptedAnswers::runDialog({QStringLiteral("TLessonViewerModal"), title, popupHtml, QString()},
                                    [this, &popupHtml, &title] {
                                        TLessonViewerModal::showPage(popupHtml, title, this);
                                        return 0;
                                    });
    }
    TTaskResult viewedResult;
    if (!ui->messages->markPopupsViewed(viewedResult))
        errorResult(tr("Unable to update message details."), viewedResult);
}

void TMainPageStudentHome::coursesReloaded()
{
    qDebug() << "StudentHome: coursesReloaded";
    flags.needCourseInfo = true;
    flags.needTestInfo = true;
    reloadWhenVisible();
}

void TMainPageStudentHome::messagesChanged()
{
    qDebug() << "StudentHome: messagesChanged";
    flags.needMessages = true;
    reloadWhenVisible();
}

void TMainPageStudentHome::someResultsCleared()
{
    qDebug() << "StudentHome: someResultsCleared";
    flags.needActivities = true;
    flags.needCourseResults = true;
    flags.needPractiseResults = true;
    flags.needTestResults = true;
    reloadWhenVisible();
}

bool TMainPageStudentHome::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (!event->spontaneous())
            reloadTimer->start();
        if (!rowHeightsStored) {
            rowHeightsStored = true;
            ui->homeTasks->storeRowHeights(roleRowHeight);
        }
    }
    return TAdminPage::event(event);
}
