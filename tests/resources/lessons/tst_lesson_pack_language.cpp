#include "application/i18n/i18n_system.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QtTest>

// Switching the language registers the lesson pack of the new language beside the English
// one, from the folder beside the programs where the build lays them out.

namespace {

const QString appName = QStringLiteral("Zentoria");

QString pageText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TstLessonPackLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void switchingLoadsTheGermanPackAndBack();

private:
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
};

void TstLessonPackLanguage::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    // German is not one of the supplied application languages; the test makes it one.
    mDatabase = mDatabases.open({QStringLiteral("INSERT INTO G_LANGUAGE VALUES ('de_DE', 'German')"),
                                 QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE VALUES (2, 'de_DE')")});
    QVERIFY(mDatabase.isOpen());
    QDir::setSearchPaths(QStringLiteral("lessons"), {kdTestPath(KD_LESSONS_PACK_DIR)});
}

void TstLessonPackLanguage::cleanupTestCase()
{
    Ti18nSystem::deleteInstance();
    mDatabase.close();
}

void TstLessonPackLanguage::switchingLoadsTheGermanPackAndBack()
{
    Ti18nSystem *system = Ti18nSystem::instance();
    TTaskResult result;
    QVERIFY2(system->readAppLanguages(result, mDatabase, 2), qPrintable(result.fullMessage()));

    const QString germanPage = QStringLiteral(":/lessons/de-DE/html/triads.html");
    const QString englishPage = QStringLiteral(":/lessons/en-US/html/triads.html");
    QVERIFY(system->changeLanguage(QStringLiteral("en_US"), true, appName));
    QCOMPARE(system->lessonsPath(), QStringLiteral(":/lessons/en-US/"));
    QVERIFY(pageText(englishPage).contains(QLatin1String("<h1>Triads</h1>")));
    QVERIFY(!QFile::exists(germanPage));

    QVERIFY(system->changeLanguage(QStringLiteral("de_DE"), false, appName));
    QCOMPARE(system->lessonsPath(), QStringLiteral(":/lessons/de-DE/"));
    QCOMPARE(system->lessonsUrl(), QStringLiteral("qrc:/lessons/de-DE/"));
    QVERIFY(pageText(system->lessonsPath() + QStringLiteral("html/triads.html"))
                .contains(QStringLiteral("<h1>Dreiklänge</h1>")));
    // The welcome page under the lessons URL of the language.
    const QString welcome = system->lessonsUrl() + QStringLiteral("html-display/welcome_zentoria_stu.html");
    QVERIFY(pageText(welcome.mid(3)).contains(QStringLiteral("Willkommen bei Zentoria")));
    // What the German pack lacks, the English pack still has.
    QVERIFY(!QFile::exists(system->lessonsPath() + QStringLiteral("images/guitar_neck.png")));
    QVERIFY(QFile::exists(QStringLiteral(":/lessons/en-US/images/guitar_neck.png")));

    QVERIFY(system->changeLanguage(QStringLiteral("en_US"), false, appName));
    QCOMPARE(system->lessonsPath(), QStringLiteral(":/lessons/en-US/"));
    QVERIFY(!QFile::exists(germanPage));
    QVERIFY(pageText(englishPage).contains(QLatin1String("<h1>Triads</h1>")));
}

QTEST_MAIN(TstLessonPackLanguage)
#include "tst_lesson_pack_language.moc"
