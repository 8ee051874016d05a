#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The small school that the session tests read and write, and a trigger that refuses a
// write, for the tests of the session caches.
namespace TAppSessionSchool {

// Classes 5 and 6 beside the default class; amy a student of class 5, Bob a teacher of
// class 1 and carl a student of class 6; one course assigned to classes 5 and 6 and a
// test assigned to none; the school's courses are the only ones.
inline const QStringList School = {
    QStringLiteral("DELETE FROM G_COURSE"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (5, 'Choir', 47)"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (6, 'Band', 47)"),
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS VALUES (5, 47)"),
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS VALUES (6, 47)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, CLASS_NUM) "
                   "VALUES (1000001, 0, 'amy', 'Amy', 5)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, CLASS_NUM) "
                   "VALUES (1000002, 3, 'Bob', 'Bob', 1)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, CLASS_NUM) "
                   "VALUES (1000003, 0, 'carl', 'Carl', 6)"),
    QStringLiteral("INSERT INTO G_USER_CLASS VALUES (1000001, 5)"),
    QStringLiteral("INSERT INTO G_USER_CLASS VALUES (1000002, 1)"),
    QStringLiteral("INSERT INTO G_USER_CLASS VALUES (1000003, 6)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, APP_NUM, COURSE_TYPE) VALUES (1000010, 'Scales', 2, 0)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, APP_NUM, COURSE_TYPE) VALUES (1000011, 'Exam', 2, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS VALUES (1000010, 5)"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS VALUES (1000010, 6)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, TIME_LIMIT_SECS) VALUES (1000010, 3, 90)"),
    QStringLiteral("ALTER SEQUENCE GEN_G_USER RESTART WITH 1000009"),
};

// A trigger that refuses the event on the table while T_TEST_FAIL holds a row and the
// condition holds, so that a test can let the same write fail and then succeed.
inline QStringList refusingWhileFlagged(const QString &table, const QString &event, const QString &condition)
{
    return {QStringLiteral("CREATE TABLE T_TEST_FAIL (ID INTEGER)"),
            QStringLiteral("INSERT INTO T_TEST_FAIL VALUES (1)"),
            QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"),
            QStringLiteral("CREATE TRIGGER T_TEST_REFUSE FOR %1 BEFORE %2 AS BEGIN "
                           "IF ((%3) AND EXISTS (SELECT 1 FROM T_TEST_FAIL)) THEN EXCEPTION E_TEST_REFUSED; END")
                .arg(table, event, condition)};
}

} // namespace TAppSessionSchool
