#include "message_box_catcher.h"
#include "packaged_test_database.h"
#include "report_fixture.h"

#include "application/settings/program_settings.h"
#include "application/startup/program_startup.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_paths.h"
#include "widget/message/fatal_quit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

#include <functional>

namespace {

// Step messages and step errors are kept instead of shown.
class TQuietStartup : public TProgramStartup
{
public:
    void showMessage(const QString &text) override { messages.append(text); }
    void stepError(const TTaskResult &result) override { errors.append(currentStep + QStringLiteral(": ") + result.message()); }

    QStringList messages;
    QStringList errors;
};

// Whether a fatal box asked the program to end: the main loop then ends at once, with
// failure. Running it clears the request for the tests that follow.
bool programEnds()
{
    if (!isFatalQuitPending())
        return false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    return QCoreApplication::exec() == EXIT_FAILURE;
}

QString localFile()
{
    return TProgramSettings::instance()->getDBPathAndFile(QStringLiteral("koldar75.fdb"));
}

// Runs the statements on the database file through a connection of its own.
bool changeFile(const QString &file, const QStringList &statements)
{
    const QString name = QStringLiteral("startup-change");
    bool ok = true;
    {
        QSqlDatabase database = TDatabase::addFirebirdConnection(name, QString(), file, QStringLiteral("SYSDBA"),
                                                                 QString(), 3050);
        ok = database.open();
        for (const QString &statement : statements)
            ok = ok && QSqlQuery(database).exec(statement);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The rows of the queries on the file, through a connection of its own: one line a row, the
// query's values joined by "|".
QStringList fileRows(const QString &file, const QStringList &queries)
{
    const QString name = QStringLiteral("startup-read");
    QStringList rows;
    {
        QSqlDatabase database = TDatabase::addFirebirdConnection(name, QString(), file, QStringLiteral("SYSDBA"),
                                                                 QString(), 3050);
        if (!database.open())
            rows << QStringLiteral("error: cannot open ") + file;
        for (const QString &query : queries)
            rows << TPackagedTestDatabase::rows(database, query);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Everything the file holds: the rows of each of its tables, a line each, in order.
QStringList fileContent(const QString &file)
{
    const QStringList tables =
        fileRows(file, {QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                       "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1")});
    QStringList content;
    for (const QString &table : tables) {
        QStringList rows = fileRows(file, {QStringLiteral("SELECT * FROM \"%1\"").arg(table)});
        rows.sort();
        for (const QString &row : std::as_const(rows))
            content << table + QLatin1Char(':') + row;
    }
    return content;
}

// What an upgrade leaves beside the local file: nothing once it ended.
QStringList filesBeside()
{
    const QFileInfo local(localFile());
    return local.dir().entryList({local.fileName() + QStringLiteral(".*")}, QDir::Files);
}

// The school of the report tests, with a library question of its own and its two choices,
// on a database of an earlier build; beside them rows of the tables without a primary key
// that a school writes (a chord preset's chords, a level's keys, agreements, lesson results;
// the report school has logins and time slots), and a renamed supplied class.
QStringList schoolStatements()
{
    QStringList statements = TReportFixture::statements()
        + QStringList{QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, QUESTION_TEXT) "
                                     "VALUES (GEN_ID(GEN_C_CONTENT_QUESTION, 1), 'School clefs', 'Which clef is this?')"),
                      QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_TEXT, IS_CORRECT_ANSWER) "
                                     "SELECT MAX(QUESTION_NUM), 1, 'Treble', 1 FROM C_CONTENT_QUESTION"),
                      QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_TEXT, IS_CORRECT_ANSWER) "
                                     "SELECT MAX(QUESTION_NUM), 2, 'Bass', 0 FROM C_CONTENT_QUESTION"),
                      QStringLiteral("INSERT INTO C_CHOPRO_PRESET (PRESET_NUM, PRESET_NAME, TONALITY, EDITABLE) "
                                     "VALUES (GEN_ID(GEN_C_CHOPRO_PRESET, 1), 'School cadences', 1, 1)"),
                      QStringLiteral("DELETE FROM L_KEY WHERE LEVEL_DEF_NUM = 1100201"),
                      QStringLiteral("INSERT INTO L_KEY (LEVEL_DEF_NUM, TONALITY, ACCIDENTALS, SHARPS) VALUES (1100201, 1, 4, 1)"),
                      QStringLiteral("INSERT INTO L_KEY (LEVEL_DEF_NUM, TONALITY, ACCIDENTALS, SHARPS) VALUES (1100201, 2, 4, 0)"),
                      QStringLiteral("INSERT INTO G_USER_AGREEMENT (USER_NUM, AGREEMENT_NUM, ACCEPTANCE_DATE) "
                                     "VALUES (1100011, 1, '2026-09-01 08:30:00')"),
                      QStringLiteral("INSERT INTO G_LESSON_STATS (LESSON_NUM, USER_NUM, FINISHED_TIME, TOPIC_NUM, "
                                     "TIME_SPENT_MSECS) VALUES (1, 1100011, '2026-09-02 10:00:00', 111, 65000)"),
                      QStringLiteral("UPDATE G_CLASS SET CLASS_NAME = 'Year 7' WHERE CLASS_NUM = 1")};
    for (const int chord : {1, 4, 5, 10})
        statements << QStringLiteral("INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) "
                                     "SELECT MAX(PRESET_NUM), %1 FROM C_CHOPRO_PRESET")
                          .arg(chord);
    return statements;
}

// The tables of a file, and for each the columns it has.
QMap<QString, QStringList> fileColumns(const QString &file)
{
    QMap<QString, QStringList> columns;
    const QStringList rows = fileRows(
        file, {QStringLiteral("SELECT TRIM(R.RDB$RELATION_NAME) || '|' || TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATIONS R "
                              "JOIN RDB$RELATION_FIELDS F ON F.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
                              "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                              "ORDER BY R.RDB$RELATION_NAME, F.RDB$FIELD_POSITION")});
    for (const QString &row : rows)
        columns[row.section(QLatin1Char('|'), 0, 0)] << QStringLiteral("\"%1\"").arg(row.section(QLatin1Char('|'), 1));
    return columns;
}

// Every row of every table of the layout, read from the file on the layout's columns: a line
// each, "TABLE:values".
QSet<QString> rowsOnColumns(const QString &file, const QMap<QString, QStringList> &layout)
{
    QStringList queries;
    for (auto table = layout.cbegin(); table != layout.cend(); ++table) {
        queries << QStringLiteral("SELECT '%1:' || '' AS T, %2 FROM \"%1\"")
                       .arg(table.key(), table.value().join(QStringLiteral(", ")));
    }
    QSet<QString> rows;
    for (const QString &row : fileRows(file, queries))
        rows.insert(row);
    return rows;
}

// The school's rows, table by table: users, classes, courses and tests with their entries,
// results of courses and tests, practice results and the library question.
const QStringList schoolRows{
    QStringLiteral("SELECT USER_NUM, LOGIN_NAME, FIRST_NAME, LAST_NAME, PASS_WORD, CLASS_NUM FROM G_USER "
                   "WHERE USER_NUM >= 1100000 ORDER BY 1"),
    QStringLiteral("SELECT CLASS_NUM, CLASS_NAME, SYLLABUS_NUM FROM G_CLASS WHERE CLASS_NUM >= 1100000 ORDER BY 1"),
    QStringLiteral("SELECT USER_NUM, CLASS_NUM FROM G_USER_CLASS WHERE USER_NUM >= 1100000 ORDER BY 1, 2"),
    QStringLiteral("SELECT SYLLABUS_NUM, SYLLABUS_NAME FROM G_SYLLABUS WHERE SYLLABUS_NUM >= 1100000 ORDER BY 1"),
    QStringLiteral("SELECT COURSE_NUM, COURSE_TYPE, COURSE_NAME FROM G_COURSE WHERE COURSE_NUM >= 950000 ORDER BY 1"),
    QStringLiteral("SELECT COURSE_NUM, ENTRY_NUM, ENTRY_TITLE FROM G_COURSE_ENTRY WHERE COURSE_NUM >= 950000 ORDER BY 1, 2"),
    QStringLiteral("SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_CORRECT, "
                   "TIME_SPENT_MSECS FROM G_COURSE_RESULT ORDER BY 1, 2, 3, 4"),
    QStringLiteral("SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_STATUS FROM G_COURSE_ATTEMPT_GRADING "
                   "ORDER BY 1, 2"),
    QStringLiteral("SELECT LEVEL_DEF_NUM, USER_NUM, STATS_DATE, PRAC_ATTEMPTED, PRAC_CORRECT FROM G_STATS "
                   "ORDER BY 1, 2, 3"),
    QStringLiteral("SELECT QUESTION_NUM, QUESTION_NAME, QUESTION_TEXT FROM C_CONTENT_QUESTION "
                   "WHERE QUESTION_NAME = 'School clefs'"),
    QStringLiteral("SELECT C.CHOICE_NUM, C.CHOICE_TEXT, C.IS_CORRECT_ANSWER FROM C_QUESTION_CHOICE C JOIN "
                   "C_CONTENT_QUESTION Q ON Q.QUESTION_NUM = C.QUESTION_NUM WHERE Q.QUESTION_NAME = 'School clefs' "
                   "ORDER BY 1")};

bool hasMarker(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::value(database,
                                        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                                       "RDB$RELATION_NAME = 'STARTUP_MARKER'"))
               .toInt()
        == 1;
}

} // namespace

class TstProgramStartupDatabases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void missingLocalFileIsExtracted();
    void localFileOfAnotherBuild_data();
    void localFileOfAnotherBuild();
    void earlierBuildKeepsTheSchoolsRows();
    void valuesWithoutPlaceKeepTheEarlierFile();
    void failedUpgradeKeepsTheFile_data();
    void failedUpgradeKeepsTheFile();
    void fileSetAsideIsPutBack();
    void fileAndItsSetAsideCopy_data();
    void fileAndItsSetAsideCopy();
    void networkDatabaseOfTheProgramsVersion();
    void networkDatabaseRefused_data();
    void networkDatabaseRefused();
    void reconnectAfterSettingsReportsTheLocalFailure();

private:
    void closeAll();

    QTemporaryDir mFolder;
    TPackagedTestDatabase mPackaged;
};

void TstProgramStartupDatabases::initTestCase()
{
    QVERIFY(mFolder.isValid());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("user"))));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mFolder.filePath(QStringLiteral("system")));
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    // The runner's own search paths, then the build's database resource file.
    TQuietStartup startup;
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
}

void TstProgramStartupDatabases::init()
{
    TProgramSettings *settings = TProgramSettings::instance();
    // The school lives in the local database.
    settings->mDatabaseCloud = false;
    settings->mDatabaseRemote = false;
    settings->mProgramRunOnce = true;
    QFile::remove(localFile());
    QFile::remove(localFile() + QStringLiteral(".previous"));
    QFile::remove(localFile() + QStringLiteral(".kept"));
    QFile::remove(TProgramSettings::userIniFile());
    // An upgrade closes the connection of its new file before it removes it: no handle of
    // it is left to lose its queries.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connection 'replacement:.*' is still in use")));
}

void TstProgramStartupDatabases::cleanup()
{
    closeAll();
}

void TstProgramStartupDatabases::closeAll()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstProgramStartupDatabases::missingLocalFileIsExtracted()
{
    TQuietStartup startup;
    QSqlDatabase mainDatabase, localDatabase;
    QVERIFY(startup.openDatabases(mainDatabase, localDatabase));
    QVERIFY(QFile::exists(localFile()));
    // One connection serves both handles, under the main name.
    QCOMPARE(localDatabase.connectionName(), QStringLiteral("koldar5"));
    QCOMPARE(mainDatabase.connectionName(), QStringLiteral("koldar5"));
    QVERIFY(mainDatabase.isOpen());
    QVERIFY(startup.messages.contains(QStringLiteral("Extracting database")));
    QVERIFY(!startup.messages.contains(QStringLiteral("Upgrading local database")));
    QCOMPARE(startup.messages.constLast(), QStringLiteral("Loading Database Schema"));

    // The first-run setup runs again for the new file.
    TProgramSettings *settings = TProgramSettings::instance();
    QVERIFY(!settings->mProgramRunOnce);
    QSettings user(TProgramSettings::userIniFile(), QSettings::IniFormat);
    QCOMPARE(user.value(QStringLiteral("program/programRunOnce")).toBool(), false);
    QCOMPARE(settings->mLocalDbVersion, 760);
    QVERIFY(settings->mLocalContentVersion > 0);
}

void TstProgramStartupDatabases::localFileOfAnotherBuild_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("userKept");

    const QString olderScripts = QStringLiteral("UPDATE G_VERSION SET SCHEMA_DIGEST = 'older scripts'");
    const QString ownRow = QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME) VALUES "
                                          "(1100099, 0, 'kept')");
    const QString settingsRow = QStringLiteral("UPDATE G_SETTINGS SET REQUIRE_TOTP_FOR_ACCESS = 1");
    // Nothing of its own to lose: the packaged database takes its place.
    QTest::newRow("older version") << QStringList{QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 759")} << false
                                   << true << false << false;
    QTest::newRow("other scripts") << QStringList{olderScripts} << false << true << false << false;
    // Each build stamps its own supplied rows with the time it made them.
    QTest::newRow("other scripts, supplied rows stamped by another build")
        << QStringList{olderScripts, QStringLiteral("UPDATE G_CLASS SET CREATED = '2020-01-01 10:00:00'"),
                       QStringLiteral("UPDATE G_SYLLABUS SET CREATED = '2020-01-01 10:00:00'"),
                       QStringLiteral("UPDATE G_COURSE SET CREATED = '2020-01-01 10:00:00'")}
        << false << true << false << false;
    QTest::newRow("other scripts, a user of the school's") << QStringList{olderScripts, ownRow} << false << true
                                                           << false << true;
    // Beside the cloud school the file is the program's copy of the supplied content, which
    // becomes the build's; its settings row is the program's own.
    QTest::newRow("other scripts, beside the cloud") << QStringList{olderScripts, settingsRow} << true << true << false
                                                     << false;
    // A user of a school that lived in the file before the cloud was chosen is kept.
    QTest::newRow("other scripts, beside the cloud, a user of the school's")
        << QStringList{olderScripts, settingsRow, ownRow} << true << true << false << true;
    // A later build's file is left to the later build.
    QTest::newRow("later version") << QStringList{QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 761")} << false
                                   << false << true << false;
    QTest::newRow("later version, beside the cloud")
        << QStringList{QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 761")} << true << false << true << false;
    QTest::newRow("the program's own") << QStringList() << false << false << false << false;
}

void TstProgramStartupDatabases::localFileOfAnotherBuild()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, cloud);
    QFETCH(bool, replaced);
    QFETCH(bool, refused);
    QFETCH(bool, userKept);
    TProgramSettings::instance()->mDatabaseCloud = cloud;

    TTaskResult result;
    QVERIFY(QDir().mkpath(QFileInfo(localFile()).absolutePath()));
    QVERIFY2(TDatabase::extractLocalDatabase(result, localFile(), QStringLiteral("koldar7.fdb")),
             qPrintable(result.fullMessage()));
    QVERIFY(changeFile(localFile(), statements + QStringList{QStringLiteral("CREATE TABLE STARTUP_MARKER (X INTEGER)")}));
    const QStringList before = fileContent(localFile());
    QVERIFY(before.size() > 1000);

    TQuietStartup startup;
    QSqlDatabase database;
    const bool opened = startup.openLocalDatabase(result, QStringLiteral("koldar5"), database);
    QCOMPARE(filesBeside(), QStringList());
    if (refused) {
        QVERIFY(!opened);
        QVERIFY2(result.message().startsWith(QStringLiteral("Your local database is a later version than this "
                                                            "version of the software supports.")),
                 qPrintable(result.fullMessage()));
        QVERIFY(!startup.messages.contains(QStringLiteral("Upgrading local database")));
        closeAll();
        QCOMPARE(fileContent(localFile()), before);
        return;
    }
    QVERIFY2(opened, qPrintable(result.fullMessage()));
    QCOMPARE(hasMarker(database), !replaced);
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE USER_NUM = 1100099")),
             QStringList{userKept ? QStringLiteral("1") : QStringLiteral("0")});
    // The settings row goes with the school's rows, and with the packaged database's file.
    const bool settingsChanged = statements.join(QLatin1Char(' ')).contains(QStringLiteral("REQUIRE_TOTP_FOR_ACCESS = 1"));
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT COALESCE(REQUIRE_TOTP_FOR_ACCESS, 0) FROM G_SETTINGS")),
             QStringList{userKept && settingsChanged ? QStringLiteral("1") : QStringLiteral("0")});
    QCOMPARE(startup.messages.contains(QStringLiteral("Upgrading local database")), replaced);
    // A file with nothing of its own is the packaged database now, with the build's stamps.
    if (replaced && !userKept) {
        const QString stamps = QStringLiteral("SELECT CLASS_NUM, CREATED FROM G_CLASS ORDER BY 1");
        QCOMPARE(TPackagedTestDatabase::rows(database, stamps), TPackagedTestDatabase::rows(mPackaged.open(), stamps));
    }
    int dbVersion = 0, contentVersion = 0;
    QVERIFY(TDatabase::dbVersions(result, database, dbVersion, contentVersion));
    QCOMPARE(dbVersion, 760);
    QCOMPARE(TDatabase::schemaDigest(result, database), TDatabase::packagedSchemaDigest(QStringLiteral("koldar7.fdb")));
    QCOMPARE(TProgramSettings::instance()->mLocalDbVersion, 760);
    QCOMPARE(TProgramSettings::instance()->mLocalContentVersion, contentVersion);
}

// A school's local database made by an earlier build, whose scripts lacked tables and
// columns of this one, comes through start-up with every row of the school's, in this
// build's schema, and with the supplied content of this build.
void TstProgramStartupDatabases::earlierBuildKeepsTheSchoolsRows()
{
    QVERIFY(QDir().mkpath(QFileInfo(localFile()).absolutePath()));
    const QString earlier = mFolder.filePath(QStringLiteral("earlier.fdb"));
    QFile::remove(earlier);
    QVERIFY(QFile::copy(kdTestPath(KD_EARLIER_BUILD_DATABASE), earlier));
    QVERIFY(QFile::setPermissions(earlier, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::copy(earlier, localFile()));
    const QStringList statements = schoolStatements();
    QVERIFY(!statements.isEmpty());
    QVERIFY(changeFile(localFile(), statements));
    const QString build = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                         "'C_INSTRUMENT_RECORDING'");
    QCOMPARE(fileRows(localFile(), {build}), QStringList{QStringLiteral("0")});
    const QStringList before = fileRows(localFile(), schoolRows);
    for (const QString &row : before)
        QVERIFY2(!row.startsWith(QLatin1String("error")), qPrintable(row));
    QCOMPARE(before.filter(QStringLiteral("School clefs")).size(), 1);
    // Every row the school has, in every table, keyed or not: the rows of the file that the
    // earlier build's own lacks.
    const QMap<QString, QStringList> layout = fileColumns(localFile());
    const QSet<QString> schoolsOwn = rowsOnColumns(localFile(), layout) - rowsOnColumns(earlier, layout);
    for (const QString &table : {QStringLiteral("C_CHOPRO_PRESET_CHORD"), QStringLiteral("L_KEY"),
                                 QStringLiteral("G_USER_LOGIN"), QStringLiteral("G_COURSE_TIMESLOT"),
                                 QStringLiteral("G_USER_AGREEMENT"), QStringLiteral("G_LESSON_STATS")}) {
        const qsizetype rows = std::count_if(schoolsOwn.cbegin(), schoolsOwn.cend(), [&table](const QString &row) {
            return row.startsWith(table + QLatin1Char(':'));
        });
        QVERIFY2(rows > 0, qPrintable(table));
    }
    // Level rows that this build supplies and the earlier one lacked.
    const QString instruments = QStringLiteral("SELECT LEVEL_DEF_NUM, INSTRUMENT_NUM FROM L_INSTRUMENT "
                                               "WHERE LEVEL_DEF_NUM < 1000000 ORDER BY 1, 2");
    QCOMPARE(fileRows(localFile(), {instruments}), QStringList());
    const QStringList buildInstruments = TPackagedTestDatabase::rows(mPackaged.open(), instruments);
    QVERIFY(buildInstruments.size() > 10);

    TQuietStartup startup;
    QSqlDatabase database;
    TTaskResult result;
    QVERIFY2(startup.openLocalDatabase(result, QStringLiteral("koldar5"), database), qPrintable(result.fullMessage()));
    QVERIFY(startup.messages.contains(QStringLiteral("Upgrading local database")));
    QCOMPARE(TDatabase::schemaDigest(result, database), TDatabase::packagedSchemaDigest(QStringLiteral("koldar7.fdb")));
    QCOMPARE(TPackagedTestDatabase::rows(database, build), QStringList{QStringLiteral("1")});
    // The next question the school adds takes a number after its own.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT GEN_ID(GEN_C_CONTENT_QUESTION, 0) - "
                                                                  "MAX(QUESTION_NUM) FROM C_CONTENT_QUESTION")),
             QStringList{QStringLiteral("0")});
    closeAll();
    QCOMPARE(fileRows(localFile(), schoolRows), before);
    const QSet<QString> after = rowsOnColumns(localFile(), layout);
    for (const QString &row : schoolsOwn)
        QVERIFY2(after.contains(row), qPrintable(row));
    QCOMPARE(fileRows(localFile(), {instruments}), buildInstruments);
    QCOMPARE(filesBeside(), QStringList());
}

// A school's values in a column the build no longer has are named in the log, and the
// earlier file that holds them stays beside the upgraded one.
void TstProgramStartupDatabases::valuesWithoutPlaceKeepTheEarlierFile()
{
    TTaskResult result;
    QVERIFY(QDir().mkpath(QFileInfo(localFile()).absolutePath()));
    QVERIFY2(TDatabase::extractLocalDatabase(result, localFile(), QStringLiteral("koldar7.fdb")),
             qPrintable(result.fullMessage()));
    QVERIFY(changeFile(localFile(), {QStringLiteral("UPDATE G_VERSION SET SCHEMA_DIGEST = 'older scripts'"),
                                     QStringLiteral("ALTER TABLE G_CLASS ADD ROOM VARCHAR(20)"),
                                     QStringLiteral("UPDATE G_CLASS SET ROOM = 'Room 4' WHERE CLASS_NUM = 1")}));
    const QStringList before = fileContent(localFile());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No place .*\"G_CLASS.ROOM\"")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("earlier file is kept at .*koldar75.fdb.kept")));
    TQuietStartup startup;
    QSqlDatabase database;
    QVERIFY2(startup.openLocalDatabase(result, QStringLiteral("koldar5"), database), qPrintable(result.fullMessage()));
    QCOMPARE(TDatabase::schemaDigest(result, database), TDatabase::packagedSchemaDigest(QStringLiteral("koldar7.fdb")));
    closeAll();
    QCOMPARE(filesBeside(), QStringList{QFileInfo(localFile()).fileName() + QStringLiteral(".kept")});
    QCOMPARE(fileContent(localFile() + QStringLiteral(".kept")), before);
}

void TstProgramStartupDatabases::failedUpgradeKeepsTheFile_data()
{
    QTest::addColumn<bool>("earlierBuild");
    QTest::addColumn<QStringList>("statements");

    // The build's column is shorter than the name the school's file holds.
    QTest::newRow("rows that do not fit the build's schema")
        << true
        << QStringList{QStringLiteral("ALTER TABLE G_USER ALTER COLUMN FIRST_NAME TYPE VARCHAR(300)"),
                       QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME) VALUES "
                                      "(1100099, 0, 'kept', '%1')")
                           .arg(QString(250, QLatin1Char('n')))};
    // The build has no upgrade scripts to bring version 759 to its own.
    QTest::newRow("an older version the build cannot upgrade")
        << false
        << QStringList{QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 759"),
                       QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME) VALUES (1100099, 0, 'kept')")};
}

// The school's file stays as it was, where it was, and the message says where that is.
void TstProgramStartupDatabases::failedUpgradeKeepsTheFile()
{
    QFETCH(bool, earlierBuild);
    QFETCH(QStringList, statements);

    TTaskResult result;
    QVERIFY(QDir().mkpath(QFileInfo(localFile()).absolutePath()));
    if (earlierBuild) {
        QVERIFY(QFile::copy(kdTestPath(KD_EARLIER_BUILD_DATABASE), localFile()));
        QVERIFY(QFile::setPermissions(localFile(), QFile::ReadOwner | QFile::WriteOwner));
    } else {
        QVERIFY2(TDatabase::extractLocalDatabase(result, localFile(), QStringLiteral("koldar7.fdb")),
                 qPrintable(result.fullMessage()));
    }
    QVERIFY(changeFile(localFile(), statements));
    const QStringList kept{QStringLiteral("SELECT LOGIN_NAME, FIRST_NAME FROM G_USER WHERE USER_NUM = 1100099"),
                           QStringLiteral("SELECT VERSION_NUM, SCHEMA_DIGEST FROM G_VERSION")};
    const QStringList before = fileRows(localFile(), kept);
    QVERIFY2(before.constFirst().startsWith(QLatin1String("kept|")), qPrintable(before.join(QLatin1Char('\n'))));

    TQuietStartup startup;
    QSqlDatabase database;
    QVERIFY(!startup.openLocalDatabase(result, QStringLiteral("koldar5"), database));
    QVERIFY(startup.messages.contains(QStringLiteral("Upgrading local database")));
    QCOMPARE(result.message(), QStringLiteral("Local database upgrade failed.\n\nYour local database was left as it "
                                              "was, at %1.")
                                   .arg(QDir::toNativeSeparators(localFile())));
    QVERIFY(!result.detail().isEmpty());
    closeAll();
    QCOMPARE(fileRows(localFile(), kept), before);
    QCOMPARE(filesBeside(), QStringList());
}

// A stop between setting the old file aside and putting the new one in its place leaves no
// file where the program looks: the one set aside comes back, rather than a new database.
void TstProgramStartupDatabases::fileSetAsideIsPutBack()
{
    TTaskResult result;
    QVERIFY(QDir().mkpath(QFileInfo(localFile()).absolutePath()));
    const QString setAside = localFile() + QStringLiteral(".previous");
    QVERIFY2(TDatabase::extractLocalDatabase(result, setAside, QStringLiteral("koldar7.fdb")),
             qPrintable(result.fullMessage()));
    QVERIFY(changeFile(setAside, {QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME) VALUES "
                                                 "(1100099, 0, 'kept')")}));

    TQuietStartup startup;
    QSqlDatabase database;
    QVERIFY2(startup.openLocalDatabase(result, QStringLiteral("koldar5"), database), qPrintable(result.fullMessage()));
    QVERIFY(!startup.messages.contains(QStringLiteral("Extracting database")));
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT LOGIN_NAME FROM G_USER WHERE USER_NUM = 1100099")),
             QStringList{QStringLiteral("kept")});
    QCOMPARE(filesBeside(), QStringList());
}

void TstProgramStartupDatabases::fileAndItsSetAsideCopy_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("opens");

    // A stop after the upgrade's new file took its place, before the earlier one went.
    QTest::newRow("the file of this build") << QByteArray() << true;
    // Nothing says which file the school's rows are in: both stay.
    QTest::newRow("a file that cannot be opened") << QByteArray("not a database") << false;
}

// A start that finds the local file beside the earlier one an upgrade set aside removes the
// earlier one once the file opens as this build's, so that the earlier one never comes back
// in its place: when the file is removed later, the next start extracts a new one.
void TstProgramStartupDatabases::fileAndItsSetAsideCopy()
{
    QFETCH(QByteArray, written);
    QFETCH(bool, opens);

    TTaskResult result;
    QVERIFY(QDir().mkpath(QFileInfo(localFile()).absolutePath()));
    const QString setAside = localFile() + QStringLiteral(".previous");
    QVERIFY(QFile::copy(kdTestPath(KD_EARLIER_BUILD_DATABASE), setAside));
    QVERIFY(QFile::setPermissions(setAside, QFile::ReadOwner | QFile::WriteOwner));
    const QString stale = QStringLiteral("SELECT LOGIN_NAME FROM G_USER WHERE USER_NUM = 1100099");
    QVERIFY(changeFile(setAside, {QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME) VALUES "
                                                 "(1100099, 0, 'stale')")}));
    if (written.isEmpty()) {
        QVERIFY2(TDatabase::extractLocalDatabase(result, localFile(), QStringLiteral("koldar7.fdb")),
                 qPrintable(result.fullMessage()));
    } else {
        QFile file(localFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(written) == written.size());
    }
    QCOMPARE(fileRows(setAside, {stale}), QStringList{QStringLiteral("stale")});
    const QStringList setAsideBefore = fileContent(setAside);

    {
        TQuietStartup startup;
        QSqlDatabase database;
        QCOMPARE(startup.openLocalDatabase(result, QStringLiteral("koldar5"), database), opens);
        QVERIFY(!startup.messages.contains(QStringLiteral("Upgrading local database")));
    }
    closeAll();
    if (!opens) {
        QCOMPARE(filesBeside(), QStringList{QFileInfo(setAside).fileName()});
        QCOMPARE(fileContent(setAside), setAsideBefore);
        return;
    }
    QCOMPARE(filesBeside(), QStringList());

    QVERIFY(QFile::remove(localFile()));
    TQuietStartup startup;
    QSqlDatabase database;
    QVERIFY2(startup.openLocalDatabase(result, QStringLiteral("koldar5"), database), qPrintable(result.fullMessage()));
    QVERIFY(startup.messages.contains(QStringLiteral("Extracting database")));
    QCOMPARE(TPackagedTestDatabase::rows(database, stale), QStringList());
    QCOMPARE(TDatabase::schemaDigest(result, database), TDatabase::packagedSchemaDigest(QStringLiteral("koldar7.fdb")));
}

void TstProgramStartupDatabases::networkDatabaseOfTheProgramsVersion()
{
    QSqlDatabase network = mPackaged.open();
    QVERIFY(network.isOpen());
    const QString networkFile = network.databaseName();
    network.close();

    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDatabaseRemote = true;
    settings->mDatabaseServer.clear();
    settings->mDatabaseName = networkFile;
    settings->mDatabaseLoginName = QStringLiteral("SYSDBA");
    settings->mContactInstructorOnError = false;
    TQuietStartup startup;
    QSqlDatabase mainDatabase, localDatabase;
    QVERIFY(startup.openDatabases(mainDatabase, localDatabase));
    QCOMPARE(mainDatabase.connectionName(), QStringLiteral("koldar5"));
    QCOMPARE(mainDatabase.databaseName(), networkFile);
    QCOMPARE(localDatabase.connectionName(), QStringLiteral("koldar5local"));
    QCOMPARE(localDatabase.databaseName(), QDir::toNativeSeparators(localFile()));
    QVERIFY(!startup.localFallbackUsed);
    QVERIFY(settings->mContactInstructorOnError);
}

void TstProgramStartupDatabases::networkDatabaseRefused_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("reason");

    QTest::newRow("later version") << QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 761") << false
                                   << QStringLiteral("Your network database is a later version than this version of "
                                                     "the software supports.");
    QTest::newRow("older version") << QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 759") << false
                                   << QStringLiteral("Your network database needs to be upgraded to suit this "
                                                     "version of Zentoria.");
    QTest::newRow("unreachable") << QString() << true << QStringLiteral("Connect to network database has failed.");
}

void TstProgramStartupDatabases::networkDatabaseRefused()
{
    QFETCH(QString, statement);
    QFETCH(bool, missing);
    QFETCH(QString, reason);

    QString networkFile = mFolder.filePath(QStringLiteral("no such folder/school.fdb"));
    if (!missing) {
        QSqlDatabase network = mPackaged.open({statement});
        QVERIFY(network.isOpen());
        networkFile = network.databaseName();
        network.close();
    }
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDatabaseRemote = true;
    settings->mDatabaseServer.clear();
    settings->mDatabaseName = networkFile;
    settings->mDatabaseLoginName = QStringLiteral("SYSDBA");

    // Declined: start-up ends, without any further message.
    {
        TQuietStartup startup;
        TMessageBoxCatcher answer(QMessageBox::No);
        QSqlDatabase mainDatabase, localDatabase;
        QVERIFY(!startup.openDatabases(mainDatabase, localDatabase));
        QCOMPARE(answer.seen,
                 QStringList{QStringLiteral("Network Database Error: Zentoria can't connect to your network database.  "
                                            "Do you wish to use the local database on this computer?")});
        QVERIFY2(answer.informative.constFirst().contains(reason), qPrintable(answer.informative.constFirst()));
        QVERIFY(!startup.localFallbackUsed);
    }
    closeAll();
    // Accepted: the local database is the main connection.
    {
        TQuietStartup startup;
        TMessageBoxCatcher answer(QMessageBox::Yes);
        QSqlDatabase mainDatabase, localDatabase;
        QVERIFY(startup.openDatabases(mainDatabase, localDatabase));
        QCOMPARE(answer.seen.size(), 1);
        QVERIFY(startup.localFallbackUsed);
        QCOMPARE(mainDatabase.connectionName(), QStringLiteral("koldar5"));
        QCOMPARE(mainDatabase.databaseName(), QDir::toNativeSeparators(localFile()));
        QVERIFY(mainDatabase.isOpen());
    }
}

void TstProgramStartupDatabases::reconnectAfterSettingsReportsTheLocalFailure()
{
    // A local database file that is not a database.
    QVERIFY(QDir().mkpath(QFileInfo(localFile()).absolutePath()));
    {
        QFile file(localFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    TQuietStartup startup;
    QSqlDatabase mainDatabase, localDatabase;
    TMessageBoxCatcher answer(QMessageBox::Ok);
    QVERIFY(!startup.reconnectDatabases(mainDatabase, localDatabase, nullptr));
    QCOMPARE(answer.seen.size(), 1);
    QVERIFY2(answer.seen.constFirst().startsWith(QStringLiteral("Local Database Error: We couldn't reconnect to the "
                                                                 "local database!")),
             qPrintable(answer.seen.constFirst()));
    QVERIFY(programEnds());
}

QTEST_MAIN(TstProgramStartupDatabases)
#include "tst_program_startup_databases.moc"
