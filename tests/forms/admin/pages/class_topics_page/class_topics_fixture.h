#pragma once

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_settings.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/task_result.h"

#include <QtCore/QStringList>

#include <memory>

// The class topics page's rows on a copy of the packaged database: two school syllabi with
// copyright texts and levels of the interval topic (three in the first, one in the second),
// a class without topic and level rows, a class with an inactive topic, a topic of three
// retries and a minimum level in the first syllabus, and a switch that makes every write of
// a class, its topics and its levels fail while TL_FAIL_WRITES holds a row.
namespace ClassTopicsFixture {

inline constexpr int AppNum = 2;
inline constexpr int IntervalTopic = 114;
inline constexpr int InactiveTopic = 111;
inline constexpr int OwnSyllabus = 1000401;
inline constexpr int SecondSyllabus = 1000402;
inline constexpr int PlainClass = 1000001;
inline constexpr int SetClass = 1000002;
inline constexpr int FirstLevel = 1000501;
inline constexpr int MiddleLevel = 1000502;
inline constexpr int LastLevel = 1000503;
inline constexpr int SecondLevel = 1000504;

inline QString syllabusRow(int number, const QString &name, const QString &copyright)
{
    return QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, SORT_KEY, "
                          "COPYRIGHT_MESSAGE) VALUES (%1, '%2', 47, '%2', '%3')")
        .arg(number)
        .arg(name, copyright);
}

// A copy of a supplied interval level, made by the database's own procedure.
inline QString copiedLevel(int sourceNum, int seqNum, int number, int syllabusNum, const QString &name)
{
    return QStringLiteral("EXECUTE PROCEDURE PROC_LEVEL_COPY_TO_SYLLABUS(%1, %2, %3, %4, '%5')")
        .arg(sourceNum)
        .arg(seqNum)
        .arg(number)
        .arg(syllabusNum)
        .arg(name);
}

inline QStringList failingWrites()
{
    QStringList sql{QStringLiteral("CREATE TABLE TL_FAIL_WRITES (ON_FLAG INTEGER)"),
                    QStringLiteral("CREATE EXCEPTION E_TL_WRITE_REFUSED 'class write refused for the test'")};
    for (const char *table : {"G_CLASS", "G_CLASSTOPIC", "G_CLASSLEVELS"}) {
        sql << QStringLiteral("CREATE TRIGGER TL_%1_FAIL FOR %1 BEFORE INSERT OR UPDATE OR DELETE AS BEGIN "
                              "IF (EXISTS (SELECT 1 FROM TL_FAIL_WRITES)) THEN EXCEPTION E_TL_WRITE_REFUSED; END")
                   .arg(QString::fromLatin1(table));
    }
    return sql;
}

// The syllabi, levels and classes.
inline QStringList dataRows()
{
    QStringList sql{
        syllabusRow(OwnSyllabus, QStringLiteral("Own Grade"), QStringLiteral("Own copyright")),
        syllabusRow(SecondSyllabus, QStringLiteral("Second Grade"), QStringLiteral("Second copyright")),
        copiedLevel(114001, 1, FirstLevel, OwnSyllabus, QStringLiteral("First")),
        copiedLevel(114002, 2, MiddleLevel, OwnSyllabus, QStringLiteral("Middle")),
        copiedLevel(114003, 3, LastLevel, OwnSyllabus, QStringLiteral("Last")),
        copiedLevel(114001, 1, SecondLevel, SecondSyllabus, QStringLiteral("Second one")),
    };
    for (const auto &[num, name] : {std::pair{PlainClass, "Plain"}, std::pair{SetClass, "Configured"}}) {
        sql << QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (%1, '%2', 47)")
                   .arg(num)
                   .arg(QString::fromLatin1(name));
        sql << QStringLiteral("INSERT INTO G_CLASS_SYLLABUS (CLASS_NUM, SYLLABUS_NUM) VALUES (%1, 47)").arg(num);
    }
    sql << QStringLiteral("INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM, TOPIC_ACTIVE, NUMRETRIES) VALUES (%1, %2, 0, 1)")
               .arg(SetClass)
               .arg(InactiveTopic);
    sql << QStringLiteral("INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM, TOPIC_ACTIVE, NUMRETRIES) VALUES (%1, %2, 1, 3)")
               .arg(SetClass)
               .arg(IntervalTopic);
    sql << QStringLiteral("INSERT INTO G_CLASSLEVELS (CLASS_NUM, TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM) "
                          "VALUES (%1, %2, %3, %4)")
               .arg(SetClass)
               .arg(IntervalTopic)
               .arg(OwnSyllabus)
               .arg(MiddleLevel);
    return sql;
}

inline QStringList rows()
{
    return dataRows() + failingWrites();
}

// Sign-in by name and password, so that access levels count; the supplied content from the
// one connection there is.
inline void useSettings(bool cloud)
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(AppNum, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 2;
    settings->mDatabaseCloud = cloud;
    settings->mLtiSession = false;
    settings->publishSharedSettings();
    TContentFileSettings::current() = TContentFileSettings();
    TContentFileSettings::current().readBuiltInContentLocally = false;
}

// A session on the connection with the topics, syllabi and classes read and a user of the
// access level signed in; null, with the reason in error, when a read fails.
inline std::unique_ptr<TAppSession> signIn(const QSqlDatabase &database, TUserAccessLevel access, QString *error)
{
    auto session = std::make_unique<TAppSession>();
    session->setDatabase(database);
    TUser user;
    user.userNum = 1000100;
    user.loginName = QStringLiteral("staff");
    user.classNum = PlainClass;
    user.access = access;
    session->setCurrentUser(user, false, false);
    if (!session->topicManager()->readDB(session->taskResult(), database, AppNum, false)
        || !session->reloadSyllabi(true, true) || !session->reloadClasses(true)) {
        *error = session->taskResult().fullMessage();
        return nullptr;
    }
    return session;
}

} // namespace ClassTopicsFixture
