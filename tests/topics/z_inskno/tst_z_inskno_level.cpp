/*
 * Tests a level that holds nine question type flags and a list of instruments. A shared database
 * object opens the supplied data, and initTestCase loads the instrument catalogue singleton that
 * the later tests look instruments up in. The round trip writes a level, inspects the stored rows
 * with plain SQL, then reads them back through the level. The other tests compare the message of
 * check() for chosen combinations, and hold the supplied levels and questions against what their
 * texts say.
 */
#include "topics/z_inskno/z_inskno_level.h"

#include "content/reference/instrument_data.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

#include <algorithm>

namespace {

constexpr int InsKnoTopicNum = 151;
constexpr int LevelNum = 1000001;
const QString InsKnoTable = QStringLiteral("Z_INSKNO");
// Repeats the value of LevelNum as literal text, as does the L_INSTRUMENT row in roundTrip, so the
// three must change together.
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_INSKNO (LEVEL_DEF_NUM) VALUES (1000001)");

QList<int> numbers(const QString &text)
{
    // Without SkipEmptyParts an empty text would split into one empty item and give the number 0;
    // with it, "" gives an empty list. Order and duplicates are kept, so "3,1" gives 3 then 1.
    QList<int> list;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        list.append(item.toInt());
    return list;
}

QList<int> sortedNumbers(const TInstrumentList &instruments)
{
    // Sorts a copy, so a comparison does not depend on the order in which the rows were read.
    QList<int> list = instruments.numbers();
    std::sort(list.begin(), list.end());
    return list;
}

// Indexes count from 0 and are not range checked, so callers must stay within 0 to QuestionCount -
// 1. Flags not listed are false.
std::array<bool, TZInsKnoLevel::QuestionCount> flags(const QList<int> &indexes)
{
    std::array<bool, TZInsKnoLevel::QuestionCount> set{};
    for (const int index : indexes)
        set[size_t(index)] = true;
    return set;
}

QList<int> flagIndexes(const std::array<bool, TZInsKnoLevel::QuestionCount> &set)
{
    // The reverse of flags(). The result is ascending, so expected lists in the data rows must be
    // ascending too.
    QList<int> indexes;
    for (int index = 0; index < int(set.size()); ++index) {
        if (set.at(size_t(index)))
            indexes.append(index);
    }
    return indexes;
}

} // namespace

// Qt Test runs initTestCase first, and calls a slot ending in _data before its partner, which then
// runs once for each row.
class TstZInsKnoLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();
    void suppliedQuestionsFitTheTopic();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("inskno")};
};

void TstZInsKnoLevel::initTestCase()
{
    // A failure here stops the whole run, since Qt Test executes no test function after a failed
    // initTestCase.
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZInsKnoLevel::roundTrip_data()
{
    // The instruments column is what is written, in that order; the read column is what must come
    // back, in ascending order.
    QTest::addColumn<QList<int>>("questions");
    QTest::addColumn<QString>("instruments");
    QTest::addColumn<QString>("read");

    QTest::newRow("first and last types, two instruments") << QList<int>{0, 8} << "3,1" << "1,3";
    // 4040 is stored like the others but is not in the catalogue, so three rows are written and
    // two instruments are read.
    QTest::newRow("every type, a number of no instrument") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} << "4,4040,5"
                                                           << "4,5";
    QTest::newRow("nothing") << QList<int>{} << "" << "";
}

// The nine flags go to their columns and the instruments to L_INSTRUMENT, replacing the rows
// there; both come back through a batch, without numbers the catalogue does not hold.
void TstZInsKnoLevel::roundTrip()
{
    QFETCH(QList<int>, questions);
    QFETCH(QString, instruments);
    QFETCH(QString, read);
    // The level row exists before the write, and instrument 7 is already attached to it. A write
    // that only added rows would leave one row too many for the count below.
    const QSqlDatabase database = mDatabases.open(
        {NewLevelRow, QStringLiteral("INSERT INTO L_INSTRUMENT (LEVEL_DEF_NUM, INSTRUMENT_NUM) VALUES (1000001, 7)")});
    QVERIFY(database.isOpen());

    TZInsKnoLevel written;
    written.questions = flags(questions);
    for (const int number : numbers(instruments)) {
        // Made by hand with just a number, because a catalogue lookup could not supply 4040.
        auto instrument = QSharedPointer<TInstrument>::create();
        instrument->number = number;
        written.instruments.instruments.append(instrument);
    }
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, InsKnoTable, result), qPrintable(result.fullMessage()));
    QStringList columns;
    // Columns count from 1 and flags from 0, so flag 0 belongs in QUESTION_1 and flag 8 in
    // QUESTION_9.
    for (int index = 1; index <= 9; ++index)
        columns.append(QStringLiteral("QUESTION_%1").arg(index));
    QStringList expectedFlags;
    for (int index = 0; index < 9; ++index)
        expectedFlags.append(questions.contains(index) ? QStringLiteral("1") : QStringLiteral("0"));
    // Joins the nine columns into one text, so a single comparison covers them. Flags 0 and 8 give
    // "1,0,0,0,0,0,0,0,1". A NULL column would make the whole text NULL and fail.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT %1 FROM Z_INSKNO WHERE LEVEL_DEF_NUM = %2")
                                                        .arg(columns.join(QStringLiteral(" || ',' || ")))
                                                        .arg(LevelNum))
                 .toString(),
             expectedFlags.join(u','));
    const QStringList rows = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT INSTRUMENT_NUM FROM L_INSTRUMENT WHERE LEVEL_DEF_NUM = %1").arg(LevelNum));
    // Counts the unknown number as well, which shows that it is dropped on reading and not on
    // writing.
    QCOMPARE(rows.size(), numbers(instruments).size());

    TZInsKnoLevel level;
    // Starts with flag 3 set, so reading has to clear it. If reading only switched flags on, the
    // first row would give 0, 3, 8.
    level.questions = flags({3});
    QVERIFY2(readTestLevel(database, level, LevelNum, InsKnoTopicNum, InsKnoTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(flagIndexes(level.questions), questions);
    QCOMPARE(sortedNumbers(level.instruments.instruments), numbers(read));
}

void TstZInsKnoLevel::check_data()
{
    QTest::addColumn<QList<int>>("questions");
    QTest::addColumn<QString>("instruments");
    QTest::addColumn<QString>("message");
    const QString strings =
        QStringLiteral("You have selected string-related questions, but have not chosen any string instruments!");
    QTest::newRow("new level") << QList<int>{} << "1,4" << "You must select at least one question type!";
    // With both faults present the question type message wins, so that test comes before the
    // instrument count.
    QTest::newRow("no type, no instrument") << QList<int>{} << "" << "You must select at least one question type!";
    QTest::newRow("one instrument") << QList<int>{2} << "1" << "You must select at least 2 instruments!";
    // The count is tested before the string rule: instrument 1 would satisfy the rule, yet one
    // instrument is too few.
    QTest::newRow("strings asked of one string instrument")
        << QList<int>{8} << "1" << "You must select at least 2 instruments!";
    QTest::newRow("number of strings, wind only") << QList<int>{7} << "4,5" << strings;
    // One string type among others is enough to require a string instrument.
    QTest::newRow("tuning with the family, wind and brass") << QList<int>{0, 8} << "4,8" << strings;
    // The string family is not the first one of this instrument, and that does not satisfy the
    // rule.
    QTest::newRow("harpsichord, a string instrument second") << QList<int>{7} << "30,4" << strings;
    // One string instrument among the chosen ones is enough.
    QTest::newRow("strings with a violin") << QList<int>{7, 8} << "4,1" << "";
    QTest::newRow("family of wind instruments") << QList<int>{0} << "4,5" << "";
}

void TstZInsKnoLevel::check()
{
    QFETCH(QList<int>, questions);
    QFETCH(QString, instruments);
    QFETCH(QString, message);
    TZInsKnoLevel level;
    level.questions = flags(questions);
    TInstrumentData::instance().instrumentsByNumbers(numbers(instruments), level.instruments.instruments);
    // Makes sure that the catalogue knew each number; a shorter list could bring up the "at least
    // 2" message for the wrong reason.
    QCOMPARE(level.instruments.instruments.size(), numbers(instruments).size());
    QCOMPARE(level.check(), message);
}

void TstZInsKnoLevel::suppliedLevels_data()
{
    // The groups column lists the families expected as the first group of the level's instruments.
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QList<int>>("questions");
    QTest::addColumn<QList<int>>("groups");

    QTest::newRow("families") << 151001 << QList<int>{0} << QList<int>{1, 2, 3, 4};
    QTest::newRow("strings and woodwind") << 151002 << QList<int>{0, 1, 2, 7, 8} << QList<int>{1, 2};
    QTest::newRow("brass and percussion") << 151003 << QList<int>{0, 1, 2} << QList<int>{3, 4};
    QTest::newRow("the orchestra") << 151004 << QList<int>{0, 1, 2, 7, 8} << QList<int>{1, 2, 3, 4, 5};
}

// The supplied syllabus's levels ask what their descriptions name of instruments of the
// families they name; each passes the check, and each type it asks is answered by some of its
// instruments, so that every type can be drawn.
void TstZInsKnoLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QList<int>, questions);
    QFETCH(QList<int>, groups);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toString(),
             QStringLiteral("47/151"));
    TZInsKnoLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, InsKnoTopicNum, InsKnoTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(flagIndexes(level.questions), questions);
    QSet<int> seenGroups;
    for (const auto &instrument : std::as_const(level.instruments.instruments)) {
        QVERIFY2(instrument->hasKnowledge(), qPrintable(instrument->name.text()));
        // Only the first group counts as the family, so further groups of an instrument are not
        // looked at here.
        QVERIFY2(groups.contains(instrument->groups.constFirst()), qPrintable(instrument->name.text()));
        seenGroups.insert(instrument->groups.constFirst());
    }
    // The loop rejects families that are not listed; this equality also requires each listed
    // family to have an instrument.
    QCOMPARE(seenGroups, QSet<int>(groups.cbegin(), groups.cend()));
    for (const int question : questions)
        QVERIFY2(level.instruments.instruments.randomInstrumentWithAnswer(question), qPrintable(QString::number(question)));
    const QString description =
        TPackagedTestDatabase::value(database,
                                     QStringLiteral("SELECT LEVEL_DESC FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1").arg(levelNum))
            .toString();
    QVERIFY2(description.contains(QStringLiteral("family")), qPrintable(description));
    // Tested both ways: the word must appear when flag 2 is set and be absent when it is not. The
    // next line ties "tuning" to flag 8 likewise.
    QCOMPARE(description.contains(QStringLiteral("clef")), questions.contains(2));
    QCOMPARE(description.contains(QStringLiteral("tuning")), questions.contains(8));
}

// The supplied questions stand where the topic's question types expect them, each with at
// most ten answers (the form's buttons).
void TstZInsKnoLevel::suppliedQuestionsFitTheTopic()
{
    const QList<TInstrumentQuestion> &questions = TInstrumentData::instance().questions;
    // A question's position in this list is its flag index, so a tenth question would have no flag
    // to switch it on.
    QVERIFY(questions.size() <= TZInsKnoLevel::QuestionCount);
    // Pairs a flag index with a word its question text must contain. Indexes 3 to 6 are not pinned
    // to a word.
    const QList<std::pair<int, QString>> topics{
        {0, QStringLiteral("family")}, {1, QStringLiteral("sound")}, {2, QStringLiteral("clef")},
        {7, QStringLiteral("strings")}, {8, QStringLiteral("tuned")}};
    for (const auto &[index, word] : topics) {
        // Must precede the at() calls below, which require an index inside the list.
        QVERIFY(index < questions.size());
        QVERIFY2(questions.at(index).text.text().contains(word), qPrintable(questions.at(index).text.text()));
        QVERIFY(questions.at(index).answers.size() >= 2);
    }
    for (const TInstrumentQuestion &question : questions)
        QVERIFY2(question.answers.size() <= 10, qPrintable(question.text.text()));
}

// Needs no GUI application, as no widget is created here.
QTEST_GUILESS_MAIN(TstZInsKnoLevel)
#include "tst_z_inskno_level.moc"
