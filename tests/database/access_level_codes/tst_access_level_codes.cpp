/*
 * Checks the two conversions between program access levels and the integer codes kept in the
 * database. One table drives both directions, so a row passes only when level to code and code
 * back to level agree. A second table feeds numbers outside that mapping, for which each direction
 * falls back to the student value.
 */
#include "core/user_access_level.h"
#include "database/user_access/access_level_codes.h"

#include <QtTest/QTest>

class TstAccessLevelCodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownLevels_data();
    void knownLevels();
    void unknownValues_data();
    void unknownValues();
};

// The codes the database holds, as the stored data defines them.
void TstAccessLevelCodes::knownLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("code");

    QTest::newRow("Student") << int(TUserAccessLevel::Student) << 0;
    // The codes do not rise with the rows: they run 0, 4, 5, 1, 2, 3. Stored codes must therefore
    // be converted before levels are compared.
    QTest::newRow("Grader") << int(TUserAccessLevel::Grader) << 4;
    QTest::newRow("Assistant") << int(TUserAccessLevel::Assistant) << 5;
    QTest::newRow("Teacher") << int(TUserAccessLevel::Teacher) << 1;
    QTest::newRow("Admin") << int(TUserAccessLevel::Admin) << 2;
    QTest::newRow("SysAdmin") << int(TUserAccessLevel::SysAdmin) << 3;
}

void TstAccessLevelCodes::knownLevels()
{
    QFETCH(int, level);
    QFETCH(int, code);

    QCOMPARE(accessLevelToDb(level), code);
    QCOMPARE(accessLevelFromDb(code), level);
}

void TstAccessLevelCodes::unknownValues_data()
{
    QTest::addColumn<int>("value");

    QTest::newRow("6") << 6;
    QTest::newRow("-1") << -1;
    QTest::newRow("99") << 99;
}

void TstAccessLevelCodes::unknownValues()
{
    QFETCH(int, value);

    QCOMPARE(accessLevelFromDb(value), int(TUserAccessLevel::Student));
    QCOMPARE(accessLevelToDb(value), 0);
}

QTEST_GUILESS_MAIN(TstAccessLevelCodes)
#include "tst_access_level_codes.moc"
