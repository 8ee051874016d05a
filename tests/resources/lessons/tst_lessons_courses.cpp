#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/course_runner_entry.h"
#include "application/i18n/i18n_system.h"
#include "application/runners/lesson_runner.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_entry.h"
#include "content/music/duration.h"
#include "content/topics/lesson.h"
#include "content/topics/topic.h"
#include "content/topics/topic_group.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "packaged_test_database.h"
#include "test_paths.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <memory>

// The supplied lessons courses of the packaged database as practice reaches them: the topic
// manager gives each topic its course, the lesson runner loads it for the topic, and every
// entry's page is found in the lesson pack of each language.

namespace {

const QStringList Languages = {QStringLiteral("en_US"), QStringLiteral("de_DE")};
// The application whose practice page offers the topics.
constexpr int AppNum = 2;
const QString AppName = QStringLiteral("Zentoria");

// A session whose topic registry holds every topic of the database. The topic classes are
// not part of this test; the lesson runner needs only a topic's number, name and course.
class TPackagedTopicsSession : public TAppSession
{
public:
    TPackagedTopicsSession()
        : TAppSession(false)
        , manager(QSharedPointer<TTopicManager>::create())
    {
    }

    bool read(TTaskResult &result, const QSqlDatabase &database)
    {
        if (!manager->readDB(result, database, AppNum, false))
            return false;
        for (const TTopicPtr &topic : std::as_const(manager->allTopics())) {
            if (!manager->registeredTopics().findTopic(topic->topicNum))
                manager->registeredTopics().append(topic);
        }
        return true;
    }

    QSharedPointer<TTopicManager> topicManager() const override { return manager; }

    QSharedPointer<TTopicManager> manager;
};

bool inGroupOfApp(const TTopicManager &manager, int topicNum)
{
    for (const TTopicGroup *group : manager.groups()) {
        if (group->appNum != AppNum)
            continue;
        for (const TTopicPtr &topic : group->topics) {
            if (topic->topicNum == topicNum)
                return true;
        }
    }
    return false;
}

} // namespace

class TstLessonsCourses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void runnerLoadsEveryCourseWithItsPages_data();
    void runnerLoadsEveryCourseWithItsPages();
    void everyPageOfThePacksIsTaught();
    void cleanupTestCase();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("lessons_courses")};
    QSqlDatabase mDatabase;
    TPackagedTopicsSession mSession;
    QStringList mBoxes;
};

void TstLessonsCourses::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    // German is not one of the supplied application languages; the test makes it one.
    mDatabase = mDatabases.open({QStringLiteral("INSERT INTO G_LANGUAGE VALUES ('de_DE', 'German')"),
                                 QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE VALUES (2, 'de_DE')")});
    QVERIFY(mDatabase.isOpen());
    // The packs come from the folder beside the programs, as the language system finds them.
    QDir::setSearchPaths(QStringLiteral("lessons"), {kdTestPath(KD_LESSONS_PACK_DIR)});
    TTaskResult result;
    QVERIFY2(Ti18nSystem::instance()->readAppLanguages(result, mDatabase, AppNum), qPrintable(result.fullMessage()));
    QVERIFY2(TLessonData::instance()->readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QVERIFY2(mSession.read(result, mDatabase), qPrintable(result.fullMessage()));
    TProgramSettings::instance()->mLangRhythm = int(TDuration::British);
    // The runner shows no box of its own; any would block a headless run.
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.title + QStringLiteral(": ") + asked.text);
        return TScriptedAnswers::UnexpectedAnswer;
    });
}

void TstLessonsCourses::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(mBoxes, QStringList());
}

void TstLessonsCourses::cleanupTestCase()
{
    TScriptedAnswers::clear();
    Ti18nSystem::deleteInstance();
    mDatabase.close();
}

void TstLessonsCourses::runnerLoadsEveryCourseWithItsPages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("topicNum");

    const QStringList rows = TPackagedTestDatabase::rows(
        mDatabase, QStringLiteral("SELECT COURSE_NUM, LESSON_TOPIC_NUM, COURSE_NAME FROM G_COURSE "
                                  "WHERE COURSE_TYPE = 2 ORDER BY COURSE_NUM"));
    QVERIFY2(!rows.isEmpty() && !rows.first().startsWith(QLatin1String("error:")), qPrintable(rows.join('\n')));
    for (const QString &row : rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        for (const QString &language : Languages)
            QTest::addRow("%s %s", qPrintable(values.at(2)), qPrintable(language))
                << language << values.at(0).toInt() << values.at(1).toInt();
    }
}

void TstLessonsCourses::runnerLoadsEveryCourseWithItsPages()
{
    QFETCH(QString, language);
    QFETCH(int, courseNum);
    QFETCH(int, topicNum);

    // A supplied topic of the practice page, whose one lessons course this is.
    QVERIFY(topicNum > 0 && topicNum < 1000000);
    const TTopicPtr topic = mSession.manager->registeredTopics().findTopic(topicNum);
    QVERIFY2(topic, qPrintable(QString::number(topicNum)));
    QVERIFY(inGroupOfApp(*mSession.manager, topicNum));
    QCOMPARE(topic->lessonsCourse, courseNum);

    QVERIFY(Ti18nSystem::instance()->changeLanguage(language, true, AppName));
    QWidget window;
    auto *toolBar = new TActivityToolBar(&window);
    window.show();
    TLessonRunner runner(&mSession, toolBar, &window);
    QVERIFY2(runner.loadLessons(topicNum, 0, mDatabase), qPrintable(runner.taskResult.fullMessage()));
    QCOMPARE(runner.course->COURSE_NUM, courseNum);
    QVERIFY(runner.viewer->isVisible());
    QCOMPARE(runner.curEntryNum, 1);
    QVERIFY(!runner.entries.isEmpty());

    QSet<int> lessonNums;
    for (const TCourseRunnerEntryPtr &entry : std::as_const(runner.entries)) {
        QVERIFY(entry->isLessonReady());
        const QString fileName = entry->lesson->fileName;
        const QByteArray label = QByteArray::number(entry->courseEntry->ENTRY_NUM) + ' ' + fileName.toUtf8();
        // A lesson is taught once in a course.
        QVERIFY2(!lessonNums.contains(entry->lesson->lessonNum), label.constData());
        lessonNums.insert(entry->lesson->lessonNum);
        // The list shows the lesson's name, its note values named in either terminology.
        for (const int terminology : {int(TDuration::British), int(TDuration::American)}) {
            const QString title = entry->entryKindText(terminology);
            QVERIFY2(!title.trimmed().isEmpty() && !title.contains(QLatin1String("[[")), label.constData());
        }
        // The page the viewer is given, in the language's own pack.
        const QUrl url(entry->entryPageUrl());
        QCOMPARE(url.scheme(), QStringLiteral("qrc"));
        QCOMPARE(url.path(), Ti18nSystem::instance()->lessonsPath().mid(1) + QStringLiteral("html/") + fileName);
        QVERIFY2(QFile::exists(QLatin1Char(':') + url.path()), qPrintable(url.toString()));
    }
    runner.lessonExit();
}

// No page of a pack is left that no lessons course shows.
void TstLessonsCourses::everyPageOfThePacksIsTaught()
{
    const QStringList taught = TPackagedTestDatabase::rows(
        mDatabase, QStringLiteral("SELECT DISTINCT L.LESSON_FILENAME FROM G_COURSE C "
                                  "JOIN G_COURSE_ENTRY E ON E.COURSE_NUM = C.COURSE_NUM "
                                  "JOIN G_LESSON L ON L.LESSON_NUM = E.LESSON_NUM "
                                  "WHERE C.COURSE_TYPE = 2 AND E.ENTRY_TYPE = 1"));
    for (const QString &language : Languages) {
        QVERIFY(Ti18nSystem::instance()->changeLanguage(language, true, AppName));
        const QString folder = Ti18nSystem::instance()->lessonsPath() + QStringLiteral("html");
        const QStringList pages = QDir(folder).entryList(QDir::Files);
        QVERIFY2(!pages.isEmpty(), qPrintable(folder));
        for (const QString &page : pages)
            QVERIFY2(taught.contains(page), qPrintable(folder + QLatin1Char('/') + page));
    }
}

QTEST_MAIN(TstLessonsCourses)
#include "tst_lessons_courses.moc"
