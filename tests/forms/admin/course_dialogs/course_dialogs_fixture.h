#pragma once

#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include "packaged_test_database.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

// Courses and tests of the school (numbers from 1000000 up) on a copy of the packaged
// database, read and written as the courses page reads and writes them.
namespace TCourseDialogsFixture {

// A course (type 0) or test (1) of application 2 with the given further columns.
inline QString courseRow(int courseNum, int type, const QString &name, const QString &columns = QString(),
                         const QString &values = QString())
{
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME%1) VALUES (%2, %3, 2, "
                          "'%4'%5)")
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(courseNum)
        .arg(type)
        .arg(name)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

// The course of that number as a fresh record, or null with the failure in error.
inline TCoursePtr readCourse(const QSqlDatabase &database, int courseNum, QString &error)
{
    TTaskResult result;
    TCoursePtr course = TCourseList::readOneCourse(result, database, courseNum);
    if (!course)
        error = result.fullMessage();
    return course;
}

// Writes the course in one transaction and commits; empty when that worked, else why not.
inline QString writeCourse(const QSqlDatabase &database, TCourse &course)
{
    TTaskResult result;
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    if (!course.writeDB(result, query) || !transaction.commit(result))
        return result.fullMessage();
    return QString();
}

} // namespace TCourseDialogsFixture
