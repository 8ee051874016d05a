/*
 * Checks how a change of the school's terminology settings is carried into the syllabi that allow
 * it, in the database rows and in the list in memory. seed() builds two syllabi with cadence and
 * chord-symbol levels, and memoryList() builds the matching objects. state() turns the rows into
 * short strings, so a data row can give its whole expected outcome as one list. The data-driven
 * test applies one or more changes, each in its own transaction, and compares both sides. A second
 * test makes one statement fail and checks that neither side keeps a part of the change.
 */
#include "content/topics/syllabus_list.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace TCadenceTerminologyNS;

namespace {

// One change of the school's settings.
struct Change
{
    // 1 stands for the American rhythm names and 0 for the British ones, as the expected "US" and
    // "UK" rows show.
    int rhythmTerminology = 1;
    // True leads to "R" rows and false to "F" rows in state().
    bool romanNumerals = true;
    // Equal old and new values mean no cadence change, so a data row about other settings can
    // leave the levels' cadences alone.
    TCadenceTerminology oldCadence = ct_uk;
    TCadenceTerminology newCadence = ct_uk;
    // What the change rewrites besides the cadences.
    TSyllabusList::TerminologyParts parts =
        TSyllabusList::TerminologyParts(TSyllabusList::RhythmNames | TSyllabusList::ChordSymbols);
};

} // namespace

// Lets QList<Change> travel through addColumn() and QFETCH. The macro specialises a Qt template
// and has to stand at global scope after the complete type, which is why the unnamed namespace is
// closed and opened again around it.
Q_DECLARE_METATYPE(Change)

namespace {

// Each number serves as both the syllabus number and its drill options number, in the rows and in
// memory.
constexpr int Following = 1000001;
constexpr int OwnWay = 1000002;

// The syllabus is filled in as text, so a level outside any syllabus can be given NULL.
const QString LevelRow = QStringLiteral(
    "INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM) VALUES (%1, %2, %3, 1)");

// The topic of a level table; Yarvela's topics have no rows here.
int topicOf(const QString &table)
{
    static const QHash<QString, int> topics = {
        {QStringLiteral("Z_CAD"), 137},      {QStringLiteral("Z_CHOPRO"), 157}, {QStringLiteral("Z_ADVCHOPRO"), 158},
        {QStringLiteral("Z_DIACHO"), 128}, {QStringLiteral("Y_CAD"), 237},    {QStringLiteral("Y_CHOPRO"), 257},
        {QStringLiteral("Y_ADVCHOPRO"), 258}};
    // A table that is not in the hash gives 0, so a new level table needs its topic added above
    // before it is used in seed().
    return topics.value(table);
}

// Returns the statements for one level: the level row, its terminology, then one insert for each
// name index. For example, 1003 with ct_usa_auth and {1, 2} takes four statements and shows up in
// state() as "1003:2[1,2]".
QStringList cadenceLevel(int levelNum, const QString &syllabus, const QString &table, int terminology,
                         const QList<int> &names)
{
    // The level's insert makes its row in its topic's table with the defaults.
    QStringList statements{LevelRow.arg(levelNum).arg(syllabus).arg(topicOf(table)),
                           QStringLiteral("UPDATE OR INSERT INTO %1 (LEVEL_DEF_NUM, TERMINOLOGY) VALUES (%2, %3) "
                                          "MATCHING (LEVEL_DEF_NUM)")
                               .arg(table)
                               .arg(levelNum)
                               .arg(terminology)};
    for (const int name : names)
        statements.append(
            QStringLiteral("INSERT INTO L_CAD_NAME (LEVEL_DEF_NUM, NAME_INDEX) VALUES (%1, %2)").arg(levelNum).arg(name));
    return statements;
}

// Every chord level starts with Roman numerals on and figured bass off, the "R" of state(), so a
// change to figured bass has to flip both columns.
QStringList chordLevel(int levelNum, int syllabusNum, const QString &table)
{
    return {LevelRow.arg(levelNum).arg(syllabusNum).arg(topicOf(table)),
            QStringLiteral("UPDATE OR INSERT INTO %1 (LEVEL_DEF_NUM, CS_ROMAN, CS_FIGURED_BASS) VALUES (%2, 1, 0) "
                           "MATCHING (LEVEL_DEF_NUM)")
                .arg(table)
                .arg(levelNum)};
}

// A syllabus that follows the school's terminology and one that keeps its own, each with
// British rhythm names to begin with, and a user's level outside any syllabus.
QStringList seed()
{
    QStringList statements;
    // The options row comes first because the syllabus row refers to it. Only Following gets
    // ALLOW_TERMINOLOGY_CHANGE = 1, the one setting in which the two syllabi differ.
    for (const int num : {Following, OwnWay}) {
        statements << QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK) VALUES "
                                     "(%1, 0, 1)")
                          .arg(num)
                   << QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM, "
                                     "ALLOW_TERMINOLOGY_CHANGE) VALUES (%1, 'S%1', %1, %2)")
                          .arg(num)
                          .arg(num == Following ? 1 : 0);
    }
    const QString following = QString::number(Following);
    const QString ownWay = QString::number(OwnWay);
    // 1001 and 1002 cover both cadence tables, one with a gap in its names and one without. 1003
    // and 1004 have other terminologies than those two, so a change from one terminology shows
    // whether it spares the rest.
    statements << cadenceLevel(1001, following, QStringLiteral("Z_CAD"), ct_usa_perf_auth, {0, 2, 3})
               << cadenceLevel(1002, following, QStringLiteral("Y_CAD"), ct_usa_perf_auth, {0, 1, 2})
               << cadenceLevel(1003, following, QStringLiteral("Z_CAD"), ct_usa_auth, {1, 2})
               << cadenceLevel(1004, following, QStringLiteral("Z_CAD"), ct_uk, {1, 2})
               << cadenceLevel(2001, ownWay, QStringLiteral("Z_CAD"), ct_usa_perf_auth, {0, 1, 2})
               << cadenceLevel(2002, ownWay, QStringLiteral("Y_CAD"), ct_uk, {0, 1})
               << cadenceLevel(3001, QStringLiteral("NULL"), QStringLiteral("Z_CAD"), ct_usa_perf_auth, {0, 1});
    // The counter is raised before use, so the five tables get levels 1011 to 1015 in the order
    // listed.
    int levelNum = 1010;
    for (const char *table : {"Y_CHOPRO", "Y_ADVCHOPRO", "Z_CHOPRO", "Z_ADVCHOPRO", "Z_DIACHO"})
        statements << chordLevel(++levelNum, Following, QLatin1String(table));
    statements << chordLevel(2011, OwnWay, QStringLiteral("Z_CHOPRO"))
               << chordLevel(2012, OwnWay, QStringLiteral("Y_ADVCHOPRO"));
    return statements;
}

QStringList column(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    // A failed query comes back as a value that holds its SQL, so the comparison in the test fails
    // and prints the statement instead of showing an empty list.
    if (!query.exec(sql))
        return {QStringLiteral("failed: ") + sql};
    QStringList values;
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

// The rows of the fixture (levels 1001 to 3999, apart from the supplied ones):
// "level:terminology[names]" for cadence levels, "level:R" or "level:F" for chord-symbol
// levels, "options:US" or "options:UK" for the drill options.
QStringList state(const QSqlDatabase &database)
{
    // The order of the rows is part of the result: Y_CAD before Z_CAD, then the chord tables as
    // listed, then the options, each sorted by number. That is why 1002 and 2002 stand before 1001
    // in the expected lists.
    QStringList rows;
    for (const char *table : {"Y_CAD", "Z_CAD"}) {
        const QStringList levels =
            column(database, QStringLiteral("SELECT LEVEL_DEF_NUM || ':' || TERMINOLOGY FROM %1 WHERE LEVEL_DEF_NUM "
                                            "BETWEEN 1001 AND 3999 ORDER BY LEVEL_DEF_NUM")
                                 .arg(QLatin1String(table)));
        for (const QString &level : levels) {
            // The level number is the part before the colon, so "1001:1" looks up the names of
            // 1001.
            const QStringList names = column(database, QStringLiteral("SELECT NAME_INDEX FROM L_CAD_NAME WHERE "
                                                                      "LEVEL_DEF_NUM = %1 ORDER BY NAME_INDEX")
                                                           .arg(level.section(':', 0, 0)));
            rows.append(level + QLatin1Char('[') + names.join(',') + QLatin1Char(']'));
        }
    }
    for (const char *table : {"Y_CHOPRO", "Y_ADVCHOPRO", "Z_CHOPRO", "Z_ADVCHOPRO", "Z_DIACHO"})
        rows << column(database, QStringLiteral("SELECT LEVEL_DEF_NUM || ':' || CASE WHEN CS_ROMAN = 1 AND "
                                                "CS_FIGURED_BASS = 0 THEN 'R' WHEN CS_ROMAN = 0 AND CS_FIGURED_BASS "
                                                "= 1 THEN 'F' ELSE '?' END FROM %1 WHERE LEVEL_DEF_NUM BETWEEN "
                                                "1001 AND 3999 ORDER BY LEVEL_DEF_NUM")
                                     .arg(QLatin1String(table)));
    // Both flags set or both clear give '?', so a change that writes just one of the two columns
    // does not pass as US or UK. The sort is by the text, which agrees with the numbers because
    // both have seven digits.
    rows << column(database, QStringLiteral("SELECT DRILL_OPTIONS_NUM || ':' || CASE WHEN RHYTHM_US = 1 AND RHYTHM_UK "
                                            "= 0 THEN 'US' WHEN RHYTHM_US = 0 AND RHYTHM_UK = 1 THEN 'UK' ELSE '?' "
                                            "END FROM G_DRILL_OPTIONS WHERE DRILL_OPTIONS_NUM IN (%1, %2) ORDER BY 1")
                                 .arg(Following)
                                 .arg(OwnWay));
    return rows;
}

// The fixture's state as it is seeded.
const QStringList Seeded = {
    "1002:1[0,1,2]", "2002:0[0,1]", "1001:1[0,2,3]", "1003:2[1,2]", "1004:0[1,2]", "2001:1[0,1,2]", "3001:1[0,1]",
    "1011:R", "1012:R", "2012:R", "1013:R", "2011:R", "1014:R", "1015:R", "1000001:UK", "1000002:UK"};

// The objects repeat by hand what seed() writes about rhythm names and permission to change. If
// one is altered, the other must follow, or the two sides start out different.
TSyllabusList memoryList()
{
    TSyllabusList syllabi;
    for (const int num : {Following, OwnWay}) {
        const TSyllabusPtr syllabus = TSyllabusPtr::create();
        syllabus->syllabusNum = num;
        syllabus->drillOptions.drillOptionsNum = num;
        syllabus->drillOptions.rhythmUS = false;
        syllabus->drillOptions.rhythmUK = true;
        syllabus->allowTerminologyChange = num == Following;
        syllabi.append(syllabus);
    }
    return syllabi;
}

// Uses the same words as the options rows of state(), with "?" when the two flags agree.
QString rhythm(const TSyllabusPtr &syllabus)
{
    const TDrillOptions &options = syllabus->drillOptions;
    return options.rhythmUS && !options.rhythmUK ? QStringLiteral("US")
           : !options.rhythmUS && options.rhythmUK ? QStringLiteral("UK")
                                                   : QStringLiteral("?");
}

} // namespace

class TstSyllabusTerminology : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void changesTheFollowingSyllabi_data();
    void changesTheFollowingSyllabi();
    void failedStatementStopsTheChange();

private:
    TPackagedTestDatabase mDatabases;
};

void TstSyllabusTerminology::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void TstSyllabusTerminology::changesTheFollowingSyllabi_data()
{
    // "expected" lists the rows in the order of state(), and "memory" is the rhythm naming that
    // the list should then hold for Following.
    QTest::addColumn<QList<Change>>("changes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("memory");

    // The example: names at 0, 2 and 3 become 0, 1 and 2 in British terminology, and going
    // back moves 1 and 2 to 2 and 3 and adds 1 beside 0. A level of another terminology, a
    // user's level and the other syllabus's levels keep theirs.
    QTest::newRow("leave perfect authentic")
        << QList<Change>{{0, false, ct_usa_perf_auth, ct_uk}}
        << QStringList{"1002:0[0,1]", "2002:0[0,1]", "1001:0[0,1,2]", "1003:2[1,2]", "1004:0[1,2]", "2001:1[0,1,2]",
                       "3001:1[0,1]", "1011:F", "1012:F", "2012:R", "1013:F", "2011:R", "1014:F", "1015:F",
                       "1000001:UK", "1000002:UK"}
        << QStringLiteral("UK");
    // The round trip does not restore every level. 1001 goes from 0, 2, 3 to 0, 1, 2 and returns
    // as 0, 1, 2, 3, because the 1 added beside 0 was not there before. 1004 was British all
    // along, so only the second change takes it, moving 1, 2 to 2, 3.
    QTest::newRow("leave and come back")
        << QList<Change>{{0, false, ct_usa_perf_auth, ct_uk}, {1, true, ct_uk, ct_usa_perf_auth}}
        << QStringList{"1002:1[0,1,2]", "2002:0[0,1]", "1001:1[0,1,2,3]", "1003:2[1,2]", "1004:1[2,3]",
                       "2001:1[0,1,2]", "3001:1[0,1]", "1011:R", "1012:R", "2012:R", "1013:R", "2011:R", "1014:R",
                       "1015:R", "1000001:US", "1000002:UK"}
        << QStringLiteral("US");
    // Without perfect authentic names no place moves; only the terminology of the levels in
    // the old one changes.
    QTest::newRow("British to American")
        << QList<Change>{{1, true, ct_uk, ct_usa_auth}}
        << QStringList{"1002:1[0,1,2]", "2002:0[0,1]", "1001:1[0,2,3]", "1003:2[1,2]", "1004:2[1,2]",
                       "2001:1[0,1,2]", "3001:1[0,1]", "1011:R", "1012:R", "2012:R", "1013:R", "2011:R", "1014:R",
                       "1015:R", "1000001:US", "1000002:UK"}
        << QStringLiteral("US");
    // Only 1003 has the old terminology, so it alone goes from 2 to 0, and its names stay at 1 and
    // 2.
    QTest::newRow("American to British")
        << QList<Change>{{0, false, ct_usa_auth, ct_uk}}
        << QStringList{"1002:1[0,1,2]", "2002:0[0,1]", "1001:1[0,2,3]", "1003:0[1,2]", "1004:0[1,2]",
                       "2001:1[0,1,2]", "3001:1[0,1]", "1011:F", "1012:F", "2012:R", "1013:F", "2011:R", "1014:F",
                       "1015:F", "1000001:UK", "1000002:UK"}
        << QStringLiteral("UK");
    // A level without a name at 0 only has its names moved up.
    QTest::newRow("British to perfect authentic")
        << QList<Change>{{0, true, ct_uk, ct_usa_perf_auth}}
        << QStringList{"1002:1[0,1,2]", "2002:0[0,1]", "1001:1[0,2,3]", "1003:2[1,2]", "1004:1[2,3]",
                       "2001:1[0,1,2]", "3001:1[0,1]", "1011:R", "1012:R", "2012:R", "1013:R", "2011:R", "1014:R",
                       "1015:R", "1000001:UK", "1000002:UK"}
        << QStringLiteral("UK");
    // Both 1001 and 1002 have this terminology, yet they must keep it and their names, while the
    // rhythm names and chord symbols are still rewritten.
    QTest::newRow("same cadence terminology")
        << QList<Change>{{1, false, ct_usa_perf_auth, ct_usa_perf_auth}}
        << QStringList{"1002:1[0,1,2]", "2002:0[0,1]", "1001:1[0,2,3]", "1003:2[1,2]", "1004:0[1,2]",
                       "2001:1[0,1,2]", "3001:1[0,1]", "1011:F", "1012:F", "2012:R", "1013:F", "2011:R", "1014:F",
                       "1015:F", "1000001:US", "1000002:UK"}
        << QStringLiteral("US");
    // A change of one setting leaves the other as the syllabi have it, whatever the other
    // setting of the school says: the chord symbols alone, then the rhythm names alone.
    QTest::newRow("chord symbols alone")
        << QList<Change>{{1, false, ct_uk, ct_uk, TSyllabusList::ChordSymbols}}
        << QStringList{"1002:1[0,1,2]", "2002:0[0,1]", "1001:1[0,2,3]", "1003:2[1,2]", "1004:0[1,2]",
                       "2001:1[0,1,2]", "3001:1[0,1]", "1011:F", "1012:F", "2012:R", "1013:F", "2011:R", "1014:F",
                       "1015:F", "1000001:UK", "1000002:UK"}
        << QStringLiteral("UK");
    // Roman numerals are off in this change, but the chord levels must stay "R" because
    // ChordSymbols is not among the parts.
    QTest::newRow("rhythm names alone")
        << QList<Change>{{1, false, ct_uk, ct_uk, TSyllabusList::RhythmNames}}
        << QStringList{"1002:1[0,1,2]", "2002:0[0,1]", "1001:1[0,2,3]", "1003:2[1,2]", "1004:0[1,2]",
                       "2001:1[0,1,2]", "3001:1[0,1]", "1011:R", "1012:R", "2012:R", "1013:R", "2011:R", "1014:R",
                       "1015:R", "1000001:US", "1000002:UK"}
        << QStringLiteral("US");
}

void TstSyllabusTerminology::changesTheFollowingSyllabi()
{
    QFETCH(QList<Change>, changes);
    QFETCH(QStringList, expected);
    QFETCH(QString, memory);
    const QSqlDatabase database = mDatabases.open(seed());
    QVERIFY(database.isOpen());
    // Checks the starting point first, so a seed statement without effect or rows left by an
    // earlier data row show up here and not as a wrong change.
    QCOMPARE(state(database), Seeded);
    // One list serves all changes of a data row, so a second change starts from what the first
    // left in memory as well as in the database.
    TSyllabusList syllabi = memoryList();
    for (const Change &change : changes) {
        TTaskResult result;
        // Each change is committed before the next begins, and the transaction object ends with
        // its turn of the loop.
        TSqlTransaction transaction(database);
        QVERIFY2(syllabi.changeSyllabiTerminology(result, database, change.rhythmTerminology, change.romanNumerals,
                                                  change.oldCadence, change.newCadence, change.parts),
                 qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QCOMPARE(state(database), expected);
    QCOMPARE(rhythm(syllabi.findSyllabus(Following)), memory);
    // The syllabus that keeps its own terminology must stay British in every data row, so this
    // needs no column.
    QCOMPARE(rhythm(syllabi.findSyllabus(OwnWay)), QStringLiteral("UK"));
}

// The first failing statement ends the change: the later ones do not run, the list keeps
// its rhythm names, and the caller's rollback leaves the rows as they were.
void TstSyllabusTerminology::failedStatementStopsTheChange()
{
    // The trigger is created after the seed, because chordLevel() itself may update the row in
    // Z_DIACHO and would then be refused. From there on, the update of level 1015 raises the
    // exception.
    const QSqlDatabase database = mDatabases.open(
        seed() + QStringList{QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused for the test'"),
                             QStringLiteral("CREATE TRIGGER T_REFUSE FOR Z_DIACHO BEFORE UPDATE AS BEGIN "
                                            "EXCEPTION E_REFUSED; END")});
    QVERIFY(database.isOpen());
    TSyllabusList syllabi = memoryList();
    TTaskResult result;
    {
        // This transaction is left without a commit at the end of the block, and that undoes the
        // rows written so far.
        TSqlTransaction transaction(database);
        // The last argument is left out, and the checks below show that rhythm names and chord
        // symbols are then both included.
        QVERIFY(!syllabi.changeSyllabiTerminology(result, database, 1, false, ct_usa_perf_auth, ct_uk));
        // The text of the database exception has to reach the caller, which shows that this
        // trigger stopped the change and not some other error.
        QVERIFY2(result.fullMessage().contains(QStringLiteral("refused for the test")), qPrintable(result.fullMessage()));
        QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
        // The rhythm names and the chord symbols before the refused table are written in
        // the transaction, the cadence levels are not reached.
        const QStringList reached = state(database);
        // state() reads through the connection that holds the open transaction, so it sees the
        // rows that are not committed. 1013 is in Z_CHOPRO, which is written before Z_DIACHO. 1001
        // and 1002 would have become British with fewer names if the cadence step had run.
        QVERIFY(reached.contains(QStringLiteral("1000001:US")));
        QVERIFY(reached.contains(QStringLiteral("1013:F")));
        QVERIFY(reached.contains(QStringLiteral("1001:1[0,2,3]")));
        QVERIFY(reached.contains(QStringLiteral("1002:1[0,1,2]")));
    }
    // This must stay after the block, since the rows return to their seeded state only when the
    // transaction has ended.
    QCOMPARE(state(database), Seeded);
    // The options row had already been set to US inside the transaction, so the list must not take
    // the new names until the whole change has succeeded.
    QCOMPARE(rhythm(syllabi.findSyllabus(Following)), QStringLiteral("UK"));
}

// The test class is declared in this source file and not in a header, so the moc output is
// included below it.
QTEST_MAIN(TstSyllabusTerminology)
#include "tst_syllabus_terminology.moc"
