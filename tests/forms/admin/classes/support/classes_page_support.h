#pragma once

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/users/user.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "packaged_test_database.h"
#include "widget/value/table_widget.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>

#include <memory>

// The classes page's fixture for a copy of the packaged database: three classes of the
// school's own, a student in class A only, a student of class B who is also in class A, a
// student of class C, and a teacher (every user with a password) of class B who also teaches class A; each user has a
// practice row, a course attempt, a test attempt and an LTI result of a course task and of
// a test task; the school has a syllabus of its own. Then the settings, a session of an access level, the page and selecting rows.
namespace ClassesPageSupport {

using Page = TAdminClassesPage;

inline constexpr int ClassA = 1000001;
inline constexpr int ClassB = 1000002;
inline constexpr int ClassC = 1000003;
inline constexpr int OnlyA = 1000101;   // student of class A only
inline constexpr int BAndA = 1000102;   // student of class B, also in class A
inline constexpr int OnlyC = 1000103;   // student of class C only
inline constexpr int TeacherBA = 1000104; // teacher of class B, also in class A
inline constexpr int SignedIn = 1000100;
inline constexpr int Course = 1000010;
inline constexpr int Test = 1000011;
inline constexpr int SchoolSyllabus = 1000201; // the school's own syllabus, offered beside 47
inline const QList<int> Users{OnlyA, BAndA, OnlyC, TeacherBA};

inline QStringList rows()
{
    QStringList sql;
    sql << QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, SOLFEGE_DO_STYLE, "
                          "CADENCE_TERMINOLOGY, PARWRI_RULESET_NUM) VALUES (1000001, 1, 0, 1, 0, 1)");
    sql << QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM) VALUES (%1, "
                          "'School syllabus', 1000001)")
               .arg(SchoolSyllabus);
    for (const auto &[num, name] : {std::pair{ClassA, "Class A"}, std::pair{ClassB, "Class B"}, std::pair{ClassC, "Class C"}}) {
        sql << QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (%1, '%2', 47)")
                   .arg(num)
                   .arg(QString::fromLatin1(name));
        sql << QStringLiteral("INSERT INTO G_CLASS_SYLLABUS (CLASS_NUM, SYLLABUS_NUM) VALUES (%1, 47)").arg(num);
    }
    const auto user = [&sql](int num, int access, const char *login, const char *first, int classNum) {
        sql << QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, PASS_WORD, "
                              "CLASS_NUM) VALUES (%1, %2, '%3', '%4', 'Fixture', 'secret', %5)")
                   .arg(num)
                   .arg(access)
                   .arg(QString::fromLatin1(login), QString::fromLatin1(first))
                   .arg(classNum);
        sql << QStringLiteral("INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) VALUES (%1, %2)").arg(num).arg(classNum);
    };
    user(OnlyA, 0, "onlya", "Anna", ClassA);
    user(BAndA, 0, "banda", "Bert", ClassB);
    user(OnlyC, 0, "onlyc", "Cleo", ClassC);
    // Stored level codes: 0 student, 1 teacher.
    user(TeacherBA, 1, "teacherba", "Tessa", ClassB);
    sql << QStringLiteral("INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) VALUES (%1, %2)").arg(BAndA).arg(ClassA);
    sql << QStringLiteral("INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) VALUES (%1, %2)").arg(TeacherBA).arg(ClassA);
    for (const auto &[num, type, name] : {std::tuple{Course, 0, "Fixture course"}, std::tuple{Test, 1, "Fixture test"}}) {
        sql << QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, DRILL_OPTIONS_NUM) "
                              "VALUES (%1, %2, 1, '%3', 1000001)")
                   .arg(num)
                   .arg(type)
                   .arg(QString::fromLatin1(name));
    }
    sql << QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, COURSE_NUM, TEST_NUM) VALUES ('course-task', %1, NULL)")
               .arg(Course);
    sql << QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, COURSE_NUM, TEST_NUM) VALUES ('test-task', NULL, %1)")
               .arg(Test);
    int attempt = 1000001;
    for (const int num : Users) {
        sql << QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (%1, 1, '2024-03-01')").arg(num);
        sql << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                              "VALUES (%1, %2, %3, NULL)")
                   .arg(attempt++)
                   .arg(num)
                   .arg(Course);
        sql << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                              "VALUES (%1, %2, NULL, %3)")
                   .arg(attempt++)
                   .arg(num)
                   .arg(Test);
        for (const char *link : {"course-task", "test-task"}) {
            sql << QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) VALUES (%1, '%2')")
                       .arg(num)
                       .arg(QString::fromLatin1(link));
        }
    }
    return sql;
}

// User logins, so that access levels count.
inline void useSettings()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(1, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 2;
    settings->mDatabaseCloud = false;
    settings->mLtiSession = false;
    settings->publishSharedSettings();
}

inline std::unique_ptr<TAppSession> signIn(const QSqlDatabase &database, TUserAccessLevel access)
{
    auto session = std::make_unique<TAppSession>();
    session->setDatabase(database);
    TUser user;
    user.userNum = SignedIn;
    user.classNum = ClassA;
    user.access = access;
    session->setCurrentUser(user, false, false);
    return session;
}

template<typename T>
T *child(const QWidget &page, const char *name)
{
    return page.findChild<T *>(QString::fromLatin1(name));
}

inline TTableWidget *classList(const Page &page)
{
    return child<TTableWidget>(page, "classList");
}

// Selects the classes' rows, the last one current, as a click with Ctrl does; false when a
// class has no row.
inline bool selectClasses(Page &page, const QList<int> &classNums)
{
    TTableWidget *list = classList(page);
    list->clearSelection();
    for (const int classNum : classNums) {
        const int row = list->rowOfValue(classNum);
        if (row < 0)
            return false;
        list->setCurrentCell(row, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    return true;
}

inline int count(const QSqlDatabase &database, const QString &sql)
{
    return TPackagedTestDatabase::value(database, sql).toInt();
}

} // namespace ClassesPageSupport
