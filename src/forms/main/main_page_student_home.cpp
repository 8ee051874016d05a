#include "forms/main/main_page_student_home.h"

#include "application/session/app_session.h"
#include "ui_main_page_student_home.h"
#include "widget/admin/admin_ids.h"

#include <QtCore/QEvent>

// The page's widgets, its task tree and the reloading of what is stale.

TMainPageStudentHome::TMainPageStudentHome(TAppSession *session, QWidget *parent)
    : TAdminPage(STUDENT_HOME_PAGE, session, parent), mSession(session), ui(new Ui::MainPageStudentHome)
{
    ui->setupUi(this);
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

void TMainPageStudentHome::buildTaskTree()
{
}

QTreeWidgetItem *TMainPageStudentHome::addTaskItem(int type, const QString &text, int num, int parentType,
                                                   const QString &key)
{
    Q_UNUSED(type) Q_UNUSED(text) Q_UNUSED(num) Q_UNUSED(parentType) Q_UNUSED(key)
    return nullptr;
}

void TMainPageStudentHome::clearGroup(int type)
{
    Q_UNUSED(type)
}

void TMainPageStudentHome::setCurrentTask(QTreeWidgetItem *item)
{
    Q_UNUSED(item)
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
