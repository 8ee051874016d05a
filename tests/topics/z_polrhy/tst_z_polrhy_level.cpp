/*
 * Runs the polyrhythm level through its database form, its validity check, its random choice of
 * question type and the helpers its editor uses. Levels are set up from short pattern texts and
 * compared as one line of text, so a single comparison covers the question types, the patterns and
 * their order. The reference patterns have to be read first, because reading a level looks up its
 * pattern numbers there. Later tests check the levels that come with the database and the notation
 * of one pattern.
 */
#include "topics/z_polrhy/z_polrhy_level.h"

#include "content/rhythm/poly_rhythm.h"
#include "core/random/random.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_polrhy_level_text.h"

#include <QtTest/QTest>

namespace {

// The same topic number appears in "47/156", which suppliedLevels expects for each supplied level.
constexpr int TopicNum = 156;
// The number of the row that tests insert for themselves, apart from the supplied levels 156001 to
// 156004 read below.
constexpr int LevelNum = 1000001;
const QString Table = QStringLiteral("Z_POLRHY");

} // namespace

class TstZPolRhyLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void unknownPatternIsDropped();
    void check_data();
    void check();
    void chooseQuestionType_data();
    void chooseQuestionType();
    void editorHelpers();
    void suppliedLevels_data();
    void suppliedLevels();
    void fiveAgainstTwo();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-polrhy-level")};
};

void TstZPolRhyLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TPolyRhythmData::instance().readDB(result, database), qPrintable(result.fullMessage()));
}

// The row the database makes for a new level holds the values of a new level object.
void TstZPolRhyLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_POLRHY (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZPolRhyLevel level;
    // The level starts with values that differ from the defaults in both question types and in the
    // pattern list, so a read that left one of them untouched would show up in the comparison. The
    // text "1:0/3@60-70" stands for pattern 1, accuracy 0, 3 repetitions, tempo 60 to 70.
    setPolyrhythmLevel(level, false, true, {QStringLiteral("1:0/3@60-70")});
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    const TZPolRhyLevel constructed;
    QCOMPARE(polyrhythmLevelText(level), polyrhythmLevelText(constructed));
    // Comparing the two levels alone would also pass if both defaults changed together, so the
    // expected text is spelled out too.
    QCOMPARE(polyrhythmLevelText(constructed), QStringLiteral("single1 both0 []"));
}

void TstZPolRhyLevel::roundTrip_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("both");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<QString>("expected");
    // The patterns go in as 5, 1, 3 and are expected as 1, 3, 5, which shows the order of the read
    // rather than that of the write.
    QTest::newRow("both types, three patterns")
        << true << true
        << QStringList{QStringLiteral("5:4/16@20-240"), QStringLiteral("1:2/1@90-90"), QStringLiteral("3:0/2@50-66")}
        << QStringLiteral("single1 both1 [1:2/1@90-90 3:0/2@50-66 5:4/16@20-240]");
    QTest::newRow("two hands only, one pattern") << false << true << QStringList{QStringLiteral("7:5/2@50-66")}
                                                 << QStringLiteral("single0 both1 [7:5/2@50-66]");
    QTest::newRow("no pattern") << true << false << QStringList() << QStringLiteral("single1 both0 []");
}

// A level written with its patterns reads back the same (the child rows come back in
// pattern-number order); writing it again with fewer patterns leaves no stale rows.
void TstZPolRhyLevel::roundTrip()
{
    QFETCH(bool, single);
    QFETCH(bool, both);
    QFETCH(QStringList, patterns);
    QFETCH(QString, expected);
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_POLRHY (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZPolRhyLevel level;
    setPolyrhythmLevel(level, single, both, patterns);
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, level, LevelNum, Table, result), qPrintable(result.fullMessage()));
    // A second level object takes the read, so nothing can be left over from the one that was
    // written.
    TZPolRhyLevel read;
    QVERIFY2(readTestLevel(database, read, LevelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(polyrhythmLevelText(read), expected);

    // removeFirst needs a list that isn't empty; for the row without patterns the second write
    // just repeats the empty level.
    if (!read.patterns.isEmpty())
        read.patterns.removeFirst();
    QVERIFY2(writeTestLevel(database, read, LevelNum, Table, result), qPrintable(result.fullMessage()));
    // The rows are counted in the table itself, since old ones must be deleted and not merely
    // overwritten. With three patterns written first and two the second time, a count of 3 would
    // mean the dropped pattern's row had stayed.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT COUNT(*) FROM L_POLRHY_PATTERN WHERE LEVEL_DEF_NUM = %1").arg(LevelNum))
                 .toInt(),
             read.patterns.size());
}

// A child row naming a pattern that the reference table does not hold is skipped.
void TstZPolRhyLevel::unknownPatternIsDropped()
{
    // Pattern 999 comes first, so the read has to go on past the unknown row to reach pattern 4.
    // The second row also ties each column to its place in the text: accuracy 3, 5 repetitions and
    // tempo 70 to 80 read as "4:3/5@70-80".
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO Z_POLRHY (LEVEL_DEF_NUM, QTYPE_SINGLE, QTYPE_BOTH) VALUES (%1, 0, 1)").arg(LevelNum),
         QStringLiteral("INSERT INTO L_POLRHY_PATTERN (LEVEL_DEF_NUM, PATTERN_NUM) VALUES (%1, 999)").arg(LevelNum),
         QStringLiteral("INSERT INTO L_POLRHY_PATTERN (LEVEL_DEF_NUM, PATTERN_NUM, ACCURACY, REPETITIONS, TEMPO_MIN, "
                        "TEMPO_MAX) VALUES (%1, 4, 3, 5, 70, 80)")
             .arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZPolRhyLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(polyrhythmLevelText(level), QStringLiteral("single0 both1 [4:3/5@70-80]"));
}

void TstZPolRhyLevel::check_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("both");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<QString>("expected");
    // Each failing row breaks one condition only, so the message can be traced to it. An empty
    // text means the level is valid.
    QTest::newRow("no question type") << false << false << QStringList{QStringLiteral("1:2/1@90-90")}
                                      << QStringLiteral("You haven't chosen a question type.");
    QTest::newRow("no pattern") << true << false << QStringList()
                                << QStringLiteral("You haven't chosen any patterns.");
    QTest::newRow("valid") << false << true << QStringList{QStringLiteral("1:2/1@90-90")} << QString();
}

void TstZPolRhyLevel::check()
{
    QFETCH(bool, single);
    QFETCH(bool, both);
    QFETCH(QStringList, patterns);
    QFETCH(QString, expected);
    TZPolRhyLevel level;
    setPolyrhythmLevel(level, single, both, patterns);
    QCOMPARE(level.check(), expected);
}

void TstZPolRhyLevel::chooseQuestionType_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("both");
    QTest::addColumn<QList<int>>("possible");
    QTest::newRow("single only") << true << false << QList<int>{0};
    QTest::newRow("both only") << false << true << QList<int>{1};
    QTest::newRow("either") << true << true << QList<int>{0, 1};
    // With neither type set the choice falls back to 0, the single-hand question, instead of
    // giving an invalid number.
    QTest::newRow("none") << false << false << QList<int>{0};
}

// Only set question types are chosen, each of them in a run of draws.
void TstZPolRhyLevel::chooseQuestionType()
{
    QFETCH(bool, single);
    QFETCH(bool, both);
    QFETCH(QList<int>, possible);
    TZPolRhyLevel level;
    setPolyrhythmLevel(level, single, both, {});
    // A fixed seed gives the same draws on each run, so the result can't change by chance.
    TRandom::seed(7);
    QSet<int> seen;
    for (int i = 0; i < 64; ++i)
        seen.insert(level.chooseQuestionType());
    // Comparing whole sets checks both directions: no type outside the list was drawn, and each
    // type in it came up at least once in the 64 draws.
    QCOMPARE(seen, QSet<int>(possible.cbegin(), possible.cend()));
}

// The editor's working level: a record per reference pattern with its default tempos, the
// edited level's own records over them, and the chosen patterns taken back in order.
void TstZPolRhyLevel::editorHelpers()
{
    TZPolRhyLevel edited;
    // The patterns are out of number order, and 999 is not in the reference table, so the result
    // shows both what is kept and in which order.
    setPolyrhythmLevel(edited, true, false, {QStringLiteral("3:4/7@55-65"), QStringLiteral("999:1/1@90-90"),
                                             QStringLiteral("1:0/2@70-80")});
    TZPolRhyLevel working;
    // The returned numbers are the level's chosen patterns in the level's own order, 3 before 1,
    // with the unknown 999 left out.
    QCOMPARE(working.loadAllPatterns(edited), (QList<int>{3, 1}));
    // The working level holds one record per reference pattern, chosen or not, and 999 adds none.
    QCOMPARE(working.patterns.size(), TPolyRhythmData::instance().size());
    QCOMPARE(polyrhythmLevelText(working).contains(QStringLiteral("3:4/7@55-65")), true);
    const TPolyRhythmPattern *sixth = TZPolRhyLevel::referencePattern(6);
    QVERIFY(sixth);
    // The edited level has no record for pattern 6, so this one shows the defaults: accuracy 2,
    // one repetition and the tempos of the reference pattern.
    const TZPolRhyLevel::Pattern *untouched = working.findPattern(6);
    QVERIFY(untouched);
    QCOMPARE(QStringLiteral("%1/%2@%3-%4")
                 .arg(untouched->accuracy)
                 .arg(untouched->repetitions)
                 .arg(untouched->tempoMin)
                 .arg(untouched->tempoMax),
             QStringLiteral("2/1@%1-%2").arg(sixth->defaultTempoMin).arg(sixth->defaultTempoMax));

    // The change is made on a copy, so the working level gets it only through storePattern.
    TZPolRhyLevel::Pattern changed = *untouched;
    changed.repetitions = 9;
    working.storePattern(changed);
    TZPolRhyLevel saved;
    // The number list decides which records are taken and in what order. Pattern 6 brings its
    // changed 9 repetitions, pattern 1 the edited level's values, and pattern 3 stays behind
    // although the working level has a record for it.
    saved.setPatterns({6, 1}, working);
    QCOMPARE(polyrhythmLevelText(saved),
             QStringLiteral("single1 both0 [6:2/9@%1-%2 1:0/2@70-80]").arg(sixth->defaultTempoMin).arg(sixth->defaultTempoMax));
}

void TstZPolRhyLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three against two") << 156001 << QStringLiteral("single1 both1 [1:2/4@60-72 2:2/4@60-72]");
    QTest::newRow("four against three") << 156002 << QStringLiteral("single1 both1 [3:2/3@50-66 4:2/3@60-72]");
    QTest::newRow("both, faster")
        << 156003 << QStringLiteral("single0 both1 [1:2/4@84-100 2:2/4@84-100 3:2/3@72-90 4:2/3@80-100]");
    QTest::newRow("fives") << 156004 << QStringLiteral("single1 both1 [5:2/2@50-66 6:2/2@40-60 7:5/2@50-66]");
}

// The supplied levels of the complete syllabus read as written and pass the check; their
// patterns are the polyrhythms the level's name gives.
void TstZPolRhyLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, expected);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Syllabus and topic are joined in the query, so one comparison covers both.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toString(),
             QStringLiteral("47/156"));
    TZPolRhyLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(polyrhythmLevelText(level), expected);
    QCOMPARE(level.check(), QString());
    const QString name = TPackagedTestDatabase::value(
                             database, QStringLiteral("SELECT LEVEL_NAME FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1").arg(levelNum))
                             .toString();
    for (const TZPolRhyLevel::Pattern &pattern : level.patterns) {
        const TPolyRhythmPattern *reference = TZPolRhyLevel::referencePattern(pattern.patternNum);
        QVERIFY(reference);
        // Equal limits are allowed and give a fixed tempo.
        QVERIFY(pattern.tempoMin <= pattern.tempoMax);
        // "3 against 2" and "2 against 3" both belong to a level named "Three against two".
        const QStringList counts = reference->name.text().split(QStringLiteral(" against "));
        QCOMPARE(counts.size(), 2);
        // The position in the list is the number itself, with an empty entry for 0. "3 against 2"
        // splits into "3" and "2", which become "three" and "two"; the search ignores case, so
        // "Three against two" contains both.
        static const QStringList words{QString(), QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                                       QStringLiteral("four"), QStringLiteral("five")};
        for (const QString &count : counts)
            QVERIFY2(name.contains(words.value(count.toInt()), Qt::CaseInsensitive),
                     qPrintable(reference->name.text() + QStringLiteral(" in ") + name));
    }
}

// The five-against-two pattern: one bar of 2/4 with five notes above and two below.
void TstZPolRhyLevel::fiveAgainstTwo()
{
    const TPolyRhythmPattern *pattern = TZPolRhyLevel::referencePattern(7);
    QVERIFY(pattern);
    QCOMPARE(pattern->name.text(), QStringLiteral("5 against 2"));
    const QString xml = QString::fromUtf8(pattern->notation);
    QVERIFY(xml.contains(QStringLiteral("meter-count=\"2\" meter-unit=\"4\"")));
    // The space after the tag name keeps longer names that start with "part" out of the count.
    QCOMPARE(xml.count(QStringLiteral("<part ")), 2);
    // The lower part's name divides the text: events before it belong to the upper hand, those
    // after it to the lower. If the name were not found, the index would be -1, both halves would
    // be the whole text, and the counts of 5 and 2 could not both hold.
    const int lower = xml.indexOf(QStringLiteral("part-name=\"Lower\""));
    QCOMPARE(xml.left(lower).count(QStringLiteral("<event ")), 5);
    QCOMPARE(xml.mid(lower).count(QStringLiteral("<event ")), 2);
}

// No widgets are made here, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(TstZPolRhyLevel)
#include "tst_z_polrhy_level.moc"
