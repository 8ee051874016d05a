/*
 * Moves TZSolLevel objects between memory and rows of Z_SOL, and checks the level's own rules
 * beside that. The database tests open a database from mDatabases, with statements of their own
 * where they need a row, then go through readTestLevel or writeTestLevel; storedRow looks at the
 * columns by plain SQL, so that a mistake made alike in reading and writing does not cancel out.
 * Degrees travel as digit strings through setDegrees and degreeDigits. A level about to be read is
 * first given other values, so that a read which changes nothing is noticed.
 */
#include "topics/z_sol/z_sol_level.h"

#include "core/random/random.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_sol_fixture.h"

#include <QtCore/QMap>
#include <QtTest/QTest>

namespace {

constexpr int HandSignTopicNum = 135;
// The number is also written out in NewLevelRow and in the UPDATE of roundTrip, so the three must
// change together.
constexpr int LevelNum = 1000001;
const QString HandSignTable = QStringLiteral("Z_SOL");
// Names the key column alone, so that the remaining columns take the values the database itself
// gives them.
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_SOL (LEVEL_DEF_NUM) VALUES (1000001)");

// The row as QUESTION_1 and DEG_1 to DEG_8, as digits.
QStringList storedRow(const QSqlDatabase &database, int levelNum)
{
    // One text per row keeps the comparisons short: the question on with degrees 1, 3 and 5 reads
    // as "1|10101000". In SQL a null operand makes the whole concatenation null, so a null column
    // cannot pass for a 0.
    return TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT QUESTION_1||'|'||DEG_1||DEG_2||DEG_3||DEG_4||DEG_5||DEG_6||DEG_7||DEG_8 "
                                 "FROM Z_SOL WHERE LEVEL_DEF_NUM = %1")
                      .arg(levelNum));
}

} // namespace

class TstZSolLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void check_data();
    void check();
    void chooseDegree_data();
    void chooseDegree();
    void suppliedLevels_data();
    void suppliedLevels();
    void madeByTypeName();

private:
    // Several tests insert level 1000001 again and expect storedRow to give exactly one row, so
    // they rely on open giving a database without the rows of earlier tests.
    TPackagedTestDatabase mDatabases{QStringLiteral("sol")};
};

void TstZSolLevel::initTestCase()
{
    // When initTestCase fails, Qt Test runs none of the test functions, so an unusable database
    // gives one failure here instead of one in each test.
    QVERIFY(mDatabases.isValid());
}

// The row the database makes for a new level holds the constructor's values: the question
// and every degree, the eighth degree column off.
void TstZSolLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());
    QCOMPARE(storedRow(database, LevelNum), QStringList{QStringLiteral("1|11111110")});
    TZSolLevel level;
    // Question off and degree 2 alone differ from the constructor's values, so the equality below
    // has to come from the row.
    level.question = false;
    setDegrees(level, QStringLiteral("2"));
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, HandSignTopicNum, HandSignTable, result),
             qPrintable(result.fullMessage()));
    const TZSolLevel constructed;
    QCOMPARE(level.question, constructed.question);
    QCOMPARE(degreeDigits(level), degreeDigits(constructed));
    // The comparisons above show only that the two levels agree; this line and the next pin the
    // values themselves.
    QCOMPARE(degreeDigits(constructed), QStringLiteral("1234567"));
    QVERIFY(constructed.question);
}

void TstZSolLevel::roundTrip_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("row");
    // A row whose DEG_8 was set elsewhere: the level writes it back as 0.
    QTest::addColumn<bool>("eighthSet");

    QTest::newRow("tonic triad") << true << "135" << "1|10101000" << false;
    QTest::newRow("every degree, eighth set before") << true << "1234567" << "1|11111110" << true;
    QTest::newRow("question off, two degrees") << false << "27" << "0|01000010" << true;
    QTest::newRow("nothing") << false << "" << "0|00000000" << false;
}

// The question flag and the degrees go to their columns, DEG_8 as 0, and come back through
// a batch.
void TstZSolLevel::roundTrip()
{
    QFETCH(bool, question);
    QFETCH(QString, degrees);
    QFETCH(QString, row);
    QFETCH(bool, eighthSet);
    QStringList statements{NewLevelRow};
    // The update comes after the insert because it would change nothing while the row does not
    // exist.
    if (eighthSet)
        statements.append(QStringLiteral("UPDATE Z_SOL SET DEG_8 = 1 WHERE LEVEL_DEF_NUM = 1000001"));
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());

    TZSolLevel written;
    written.question = question;
    setDegrees(written, degrees);
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, HandSignTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(storedRow(database, LevelNum), QStringList{row});

    TZSolLevel read;
    // The level to read starts as the exact opposite of what was written: for "135" it holds 2, 4,
    // 6 and 7 and the other question flag. The read must therefore change the flag and all seven
    // degrees to pass.
    read.question = !question;
    QString others;
    for (const QChar digit : QStringLiteral("1234567")) {
        if (!degrees.contains(digit))
            others.append(digit);
    }
    setDegrees(read, others);
    QVERIFY2(readTestLevel(database, read, LevelNum, HandSignTopicNum, HandSignTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(read.question, question);
    QCOMPARE(degreeDigits(read), degrees);
}

void TstZSolLevel::check_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("message");

    const QString fewDegrees = QStringLiteral("You must select at least two scale degrees!");
    const QString noQuestion = QStringLiteral("You must select at least one question type!");
    QTest::newRow("two degrees") << true << "15" << "";
    QTest::newRow("every degree") << true << "1234567" << "";
    QTest::newRow("degree 5 only") << true << "5" << fewDegrees;
    QTest::newRow("no degree") << true << "" << fewDegrees;
    // Breaks both rules at once. The number of degrees is judged first, so its message is the one
    // returned.
    QTest::newRow("few degrees before the question") << false << "7" << fewDegrees;
    QTest::newRow("question off") << false << "123" << noQuestion;
}

void TstZSolLevel::check()
{
    QFETCH(bool, question);
    QFETCH(QString, degrees);
    QFETCH(QString, message);
    TZSolLevel level;
    level.question = question;
    setDegrees(level, degrees);
    QCOMPARE(level.check(), message);
}

void TstZSolLevel::chooseDegree_data()
{
    QTest::addColumn<QString>("degrees");
    QTest::newRow("do and sol") << "15";
    QTest::newRow("the upper part") << "1567";
    QTest::newRow("every degree") << "1234567";
}

// Over many seeded draws, every selected degree and no other comes up, each about as often.
void TstZSolLevel::chooseDegree()
{
    QFETCH(QString, degrees);
    TZSolLevel level;
    setDegrees(level, degrees);
    // A fixed seed repeats the same draws in each run, so the spread checked below does not vary
    // by chance.
    TRandom::seed(7);
    constexpr int Draws = 7000;
    QMap<int, int> counts;
    for (int i = 0; i < Draws; ++i)
        ++counts[level.chooseDegree()];
    // QMap walks its keys in ascending order, so the drawn degrees join up in the order of the
    // data row, such as "1567". A degree left out or one too many changes the text.
    QString drawn;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        drawn.append(QString::number(it.key()));
    QCOMPARE(drawn, degrees);
    // With two degrees 3500 draws each are expected and 2801 to 4199 pass; with seven, 1000 are
    // expected and 801 to 1199 pass.
    const double expected = double(Draws) / degrees.size();
    for (const int count : std::as_const(counts))
        QVERIFY2(count > expected * 0.8 && count < expected * 1.2, qPrintable(QString::number(count)));

    // With nothing selected the result is -1, which is no degree number, so a caller has to test
    // for it.
    setDegrees(level, QString());
    QCOMPARE(level.chooseDegree(), -1);
}

void TstZSolLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("name");

    QTest::newRow("tonic triad") << 135001 << "135" << "Do, mi and sol";
    QTest::newRow("do to sol") << 135002 << "12345" << "Do to sol";
    QTest::newRow("major scale") << 135003 << "1234567" << "The major scale";
    QTest::newRow("sol to do") << 135004 << "1567" << "Sol to the upper do";
}

// The complete syllabus's hand-sign levels ask the degrees their names promise, with no
// word of syllables the topic does not have, and pass the level's validation.
void TstZSolLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, degrees);
    QFETCH(QString, name);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT SYLLABUS_NUM||'/'||TOPIC_NUM||'/'||LEVEL_NAME "
                                                                  "FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                       .arg(levelNum)),
             QStringList{QStringLiteral("47/135/") + name});
    const QString description =
        TPackagedTestDatabase::value(database, QStringLiteral("SELECT LEVEL_DESC FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                   .arg(levelNum))
            .toString();
    QVERIFY2(!description.contains(QStringLiteral("chromatic"), Qt::CaseInsensitive)
                 && !description.contains(QStringLiteral("raised")),
             qPrintable(description));

    // This starting state would fail check(), so the empty message below shows that the values
    // came from the row.
    TZSolLevel level;
    setDegrees(level, QString());
    level.question = false;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, HandSignTopicNum, HandSignTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QVERIFY(level.question);
    QCOMPARE(degreeDigits(level), degrees);
    // The last character is DEG_8. If there were no row, value(0) would give an empty text and the
    // comparison would fail without an index out of range.
    QCOMPARE(storedRow(database, levelNum).value(0).right(1), QStringLiteral("0"));
}

// A level can be made by its type name, with the constructor's values.
void TstZSolLevel::madeByTypeName()
{
    const QMetaType type = QMetaType::fromName("TZSolLevel");
    QVERIFY(type.isValid());
    // create() returns an untyped pointer. Reading it as a QObject relies on QObject being the
    // first base, as moc requires; qobject_cast then checks the real class.
    auto *made = static_cast<QObject *>(type.create());
    auto *level = qobject_cast<TZSolLevel *>(made);
    QVERIFY(level);
    QCOMPARE(degreeDigits(*level), QStringLiteral("1234567"));
    // Deletes the object, so neither made nor level may be used after this.
    type.destroy(made);
}

QTEST_GUILESS_MAIN(TstZSolLevel)
#include "tst_z_sol_level.moc"
