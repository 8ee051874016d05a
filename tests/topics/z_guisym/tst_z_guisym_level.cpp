/*
 * Tests the guitar symbol level without widgets: storing and reading its symbols, validating them,
 * drawing choices for a question and reading the supplied levels. Symbol numbers travel through
 * the data rows as comma-separated text, which numbers() turns into lists. Choosing and naming
 * symbols need the shared TGuitarSymbolData instance, which initTestCase fills once for all tests.
 */
#include "topics/z_guisym/z_guisym_level.h"

#include "content/reference/guitar_symbol.h"
#include "core/random/random.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

constexpr int GuiSymTopicNum = 147;
// The same number is written out in the SQL texts that add the level row and its old symbol row,
// so a change here has to be made there too.
constexpr int LevelNum = 1000001;
const QString GuiSymTable = QStringLiteral("Z_GUISYM");
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_GUISYM (LEVEL_DEF_NUM) VALUES (1000001)");

// Keeps the order of the text, so "29,3,17,1" gives {29, 3, 17, 1}. Empty parts are skipped, which
// makes "" an empty list and not a list holding 0.
QList<int> numbers(const QString &text)
{
    QList<int> list;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        list.append(item.toInt());
    return list;
}

// Joins with a comma and suppliedLevels splits at commas again, so this works only while no
// description contains one.
QString descriptions(const TGuitarSymbolList &symbols)
{
    QStringList texts;
    for (const TGuitarSymbol *symbol : symbols)
        texts.append(symbol->description);
    return texts.join(u',');
}

} // namespace

class TstZGuiSymLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void check_data();
    void check();
    void chooseSymbols_data();
    void chooseSymbols();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("guisym")};
};

void TstZGuiSymLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TGuitarSymbolData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZGuiSymLevel::roundTrip_data()
{
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("stored");

    QTest::newRow("two symbols") << "1,6" << "1,6";
    // Symbols are given unsorted, while the stored column is ascending, as both the query and the
    // sorted read-back deliver them.
    QTest::newRow("several, barre chords among them") << "29,3,17,1" << "1,3,17,29";
    QTest::newRow("none") << "" << "";
}

// The level's symbols go to L_GUITAR_SYMBOL and come back through a batch; an earlier set
// of rows is replaced.
void TstZGuiSymLevel::roundTrip()
{
    QFETCH(QString, symbols);
    QFETCH(QString, stored);
    // Symbol 40 is put in as the earlier set. It is in none of the data rows, so if it were left
    // behind the comparison of the stored rows would fail.
    const QSqlDatabase database = mDatabases.open(
        {NewLevelRow, QStringLiteral("INSERT INTO L_GUITAR_SYMBOL (LEVEL_DEF_NUM, GS_NUM) VALUES (1000001, 40)")});
    QVERIFY(database.isOpen());

    TZGuiSymLevel written;
    written.symbols = numbers(symbols);
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, GuiSymTable, result), qPrintable(result.fullMessage()));
    QStringList rows = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT GS_NUM FROM L_GUITAR_SYMBOL WHERE LEVEL_DEF_NUM = %1 ORDER BY GS_NUM")
                      .arg(LevelNum));
    QCOMPARE(rows.join(u','), stored);

    TZGuiSymLevel read;
    // Starts with other symbols so that reading must replace them; if it appended, even the row
    // without symbols would come back as {2, 4}.
    read.symbols = {2, 4};
    QVERIFY2(readTestLevel(database, read, LevelNum, GuiSymTopicNum, GuiSymTable, result),
             qPrintable(result.fullMessage()));
    // Sorts a copy, because the test makes no demand on the order in which the symbols are read.
    QList<int> sortedRead = read.symbols;
    std::sort(sortedRead.begin(), sortedRead.end());
    QCOMPARE(sortedRead, numbers(stored));
}

void TstZGuiSymLevel::check_data()
{
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("message");

    const QString tooFew = QStringLiteral("You must select at least two symbols!");
    QTest::newRow("none") << "" << tooFew;
    QTest::newRow("one") << "5" << tooFew;
    QTest::newRow("two") << "5,6" << "";
    // The check counts the numbers and does not look them up: 5 and 4040 make two, although 4040
    // is no symbol. chooseSymbols is where unknown numbers drop out.
    QTest::newRow("two, one not in the symbol list") << "5,4040" << "";
}

void TstZGuiSymLevel::check()
{
    QFETCH(QString, symbols);
    QFETCH(QString, message);
    TZGuiSymLevel level;
    level.symbols = numbers(symbols);
    QCOMPARE(level.check(), message);
}

void TstZGuiSymLevel::chooseSymbols_data()
{
    QTest::addColumn<QString>("symbols");
    // The expected count is the smaller of 4, the number asked for, and the level's symbols found
    // in the list. For "4040,1,4041,2" two are found, so 2 is expected.
    QTest::addColumn<int>("count");

    QTest::newRow("two symbols, two choices") << "6,1" << 2;
    QTest::newRow("four of five") << "1,2,3,4,5" << 4;
    QTest::newRow("barre and open F") << "22,23,24,25,26,27" << 4;
    QTest::newRow("numbers not in the list are dropped") << "4040,1,4041,2" << 2;
    QTest::newRow("a single symbol") << "9" << 1;
    QTest::newRow("none in the list") << "4040,4041" << 0;
}

// Over several seeds: the count asked for or all there are, each once, all of the level,
// sorted by display text, and the correct index among them (-1 when none).
void TstZGuiSymLevel::chooseSymbols()
{
    QFETCH(QString, symbols);
    QFETCH(int, count);
    TZGuiSymLevel level;
    level.symbols = numbers(symbols);
    // Collects the correct positions over all seeds. With no symbols it stays empty, so the final
    // comparison with a count of 0 holds as well.
    QSet<int> correctSeen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // A fixed seed for each round makes a failure repeatable.
        TRandom::seed(seed);
        TGuitarSymbolList chosen;
        const int correct = level.chooseSymbols(chosen, 4);
        QCOMPARE(int(chosen.size()), count);
        // The index must be negative exactly when nothing could be chosen; either one without the
        // other fails.
        QCOMPARE(correct < 0, count == 0);
        // With nothing chosen there is no position or neighbour left to examine.
        if (count == 0)
            continue;
        QVERIFY(correct < count);
        correctSeen.insert(correct);
        QSet<int> seen;
        for (qsizetype i = 0; i < chosen.size(); ++i) {
            QVERIFY(level.symbols.contains(chosen.at(i)->number));
            QVERIFY(!seen.contains(chosen.at(i)->number));
            seen.insert(chosen.at(i)->number);
            // Compares neighbours without regard to case; equal texts may stand side by side.
            if (i > 0)
                QVERIFY2(chosen.at(i - 1)->description.compare(chosen.at(i)->description, Qt::CaseInsensitive) <= 0,
                         qPrintable(descriptions(chosen)));
        }
    }
    // Every place can hold the correct answer.
    QCOMPARE(int(correctSeen.size()), count);
}

void TstZGuiSymLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("chords");

    QTest::newRow("open major chords") << 147001 << "A,C,D,E,G";
    QTest::newRow("open minor chords") << 147002 << "A,Am,C,D,Dm,E,Em,G";
    QTest::newRow("open seventh chords") << 147003 << "A7,B7,C7,D7,E7,G7";
    // Expected texts follow QStringList::sort, which compares character codes: the space in "B
    // (Barre)" puts it before "Bb (Barre)", and "C7" comes before "Cm" because digits precede
    // letters.
    QTest::newRow("barre chords") << 147004
                                  << "B (Barre),Bb (Barre),Bm (Barre),C7 (Barre),Cm (Barre),Cm7 (Barre),F (Barre),"
                                     "F7 (Barre),Fm (Barre),Fm7 (Barre),Gm (Barre)";
    QTest::newRow("jazz chord shapes") << 147005 << "Bb7,Bbm7,Bbm7b5,Bbmaj7,Eb7,Ebm7,Ebm7b5,Ebmaj7";
}

// The supplied syllabus's guitar symbol levels hold the chords their descriptions name,
// all in the guitar symbol list, and pass the level's validation.
void TstZGuiSymLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, chords);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Syllabus and topic are joined in SQL, so one comparison covers both; a level filed under
    // another topic would fail here before its symbols are read.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM "
                                                                   "G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/147"));

    TZGuiSymLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, GuiSymTopicNum, GuiSymTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(level.levelError(), QString());
    TGuitarSymbolList symbols;
    // std::as_const keeps the range loop from detaching the list.
    for (const int number : std::as_const(level.symbols)) {
        TGuitarSymbol *symbol = TGuitarSymbolData::instance().findSymbol(number);
        // A number missing from the symbol list is named in the failure message, and the null
        // pointer never reaches descriptions().
        QVERIFY2(symbol, qPrintable(QString::number(number)));
        symbols.append(symbol);
    }
    // The level's own order is not tested; sorting the names makes them comparable with the
    // expected row.
    QStringList texts = descriptions(symbols).split(u',');
    texts.sort();
    QCOMPARE(texts.join(u','), chords);
}

// No widgets are used, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TstZGuiSymLevel)
#include "tst_z_guisym_level.moc"
