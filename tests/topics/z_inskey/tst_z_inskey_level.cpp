#include "topics/z_inskey/z_inskey_level.h"

#include "content/reference/instrument_data.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "topics/z_inskey/z_inskey_drill.h"
#include "z_inskey_fixture.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

#include <algorithm>

namespace {

constexpr int InsKeyTopicNum = 144;
constexpr int LevelNum = 1000001;
const QString InsKeyTable = QStringLiteral("Z_INSKEY");

QList<int> numbers(const QString &text)
{
    QList<int> list;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        list.append(item.toInt());
    return list;
}

QList<int> sortedNumbers(const TInstrumentList &instruments)
{
    QList<int> list = instruments.numbers();
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

class TstZInsKeyLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newLevelAsksTheCommonKey();
    void roundTrip_data();
    void roundTrip();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();
    void suppliedKeyRangesMarkOneCommonKey();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("inskey")};
};

void TstZInsKeyLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

// A level row made without the flags takes the first type only, as a new level object.
void TstZInsKeyLevel::newLevelAsksTheCommonKey()
{
    TZInsKeyLevel fresh;
    QCOMPARE(fresh.questions, (std::array<bool, 2>{true, false}));
    const QSqlDatabase database = mDatabases.open({QStringLiteral("INSERT INTO Z_INSKEY (LEVEL_DEF_NUM) VALUES (1000001)")});
    QVERIFY(database.isOpen());
    TZInsKeyLevel level;
    level.questions = {false, true};
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, InsKeyTopicNum, InsKeyTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.questions, (std::array<bool, 2>{true, false}));
}

void TstZInsKeyLevel::roundTrip_data()
{
    QTest::addColumn<bool>("common");
    QTest::addColumn<bool>("others");
    QTest::addColumn<QString>("instruments");
    QTest::addColumn<QString>("read");
    QTest::newRow("other keys, two instruments") << false << true << "8,5" << "5,8";
    QTest::newRow("both, a number of no instrument") << true << true << "17,4040" << "17";
    QTest::newRow("neither, none") << false << false << "" << "";
}

void TstZInsKeyLevel::roundTrip()
{
    QFETCH(bool, common);
    QFETCH(bool, others);
    QFETCH(QString, instruments);
    QFETCH(QString, read);
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_INSKEY (LEVEL_DEF_NUM) VALUES (1000001)"),
                         QStringLiteral("INSERT INTO L_INSTRUMENT (LEVEL_DEF_NUM, INSTRUMENT_NUM) VALUES (1000001, 7)")});
    QVERIFY(database.isOpen());
    TZInsKeyLevel written;
    written.questions = {common, others};
    for (const int number : numbers(instruments)) {
        auto instrument = QSharedPointer<TInstrument>::create();
        instrument->number = number;
        written.instruments.instruments.append(instrument);
    }
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, InsKeyTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT QUESTION_1 || ',' || QUESTION_2 FROM Z_INSKEY WHERE LEVEL_DEF_NUM = %1")
                               .arg(LevelNum))
                 .toString(),
             QStringLiteral("%1,%2").arg(int(common)).arg(int(others)));
    TZInsKeyLevel level;
    level.questions = {!common, !others};
    QVERIFY2(readTestLevel(database, level, LevelNum, InsKeyTopicNum, InsKeyTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.questions, (std::array<bool, 2>{common, others}));
    QCOMPARE(sortedNumbers(level.instruments.instruments), numbers(read));
}

void TstZInsKeyLevel::check_data()
{
    QTest::addColumn<bool>("common");
    QTest::addColumn<bool>("others");
    QTest::addColumn<QList<int>>("instruments");
    QTest::addColumn<QString>("message");
    const QString noCommon = QStringLiteral("You have chosen the first question type (common key), but you haven't "
                                            "chosen any instruments that have 'common' keys.");
    const QString noOthers = QStringLiteral("You have chosen the second question type (other keys), but you haven't "
                                            "chosen any instruments that are found in more than one key.");
    // Instruments 9001 and 9002 of the test's own have one key each and none common.
    QTest::newRow("neither type") << false << false << QList<int>{5, 8} << "You must select at least one question type!";
    QTest::newRow("one instrument") << true << false << QList<int>{5} << "You must select at least 2 instruments!";
    QTest::newRow("common key, none marked") << true << false << QList<int>{9001, 9002} << noCommon;
    QTest::newRow("other keys, one key each") << false << true << QList<int>{9001, 9002} << noOthers;
    QTest::newRow("both, one key each, none marked") << true << true << QList<int>{9001, 9002} << noCommon;
    QTest::newRow("other keys of the flute and oboe") << false << true << QList<int>{4, 6} << noOthers;
    QTest::newRow("both, clarinet among them") << true << true << QList<int>{4, 5} << "";
    QTest::newRow("common keys") << true << false << QList<int>{4, 6} << "";
}

void TstZInsKeyLevel::check()
{
    QFETCH(bool, common);
    QFETCH(bool, others);
    QFETCH(QList<int>, instruments);
    QFETCH(QString, message);
    TZInsKeyLevel level;
    level.questions = {common, others};
    for (const int number : instruments) {
        level.instruments.instruments.append(number > 9000 ? instrumentInKeys(number, "Own", {0}, -1)
                                                           : TInstrumentData::instance().instruments.findByNum(number));
    }
    QCOMPARE(level.check(), message);
}

void TstZInsKeyLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<bool>("others");
    QTest::addColumn<QString>("keys");
    QTest::newRow("B flat and C") << 144001 << false << "Bb,C";
    QTest::newRow("B flat and E flat") << 144002 << false << "Bb,Eb";
    QTest::newRow("B flat, E flat and F") << 144003 << false << "Bb,Eb,F";
    QTest::newRow("all transposing instruments") << 144004 << true << "Bb,Eb,F";
}

// The supplied syllabus's levels pass the check, ask the common keys their names give, and
// every instrument's keys are among the seven answer keys, so that every question of the
// level can be put.
void TstZInsKeyLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(bool, others);
    QFETCH(QString, keys);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toString(),
             QStringLiteral("47/144"));
    TZInsKeyLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, InsKeyTopicNum, InsKeyTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(level.questions, (std::array<bool, 2>{true, others}));
    QSet<QString> commonKeys;
    const auto &answers = TZInsKeyDrill::answerKeys();
    for (const auto &instrument : std::as_const(level.instruments.instruments)) {
        const auto common = instrument->commonKeyRange();
        QVERIFY2(common, qPrintable(instrument->name.text()));
        commonKeys.insert(common->key.tonicText());
        for (const auto &range : std::as_const(instrument->keyRanges))
            QVERIFY2(std::find(answers.cbegin(), answers.cend(), range->key.tonicNoteName()) != answers.cend(),
                     qPrintable(instrument->keyRangeName(range)));
    }
    QStringList sorted(commonKeys.cbegin(), commonKeys.cend());
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted.join(u','), keys);
    const QString name =
        TPackagedTestDatabase::value(database,
                                     QStringLiteral("SELECT LEVEL_NAME FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1").arg(levelNum))
            .toString();
    for (const QString &key : sorted) {
        const QString spelled = key == QLatin1String("Bb") ? QStringLiteral("B flat")
                                : key == QLatin1String("Eb") ? QStringLiteral("E flat")
                                                             : key;
        QVERIFY2(levelNum == 144004 || name.contains(spelled), qPrintable(name));
    }
}

// Every instrument built in some key has exactly one key range marked common, the one the
// instrument is most often found in.
void TstZInsKeyLevel::suppliedKeyRangesMarkOneCommonKey()
{
    TInstrumentList withKeys;
    TInstrumentData::instance().instruments.withKeyRanges(withKeys);
    QVERIFY(withKeys.size() >= 30);
    for (const auto &instrument : std::as_const(withKeys)) {
        const auto common = std::count_if(instrument->keyRanges.cbegin(), instrument->keyRanges.cend(),
                                          [](const auto &range) { return range->common; });
        QVERIFY2(common == 1, qPrintable(instrument->name.text()));
    }
    QCOMPARE(TInstrumentData::instance().instruments.findByNum(5)->commonKeyRange()->key.tonicText(), QStringLiteral("Bb"));
    QCOMPARE(TInstrumentData::instance().instruments.findByNum(8)->commonKeyRange()->key.tonicText(), QStringLiteral("Bb"));
}

QTEST_GUILESS_MAIN(TstZInsKeyLevel)
#include "tst_z_inskey_level.moc"
