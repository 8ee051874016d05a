#include "forms/main/main_page_student_home.h"

#include "application/session/app_session.h"
#include "ui_main_page_student_home.h"
#include "widget/admin/admin_ids.h"

#include "core/text/html_helpers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidgetItem>

// The page's widgets, its task tree and the reloading of what is stale.

TMainPageStudentHome::TMainPageStudentHome(TAppSession *session, QWidget *parent)
    : TAdminPage(STUDENT_HOME_PAGE, session, parent), mSession(session), ui(new Ui::MainPageStudentHome)
{
    ui->setupUi(this);
    buildTaskTree();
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
        const bool isHtml = text.contains(QLatin1Char('<')) && text.contains(QLatin1Char('>'));
        item->setText(0, isHtml ? text : plainTextToHtml(text));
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
    Q_UNUSED(result) Q_UNUSED(popupHtml)
    return true;
}

void TMainPageStudentHome::on_actionLogout_triggered()
{
}

void TMainPageStudentHome::on_actionRefresh_triggered()
{
}

void TMainPageStudentHome::on_actionShowLegacyTasks_triggered()
{
}

void TMainPageStudentHome::on_homeTasks_currentItemChanged(QTreeWidgetItem *item)
{
    showCurrentTask(item);
}

void TMainPageStudentHome::on_homeTasks_itemClicked(QTreeWidgetItem *item)
{
    Q_UNUSED(item)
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
}

void TMainPageStudentHome::sectionResized(int logicalIndex, int oldSize, int newSize)
{
    Q_UNUSED(logicalIndex) Q_UNUSED(oldSize) Q_UNUSED(newSize)
}

void TMainPageStudentHome::activityEnded(TUserActivityTypeNS::TUserActivityType type)
{
    Q_UNUSED(type)
}

void TMainPageStudentHome::checkReloads()
{
}

void TMainPageStudentHome::coursesReloaded()
{
}

void TMainPageStudentHome::messagesChanged()
{
}

void TMainPageStudentHome::someResultsCleared()
{
}

bool TMainPageStudentHome::event(QEvent *event)
{
    return TAdminPage::event(event);
}
