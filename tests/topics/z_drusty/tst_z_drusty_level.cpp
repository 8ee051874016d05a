#include "topics/z_drusty/z_drusty_level.h"

#include "level_block_fixture.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

constexpr int TopicNum = 148;
constexpr int LevelNum = 1000001;
const QString Table = QStringLiteral("Z_DRUSTY");

QString stylesText(const TZDruStyLevel &level)
{
    QString text;
    for (const bool on : level.styles)
        text.append(on ? u'1' : u'0');
    return text + QStringLiteral(" acc%1").arg(level.accuracy);
}

} // namespace

class TstZDruStyLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-drusty-level")};
};

void TstZDruStyLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void TstZDruStyLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_DRUSTY (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZDruStyLevel level;
    level.styles.fill(true);
    level.accuracy = 4;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(stylesText(level), stylesText(TZDruStyLevel()));
    QCOMPARE(stylesText(level), QStringLiteral("00000000000000 acc2"));
}

void TstZDruStyLevel::roundTrip_data()
{
    QTest::addColumn<QString>("styles");
    QTest::addColumn<int>("accuracy");
    QTest::newRow("first and last") << QStringLiteral("10000000000001") << 0;
    QTest::newRow("every style") << QStringLiteral("11111111111111") << 4;
}

// A level written reads back the same, and STYLE_14 is stored false whatever the row held.
void TstZDruStyLevel::roundTrip()
{
    QFETCH(QString, styles);
    QFETCH(int, accuracy);
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO Z_DRUSTY (LEVEL_DEF_NUM, STYLE_14) VALUES (%1, 1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZDruStyLevel level;
    for (int i = 0; i < TDrumFile::styleCount; ++i)
        level.styles[i] = styles.at(i) == u'1';
    level.accuracy = accuracy;
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, level, LevelNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT STYLE_14 FROM Z_DRUSTY WHERE LEVEL_DEF_NUM = %1").arg(LevelNum))
                 .toInt(),
             0);
    TZDruStyLevel read;
    QVERIFY2(readTestLevel(database, read, LevelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(stylesText(read), styles + QStringLiteral(" acc%1").arg(accuracy));
}

void TstZDruStyLevel::check()
{
    TZDruStyLevel level;
    QCOMPARE(level.check(), QStringLiteral("You must select at least one style!"));
    level.styles[13] = true;
    QCOMPARE(level.check(), QString());
}

void TstZDruStyLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("expected");
    QTest::newRow("basic rock") << 148001 << QStringLiteral("10000000000000 acc2");
    QTest::newRow("pop and funk") << 148002 << QStringLiteral("00010000001010 acc2");
    QTest::newRow("swing and shuffle") << 148003 << QStringLiteral("01100000000000 acc2");
    QTest::newRow("latin") << 148004 << QStringLiteral("00000110100000 acc2");
    QTest::newRow("waltz and 12/8") << 148005 << QStringLiteral("00001000000100 acc2");
}

// The supplied levels read as written and pass the check, and each of their styles has
// files to ask.
void TstZDruStyLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, expected);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toString(),
             QStringLiteral("47/148"));
    TZDruStyLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(stylesText(level), expected);
    QCOMPARE(level.check(), QString());
    for (int style = 0; style < TDrumFile::styleCount; ++style) {
        if (level.styles[style])
            QVERIFY(TPackagedTestDatabase::value(
                        database, QStringLiteral("SELECT COUNT(*) FROM C_DRUMMING WHERE STYLE = %1").arg(style))
                        .toInt()
                    > 0);
    }
}

QTEST_GUILESS_MAIN(TstZDruStyLevel)
#include "tst_z_drusty_level.moc"
