/*
 * Tests TZSymLevel without widgets, against temporary databases opened from the packaged one.
 * Levels go to and from L_SYMBOL through the writeTestLevel and readTestLevel helpers, and the
 * symbols themselves come from the TSymbolData singleton, which initTestCase must fill before any
 * other test runs. Symbol sets travel through the data tables as comma-separated texts, which
 * numbers and joined convert. Sets are compared sorted, so no test depends on the order in which a
 * level holds its symbols.
 */
#include "topics/z_sym/z_sym_level.h"

#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "core/random/random.h"

#include <QtCore/QSet>

#include <QtTest/QTest>

namespace {

constexpr int SymTopicNum = 131;
constexpr int LevelNum = 1000001;
const QString SymTable = QStringLiteral("Z_SYM");
// The level number is written out here and in the L_SYMBOL inserts below, so it has to stay equal
// to LevelNum.
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_SYM (LEVEL_DEF_NUM) VALUES (1000001)");

// Empty parts are skipped, so an empty text gives an empty list and not a list holding 0.
QList<int> numbers(const QString &text)
{
    QList<int> list;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        list.append(item.toInt());
    return list;
}

QString joined(const QList<int> &list)
{
    QStringList texts;
    for (int number : list)
        texts.append(QString::number(number));
    return texts.join(u',');
}

QString sortedNumbers(const TZSymLevel &level)
{
    QList<int> list = TSymbolData::nums(level.symbols());
    std::sort(list.begin(), list.end());
    return joined(list);
}

} // namespace

class TstZSymLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void check_data();
    void check();
    void rounds_data();
    void rounds();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("sym")};
};

void TstZSymLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TSymbolData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    // The rows below name symbols 1 to 15 as the whole list, and the numbers from 4040 up count as
    // unknown. A change to the packaged symbols shows up here first.
    QCOMPARE(TSymbolData::instance().count(), 15);
}

void TstZSymLevel::roundTrip_data()
{
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("stored");

    QTest::newRow("two symbols") << "6,7" << "6,7";
    // Given out of order, and expected in number order because the query sorts by SYMBOL_NUM: 2,
    // 9, 13 and not 13, 2, 9.
    QTest::newRow("several") << "13,2,9" << "2,9,13";
    // With nothing to write, the row for symbol 14 inserted beforehand must still go, leaving the
    // table empty for this level.
    QTest::newRow("none") << "" << "";
}

// The level's symbols go to L_SYMBOL and come back through a batch; an earlier set of rows
// is replaced.
void TstZSymLevel::roundTrip()
{
    QFETCH(QString, symbols);
    QFETCH(QString, stored);
    // Symbol 14 is in none of the data rows, so if writing only added rows it would turn up in the
    // result.
    const QSqlDatabase database = mDatabases.open(
        {NewLevelRow, QStringLiteral("INSERT INTO L_SYMBOL (LEVEL_DEF_NUM, SYMBOL_NUM) VALUES (1000001, 14)")});
    QVERIFY(database.isOpen());

    TZSymLevel written;
    written.setSymbols(TSymbolData::instance().fromNums(numbers(symbols)));
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, SymTable, result), qPrintable(result.fullMessage()));
    const QStringList rows = TPackagedTestDatabase::rows(
        database,
        QStringLiteral("SELECT SYMBOL_NUM FROM L_SYMBOL WHERE LEVEL_DEF_NUM = %1 ORDER BY SYMBOL_NUM").arg(LevelNum));
    QCOMPARE(rows.join(u','), stored);

    TZSymLevel back;
    // The level read into already holds symbols 1 and 2. Reading has to replace them: for "6,7" a
    // merge would give "1,2,6,7".
    back.setSymbols(TSymbolData::instance().fromNums({1, 2}));
    QVERIFY2(readTestLevel(database, back, LevelNum, SymTopicNum, SymTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(sortedNumbers(back), stored);
}

void TstZSymLevel::check_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("message");

    const QString none = QStringLiteral("You must select some symbols!");
    QTest::newRow("one symbol") << "5" << "5" << "";
    QTest::newRow("no rows") << "" << "" << none;
    // 4040 and 4041 have no symbol, so of the four rows 12 and 3 remain, compared as "3,12". The
    // read itself still succeeds.
    QTest::newRow("unknown numbers dropped") << "4040,12,4041,3" << "3,12" << "";
    QTest::newRow("only unknown numbers") << "4040,4041" << "" << none;
}

// Rows of L_SYMBOL as stored outside the editor: numbers missing from the symbol list are
// dropped on reading, and a level left without symbols fails its check.
void TstZSymLevel::check()
{
    QFETCH(QString, rows);
    QFETCH(QString, symbols);
    QFETCH(QString, message);
    // The Z_SYM row comes first, then one L_SYMBOL row for each number. These bypass setSymbols,
    // which could not be given a number without a symbol.
    QStringList statements{NewLevelRow};
    for (int number : numbers(rows))
        statements.append(
            QStringLiteral("INSERT INTO L_SYMBOL (LEVEL_DEF_NUM, SYMBOL_NUM) VALUES (1000001, %1)").arg(number));
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());
    TZSymLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, SymTopicNum, SymTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(sortedNumbers(level), symbols);
    // An empty message means the level passed.
    QCOMPARE(level.check(), message);
}

void TstZSymLevel::rounds_data()
{
    QTest::addColumn<QString>("symbols");

    QTest::newRow("one symbol") << "8";
    QTest::newRow("three symbols") << "11,12,13";
    QTest::newRow("all") << "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15";
}

// Over several seeds and three rounds: every symbol of the level is asked once in a round,
// and the rounds do not all come in one order.
void TstZSymLevel::rounds()
{
    QFETCH(QString, symbols);
    const QList<int> chosen = numbers(symbols);
    QList<int> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    QSet<QString> orders;
    // Each seed starts with a new level, so its first round owes nothing to the seed before.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        TZSymLevel level;
        level.setSymbols(TSymbolData::instance().fromNums(chosen));
        for (int round = 0; round < 3; ++round) {
            QList<int> asked;
            // One round is as many takes as the level has symbols. With 11, 12, 13 the first three
            // takes must be those three in some order, and takes four to six again, so a repeat
            // inside a round fails the sorted comparison.
            for (qsizetype i = 0; i < chosen.size(); ++i) {
                const QSharedPointer<TSymbol> symbol = level.takeNextSymbol();
                QVERIFY(symbol);
                asked.append(symbol->number);
            }
            // Stored before sorting, since the order asked is what is collected here.
            orders.insert(joined(asked));
            std::sort(asked.begin(), asked.end());
            QCOMPARE(asked, sorted);
        }
    }
    // Both sides are false for a single symbol, whose only order is "8". For three symbols the 60
    // rounds (20 seeds of 3) have 6 possible orders, and more than one must have come up.
    QCOMPARE(orders.size() > 1, chosen.size() > 1);
    TZSymLevel empty;
    // A level without symbols gives a null pointer, so callers have to test the result before
    // using it.
    QVERIFY(!empty.takeNextSymbol());
}

void TstZSymLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("symbols");

    QTest::newRow("dynamics") << 131001 << "6,7";
    QTest::newRow("articulation") << 131002 << "9,10";
    QTest::newRow("repeats and navigation") << 131003 << "11,12,13";
    QTest::newRow("performance marks") << 131004 << "8";
    QTest::newRow("all symbols") << 131005 << "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15";
}

// The supplied syllabus's symbol levels hold symbols of the symbol list, each with one right
// meaning and at least four others, and pass the level's check.
void TstZSymLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, symbols);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Checks the syllabus and topic of the level in one query; a missing level gives an empty
    // value and fails too.
    QCOMPARE(TPackagedTestDatabase::value(
                 database,
                 QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1").arg(levelNum))
                 .toString(),
             QStringLiteral("47/131"));

    TZSymLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, SymTopicNum, SymTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(sortedNumbers(level), symbols);
    for (const auto &symbol : level.symbols()) {
        // A rating of 1 marks the right meaning, and a symbol must have exactly one.
        const auto ones = std::count(symbol->ratings.begin(), symbol->ratings.end(), 1);
        QCOMPARE(int(ones), 1);
        int others = 0;
        for (const auto &answer : symbol->answers)
            others += answer.text().trimmed().isEmpty() ? 0 : 1;
        // The count takes in every answer with text, the right one included, hence the 1 taken
        // off. Five filled answers give 5 - 1 = 4 and just pass, enough for a question with five
        // meanings.
        QVERIFY2(others - 1 >= 4, qPrintable(QString::number(symbol->number)));
        QVERIFY(!symbol->pictureSize.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TstZSymLevel)
#include "tst_z_sym_level.moc"
