#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The fixture school of the users page's tests, for a copy of the packaged database: three
// classes (the last without users), one member of staff of every level in the Default
// Class, and students of Class A and Class B, one of them in both and one whose first
// result is a month old (frozen in a cloud session). Every user has a password and belongs
// to application 2; a user's class set holds the default class as well. The list shows them by upper-cased login name.
namespace UsersPageFixture {

inline constexpr int AppNum = 2;

inline constexpr int DefaultClass = 1;
inline constexpr int ClassA = 1000001;
inline constexpr int ClassB = 1000002;
inline constexpr int ClassEmpty = 1000003;

inline constexpr int Grader = 1000101;
inline constexpr int Assistant = 1000102;
inline constexpr int Teacher = 1000103;
inline constexpr int Admin = 1000104;
inline constexpr int SysAdmin = 1000105;
inline constexpr int Anna = 1000110;   // Class A, must change her password
inline constexpr int Ben = 1000111;    // Class A, also in Class B
inline constexpr int Carl = 1000112;   // Class B
inline constexpr int Frozen = 1000113; // Class A, first result 30 days ago

// Level codes as G_USER stores them: Student 0, Teacher 1, Admin 2, System Administrator 3,
// Grader 4, Assistant 5.
inline QString user(int num, int code, const char *login, int classNum, const QString &extraColumns = {},
                    const QString &extraValues = {})
{
    return QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, PASS_WORD, CLASS_NUM%1) "
                          "VALUES (%2, %3, '%4', 'secret', %5%6)")
        .arg(extraColumns)
        .arg(num)
        .arg(code)
        .arg(QString::fromLatin1(login))
        .arg(classNum)
        .arg(extraValues);
}

inline QStringList rows()
{
    QStringList sql;
    sql << QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (%1, 'Class A', 47)")
               .arg(ClassA);
    sql << QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (%1, 'Class B', 47)")
               .arg(ClassB);
    sql << QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (%1, 'Class C', 47)")
               .arg(ClassEmpty);
    sql << user(Grader, 4, "GRADER", DefaultClass);
    sql << user(Assistant, 5, "ASSISTANT", DefaultClass);
    sql << user(Teacher, 1, "TEACHER", DefaultClass);
    sql << user(Admin, 2, "ADMIN", DefaultClass);
    sql << user(SysAdmin, 3, "SYSADMIN", DefaultClass);
    sql << user(Anna, 0, "ANNA", ClassA, QStringLiteral(", MUST_CHANGE_PASSWORD"), QStringLiteral(", 1"));
    sql << user(Ben, 0, "BEN", ClassA);
    sql << user(Carl, 0, "CARL", ClassB);
    sql << user(Frozen, 0, "FROZEN", ClassA, QStringLiteral(", FIRST_RESULT_TIME"),
                QStringLiteral(", DATEADD(-30 DAY TO CURRENT_TIMESTAMP)"));
    // A user's class set holds the default class too.
    const QList<QPair<int, int>> memberships{{Grader, DefaultClass}, {Assistant, DefaultClass}, {Teacher, DefaultClass},
                                             {Admin, DefaultClass},  {SysAdmin, DefaultClass},  {Anna, ClassA},
                                             {Ben, ClassA},          {Ben, ClassB},             {Carl, ClassB},
                                             {Frozen, ClassA}};
    for (const auto &[userNum, classNum] : memberships)
        sql << QStringLiteral("INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) VALUES (%1, %2)").arg(userNum).arg(classNum);
    for (const int num : {Grader, Assistant, Teacher, Admin, SysAdmin, Anna, Ben, Carl, Frozen})
        sql << QStringLiteral("INSERT INTO G_USER_APP (USER_NUM, APP_NUM) VALUES (%1, %2)").arg(num).arg(AppNum);
    return sql;
}

} // namespace UsersPageFixture
