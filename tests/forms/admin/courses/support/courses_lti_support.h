#pragma once

#include "application/settings/program_settings.h"
#include "content/lti/lti_launch.h"
#include "content/lti/lti_task_list.h"
#include "core/task_result.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

// What the LTI tests of the courses page share: a launch of the LMS "Canvas School" (type
// "Canvas") for the resource link "week-2" titled "Week 2" in the context "Term 1", task mode
// with attempt limits, the LMS keeping tasks and the classes editable; the switches given
// replace those defaults.
namespace CoursesLtiSupport {

inline constexpr const char *LinkId = "week-2";

inline QString launchXml(const QMap<QString, QString> &switches = {})
{
    QMap<QString, QString> attributes{
        {QStringLiteral("resource_link_id"), QString::fromLatin1(LinkId)},
        {QStringLiteral("resource_link_title"), QStringLiteral("Week 2")},
        {QStringLiteral("context_title"), QStringLiteral("Term 1")},
        {QStringLiteral("custom_lms_name"), QStringLiteral("Canvas School")},
        {QStringLiteral("custom_lms_type_name"), QStringLiteral("Canvas")},
        {QStringLiteral("custom_resource_global"), QStringLiteral("0")},
        {QStringLiteral("custom_resource_task"), QStringLiteral("1")},
        {QStringLiteral("custom_lms_has_tasks"), QStringLiteral("1")},
        {QStringLiteral("custom_attempt_limits"), QStringLiteral("1")},
        {QStringLiteral("custom_edit_task_classes"), QStringLiteral("1")},
    };
    for (auto it = switches.begin(); it != switches.end(); ++it)
        attributes.insert(it.key(), it.value());
    QString xml = QStringLiteral("<lti");
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        xml += QStringLiteral(" %1=\"%2\"").arg(it.key(), it.value().toHtmlEscaped());
    return xml + QStringLiteral("/>");
}

// Makes the run an LTI session of that launch.
inline void useLaunch(const QMap<QString, QString> &switches = {})
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mLtiSession = true;
    settings->mLtiLaunch = TLtiLaunch();
    TLtiLaunch::parse(settings->mLtiLaunch, launchXml(switches));
}

inline void endLaunch()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mLtiSession = false;
    settings->mLtiLaunch = TLtiLaunch();
    TLtiTaskList::instance()->clear();
}

// Reads the school's tasks into the shared list, as the sign-in of a teacher does.
inline bool readTasks(const QSqlDatabase &database, QString *error)
{
    TTaskResult result;
    if (TLtiTaskList::instance()->readDB(result, database, QString()))
        return true;
    *error = result.fullMessage();
    return false;
}

} // namespace CoursesLtiSupport
