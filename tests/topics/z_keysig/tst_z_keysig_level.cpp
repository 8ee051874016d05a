/*
 * Tests how a key-signature level is stored, read back, given defaults and validated. Clefs,
 * question types and keys are set from short strings and turned back into them, so a data row can
 * state a whole level as text. The database tests hand their setup statements to open() and then
 * go through the read and write helpers of the fixtures. Tests that read a level or reset it to
 * defaults first give it other values where a stale one could pass for a result.
 */
#include "topics/z_keysig/z_keysig_level.h"

#include "database/sql/sql_query.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_keysig_level_text.h"

#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int KeySigTopicNum = 111;
// The SQL texts in this file repeat this number as a literal, so they have to change with it.
constexpr int LevelNum = 1000001;
const QString KeySigTable = QStringLiteral("Z_KEYSIG");
// Only the level number is given, so the other columns take the values the database itself
// supplies.
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_KEYSIG (LEVEL_DEF_NUM) VALUES (1000001)");

// Reads the columns with plain SQL instead of through the level, so two columns swapped alike in
// writing and reading would still be noticed. The flags are run together in the order treble,
// alto, tenor, bass and then questions 1 to 4: treble and bass with question 2 and no final bar
// line would give 1001|0100|0.
QStringList storedRow(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::rows(database,
                                       QStringLiteral("SELECT CLEF_TREBLE||CLEF_ALTO||CLEF_TENOR||CLEF_BASS, "
                                                      "QUESTION_1||QUESTION_2||QUESTION_3||QUESTION_4, "
                                                      "SHOW_BAR_LINE_FINAL FROM Z_KEYSIG WHERE LEVEL_DEF_NUM = %1")
                                           .arg(LevelNum));
}

} // namespace

class TstZKeySigLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void rowWithoutFinalBarLineColumn();
    void defaults();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("keysig")};
};

void TstZKeySigLevel::initTestCase()
{
    // When a check in initTestCase() fails, Qt Test runs none of the test functions, so the others
    // need not test this again.
    QVERIFY(mDatabases.isValid());
}

// The row the database makes for a new level holds the constructor's values.
void TstZKeySigLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());
    TZKeySigLevel level;
    // All three settings start out different from the constructor's, so a read that leaves one
    // untouched fails the comparison below.
    setClefs(level.clefs, QStringLiteral("ANB"));
    setQuestions(level, QStringLiteral("234"));
    level.showBarLineFinal = true;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, KeySigTopicNum, KeySigTable, result),
             qPrintable(result.fullMessage()));

    const TZKeySigLevel constructed;
    QCOMPARE(clefLetters(level.clefs), clefLetters(constructed.clefs));
    QCOMPARE(questionDigits(level), questionDigits(constructed));
    QCOMPARE(level.showBarLineFinal, constructed.showBarLineFinal);
    QCOMPARE(keysText(level), QString());
    // Comparing with a constructed level alone would pass if both sides changed together; these
    // two lines pin the values themselves.
    QCOMPARE(clefLetters(constructed.clefs), QStringLiteral("T"));
    QCOMPARE(questionDigits(constructed), QStringLiteral("1"));
}

void TstZKeySigLevel::roundTrip_data()
{
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<bool>("finalBarLine");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("row");
    // As read back: the key block returns its keys in key order.
    QTest::addColumn<QString>("keysRead");

    // Keys are written as tonality, colon, count and side, so 1:1b is F major. They come back by
    // tonality, then count, then flats before sharps, which moves 1:0# ahead of 1:1b.
    QTest::newRow("treble, which key, majors on both sides")
        << "T" << "1" << false << "1:0b,1:1b,1:0#,1:1#" << "1000|1000|0" << "1:0b,1:0#,1:1b,1:1#";
    QTest::newRow("every clef and question, final bar line")
        << "TANB" << "1234" << true << "2:7#,1:7b,2:0#" << "1111|1111|1" << "1:7b,2:0#,2:7#";
    QTest::newRow("bass, relative major of minors") << "B" << "2" << false << "2:3b,2:4#" << "0001|0100|0"
                                                    << "2:3b,2:4#";
    // With no keys written, this row shows that reading also clears the key the level held before.
    QTest::newRow("alto and tenor, entry only, no keys") << "AN" << "4" << true << "" << "0110|0001|1" << "";
}

// The level's columns and keys go to their row and L_KEY, and come back through a batch.
void TstZKeySigLevel::roundTrip()
{
    QFETCH(QString, clefs);
    QFETCH(QString, questions);
    QFETCH(bool, finalBarLine);
    QFETCH(QString, keys);
    QFETCH(QString, row);
    QFETCH(QString, keysRead);
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());

    TZKeySigLevel written;
    setClefs(written.clefs, clefs);
    setQuestions(written, questions);
    written.showBarLineFinal = finalBarLine;
    setKeys(written, keys);
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, KeySigTable, result), qPrintable(result.fullMessage()));
    // Comparing with a list of one entry also proves that the level has exactly one row.
    QCOMPARE(storedRow(database), QStringList{row});

    TZKeySigLevel read;
    // The level starts with the clefs the row does not name: AN leaves TB. remove() takes out the
    // text as one piece, so a row has to list neighbouring clefs in the order TANB; TB would
    // remove nothing. The same holds for the questions and 1234.
    setClefs(read.clefs, QStringLiteral("TANB").remove(clefs));
    setQuestions(read, QStringLiteral("1234").remove(questions));
    read.showBarLineFinal = !finalBarLine;
    // This key is in none of the rows, so it would show up in the result if reading added to the
    // old keys instead of replacing them.
    setKeys(read, QStringLiteral("5:6#"));
    QVERIFY2(readTestLevel(database, read, LevelNum, KeySigTopicNum, KeySigTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(clefLetters(read.clefs), clefs);
    QCOMPARE(questionDigits(read), questions);
    QCOMPARE(read.showBarLineFinal, finalBarLine);
    QCOMPARE(keysText(read), keysRead);
}

// A database whose Z_KEYSIG lacks SHOW_BAR_LINE_FINAL still gives its levels, without the
// final bar line; the other columns read as stored.
void TstZKeySigLevel::rowWithoutFinalBarLineColumn()
{
    // Treble and question 1 are set to 0 explicitly because a new row has them on, as
    // newRowReadsAsConstructed() shows. The key inserted last, tonality 1 with two sharps, is D
    // major and reads back as 1:2#.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("ALTER TABLE Z_KEYSIG DROP SHOW_BAR_LINE_FINAL"),
         QStringLiteral("INSERT INTO Z_KEYSIG (LEVEL_DEF_NUM, CLEF_TREBLE, CLEF_BASS, QUESTION_1, QUESTION_3) "
                        "VALUES (1000001, 0, 1, 0, 1)"),
         QStringLiteral("INSERT INTO L_KEY (LEVEL_DEF_NUM, TONALITY, ACCIDENTALS, SHARPS) VALUES (1000001, 1, 2, 1)")});
    QVERIFY(database.isOpen());
    TZKeySigLevel level;
    // Starting from true means that the false expected below has to come from the read.
    level.showBarLineFinal = true;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, KeySigTopicNum, KeySigTable, result),
             qPrintable(result.fullMessage()));
    QVERIFY(!level.showBarLineFinal);
    QCOMPARE(clefLetters(level.clefs), QStringLiteral("B"));

    // The row is read without asking for a column it lacks, which would fail the query.
    TTopicLevelBatch batch(database);
    // This second pass runs the batch by hand to get at the query itself, since readTestLevel()
    // gives back only a result.
    batch.addLevel(LevelNum, KeySigTopicNum, KeySigTable);
    std::unique_ptr<TSqlQuery> row;
    QVERIFY2(batch.run(result, false) && batch.tableQuery(result, row, LevelNum, KeySigTable),
             qPrintable(result.fullMessage()));
    // The query has to be moved onto its first row before readValues() can take values from it.
    QVERIFY(row->next());
    TZKeySigLevel again;
    again.showBarLineFinal = true;
    again.readValues(*row);
    // A false flag alone could also come from a failed read, so the query's error state is checked
    // as well.
    QVERIFY(!row->hasError());
    QVERIFY(!again.showBarLineFinal);
    QCOMPARE(questionDigits(level), QStringLiteral("3"));
    QCOMPARE(keysText(level), QStringLiteral("1:2#"));
    // Question 3 asks for a relative minor and so needs a major key, which 1:2# supplies.
    QCOMPARE(level.check(), QString());
}

// The defaults: treble, the first question type and six major keys in their order, with
// C major once per side; the final bar line keeps its value.
void TstZKeySigLevel::defaults()
{
    // Running with both values shows that initDefaults() leaves the flag alone rather than setting
    // it to one that happens to match.
    for (const bool finalBarLine : {false, true}) {
        TZKeySigLevel level;
        // The voice clef V is switched on too, so the defaults have to clear a clef that has no
        // column in storedRow().
        setClefs(level.clefs, QStringLiteral("ANBV"));
        setQuestions(level, QStringLiteral("234"));
        setKeys(level, QStringLiteral("2:5#"));
        level.showBarLineFinal = finalBarLine;
        level.initDefaults();
        QCOMPARE(clefLetters(level.clefs), QStringLiteral("T"));
        QCOMPARE(questionDigits(level), QStringLiteral("1"));
        QCOMPARE(keysText(level), QStringLiteral("1:0b,1:1b,1:2b,1:0#,1:1#,1:2#"));
        QCOMPARE(level.showBarLineFinal, finalBarLine);
        QCOMPARE(level.check(), QString());
    }
}

void TstZKeySigLevel::check_data()
{
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");

    // The rows below fix the order of the checks: clef, question type, any keys at all, minor keys
    // for question 2, major keys for question 3. Only the first failure is reported.
    const QString noClef = QStringLiteral("You must select at least one clef!");
    const QString noQuestion = QStringLiteral("You must select at least one question type!");
    const QString noKeys = QStringLiteral("You must select at least one tonality and some key signatures!");
    const QString noMinor = QStringLiteral("Because you have selected the Relative Major question type, you must "
                                           "select the minor tonality and some minor key signatures.");
    const QString noMajor = QStringLiteral("Because you have selected the Relative Minor question type, you must "
                                           "select the major tonality and some major key signatures.");

    QTest::newRow("valid") << "T" << "1" << "1:0#" << "";
    QTest::newRow("entry only, minor keys only") << "N" << "4" << "2:3b,2:1#" << "";
    QTest::newRow("both relative types, both tonalities") << "A" << "23" << "2:3b,1:1#" << "";
    // All three selections are empty here, and the clef message wins.
    QTest::newRow("no clef before everything") << "" << "" << "" << noClef;
    // The voice clef does not count as a selected clef, so the level is refused as if it had none.
    QTest::newRow("voice clef only") << "V" << "1" << "1:0#" << noClef;
    QTest::newRow("no question type before no keys") << "B" << "" << "" << noQuestion;
    QTest::newRow("no keys before the relative types") << "T" << "23" << "" << noKeys;
    QTest::newRow("relative major, major keys only") << "T" << "2" << "1:2#" << noMinor;
    // Tonality 5 is neither major nor minor for this check, so both relative types lack their keys
    // and the relative major message comes first.
    QTest::newRow("relative major before relative minor") << "T" << "123" << "5:1b" << noMinor;
    // The minor key satisfies question 2, so the check gets as far as question 3 and its missing
    // major key.
    QTest::newRow("relative minor, minor keys only") << "T" << "23" << "2:2#" << noMajor;
    QTest::newRow("relative minor, major pentatonic is not major") << "T" << "3" << "5:1b" << noMajor;
}

void TstZKeySigLevel::check()
{
    QFETCH(QString, clefs);
    QFETCH(QString, questions);
    QFETCH(QString, keys);
    QFETCH(QString, message);
    TZKeySigLevel level;
    // A constructed level already has treble and question 1, so these calls must also replace them
    // with nothing when a row's text is empty.
    setClefs(level.clefs, clefs);
    setQuestions(level, questions);
    setKeys(level, keys);
    QCOMPARE(level.check(), message);
}

void TstZKeySigLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("majorKeys");
    QTest::addColumn<QString>("minorKeys");

    // Accidental counts with their side, C major and A minor on the sharp side only.
    const QString toThree = QStringLiteral("0#,1b,1#,2b,2#,3b,3#");
    // Seven keys up to three accidentals and eight more up to seven make 15 for a tonality, so the
    // last row expects 30. Flats stand before sharps within a count because the keys are compared
    // as ordered text.
    const QString toSeven = toThree + QStringLiteral(",4b,4#,5b,5#,6b,6#,7b,7#");
    QTest::newRow("C, G and F major") << 111001 << "T" << "14" << "0#,1b,1#" << "";
    QTest::newRow("major keys up to three") << 111002 << "TB" << "14" << toThree << "";
    QTest::newRow("minor keys up to three") << 111003 << "TB" << "1234" << toThree << toThree;
    QTest::newRow("all major keys") << 111004 << "TB" << "14" << toSeven << "";
    QTest::newRow("all keys") << 111005 << "TANB" << "1234" << toSeven << toSeven;
}

// The complete syllabus's key-signature levels hold the keys their descriptions name, each
// once, and pass the level's validation.
void TstZKeySigLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, clefs);
    QFETCH(QString, questions);
    QFETCH(QString, majorKeys);
    QFETCH(QString, minorKeys);
    // No statements are passed, so the levels are read as the packaged database holds them.
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // This ties the level number to its syllabus and topic first, so a wrong number fails here and
    // not as a puzzling difference in keys.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM "
                                                                   "G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/111"));

    TZKeySigLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, KeySigTopicNum, KeySigTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(clefLetters(level.clefs), clefs);
    QCOMPARE(questionDigits(level), questions);
    QVERIFY(!level.showBarLineFinal);
    QStringList expected;
    // Major comes before minor, as in the text read back. For 111001 the counts 0#,1b,1# become
    // 1:0#,1:1b,1:1#, and a key stored twice would make the texts differ.
    for (const auto &[tonality, counts] : {std::pair{1, majorKeys}, std::pair{2, minorKeys}}) {
        // Splitting an empty text would otherwise give one empty part and add a bare 2: for levels
        // without minor keys.
        for (const QString &count : counts.split(u',', Qt::SkipEmptyParts))
            expected.append(QStringLiteral("%1:%2").arg(tonality).arg(count));
    }
    QCOMPARE(keysText(level), expected.join(u','));
}

// No widgets are used, so this main creates only a QCoreApplication and the test runs without a
// display.
QTEST_GUILESS_MAIN(TstZKeySigLevel)
#include "tst_z_keysig_level.moc"
