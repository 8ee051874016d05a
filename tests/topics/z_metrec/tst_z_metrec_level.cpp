/*
 * Checks TZMetRecLevel without a drill or a window: how it is stored, what its check() reports and
 * what the supplied levels contain. setLevel() builds a level from short texts, and
 * questionDigits() and timeSigsText() turn one back into text, so levels are compared as strings.
 * Storage goes through writeTestLevel() and readTestLevel() on a database opened by the test
 * itself, while the rows for check() work in memory. Rhythm data is loaded once beforehand, as
 * check() makes use of it.
 */
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "level_block_fixture.h"
#include "metre_level_text.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"
#include "topics/z_metrec/z_metrec_level.h"

#include <QtTest/QTest>

#include <set>

namespace {

// Goes to readTestLevel() with the level number, and is the topic the supplied levels are expected
// to be stored under.
constexpr int MetRecTopicNum = 122;
// Number of the level the tests create, well away from the supplied 122001 to 122005. NewLevelRow
// spells it out again, so the two must change together.
constexpr int LevelNum = 1000001;
const QString MetRecTable = QStringLiteral("Z_METREC");
// Only the number is given, so the other columns get what the database itself puts there;
// newRowReadsAsConstructed() depends on that.
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_METREC (LEVEL_DEF_NUM) VALUES (1000001)");

// Reads the three columns directly, without the level's own reading code, so columns swapped in
// both writing and reading would still show up. Flags 1, 0 and 0 give "100", the same form as
// questionDigits(). One null column makes the whole SQL concatenation null, which ends up as an
// empty text.
QString storedFlags(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::value(database,
                                        QStringLiteral("SELECT QUESTION_1||QUESTION_2||QUESTION_3 FROM Z_METREC "
                                                       "WHERE LEVEL_DEF_NUM = %1")
                                            .arg(LevelNum))
        .toString();
}

// The length of a bar in beat units of an eighth, and whether the metre is compound.
int eighthsPerBar(int code)
{
    const TTimeSigItem &item = TTimeSigData::timeSig(code);
    // 3/4 gives 3 * 8 / 4 = 6 and 6/8 gives 6 * 8 / 8 = 6, so those two fill bars of one length.
    // Multiplying first matters in integer arithmetic: for a beat type of 16, 8 / 16 would already
    // be 0.
    return item.beatCount * 8 / item.beatType;
}

bool compound(int code)
{
    // Depends on the wording of the type name: a compound metre is known only by how its name
    // begins.
    return TTimeSigData::meterTypeName(code).startsWith(QLatin1String("Compound"));
}

} // namespace

class TstZMetRecLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTimeSignatures mSupplied;
    TPackagedTestDatabase mDatabases{QStringLiteral("z_metrec_level")};
};

void TstZMetRecLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QCOMPARE(mSupplied.load(), QString());
    // The check tries the generator on each time signature's settings.
    TTaskResult result;
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mSupplied.connection()),
             qPrintable(result.fullMessage()));
}

// The row the database makes for a new level asks no question type, as a new level does.
void TstZMetRecLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());
    TZMetRecLevel level;
    // All flags start on, so a flag that the read leaves alone would show as 1 afterwards.
    setLevel(level, QStringLiteral("111"), QString());
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, MetRecTopicNum, MetRecTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(questionDigits(level), questionDigits(TZMetRecLevel()));
    // The comparison above would still hold if the constructor and the database changed together;
    // this one fixes the value itself.
    QCOMPARE(questionDigits(level), QStringLiteral("000"));
    QCOMPARE(timeSigsText(level), QString());
}

void TstZMetRecLevel::roundTrip_data()
{
    QTest::addColumn<QString>("questions");
    // Entries are parted by spaces, each with a time signature code, a colon, the note list and
    // two ranges set off by upright bars. An "r" after a note value marks a rest.
    QTest::addColumn<QString>("timeSigs");

    QTest::newRow("time signature question, two metres") << "100" << "6:4,8|2-3|80-100 7:2,4,4.|3-4|70-90";
    QTest::newRow("metre type only") << "010" << "8:4|2-2|90-90 20:4.,8|2-2|60-80";
    QTest::newRow("bar lines, one metre with rests") << "001" << "23:4.,8,8r|4-4|50-70";
    QTest::newRow("every type") << "111" << "9:4,8|2-2|80-80 19:8|2-3|90-100 21:4,8|2-2|90-90";
}

// The three flags go to their own columns, and the rhythm block's rows come back with them.
void TstZMetRecLevel::roundTrip()
{
    QFETCH(QString, questions);
    QFETCH(QString, timeSigs);
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());

    TZMetRecLevel written;
    setLevel(written, questions, timeSigs);
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, MetRecTable, result), qPrintable(result.fullMessage()));
    // Looks at the stored columns before reading back, so a fault in writing is told apart from
    // one in reading.
    QCOMPARE(storedFlags(database), questions);

    TZMetRecLevel read;
    // The level to read into starts with the opposite flags, "011" for "100", and with a time
    // signature that no row uses. Whatever the read fails to replace then makes the comparison
    // fail.
    QString flipped = questions;
    for (QChar &digit : flipped)
        digit = digit == u'1' ? u'0' : u'1';
    setLevel(read, flipped, QStringLiteral("10:4|5-5|40-40"));
    QVERIFY2(readTestLevel(database, read, LevelNum, MetRecTopicNum, MetRecTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(questionDigits(read), questions);
    QCOMPARE(timeSigsText(read), timeSigs);
}

void TstZMetRecLevel::check_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("timeSigs");
    // The exact text check() returns; an empty one means the level passes.
    QTest::addColumn<QString>("message");

    const QString twoMeters = QStringLiteral("You must select time signatures with at least two different metres for "
                                             "the \"which metre\" question type.");
    QTest::newRow("no question type") << "000" << "6:4 7:4" << "You must select at least one question type!";
    // One time signature leaves nothing to choose between here, though the next row shows it is
    // enough for bar lines.
    QTest::newRow("time signature question with one metre")
        << "100" << "6:4" << "You must select at least 2 time signatures!";
    QTest::newRow("bar lines with one metre") << "001" << "6:4" << "";
    QTest::newRow("bar lines without a time signature")
        << "001" << "" << "You must select at least one time signature!";
    // 2/4 and 2/2 are both simple duple.
    QTest::newRow("metre type over one metre type") << "010" << "6:4 0:2" << twoMeters;
    // This type counts time signatures and not metre types, so the pair refused in the row above
    // is accepted.
    QTest::newRow("time signature question over one metre type") << "100" << "6:4 0:2" << "";
    QTest::newRow("metre type over two metre types") << "010" << "6:4 7:4" << "";
    // The metre-type question plays no rhythm, so the time signatures need no notes.
    QTest::newRow("metre type alone, no notes") << "010" << "6: 7:" << "";
    // With bar lines asked beside the metre type, notes are needed again; code 7, named 3/4 in the
    // message, has none.
    QTest::newRow("bar lines with a metre without notes")
        << "011" << "6:4 7:"
        << "You haven't selected any notes or rests or tuplets for the time signature of 3/4.";
}

void TstZMetRecLevel::check()
{
    QFETCH(QString, questions);
    QFETCH(QString, timeSigs);
    QFETCH(QString, message);
    TZMetRecLevel level;
    setLevel(level, questions, timeSigs);
    QCOMPARE(level.check(), message);
}

void TstZMetRecLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("name");
    // Codes are listed in ascending order, because the test sorts what it read before comparing.
    QTest::addColumn<QList<int>>("timeSigs");

    QTest::newRow("122001") << 122001 << "Duple or triple" << QList<int>{6, 7};
    QTest::newRow("122002") << 122002 << "Duple, triple or quadruple" << QList<int>{6, 7, 8};
    QTest::newRow("122003") << 122003 << "Simple or compound" << QList<int>{6, 7, 8, 20};
    QTest::newRow("122004") << 122004 << "Compound metres" << QList<int>{6, 7, 8, 20, 22, 23};
    QTest::newRow("122005") << 122005 << "Irregular metres" << QList<int>{6, 7, 8, 9, 19, 20, 21};
}

// Each supplied level asks every question type over the metres its description names and
// passes the check; two of its metres fill a bar of one length only when one is simple and
// the other compound, for otherwise their rhythms could not be told apart.
void TstZMetRecLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, name);
    QFETCH(QList<int>, timeSigs);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Syllabus, topic and name are compared as one text, such as "47/122/Duple or triple". A
    // missing level gives an empty text and fails here, before the read.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM || '/' || "
                                                                   "LEVEL_NAME FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/122/%1").arg(name));
    TZMetRecLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, MetRecTopicNum, MetRecTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(questionDigits(level), QStringLiteral("111"));
    QList<int> read;
    for (const TLevelRhythmTimeSig *record : level.rhythm.timeSigs) {
        read.append(record->timeSig);
        QVERIFY(record->playPercussive);
        QVERIFY(!record->notes.isEmpty());
    }
    // Sorting takes the order of the stored rows out of the comparison.
    std::sort(read.begin(), read.end());
    QCOMPARE(read, timeSigs);
    QCOMPARE(level.check(), QString());
    for (int i = 0; i < read.size(); ++i) {
        // Starting after i takes each pair once and never a metre with itself; four metres make
        // six pairs.
        for (int j = i + 1; j < read.size(); ++j) {
            // Equal lengths are accepted only if exactly one of the two is compound, as with 3/4
            // and 6/8 at six eighths each. Two simple metres of one length, such as 4/4 and 2/2,
            // would fail, and the message names both.
            if (eighthsPerBar(read.at(i)) == eighthsPerBar(read.at(j)))
                QVERIFY2(compound(read.at(i)) != compound(read.at(j)),
                         qPrintable(TTimeSigData::timeSigName(read.at(i)) + u' '
                                    + TTimeSigData::timeSigName(read.at(j))));
        }
    }
}

// No widgets are used, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TstZMetRecLevel)

#include "tst_z_metrec_level.moc"
