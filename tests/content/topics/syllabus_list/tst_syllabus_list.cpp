/*
 * Tests reading, copying and searching a list of syllabi against databases that are filled for
 * each test. The statements are kept in three lists that the tests combine; optionRows goes first,
 * since it clears the packaged syllabus 47 and adds the drill options that the other rows refer
 * to. reloadDB reads the syllabi and their levels with the help of the shared topic manager, and
 * readOptions then completes the drill options. Process-wide settings decide where supplied
 * content is read from, which topics count and which question types are known, so the tests have
 * to put them back.
 */
#include "application/cloud/browser_content.h"
#include "content/files/content_file_settings.h"
#include "content/library/question_library_settings.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "packaged_test_database.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtTest/QTest>

namespace {

// The insert of syllabus 47 below spells out the same text, so the two must be changed together.
const QString SourceUuid = QStringLiteral("5c1d2b3a-4e5f-4a6b-8c7d-9e0f1a2b3c4d");

// Options 47: British rhythm names, American cadences, packed piano-roll labels, fixed do
// with its syllables, two chord symbols and three beat groupings. Options 48: neither
// rhythm flag, which reads as American names. The packaged syllabus 47 makes way for them.
const QStringList optionRows{
    QStringLiteral("DELETE FROM G_LEVEL WHERE SYLLABUS_NUM = 47"),
    QStringLiteral("DELETE FROM G_SYLLABUS WHERE SYLLABUS_NUM = 47"),
    QStringLiteral("DELETE FROM G_DRILL_SOLFEGE WHERE DRILL_OPTIONS_NUM = 47"),
    QStringLiteral("DELETE FROM G_DRILL_CHORD_SYMBOL WHERE DRILL_OPTIONS_NUM = 47"),
    QStringLiteral("DELETE FROM G_DRILL_TIME_SIG_GROUPING WHERE DRILL_OPTIONS_NUM = 47"),
    QStringLiteral("DELETE FROM G_DRILL_OPTIONS WHERE DRILL_OPTIONS_NUM = 47"),
    QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, CADENCE_TERMINOLOGY, "
                   "PIANO_ROLL_OPTIONS, SOLFEGE_DO_STYLE) VALUES (47, 0, 1, 2, 533, 0)"),
    QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK) VALUES (48, 0, 0)"),
    QStringLiteral("INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE, BASE1, FLAT2) "
                   "VALUES (47, 0, 'Do', 'Re b')"),
    QStringLiteral("INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE, BASE1, SHARP4) "
                   "VALUES (47, 1, 'do', 'fi')"),
    QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 9, 1)"),
    QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (47, 4, 0)"),
    QStringLiteral("INSERT INTO G_DRILL_TIME_SIG_GROUPING VALUES (47, 3, 2)"),
    QStringLiteral("INSERT INTO G_DRILL_TIME_SIG_GROUPING VALUES (47, 3, 1)"),
    QStringLiteral("INSERT INTO G_DRILL_TIME_SIG_GROUPING VALUES (47, 5, 1)")};

// The supplied syllabi with their levels and the library questions that set level flags.
// Topic 113 is left out of the topic manager, so its level must be skipped; topic 112 is in
// two groups of the application, and its levels must still come once.
const QStringList suppliedRows{
    QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM) VALUES (2, 9999, 112)"),
    QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, SYLLABUS_DESC, COPYRIGHT_MESSAGE, "
                   "DRILL_OPTIONS_NUM, SORT_KEY, SYLLABUS_COUNTRY, EDITABLE, ALLOW_TERMINOLOGY_CHANGE, UUID) VALUES "
                   "(47, 'Standard syllabus', 'From the first steps', '(c) Koldar', 47, 'b', 'GB', 0, 1, '5c1d2b3a-4e5f-4a6b-8c7d-9e0f1a2b3c4d')"),
    QStringLiteral("INSERT INTO G_SYLLABUS_COUNTRY VALUES (47, 'US')"),
    QStringLiteral("INSERT INTO G_SYLLABUS_COUNTRY VALUES (47, 'GB')"),
    QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM) VALUES (3, 'Never', 48)"),
    QStringLiteral("INSERT INTO G_SYLLABUS_COUNTRY VALUES (3, 'GB')"),
    QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, HIDDEN, IS_DEPRECATED) "
                   "VALUES (999999, 'Last supplied', 48, 1, 1)"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                   "VALUES (4701, 47, 112, 2, 'Scales 2')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                   "VALUES (4700, 47, 112, 1, 'Scales 1')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                   "VALUES (4702, 47, 111, 1, 'Keys 1')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                   "VALUES (4703, 47, 113, 1, 'Degrees 1')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, USER_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                   "VALUES (4704, 47, 5, 111, 2, 'A user''s own')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                   "VALUES (300, 3, 111, 1, 'Never')"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, QUESTION_TYPE) "
                   "VALUES (501, 'Creative', 2, 13)"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, QUESTION_TYPE) "
                   "VALUES (502, 'Record', 2, 15)"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, QUESTION_TYPE, "
                   "ENTER_CHORD_SYMBOL_TYPE) VALUES (503, 'Figured entry', 2, 3, 0)"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, QUESTION_TYPE) "
                   "VALUES (504, 'Choice with video', 2, 0)"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, QUESTION_TYPE, "
                   "ENTER_CHORD_SYMBOL_TYPE) VALUES (505, 'Jazz symbol entry', 2, 7, 2)"),
    QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (4700, 1, 501)"),
    QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (4701, 1, 502)"),
    QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (4702, 1, 503)"),
    QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (4702, 2, 504)"),
    QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE) VALUES (504, 0, 31)")};

// The school's own syllabus, administration-hidden, with a level whose question sets no
// flag, and country rows that a custom read does not take.
const QStringList customRows{
    QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, ADMIN_HIDDEN, CREATED_BY, "
                   "SORT_KEY) VALUES (1000005, 'School syllabus', 48, 1, 12, 'a')"),
    QStringLiteral("INSERT INTO G_SYLLABUS_COUNTRY VALUES (1000005, 'DE')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) "
                   "VALUES (1000100, 1000005, 114, 1, 'Intervals 1')"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, QUESTION_TYPE, "
                   "ENTER_CHORD_SYMBOL_TYPE) VALUES (1000505, 'Entry', 2, 3, 2)"),
    QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (1000100, 1, 1000505)")};

// Gives the numbers in the order of the list. Tests that do not care about that order sort them
// first.
QList<int> syllabusNums(const TSyllabusList &list)
{
    QList<int> nums;
    for (const TSyllabusPtr &syllabus : list)
        nums.append(syllabus->syllabusNum);
    return nums;
}

// A null topic gives an empty list, so the result of findTopic can be passed in directly. The
// order of the levels is kept, because the tests check their places too.
QList<int> levelNums(const QSharedPointer<TSyllabusTopic> &topic)
{
    QList<int> nums;
    if (topic) {
        for (const TLevelPtr &level : std::as_const(topic->levels))
            nums.append(level->levelNum);
    }
    return nums;
}

// Which of the four content flags a level carries, as letters: d(esktop only),
// h(armony writing), r(ecording), v(ideo).
QString flags(const TLevelPtr &level)
{
    // A level that was not found must not look like one without flags, which gives an empty text.
    if (!level)
        return QStringLiteral("<none>");
    // The letters are added in a fixed order, so a level with two flags has one possible text,
    // such as "hv".
    QString text;
    if (level->hasDesktopOnlyQuestions)
        text += QLatin1Char('d');
    if (level->hasHarmonyWritingQuestions)
        text += QLatin1Char('h');
    if (level->hasRecordingQuestions)
        text += QLatin1Char('r');
    if (level->hasVideoQuestions)
        text += QLatin1Char('v');
    return text;
}

// Runs the select in isql on the closed database file and returns its columns by name.
QHash<QString, QString> isqlRow(QSqlDatabase &database, const QString &select, QString *error)
{
    QHash<QString, QString> shown;
    // Taken while the connection is open; isql gets the path in its CONNECT statement below.
    const QString file = database.databaseName();
    // The connection gives up the file before isql opens it, and is opened again at the end for
    // the caller. That is why the database is passed by a reference that is not const.
    database.close();
    // Removes itself and the script when the function returns, by which time isql has been waited
    // for.
    QTemporaryDir folder;
    QFile script(folder.filePath(QStringLiteral("check.sql")));
    if (!folder.isValid() || !script.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = QStringLiteral("no script");
        return shown;
    }
    // With SET LIST ON isql prints each column on a line of its own, the name first and the value
    // after it, which is the form the expression below takes apart.
    script.write(QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nSET LIST ON;\n%2;\n").arg(file, select).toUtf8());
    // Closing writes out what is still buffered; isql could otherwise find an incomplete script.
    script.close();
    QProcess isql;
    // KD_ISQL is defined by the build as a string literal and names the program to start.
    isql.start(QStringLiteral(KD_ISQL), {QStringLiteral("-q"), QStringLiteral("-i"), script.fileName()});
    // Waits for up to 60 seconds. Both output channels are read afterwards, when they are
    // complete.
    if (!isql.waitForFinished(60000))
        *error = QStringLiteral("isql did not finish");
    const QString errors = QString::fromUtf8(isql.readAllStandardError());
    // Any text on the error channel counts as a failure, even with an exit code of 0.
    if (isql.exitCode() != 0 || !errors.isEmpty())
        *error = errors;
    // Splits at the first gap: "COUNTRIES    2" gives the name COUNTRIES and the value 2. Empty
    // lines and single words do not match and are passed over.
    static const QRegularExpression line(QStringLiteral("^(\\S+)\\s+(.*)$"));
    for (const QString &text : QString::fromUtf8(isql.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text.trimmed());
        // A repeated name replaces the earlier value, so the select has to return a single row.
        if (match.hasMatch())
            shown.insert(match.captured(1), match.captured(2).trimmed());
    }
    database.open();
    return shown;
}

} // namespace

class TstSyllabusList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void filterSql_data();
    void filterSql();
    void readsAllFromTheMainDatabase_data();
    void readsAllFromTheMainDatabase();
    void applicationChoosesTheTopics_data();
    void applicationChoosesTheTopics();
    void readsSuppliedLocallyAndCustomFromMain();
    void readsTheDrillOptions();
    void readsOneCustomSyllabus_data();
    void readsOneCustomSyllabus();
    void copiedSyllabusReadsBackComplete();
    void failedCopyAddsNothing();
    void lookups();

private:
    TPackagedTestDatabase mDatabases;
    QSharedPointer<TTopicManager> mTopics;
};

// The topic manager is read from a database of its own in which topic 113 has been deleted. The
// databases of the tests still contain that topic, so they have a level whose topic the manager
// cannot find.
void TstSyllabusList::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase topics = mDatabases.open({QStringLiteral("DELETE FROM G_TOPIC_GROUPS WHERE TOPIC_NUM = 113"),
                                                 QStringLiteral("DELETE FROM G_TOPICS WHERE TOPIC_NUM = 113")});
    QVERIFY(topics.isOpen());
    mTopics = QSharedPointer<TTopicManager>::create();
    TTaskResult result;
    QVERIFY2(mTopics->readDB(result, topics, 2, false), qPrintable(result.fullMessage()));
    // These two lines secure the premise of the later tests: 111 is known and 113 is not.
    QVERIFY(mTopics->allTopics().findTopic(111));
    QVERIFY(!mTopics->allTopics().findTopic(113));
}

// Undoes what single tests leave behind: the local reading switched on by
// readsSuppliedLocallyAndCustomFromMain and the question types parsed by
// readsAllFromTheMainDatabase. It runs before each data row as well.
void TstSyllabusList::init()
{
    TContentFileSettings::current().readBuiltInContentLocally = false;
    TBrowserContent::instance().clear();
}

// The comparison is exact, so the spaces are part of the expected text. The prefix goes before the
// first condition only, the others follow with "and", and the order is number, syllabus 3, content
// type.
void TstSyllabusList::filterSql_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("includeAll");
    QTest::addColumn<int>("contentType");
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<QString>("expected");

    // Without a condition the prefix is dropped as well, so no lone "where" ends up in the
    // statement. Number 0 asks for no particular syllabus.
    QTest::newRow("nothing") << QStringLiteral("where") << true << 0 << 0 << QString();
    QTest::newRow("no syllabus 3") << QStringLiteral("where") << false << 0 << 0
                                   << QStringLiteral(" where (s.SYLLABUS_NUM <> 3) ");
    // All three conditions at once. The number and the content type each restrict the result, and
    // syllabus 3 is ruled out because includeAll is off.
    QTest::newRow("one syllabus, supplied") << QStringLiteral("and") << false << 1 << 47
                                            << QStringLiteral(" and (s.SYLLABUS_NUM = 47) and (s.SYLLABUS_NUM <> 3) "
                                                              "and  (s.SYLLABUS_NUM < 1000000) ");
    QTest::newRow("custom only") << QStringLiteral("and") << true << 2 << 0
                                 << QStringLiteral(" and  (s.SYLLABUS_NUM >= 1000000) ");
    // An empty prefix leaves the bare condition, for a caller that puts its own word in front.
    QTest::newRow("no prefix") << QString() << true << 0 << 5 << QStringLiteral(" (s.SYLLABUS_NUM = 5) ");
}

void TstSyllabusList::filterSql()
{
    QFETCH(QString, prefix);
    QFETCH(bool, includeAll);
    QFETCH(int, contentType);
    QFETCH(int, syllabusNum);
    QFETCH(QString, expected);
    QCOMPARE(TSyllabusList::filterSql(prefix, includeAll, TKoldarContentType(contentType), syllabusNum), expected);
}

// The flags come from the questions of each level. 4700 has a question of type 13 and gets h, 4701
// one of type 15 and gets r. 4702 has type 3 with symbol type 0, which gives h, and a question
// with an extract of usage 31, which gives v. 1000100 has type 3 with symbol type 2 and gets
// nothing.
void TstSyllabusList::readsAllFromTheMainDatabase_data()
{
    QTest::addColumn<QList<int>>("browserTypes");
    QTest::addColumn<QStringList>("levelFlags");

    // Levels 4700, 4701, 4702 and 1000100.
    QTest::newRow("three-part flags query") << QList<int>()
                                            << QStringList{QStringLiteral("h"), QStringLiteral("r"),
                                                           QStringLiteral("hv"), QString()};
    // Once the known types are listed, a level with a question of another type also gets d. 13 and
    // 15 are not among 0 and 3, so 4700 and 4701 have it; the questions of 4702 and 1000100 are of
    // listed types.
    QTest::newRow("four-part flags query")
        << QList<int>{0, 3} << QStringList{QStringLiteral("dh"), QStringLiteral("dr"), QStringLiteral("hv"), QString()};
}

void TstSyllabusList::readsAllFromTheMainDatabase()
{
    QFETCH(QList<int>, browserTypes);
    QFETCH(QStringList, levelFlags);
    QStringList typeTexts;
    for (const int type : browserTypes)
        typeTexts.append(QString::number(type));
    // The types go through the parser as JSON: the second row becomes {"libraryQTypes":[0,3]}, the
    // first an empty array, for which no level gets d.
    TTaskResult parsed;
    QVERIFY(TBrowserContent::instance().parse(
        parsed, QStringLiteral("{\"libraryQTypes\":[%1]}").arg(typeTexts.join(QLatin1Char(','))).toUtf8()));
    const QSqlDatabase database = mDatabases.open(optionRows + suppliedRows + customRows);
    QVERIFY(database.isOpen());

    TSyllabusList list;
    // This blank syllabus has to be gone after the reload. If reloadDB added to the list instead
    // of replacing it, its number would show up among those compared below.
    list.append(QSharedPointer<TSyllabus>::create());
    TTaskResult result;
    QVERIFY2(list.reloadDB(result, database, mTopics, false), qPrintable(result.fullMessage()));

    QList<int> nums = syllabusNums(list);
    std::sort(nums.begin(), nums.end());
    // Syllabus 3 is in the database but not in the list. The hidden and deprecated 999999 and the
    // admin-hidden 1000005 are both read: those marks matter to the filter of the choices, not to
    // the reading.
    QCOMPARE(nums, (QList<int>{47, 999999, 1000005}));

    const TSyllabusPtr standard = list.findSyllabus(47);
    QCOMPARE(standard->name.text(), QStringLiteral("Standard syllabus"));
    QVERIFY(standard->name.translateFlag());
    QCOMPARE(standard->description.text(), QStringLiteral("From the first steps"));
    QCOMPARE(standard->copyrightMessage.text(), QStringLiteral("(c) Koldar"));
    QCOMPARE(standard->syllabusCountry, QStringLiteral("GB"));
    // The rows were inserted as US and then GB, so the countries are in alphabetical order and not
    // in that of the inserts.
    QCOMPARE(standard->countries, (QStringList{QStringLiteral("GB"), QStringLiteral("US")}));
    QVERIFY(!standard->editable);
    QVERIFY(standard->allowTerminologyChange);
    QCOMPARE(standard->drillOptions.drillOptionsNum, 47);
    QCOMPARE(standard->sortKey, QStringLiteral("b"));
    QCOMPARE(standard->uuid, QUuid::fromString(SourceUuid));
    QVERIFY(standard->created.isValid());

    // Topics in the order first met (by topic number), levels by place; the level of the
    // topic the manager does not know is skipped without an entry, users' levels are not
    // the syllabus's.
    QCOMPARE(standard->topics.size(), 2);
    QCOMPARE(standard->topics.at(0)->topicNum, 111);
    QCOMPARE(standard->topics.at(0)->syllabusNum, 47);
    QCOMPARE(levelNums(standard->findTopic(111)), (QList<int>{4702}));
    // 4701 was inserted before 4700 but has the later sequence number. Topic 112 belongs to two
    // groups, so a plain join with the groups would give each level twice.
    QCOMPARE(levelNums(standard->findTopic(112)), (QList<int>{4700, 4701}));
    QVERIFY(!standard->findTopic(113));
    // 4704 belongs to user 5 and 300 to the omitted syllabus 3, so neither may turn up anywhere in
    // the list.
    QVERIFY(!list.findLevel(4704));
    QVERIFY(!list.findLevel(300));
    QCOMPARE(standard->findTopicLevel(112, 4701)->name.text(), QStringLiteral("Scales 2"));
    QCOMPARE(standard->findLevel(4700)->libraryQuestionCount, 1);

    // The numbers stand in the order in which the data rows give their flags.
    QCOMPARE((QStringList{flags(list.findLevel(4700)), flags(list.findLevel(4701)), flags(list.findLevel(4702)),
                          flags(list.findLevel(1000100))}),
             levelFlags);

    const TSyllabusPtr last = list.findSyllabus(999999);
    QVERIFY(last->hidden);
    QVERIFY(last->isDeprecated);
    QVERIFY(last->name.translateFlag());
    QVERIFY(last->countries.isEmpty());

    const TSyllabusPtr school = list.findSyllabus(1000005);
    // Supplied names are marked for translation, while the name of a custom syllabus is shown as
    // it was entered.
    QVERIFY(!school->name.translateFlag());
    QVERIFY(school->adminHidden);
    QCOMPARE(school->createdBy, 12);
    // Here one read covers supplied and custom syllabi together, so the country of a custom one is
    // taken along. With a separate custom read it is not, as readsSuppliedLocallyAndCustomFromMain
    // shows.
    QCOMPARE(school->countries, QStringList{QStringLiteral("DE")});
    QCOMPARE(levelNums(school->findTopic(114)), (QList<int>{1000100}));
}

// Application 2 reads the topics of its own groups, 111 and 112. Application 3 takes the groups of
// application 0, which hold 111 alone, and so finds just 4702. Application 4 disregards the groups
// and gets 4705 as well. 4703 is missing even there, because the topic manager does not know topic
// 113.
void TstSyllabusList::applicationChoosesTheTopics_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QList<int>>("levels");

    // 4705 is a level of topic 115, which is in no group; topic 111 alone is in a group of
    // the administration application (0).
    QTest::newRow("this product") << 2 << QList<int>{4700, 4701, 4702};
    QTest::newRow("all-topics build uses the administration's groups") << 3 << QList<int>{4702};
    QTest::newRow("web application reads every topic") << 4 << QList<int>{4700, 4701, 4702, 4705};
}

// The rows added here take topic 115 out of all groups and give the syllabus a level of it, so
// that this level is found only if the groups are not consulted.
void TstSyllabusList::applicationChoosesTheTopics()
{
    QFETCH(int, appNum);
    QFETCH(QList<int>, levels);
    const QSqlDatabase database = mDatabases.open(
        optionRows + suppliedRows
        + QStringList{QStringLiteral("DELETE FROM G_TOPIC_GROUPS WHERE TOPIC_NUM = 115"),
                      QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM) VALUES (0, 1, 111)"),
                      QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, "
                                     "LEVEL_NAME) VALUES (4705, 47, 115, 1, 'Jazz scales 1')")});
    TQuestionLibrarySettings::current().appNum = appNum;
    TSyllabusList list;
    TTaskResult result;
    // The outcome is kept and tested after the next line. QVERIFY2 returns at once on failure, and
    // init does not restore the application number, so testing it here could leave the wrong
    // number to the following tests.
    const bool read = list.reloadDB(result, database, mTopics, false);
    TQuestionLibrarySettings::current().appNum = 2;
    QVERIFY2(read, qPrintable(result.fullMessage()));
    QList<int> found;
    for (const auto &topic : std::as_const(list.findSyllabus(47)->topics))
        found += levelNums(topic);
    std::sort(found.begin(), found.end());
    // The numbers are gathered topic by topic and sorted, as this test is about the selection and
    // not the order.
    QCOMPARE(found, levels);
}

// Each database has a row that belongs to the other's share: 1000009 in the local one, 47 in the
// main one. Taking either would show up as an additional number or as a wrong name.
void TstSyllabusList::readsSuppliedLocallyAndCustomFromMain()
{
    // The local file has the supplied syllabi and a stale custom one; the main database has
    // the school's and a stale supplied copy that is administration-hidden there.
    const QSqlDatabase local = mDatabases.open(
        optionRows + suppliedRows
        + QStringList{QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM) VALUES "
                                     "(1000009, 'Stale local copy', 48)")});
    QVERIFY(local.isOpen());
    // Both databases get optionRows, since the syllabi of either refer to options 47 and 48.
    const QSqlDatabase main = mDatabases.open(
        optionRows + customRows
        + QStringList{QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, "
                                     "ADMIN_HIDDEN) VALUES (47, 'Stale main copy', 47, 1)")});
    QVERIFY(main.isOpen());
    TContentFileSettings::current().readBuiltInContentLocally = true;
    // The local database is found by the name of its connection, so the handle above has to stay
    // open while the list is read.
    TContentFileSettings::current().localConnectionName = local.connectionName();

    TSyllabusList list;
    TTaskResult result;
    QVERIFY2(list.reloadDB(result, main, mTopics, false), qPrintable(result.fullMessage()));
    QList<int> nums = syllabusNums(list);
    std::sort(nums.begin(), nums.end());
    QCOMPARE(nums, (QList<int>{47, 999999, 1000005}));
    const TSyllabusPtr standard = list.findSyllabus(47);
    // The name proves the origin: the main database calls the same number "Stale main copy".
    QCOMPARE(standard->name.text(), QStringLiteral("Standard syllabus"));
    QCOMPARE(levelNums(standard->findTopic(112)), (QList<int>{4700, 4701}));
    QCOMPARE(standard->countries, (QStringList{QStringLiteral("GB"), QStringLiteral("US")}));
    // The main database has the flag set for 47, but the reload took the syllabus from the local
    // file. readAdminHidden below is what fetches it.
    QVERIFY(!standard->adminHidden);
    // A custom read takes no countries.
    QVERIFY(list.findSyllabus(1000005)->countries.isEmpty());
    QCOMPARE(levelNums(list.findSyllabus(1000005)->findTopic(114)), (QList<int>{1000100}));

    QVERIFY2(list.readAdminHidden(result, main), qPrintable(result.fullMessage()));
    // The pointer was taken before readAdminHidden, so the flag is set in the existing object and
    // the syllabi are not replaced.
    QVERIFY(standard->adminHidden);
    // The main database has no row for this number, which leaves the flag off.
    QVERIFY(!list.findSyllabus(999999)->adminHidden);

    // A failing read reports the database's error.
    TContentFileSettings::current().localConnectionName = QStringLiteral("no such connection");
    QVERIFY(!list.reloadDB(result, main, mTopics, false));
    QVERIFY(!result.isOk());
    // A failed reload leaves the list empty; the syllabi of the earlier reload are not kept.
    QVERIFY(list.isEmpty());
}

// reloadDB has to come first, because readOptions fills in the options of syllabi already in the
// list. The values expected here are those of optionRows.
void TstSyllabusList::readsTheDrillOptions()
{
    const QSqlDatabase database = mDatabases.open(optionRows + suppliedRows + customRows);
    TSyllabusList list;
    TTaskResult result;
    QVERIFY2(list.reloadDB(result, database, mTopics, false), qPrintable(result.fullMessage()));
    // Read twice: the second read must leave the same options.
    for (int pass = 0; pass < 2; ++pass)
        QVERIFY2(list.readOptions(result, database, false, 0), qPrintable(result.fullMessage()));

    const TDrillOptions &options = list.findSyllabus(47)->drillOptions;
    QVERIFY(!options.rhythmUS);
    QVERIFY(options.rhythmUK);
    QVERIFY(!options.isRhythmUS());
    QCOMPARE(options.cadenceTerminology, 2);
    // The three values are packed into the 533 of PIANO_ROLL_OPTIONS. In hexadecimal that is 215,
    // and its digits from the right are 5 for the octave code, 1 for the piano-roll labels and 2
    // for the keyboard labels.
    QCOMPARE(options.middleCOctaveCode, 5);
    QCOMPARE(options.pianoRollLabels, 1);
    QCOMPARE(options.keyboardLabels, 2);
    QCOMPARE(options.solfege.doStyle, TSolfegeEnumNS::fixedDo);
    QCOMPARE(options.solfege.syllable(1, 0), QStringLiteral("Do"));
    // Each degree has three places, base, sharp and flat. FLAT2 is degree 2, so its index is (2 -
    // 1) * 3 + 2 = 5.
    QCOMPARE(options.solfege.syllableTexts[5], QStringLiteral("Re b"));
    // The movable syllables follow the 21 fixed ones, 7 degrees with 3 places each, so their first
    // base stands at 21.
    QCOMPARE(options.solfege.syllableTexts[21], QStringLiteral("do"));
    // SHARP4 of the movable block: 21 to skip the fixed syllables, (4 - 1) * 3 = 9 for the degree
    // and 1 for the sharp.
    QCOMPARE(options.solfege.syllableTexts[21 + 9 + 1], QStringLiteral("fi"));
    // Symbol 9 was inserted before 4, so the entries are in the order of their numbers. A disabled
    // symbol keeps its entry with false.
    QCOMPARE(options.jazzSymbols, (QList<TDrillOptions::SymbolEntry>{{4, false}, {9, true}}));
    // One key holds several groupings, and their order within the key is not promised, so they are
    // sorted before the comparison.
    QList<int> threeFour = options.groupings.values(3);
    std::sort(threeFour.begin(), threeFour.end());
    QCOMPARE(threeFour, (QList<int>{1, 2}));
    QCOMPARE(options.groupings.values(5), QList<int>{1});
    // The options were read twice. A second read that added to the groupings instead of replacing
    // them would give 6 here.
    QCOMPARE(options.groupings.size(), 3);
    // Filling the options from the database does not count as a change, so a later write of the
    // syllabus has no options to store.
    QVERIFY(!options.needsWriting());

    // Options 48 have both rhythm flags at 0 in the database, and reading turns that into the
    // American names.
    QVERIFY(list.findSyllabus(999999)->drillOptions.rhythmUS);
    // The entry for 3 is there to be removed: rhythmUSMap has to start from an empty map and not
    // add to the given one.
    QMap<int, bool> map{{3, true}};
    list.rhythmUSMap(map);
    QCOMPARE(map, (QMap<int, bool>{{47, false}, {999999, true}, {1000005, true}}));
}

// 47 is in the database and still counts as not found, because readSyllabus reads custom syllabi
// only. 1000077 lies in the custom range but has no row.
void TstSyllabusList::readsOneCustomSyllabus_data()
{
    QTest::addColumn<int>("syllabusNum");
    QTest::addColumn<bool>("found");
    QTest::newRow("custom") << 1000005 << true;
    QTest::newRow("supplied") << 47 << false;
    QTest::newRow("missing") << 1000077 << false;
}

void TstSyllabusList::readsOneCustomSyllabus()
{
    QFETCH(int, syllabusNum);
    QFETCH(bool, found);
    const QSqlDatabase database = mDatabases.open(optionRows + suppliedRows + customRows);
    TTaskResult result;
    const TSyllabusPtr syllabus = TSyllabusList::readSyllabus(result, database, mTopics, syllabusNum);
    if (found) {
        QVERIFY2(syllabus, qPrintable(result.fullMessage()));
        QCOMPARE(syllabus->name.text(), QStringLiteral("School syllabus"));
        QCOMPARE(syllabus->drillOptions.drillOptionsNum, 48);
        // The options are read along with the syllabus, without a call of readOptions: number 48
        // has both flags at 0, which gives the American names.
        QVERIFY(syllabus->drillOptions.rhythmUS);
        return;
    }
    QVERIFY(!syllabus);
    QCOMPARE(result.message(), QStringLiteral("Syllabus %1 is not on file.").arg(syllabusNum));
    // A missing syllabus is reported as a general error, not as one of the database, since the
    // query itself went through.
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
}

// Compares the copy with its source twice: in the objects that copySyllabus adds to the list, and
// in the file as isql shows it.
void TstSyllabusList::copiedSyllabusReadsBackComplete()
{
    // Not const, since isqlRow closes this connection and opens it again.
    QSqlDatabase database = mDatabases.open(optionRows + suppliedRows + customRows);
    TSyllabusList list;
    TTaskResult result;
    QVERIFY2(list.reloadDB(result, database, mTopics, false), qPrintable(result.fullMessage()));
    // The source needs its own options before the comparisons further down can mean anything.
    QVERIFY2(list.readOptions(result, database, false, 0), qPrintable(result.fullMessage()));
    const TSyllabusPtr source = list.findSyllabus(47);

    const int copyNum = list.copySyllabus(result, database, mTopics, 47);
    QVERIFY2(copyNum >= 1000000, qPrintable(result.fullMessage()));
    QCOMPARE(list.size(), 4);
    // The copy is appended, so the three syllabi read before keep their positions.
    const TSyllabusPtr copy = list.last();
    QCOMPARE(copy->syllabusNum, copyNum);
    // The copy is told apart by a number after the name; the description is taken over unchanged.
    QCOMPARE(copy->name.text(), source->name.text() + QStringLiteral(" (2)"));
    QCOMPARE(copy->description.text(), source->description.text());
    QVERIFY(copy->allowTerminologyChange);
    QVERIFY(!copy->uuid.isNull());
    // The source has a uuid, so a copy that took over all its values would have the same one.
    QVERIFY(copy->uuid != source->uuid);

    // Every level again, under new numbers, at the same places, with its questions.
    QCOMPARE(copy->topicNums({}), source->topicNums({}));
    for (const auto &topic : std::as_const(source->topics)) {
        const auto copied = copy->findTopic(topic->topicNum);
        QVERIFY(copied);
        // Has to stand before the loop, which uses the index of the source's levels for the copied
        // ones.
        QCOMPARE(copied->levels.size(), topic->levels.size());
        for (qsizetype i = 0; i < topic->levels.size(); ++i) {
            const TLevelPtr level = copied->levels.at(i);
            // Level numbers must not be shared: a number that the source also has would mean that
            // the copy still refers to the old level.
            QVERIFY(!source->findLevel(level->levelNum));
            QCOMPARE(level->syllabusNum, copyNum);
            QCOMPARE(level->levelSeqNum, topic->levels.at(i)->levelSeqNum);
            QCOMPARE(level->name.text(), topic->levels.at(i)->name.text());
            // The flags are derived from the questions, so equal flags show that the links to the
            // questions were copied with the levels.
            QCOMPARE(flags(level), flags(topic->levels.at(i)));
        }
    }

    // Options of its own with the same choices.
    const TDrillOptions &options = copy->drillOptions;
    // With options of its own the copy can be changed later without altering those of the source.
    QVERIFY(options.drillOptionsNum != 47 && options.drillOptionsNum > 0);
    QCOMPARE(options.rhythmUK, true);
    QCOMPARE(options.cadenceTerminology, 2);
    QCOMPARE(options.solfege.syllables(), source->drillOptions.solfege.syllables());
    QCOMPARE(options.jazzSymbols, source->drillOptions.jazzSymbols);
    QCOMPARE(options.groupings.size(), 3);

    QString error;
    // The names given with AS are the keys under which the counts are looked up below. Both counts
    // go by the numbers of the copy, so rows belonging to the source do not enter into them.
    const QHash<QString, QString> shown = isqlRow(
        database,
        QStringLiteral("SELECT S.UUID, S.DRILL_OPTIONS_NUM, "
                       "(SELECT COUNT(*) FROM G_SYLLABUS_COUNTRY C WHERE C.SYLLABUS_NUM = S.SYLLABUS_NUM) AS COUNTRIES, "
                       "(SELECT COUNT(*) FROM G_DRILL_SOLFEGE G WHERE G.DRILL_OPTIONS_NUM = S.DRILL_OPTIONS_NUM) AS "
                       "BLOCKS FROM G_SYLLABUS S WHERE S.SYLLABUS_NUM = %1")
            .arg(copyNum),
        &error);
    // Comes before the values, since a failed run would leave them empty and the comparisons would
    // not say why.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The column holds the uuid as text in lower case and without braces. The comparison with the
    // object's uuid below uses the same form.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                .match(shown.value(QStringLiteral("UUID")))
                .hasMatch());
    QCOMPARE(shown.value(QStringLiteral("UUID")), copy->uuid.toString(QUuid::WithoutBraces));
    QCOMPARE(shown.value(QStringLiteral("DRILL_OPTIONS_NUM")), QString::number(options.drillOptionsNum));
    // The source has US and GB as country rows.
    QCOMPARE(shown.value(QStringLiteral("COUNTRIES")), QStringLiteral("2"));
    // The two rows are the fixed and the movable syllables, which are stored separately for the
    // same options number.
    QCOMPARE(shown.value(QStringLiteral("BLOCKS")), QStringLiteral("2"));
}

// 1000077 has no row, so there is nothing to copy. The returned 0 cannot be confused with a copy,
// whose number is at least 1000000.
void TstSyllabusList::failedCopyAddsNothing()
{
    const QSqlDatabase database = mDatabases.open(optionRows + suppliedRows);
    TSyllabusList list;
    TTaskResult result;
    QVERIFY2(list.reloadDB(result, database, mTopics, false), qPrintable(result.fullMessage()));
    const qsizetype before = list.size();
    QCOMPARE(list.copySyllabus(result, database, mTopics, 1000077), 0);
    QVERIFY(!result.isOk());
    // Only a part of the full message is compared, so there may be other text around it.
    QVERIFY2(result.fullMessage().contains(QStringLiteral("Syllabus 1000077 not on file")),
             qPrintable(result.fullMessage()));
    QCOMPARE(list.size(), before);
}

void TstSyllabusList::lookups()
{
    const QSqlDatabase database = mDatabases.open(optionRows + suppliedRows + customRows);
    TSyllabusList list;
    TTaskResult result;
    QVERIFY2(list.reloadDB(result, database, mTopics, false), qPrintable(result.fullMessage()));

    QCOMPARE(list.copyrightMessage(47), QStringLiteral("(c) Koldar"));
    // An unknown number gives an empty text and not an error.
    QCOMPARE(list.copyrightMessage(12345), QString());
    // The name is found regardless of case. The first argument is the number of a syllabus to pass
    // over, and 0 passes over none.
    QCOMPARE(list.indexOfName(0, QStringLiteral("school SYLLABUS")), list.indexOf(list.findSyllabus(1000005)));
    // The only syllabus with this name is the one passed over, so a syllabus does not clash with
    // its own name.
    QCOMPARE(list.indexOfName(1000005, QStringLiteral("School syllabus")), -1);
    list.findSyllabus(1000005)->setDeleted();
    // A syllabus marked as deleted no longer occupies its name, although it is still in the list.
    QCOMPARE(list.indexOfName(0, QStringLiteral("School syllabus")), -1);

    QCOMPARE(list.syllabusUsingTopic(112), QStringLiteral("Standard syllabus"));
    // This syllabus was marked as deleted above and is nevertheless named as a user of the topic,
    // unlike in the search by name.
    QCOMPARE(list.syllabusUsingTopic(114), QStringLiteral("School syllabus"));
    QCOMPARE(list.syllabusUsingTopic(115), QString());
    // Topic 0 gets an answer that is not empty, whereas a topic without levels gets an empty one.
    // Which text it is remains open here.
    QVERIFY(!list.syllabusUsingTopic(0).isEmpty());

    // A topic the syllabus has no levels of gets an empty entry when the manager knows it.
    const TSyllabusPtr standard = list.findSyllabus(47);
    // 113 has a level in the database, but the manager does not know the topic, so there is no
    // entry, not even an empty one.
    QVERIFY(!standard->topicLevels(113, *mTopics));
    const auto entry = standard->topicLevels(115, *mTopics);
    QVERIFY(entry);
    QCOMPARE(entry->syllabusNum, 47);
    QVERIFY(entry->levels.isEmpty());
    // The argument lists topics to leave out. 115 is missing as well, because its entry has no
    // levels.
    QCOMPARE(standard->topicNums({111}), QList<int>{112});
    // Asked again after topicLevels: the empty entry must not make the syllabus count as a user of
    // topic 115.
    QCOMPARE(list.syllabusUsingTopic(115), QString());

    // The 1 has to disappear, which shows that translatableNums replaces the contents of the list.
    // The custom 1000005 is not included, as its translate flag is off.
    QList<int> nums{1};
    list.translatableNums(nums);
    std::sort(nums.begin(), nums.end());
    QCOMPARE(nums, (QList<int>{47, 999999}));
}

QTEST_MAIN(TstSyllabusList)
#include "tst_syllabus_list.moc"
