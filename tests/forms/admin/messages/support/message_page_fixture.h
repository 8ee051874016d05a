#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The fixture school of the messages page's tests, in a copy of the packaged database: two
// classes, three students (one of them in both classes) and two messages. The older one
// is shown only in a window and has a recipient who viewed it; the newer one is shown in
// both applications.
namespace MessagePageFixture {

inline constexpr int ClassA = 9001;
inline constexpr int ClassB = 9002;
inline constexpr int Ann = 9101;  // Class A
inline constexpr int Bob = 9102;  // Class B
inline constexpr int Cat = 9103;  // Class B, and Class A as a further class
inline constexpr int Exams = 9201; // "Exam dates": Zentoria only, window, Ann viewed it, Bob not yet
inline constexpr int Fees = 9202;  // "Fees": both applications, Cat

inline QStringList rows()
{
    return {
        QStringLiteral("DELETE FROM G_SCHOOL_MESSAGE"),
        QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (9001, 'Class A', 47)"),
        QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (9002, 'Class B', 47)"),
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
                       "VALUES (9101, 0, 'ann', 'Ann', 'Archer', 9001)"),
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
                       "VALUES (9102, 0, 'bob', 'Bob', 'Baker', 9002)"),
        QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, CLASS_NUM) "
                       "VALUES (9103, 0, 'cat', 'Cat', 'Cooper', 9002)"),
        QStringLiteral("INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) VALUES (9103, 9001)"),
        QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TITLE, MESSAGE_TEXT, "
                       "MESSAGE_CREATED_UTC, DELIVER_START_UTC, DELIVER_FINISH_UTC, DELIVER_TYPE, HIDDEN, SHOW_POPUP) "
                       "VALUES (9201, 'Exam dates', 'Exams', 'The exams are in June', TIMESTAMP '2026-03-01 08:00', "
                       "TIMESTAMP '2026-06-01 07:30', TIMESTAMP '2026-06-30 16:00', 1, 0, 1)"),
        QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (9201, 2)"),
        QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM, MESSAGE_VIEWED_UTC) "
                       "VALUES (9201, 9101, TIMESTAMP '2026-03-02 09:00')"),
        QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM) VALUES (9201, 9102)"),
        QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TITLE, MESSAGE_TEXT, "
                       "MESSAGE_CREATED_UTC, DELIVER_START_UTC, DELIVER_FINISH_UTC, DELIVER_TYPE, HIDDEN, SHOW_POPUP) "
                       "VALUES (9202, 'Fees', 'School fees', 'Fees are due', TIMESTAMP '2026-03-05 08:00', "
                       "TIMESTAMP '2026-03-05 00:00', TIMESTAMP '2026-03-12 00:00', 0, 0, 0)"),
        QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (9202, 1)"),
        QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (9202, 2)"),
        QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM) VALUES (9202, 9103)"),
    };
}

} // namespace MessagePageFixture
