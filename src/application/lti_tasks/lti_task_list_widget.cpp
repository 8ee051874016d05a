/*
 * Fills a tree with the LTI tasks that pass the widget's filters. A refresh copies the shared task
 * list, sorts it, drops the tasks that don't fit the kind, link, age or application, and adds the
 * rest under one item for each context title. Each task is drawn from HTML built by taskHtml,
 * which the delegate for column 0 shows. The setters only store values, so the session and filters
 * must be set before refresh is called.
 */
#include "application/lti_tasks/lti_task_list_widget.h"

#include "application/session/app_session.h"
#include "application/i18n/i18n_system.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "content/lti/lti_task_list.h"
#include "core/clock.h"
#include "widget/html_delegate/html_delegate.h"

#include <QtCore/QLocale>

#include <algorithm>

namespace {

// Everything a task's table shows comes from the school's records or the LMS, and the
// column is drawn as HTML: it is escaped so that it shows as typed.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString taskHtml(const TLtiTask &task, const TCourse &course, int firstColumnWidth)
{
    QString html = QStringLiteral("<table>");
    html += QStringLiteral("<tr><td colspan=2><b>%1</b></td></tr>").arg(escaped(task.ltiResourceLinkTitle));
    const QString kind = course.COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctTest
                             ? TLtiTaskListWidget::tr("Test")
                             : TLtiTaskListWidget::tr("Course");
    // The values go into a single arg call: a "%2" typed in a course name is then left as text and
    // not taken for a placeholder.
    html += QStringLiteral("<tr><td width=\"%1\">%2:</td><td>%3</td></tr>")
                .arg(QString::number(firstColumnWidth), kind, escaped(course.nameText()));
    const QString group = course.GROUP_NAME.text();
    if (!group.isEmpty())
        html += QStringLiteral("<tr><td></td><td><i>%1</i></td></tr>").arg(escaped(group));
    // Escaped here and not at the insertion below, because the replacement text for an empty name
    // already holds HTML entities and would be escaped twice.
    QString attachedBy = escaped(task.attachedByName);
    if (attachedBy.isEmpty()) {
        attachedBy = QStringLiteral("&lt; %1 &gt;")
                         .arg(task.attachedAt.isValid() ? TLtiTaskListWidget::tr("Deleted User")
                                                        : TLtiTaskListWidget::tr("Unknown User"));
    }
    html += QStringLiteral("<tr><td>%1:</td><td>%2</td></tr>").arg(TLtiTaskListWidget::tr("Attached"), attachedBy);
    const QString attachedAt = task.attachedAt.isValid()
                                   ? escaped(QLocale::system().toString(task.attachedAt.date(), QLocale::LongFormat))
                                   : QStringLiteral("&lt; %1 &gt;").arg(TLtiTaskListWidget::tr("Unknown Date"));
    html += QStringLiteral("<tr><td></td><td><i>%1</i></td></tr>").arg(attachedAt);
    html += QStringLiteral("</table>");
    return html;
}

} // namespace

TLtiTaskListWidget::TLtiTaskListWidget(QWidget *parent)
    : TTreeWidget(parent)
{
}

void TLtiTaskListWidget::setSession(TAppSession *session)
{
    mSession = session;
}

void TLtiTaskListWidget::refresh()
{
    // The guarded pointer turns null when the session is destroyed; the tree then keeps what it
    // shows.
    if (!mSession)
        return;

    clear();
    if (!mHtmlDelegate) {
        mHtmlDelegate = new THtmlDelegate(4, 1, this);
        // Each table keeps its natural width.
        mHtmlDelegate->wordWrap = false;
        setItemDelegateForColumn(0, mHtmlDelegate);
    }

    // A copy is sorted, so the order of the shared list stays as it is.
    QList<TLtiTaskPtr> tasks = *TLtiTaskList::instance();
    const QCollator collator = Ti18nSystem::instance()->collatorWithCase(Qt::CaseInsensitive);
    // Sorting by context title first brings the tasks of a context together; the loop below opens
    // a new group whenever the title changes.
    std::sort(tasks.begin(), tasks.end(), [&collator](const TLtiTaskPtr &a, const TLtiTaskPtr &b) {
        const int byContext = collator.compare(a->ltiContextTitle, b->ltiContextTitle);
        if (byContext != 0)
            return byContext < 0;
        return collator.compare(a->ltiResourceLinkTitle, b->ltiResourceLinkTitle) < 0;
    });

    const QSharedPointer<TCourseList> courses = mSession->courses();
    const int appNum = TProgramSettings::instance()->appNum();
    const int firstColumnWidth = fontMetrics().horizontalAdvance(tr("Attached")) + 20;
    const QDate today = TClock::now().date();

    QTreeWidgetItem *group = nullptr;
    QString groupTitle;
    for (const TLtiTaskPtr &task : std::as_const(tasks)) {
        const bool testTask = task->taskType() == TLtiTask::ttTest;
        if ((mKind == 1 && !testTask) || (mKind == 0 && task->taskType() != TLtiTask::ttCourse))
            continue;
        if (task->ltiResourceLinkId == mExcludedLink)
            continue;
        // With a limit of 10, a task attached 10 days ago stays and one attached 11 days ago goes.
        // A task without a valid date goes too, as its age is unknown.
        if (mMaxAgeDays > 0
            && (!task->attachedAt.isValid() || task->attachedAt.date().daysTo(today) > mMaxAgeDays))
            continue;
        const int courseNum = testTask ? task->testNum : task->courseNum;
        const TCoursePtr course = courses ? courses->findCourse(courseNum) : TCoursePtr();
        // Without a course there is no name to show and no type to read; this also drops the tasks
        // of the other application's courses.
        if (!course || course->APP_NUM != appNum)
            continue;

        QTreeWidgetItem *parent = nullptr;
        if (!task->ltiContextTitle.isEmpty()) {
            // The group is made only once a task has passed the filters, so no group is ever
            // empty. Tasks without a context title stand at the top level.
            if (!group || groupTitle != task->ltiContextTitle) {
                group = setChildItem(nullptr, -1, escaped(task->ltiContextTitle), 0);
                groupTitle = task->ltiContextTitle;
            }
            parent = group;
        }
        setChildItem(parent, -1, taskHtml(*task, *course, firstColumnWidth), courseNum);
    }

    if (topLevelItemCount() == 1)
        expandAll();
}
