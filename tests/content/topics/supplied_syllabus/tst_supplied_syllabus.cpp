/*
 * Checks the contents of syllabus 47 in the packaged test database twice over: once as raw table
 * rows and once as the application's own loaders hand them back. The raw checks run SQL through
 * the helper rows() and compare levels, solfege syllables, chord symbols and beat groupings with
 * each other or with the defaults in code. The later tests load a topic manager, then a syllabus
 * list, and compare the resulting objects with counts taken from the same tables. The tests share
 * one connection, opened before the first test and released after the last, and build everything
 * else locally.
 */
#include "content/solfege/solfege_options.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "packaged_test_database.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QTest>

#include <algorithm>
#include <map>

// Syllabus 47 as the packaged database supplies it: the syllabus every class falls back to.
class TstSuppliedSyllabus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot before the others and skips the tests if it fails, so they can rely
    // on an open mDatabase.
    void initTestCase();
    void cleanupTestCase();
    void levelsOfEverySuppliedTopic();
    void everyLevelHasItsLevelTableRow();
    void solfegeBlocksAreTheDefaults();
    void chordSymbolsCoverEveryChord();
    void beatGroupingsBelongToTheirTimeSignatures();
    void noSyllabusThree();
    void syllabusListReadsItBackComplete();
    // Qt Test pairs this slot with countryFilterFindsItEverywhere through the _data suffix and
    // runs that test once for each row added here.
    void countryFilterFindsItEverywhere_data();
    void countryFilterFindsItEverywhere();

private:
    QSqlDatabase mDatabase;
    // Members are destroyed in reverse order, so this one goes before mDatabase. That is why
    // cleanupTestCase clears the handle explicitly instead of leaving it to the destructor.
    TPackagedTestDatabase mDatabases;
};

namespace {

constexpr int kSyllabus = 47;

// One G_LEVEL row without its topic number. levelsOfEverySuppliedTopic fills it by position from
// columns 1 to 5 of its query, so the order of the fields must stay in step with that select list.
struct TLevelRow
{
    int levelNum = 0;
    int seqNum = 0;
    QString name;
    QString description;
    bool hasUser = false;
};

// The rows of a query, each as its columns' values; fails the calling test on an error.
QList<QVariantList> rows(const QSqlDatabase &database, const QString &sql)
{
    QList<QVariantList> found;
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql)) {
        qWarning() << result.fullMessage();
        // The failure travels as a single row with a single text column. Callers notice it because
        // they expect more rows or more columns than one, so a new caller needs such a size check
        // too.
        return {{QStringLiteral("query failed")}};
    }
    while (query.next()) {
        QVariantList row;
        const QSqlRecord record = query.record();
        for (int column = 0; column < record.count(); ++column)
            row.append(query.value(column));
        found.append(row);
    }
    // next() returns false both at the end of the data and on a failed fetch. Without this test a
    // list cut short would pass for a complete one.
    if (query.hasError())
        return {{QStringLiteral("fetch failed")}};
    return found;
}

} // namespace

void TstSuppliedSyllabus::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isOpen());
}

void TstSuppliedSyllabus::cleanupTestCase()
{
    // Assigning an empty object drops this copy of the connection while mDatabases still exists.
    mDatabase = QSqlDatabase();
}

void TstSuppliedSyllabus::levelsOfEverySuppliedTopic()
{
    const auto topics = rows(mDatabase, QStringLiteral("select t.TOPIC_NUM from G_TOPICS t where t.TOPIC_NUM < 1000000 "
                                                       "order by t.TOPIC_NUM"));
    QCOMPARE(topics.size(), 38);
    std::map<int, QList<TLevelRow>> byTopic;
    // The bare lookup creates an empty list for the topic. A topic without levels therefore stays
    // in the map and fails the minimum of three below, instead of going unnoticed.
    for (const auto &topic : topics)
        byTopic[topic.at(0).toInt()];
    const auto levels = rows(mDatabase, QStringLiteral("select l.TOPIC_NUM, l.LEVEL_DEF_NUM, l.LEVEL_SEQ_NUM, l.LEVEL_NAME, "
                                                       "l.LEVEL_DESC, l.USER_NUM from G_LEVEL l where l.SYLLABUS_NUM = %1 "
                                                       "order by l.TOPIC_NUM, l.LEVEL_SEQ_NUM")
                                            .arg(kSyllabus));
    // With 38 topics this asks for more than 114 rows, so at least one topic must have more than
    // the minimum of three. The minimum for each topic is checked separately further down.
    QVERIFY(levels.size() > 38 * 3);
    for (const auto &level : levels) {
        QCOMPARE(level.size(), 6);
        const int topicNum = level.at(0).toInt();
        QVERIFY2(byTopic.count(topicNum) == 1, qPrintable(QStringLiteral("level of an unknown topic %1").arg(topicNum)));
        byTopic[topicNum].append({level.at(1).toInt(), level.at(2).toInt(), level.at(3).toString(),
                                  level.at(4).toString(), !level.at(5).isNull()});
    }
    for (const auto &[topicNum, topicLevels] : byTopic) {
        const QByteArray topic = QByteArray::number(topicNum);
        QVERIFY2(topicLevels.size() >= 3, topic.constData());
        QSet<QString> names;
        for (qsizetype i = 0; i < topicLevels.size(); ++i) {
            const TLevelRow &level = topicLevels.at(i);
            // The query sorts by sequence number, so the numbers must run 1, 2, 3 without a gap or
            // a repeat. Stored numbers 1, 2, 4 would fail at index 2, where 3 is expected.
            QCOMPARE(level.seqNum, int(i + 1));
            QVERIFY2(level.levelNum > 0 && level.levelNum < 1000000, topic.constData());
            // A supplied level has a null USER_NUM; hasUser was set from that column not being
            // null.
            QVERIFY2(!level.hasUser, topic.constData());
            QVERIFY2(!level.name.trimmed().isEmpty() && !level.description.trimmed().isEmpty(), topic.constData());
            // Names are told apart as the syllabus page shows them, without regard to case.
            QVERIFY2(!names.contains(level.name.toLower()), qPrintable(level.name));
            names.insert(level.name.toLower());
        }
    }
}

void TstSuppliedSyllabus::everyLevelHasItsLevelTableRow()
{
    const auto levels = rows(mDatabase, QStringLiteral("select l.LEVEL_DEF_NUM, t.DATABASE_NAME from G_LEVEL l "
                                                       "join G_TOPICS t on t.TOPIC_NUM = l.TOPIC_NUM "
                                                       "where l.SYLLABUS_NUM = %1")
                                            .arg(kSyllabus));
    QVERIFY(!levels.isEmpty());
    QHash<QString, QSet<int>> tableRows;
    // A table name cannot be bound as a query value, so it is pasted into the SQL between double
    // quotes. The pattern requires a capital letter followed by at most 62 capitals, digits,
    // underscores or dollar signs, which stops an empty name or one containing a quote before it
    // reaches the query.
    static const QRegularExpression plainName(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    for (const auto &level : levels) {
        QCOMPARE(level.size(), 2);
        const QString table = level.at(1).toString();
        QVERIFY2(plainName.match(table).hasMatch(), qPrintable(table));
        // Each level table is read once, on the first level that refers to it. The entry is
        // created even if the table is empty, so it is not queried again.
        if (!tableRows.contains(table)) {
            QSet<int> &numbers = tableRows[table];
            for (const auto &row : rows(mDatabase, QStringLiteral("select LEVEL_DEF_NUM from \"%1\"").arg(table))) {
                // The one-column error row from rows() passes this check, but its text converts to
                // 0. The set then lacks the positive level number looked up below, so a failed
                // query still fails the test.
                QCOMPARE(row.size(), 1);
                numbers.insert(row.at(0).toInt());
            }
        }
        QVERIFY2(tableRows.value(table).contains(level.at(0).toInt()),
                 qPrintable(QStringLiteral("%1 has no row of level %2").arg(table, level.at(0).toString())));
    }
}

void TstSuppliedSyllabus::solfegeBlocksAreTheDefaults()
{
    // The array holds both blocks in one run: seven degrees for block 0, then seven for block 1,
    // with three neighbouring slots per degree in the order base, sharp, flat.
    std::array<QString, TSolfegeOptions::SyllableCount> defaults;
    TSolfegeOptions::syllableChoices(defaults);
    QString columns;
    // Builds 21 columns, BASE1 to BASE7, then SHARP and FLAT likewise. Each piece starts with a
    // comma because the text is appended directly to SYLLABLES_MOVABLE in the query.
    for (const char *accidental : {"BASE", "SHARP", "FLAT"})
        for (int degree = 1; degree <= 7; ++degree)
            columns += QStringLiteral(", gss.%1%2").arg(QLatin1String(accidental)).arg(degree);
    const auto blocks = rows(mDatabase, QStringLiteral("select gss.SYLLABLES_MOVABLE%1 from G_SYLLABUS s "
                                                       "join G_DRILL_SOLFEGE gss on gss.DRILL_OPTIONS_NUM = s.DRILL_OPTIONS_NUM "
                                                       "where s.SYLLABUS_NUM = %2 order by gss.SYLLABLES_MOVABLE")
                                            .arg(columns)
                                            .arg(kSyllabus));
    // Sorting by SYLLABLES_MOVABLE puts the row with 0 first and the row with 1 second, so the
    // list index doubles as the block number. Two rows with the same flag would fail the
    // comparison in the loop.
    QCOMPARE(blocks.size(), 2);
    for (int block = 0; block < 2; ++block) {
        const QVariantList &row = blocks.at(block);
        QCOMPARE(row.size(), 22);
        QCOMPARE(row.at(0).toInt(), block);
        for (int accidental = 0; accidental < 3; ++accidental) {
            for (int degree = 1; degree <= 7; ++degree) {
                // The table groups syllables by accidental, the defaults by degree, so the two
                // indexes differ. For block 1, degree 2 and accidental 2, the column is 1 + 14 + 1
                // = 16, which is FLAT2, and the default is at (7 + 1) * 3 + 2 = 26.
                const QString stored = row.at(1 + accidental * 7 + degree - 1).toString();
                const QString expected = defaults.at((block * 7 + degree - 1) * 3 + accidental);
                QVERIFY2(stored == expected, qPrintable(QStringLiteral("block %1 degree %2 slot %3: '%4', not '%5'")
                                                            .arg(block)
                                                            .arg(degree)
                                                            .arg(accidental)
                                                            .arg(stored, expected)));
            }
        }
    }
}

// Every supplied chord keeps a spelling the drills may show, and every supplied symbol has
// its flag, so that symbols the library adds later are the only ones without.
void TstSuppliedSyllabus::chordSymbolsCoverEveryChord()
{
    // The left join keeps symbols that have no flag and gives them a null ENABLED. The condition
    // on DRILL_OPTIONS_NUM must stay in the join: in the where clause it would discard exactly
    // those rows, and the null check below could never fail.
    const auto symbols = rows(mDatabase, QStringLiteral("select cs.CHORD_NUM, cs.SYMBOL_NUM, ds.ENABLED from C_CHORD_SYMBOL cs "
                                                        "left join G_DRILL_CHORD_SYMBOL ds on ds.SYMBOL_NUM = cs.SYMBOL_NUM "
                                                        "and ds.DRILL_OPTIONS_NUM = (select s.DRILL_OPTIONS_NUM from "
                                                        "G_SYLLABUS s where s.SYLLABUS_NUM = %1) "
                                                        "where cs.SYMBOL_NUM < 1000000")
                                             .arg(kSyllabus));
    QVERIFY(symbols.size() > 50);
    QHash<int, int> enabledByChord;
    int disabled = 0;
    for (const auto &symbol : symbols) {
        QCOMPARE(symbol.size(), 3);
        QVERIFY2(!symbol.at(2).isNull(), qPrintable(QStringLiteral("symbol %1 has no flag").arg(symbol.at(1).toInt())));
        // The entry starts at 0 and is created for disabled symbols as well, so a chord whose
        // symbols are all switched off remains at 0 and is reported below.
        enabledByChord[symbol.at(0).toInt()] += symbol.at(2).toInt();
        disabled += symbol.at(2).toInt() == 0 ? 1 : 0;
    }
    for (auto it = enabledByChord.cbegin(); it != enabledByChord.cend(); ++it)
        QVERIFY2(it.value() >= 1, qPrintable(QStringLiteral("chord %1 has no enabled symbol").arg(it.key())));
    // Alternative spellings are there to be switched on, not all on at once.
    QVERIFY(disabled > 0);
}

void TstSuppliedSyllabus::beatGroupingsBelongToTheirTimeSignatures()
{
    // Starting from C_TIME_SIG with left joins gives every time signature at least one row, with
    // nulls where the syllabus has no grouping. The last join matches on the grouping number
    // alone, so the third column tells which signature the grouping itself belongs to.
    const auto groupings = rows(mDatabase, QStringLiteral("select t.TIME_SIG_NUM, tg.GROUPING_NUM, g.TIME_SIG_NUM, "
                                                          "g.DEFAULT_GROUPING from C_TIME_SIG t "
                                                          "left join G_DRILL_TIME_SIG_GROUPING tg on tg.TIME_SIG_NUM = t.TIME_SIG_NUM "
                                                          "and tg.DRILL_OPTIONS_NUM = (select s.DRILL_OPTIONS_NUM from "
                                                          "G_SYLLABUS s where s.SYLLABUS_NUM = %1) "
                                                          "left join C_TIME_SIG_GROUPING g on g.GROUPING_NUM = tg.GROUPING_NUM "
                                                          "order by t.TIME_SIG_NUM")
                                               .arg(kSyllabus));
    QVERIFY(groupings.size() >= 42);
    QHash<int, bool> hasDefault;
    for (const auto &grouping : groupings) {
        QCOMPARE(grouping.size(), 4);
        const int timeSig = grouping.at(0).toInt();
        QVERIFY2(!grouping.at(1).isNull(), qPrintable(QStringLiteral("time signature %1 has no grouping").arg(timeSig)));
        // Catches a grouping filed under the wrong signature. If grouping 39, which belongs to
        // signature 20, were listed under 19, this would compare 20 with 19.
        QCOMPARE(grouping.at(2).toInt(), timeSig);
        // One default among a signature's rows is enough, in whatever order they arrive; value()
        // gives false for a signature not seen yet.
        hasDefault[timeSig] = hasDefault.value(timeSig) || grouping.at(3).toInt() == 1;
    }
    for (auto it = hasDefault.cbegin(); it != hasDefault.cend(); ++it)
        QVERIFY2(it.value(), qPrintable(QStringLiteral("time signature %1 lacks its default grouping").arg(it.key())));
}

void TstSuppliedSyllabus::noSyllabusThree()
{
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("select count(*) from G_SYLLABUS where SYLLABUS_NUM = 3"))
                 .toInt(),
             0);
    // Levels are counted separately, since rows left behind in G_LEVEL would not show in the count
    // of G_SYLLABUS.
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("select count(*) from G_LEVEL where SYLLABUS_NUM = 3"))
                 .toInt(),
             0);
}

// What the session reads at sign-in: the syllabus with all its levels and its drill options.
void TstSuppliedSyllabus::syllabusListReadsItBackComplete()
{
    TTaskResult result;
    // The loading order matters: the topic manager is read first and passed to reloadDB, and the
    // options are read into the list that reloadDB has filled.
    auto topicManager = QSharedPointer<TTopicManager>::create();
    QVERIFY2(topicManager->readDB(result, mDatabase, 2, false), qPrintable(result.fullMessage()));
    TSyllabusList syllabi;
    QVERIFY2(syllabi.reloadDB(result, mDatabase, topicManager, false), qPrintable(result.fullMessage()));
    QVERIFY2(syllabi.readOptions(result, mDatabase, false, 0), qPrintable(result.fullMessage()));
    QVERIFY(!syllabi.findSyllabus(3));
    const TSyllabusPtr syllabus = syllabi.findSyllabus(kSyllabus);
    QVERIFY(syllabus);
    QCOMPARE(syllabus->name.source(), QStringLiteral("Complete Syllabus"));
    QVERIFY(!syllabus->description.text().isEmpty());
    QVERIFY(syllabus->isTranslatable());
    QVERIFY(syllabus->allowTerminologyChange);
    QVERIFY(syllabus->check(mDatabase).isEmpty());

    // Every level of the table, in its topic at its place.
    const int levelCount = TPackagedTestDatabase::value(mDatabase, QStringLiteral("select count(*) from G_LEVEL "
                                                                                  "where SYLLABUS_NUM = %1")
                                                                       .arg(kSyllabus))
                               .toInt();
    QCOMPARE(syllabus->topics.size(), 38);
    int readCount = 0;
    for (const auto &topic : std::as_const(syllabus->topics)) {
        QVERIFY(topicManager->allTopics().findTopic(topic->topicNum));
        QCOMPARE(topic->syllabusNum, kSyllabus);
        for (qsizetype i = 0; i < topic->levels.size(); ++i) {
            const TLevelPtr &level = topic->levels.at(i);
            QCOMPARE(level->topicNum, topic->topicNum);
            QCOMPARE(level->levelSeqNum, int(i + 1));
            // Looking the level up by its topic and number must lead back to the one found by
            // position.
            QCOMPARE(syllabus->findTopicLevel(topic->topicNum, level->levelNum), level);
            QVERIFY(!level->name.text().isEmpty());
        }
        readCount += int(topic->levels.size());
    }
    // The places checked above would still run from 1 to n if a topic had lost its last level, so
    // only the total reveals a level dropped while loading.
    QCOMPARE(readCount, levelCount);
    QCOMPARE(syllabus->findLevel(114003)->name.source(), QStringLiteral("All diatonic intervals"));

    const TDrillOptions &options = syllabus->drillOptions;
    // The supplied option set has the same number as its syllabus. The SQL in the other tests does
    // not depend on this and looks the number up in G_SYLLABUS.
    QCOMPARE(options.drillOptionsNum, kSyllabus);
    QVERIFY(options.isRhythmUS());
    QVERIFY(!options.rhythmUK);
    QCOMPARE(options.solfege.doStyle, TSolfegeEnumNS::movableDo);
    std::array<QString, TSolfegeOptions::SyllableCount> defaults;
    TSolfegeOptions::syllableChoices(defaults);
    QCOMPARE(options.solfege.syllableTexts, defaults);
    QCOMPARE(options.solfege.syllable(2, TSolfegeEnumNS::ssFlat), QStringLiteral("ra"));
    // This count has no upper bound on the symbol number, unlike the query in
    // chordSymbolsCoverEveryChord, so the loaded options need as many entries as the whole table
    // has rows.
    QCOMPARE(options.jazzSymbols.size(),
             TPackagedTestDatabase::value(mDatabase, QStringLiteral("select count(*) from C_CHORD_SYMBOL")).toInt());
    // Both calls pass the opposite of the answer they expect, so a result that merely echoed the
    // second argument would fail.
    QVERIFY(options.isSymbolEnabled(23, false)); // Cmaj7
    QVERIFY(!options.isSymbolEnabled(25, true)); // its triangle spelling
    // 5/8 either way round, 6/8 only in two dotted beats.
    QList<int> fiveEight = options.groupings.values(19);
    // Sorted so that the comparison does not depend on the order in which values() returns the two
    // groupings.
    std::sort(fiveEight.begin(), fiveEight.end());
    QCOMPARE(fiveEight, (QList<int>{37, 38}));
    QCOMPARE(options.groupings.values(20), QList<int>{39});
    // Checked last, so neither loading nor the lookups above may leave the options marked for
    // writing.
    QVERIFY(!options.needsWriting());
}

void TstSuppliedSyllabus::countryFilterFindsItEverywhere_data()
{
    QTest::addColumn<QString>("country");
    QTest::newRow("any") << QString();
    QTest::newRow("Germany") << QStringLiteral("DE");
    QTest::newRow("United States") << QStringLiteral("US");
    QTest::newRow("New Zealand") << QStringLiteral("NZ");
}

// The syllabus every class falls back to is meant for every country of the country table.
void TstSuppliedSyllabus::countryFilterFindsItEverywhere()
{
    QFETCH(QString, country);
    // Counts the countries that have no link to the syllabus, so 0 means that all are linked. This
    // covers the whole country table, while the data rows try the filter with just three codes and
    // an empty one.
    QCOMPARE(TPackagedTestDatabase::value(
                 mDatabase, QStringLiteral("select count(*) from G_COUNTRY c where not exists (select 1 from "
                                           "G_SYLLABUS_COUNTRY s where s.SYLLABUS_NUM = %1 and s.COUNTRY = c.ISO)")
                                .arg(kSyllabus))
                 .toInt(),
             0);
    TTaskResult result;
    auto topicManager = QSharedPointer<TTopicManager>::create();
    QVERIFY2(topicManager->readDB(result, mDatabase, 2, false), qPrintable(result.fullMessage()));
    TSyllabusList syllabi;
    QVERIFY2(syllabi.reloadDB(result, mDatabase, topicManager, false), qPrintable(result.fullMessage()));
    TSyllabusList::Filter filter;
    filter.country = country;
    const TIntTextList allowed = syllabi.getValuesAllowed(filter);
    // Other syllabuses may be in the list as well; the test only asks that 47 is among them.
    QVERIFY(std::any_of(allowed.cbegin(), allowed.cend(), [](const TIntText &entry) { return entry.value == kSyllabus; }));
}

// The test class is declared in a source file, so the moc output has to be included after it. Qt
// Test finds the slots to run through the meta-object defined there.
QTEST_MAIN(TstSuppliedSyllabus)
#include "tst_supplied_syllabus.moc"
