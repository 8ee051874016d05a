/*
 * Writes ornament levels to a packaged test database, reads them back and runs the level's own
 * check, then does the same reading for the supplied levels. Levels are handled as short texts:
 * four flag digits, and ornament numbers joined by commas, so each data row can state its input
 * and result in one line. Tests that need stored rows pass SQL statements to mDatabases.open, and
 * the ornament list loaded in initTestCase must be there before numbers can be turned into
 * ornaments.
 */
#include "topics/z_orn/z_orn_level.h"

#include "topics/z_orn/z_orn_drill.h"

#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_orn_fixture.h"

#include <QtTest/QTest>

namespace {

// The topic number that the supplied levels carry in G_LEVEL, as suppliedLevels confirms.
constexpr int OrnamentTopicNum = 152;
// The SQL texts in this file repeat this number as a literal, so they must change together with
// it.
constexpr int LevelNum = 1000001;
const QString OrnamentTable = QStringLiteral("Z_ORN");
// Names no flag column, so the flags come from the table's defaults.
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_ORN (LEVEL_DEF_NUM) VALUES (1000001)");

// The row's four flags as digits, then the L_ORNAMENT numbers in stored order.
QString storedLevel(const QSqlDatabase &database, int levelNum)
{
    // Joining the columns with || gives one string such as 0110 for names with accidentals. A null
    // flag would make the whole string null, so this also relies on the columns being filled.
    const QStringList row = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT QUESTION_1||QUESTION_2||ACCIDENTALS||TRILLTURNS FROM Z_ORN "
                                 "WHERE LEVEL_DEF_NUM = %1")
                      .arg(levelNum));
    const QStringList children = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT ORNAMENT_NUM FROM L_ORNAMENT WHERE LEVEL_DEF_NUM = %1").arg(levelNum));
    // A level with ornaments 2 and 3 reads as 0110|2,3 and one without ornaments ends at the bar.
    // A second row for the level would show up after a semicolon.
    return row.join(u';') + u'|' + children.join(u',');
}

// The digit order matches the column order in storedLevel and the positions in setFlags; the three
// have to stay in step.
QString flagDigits(const TZOrnLevel &level)
{
    return QStringLiteral("%1%2%3%4")
        .arg(int(level.examplesOn))
        .arg(int(level.namesOn))
        .arg(int(level.accidentals))
        .arg(int(level.trillTurns));
}

// Needs at least four characters, since at() does not accept an index past the end. Any character
// other than 1 turns the flag off.
void setFlags(TZOrnLevel &level, const QString &digits)
{
    level.examplesOn = digits.at(0) == u'1';
    level.namesOn = digits.at(1) == u'1';
    level.accidentals = digits.at(2) == u'1';
    level.trillTurns = digits.at(3) == u'1';
}

// Compared in full, both with the result of the level's check and with the drill's generation
// error.
const QString TypeMessage = QStringLiteral(
    "You have chosen the question type that requires you to identify the type of ornament, but you have not chosen "
    "enough unique ornaments.  Some ornaments, such as a 'Trill preceded by an acciaccatura' cannot be used with this "
    "question type as they do not fit into one category.\n\nPlease choose some more ornaments.");

} // namespace

class TstZOrnLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void numbersLeftTheListDropped();
    void storedLevelFailingWhenReadIsNotDrawn();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("orn")};
};

void TstZOrnLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TOrnamentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    // The data rows use numbers 1 to 7 as known ornaments and 98, 99 and -2 as unknown ones, which
    // holds only for this list.
    QCOMPARE(TOrnamentData::instance().count(), 7);
}

// A new row has every flag off and no ornaments, as a new level.
void TstZOrnLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());
    QCOMPARE(storedLevel(database, LevelNum), QStringLiteral("0000|"));
    TZOrnLevel level;
    // The level starts with everything set, so the read has to clear each flag and the list;
    // starting from a fresh level would pass even if the read did nothing.
    setFlags(level, QStringLiteral("1111"));
    level.ornaments = ornamentsNumbered({1, 2});
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, OrnamentTopicNum, OrnamentTable, result),
             qPrintable(result.fullMessage()));
    const TZOrnLevel constructed;
    QCOMPARE(flagDigits(level), flagDigits(constructed));
    // Pins the constructed state itself, so that the comparison above cannot pass with both sides
    // sharing a wrong value.
    QCOMPARE(flagDigits(constructed), QStringLiteral("0000"));
    QVERIFY(level.ornaments.isEmpty());
}

void TstZOrnLevel::roundTrip_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("ornaments");
    QTest::addColumn<QString>("read"); // in the batch's order, by number

    // Storage keeps the written order 7,1,6 while the read gives 1,6,7, which is why input and
    // result have separate columns.
    QTest::newRow("examples only, written out of order") << "1000" << "7,1,6" << "1,6,7";
    QTest::newRow("names with accidentals") << "0110" << "2,3" << "2,3";
    QTest::newRow("every flag, every ornament") << "1111" << "1,2,3,4,5,6,7" << "1,2,3,4,5,6,7";
    QTest::newRow("turns only, no ornaments") << "0001" << "" << "";
}

// The flags go to their own columns, the ornaments to L_ORNAMENT in their order, replacing
// the rows before, and both come back through a batch.
void TstZOrnLevel::roundTrip()
{
    QFETCH(QString, flags);
    QFETCH(QString, ornaments);
    QFETCH(QString, read);
    // Ornament 5 is already stored for the level. The write has to remove it: the first row must
    // end as 1000|7,1,6, with no 5 left over.
    const QSqlDatabase database = mDatabases.open(
        {NewLevelRow, QStringLiteral("INSERT INTO L_ORNAMENT (LEVEL_DEF_NUM, ORNAMENT_NUM) VALUES (1000001, 5)")});
    QVERIFY(database.isOpen());

    TZOrnLevel written;
    setFlags(written, flags);
    written.ornaments = ornamentsNumbered(numbersOf(ornaments));
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, OrnamentTable, result), qPrintable(result.fullMessage()));
    // Looks at the stored rows directly, before the level is read, so a fault in writing cannot be
    // hidden by a matching one in reading.
    QCOMPARE(storedLevel(database, LevelNum), flags + u'|' + ornaments);

    TZOrnLevel readBack;
    // The level read into starts with the opposite of each expected flag, for example 1001 when
    // 0110 is stored, so a flag the read leaves alone shows as a difference.
    QString inverted;
    for (const QChar digit : flags)
        inverted.append(digit == u'1' ? u'0' : u'1');
    setFlags(readBack, inverted);
    // An ornament present beforehand must be replaced, not added to.
    readBack.ornaments = ornamentsNumbered({4});
    QVERIFY2(readTestLevel(database, readBack, LevelNum, OrnamentTopicNum, OrnamentTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(flagDigits(readBack), flags);
    QCOMPARE(numbersText(readBack.ornaments), read);
}

// Stored numbers that are not in the ornament list are dropped when the level is read.
void TstZOrnLevel::numbersLeftTheListDropped()
{
    QStringList statements{NewLevelRow};
    for (const int number : {3, 99, 1, -2})
        statements.append(
            QStringLiteral("INSERT INTO L_ORNAMENT (LEVEL_DEF_NUM, ORNAMENT_NUM) VALUES (1000001, %1)").arg(number));
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());
    TZOrnLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, OrnamentTopicNum, OrnamentTable, result),
             qPrintable(result.fullMessage()));
    // Of 3, 99, 1 and -2 only 3 and 1 are in the list, and they come back sorted by number.
    QCOMPARE(numbersText(level.ornaments), QStringLiteral("1,3"));
}

// A stored level asking names, whose ornaments usable for them are no longer in the list
// when it is read, gives its check's message as the drill's generation error instead of
// drawing forever.
void TstZOrnLevel::storedLevelFailingWhenReadIsNotDrawn()
{
    // The flags ask for names only, so the check for ornaments usable in names applies.
    QStringList statements{QStringLiteral("INSERT INTO Z_ORN (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2, ACCIDENTALS, "
                                          "TRILLTURNS) VALUES (1000001, 0, 1, 0, 0)")};
    for (const int number : {5, 98, 99})
        statements.append(
            QStringLiteral("INSERT INTO L_ORNAMENT (LEVEL_DEF_NUM, ORNAMENT_NUM) VALUES (1000001, %1)").arg(number));
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());
    TZOrnLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, OrnamentTopicNum, OrnamentTable, result),
             qPrintable(result.fullMessage()));
    // The read itself succeeds although 98 and 99 are dropped; the level is left with one
    // ornament, too few for a names question.
    QCOMPARE(numbersText(level.ornaments), QStringLiteral("5"));
    TZOrnDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The message comes back instead of a question, and the drill has no ornament set. Code that
    // shows a question must therefore look at this result first.
    QCOMPARE(drill.generateQuestion(), TypeMessage);
    QVERIFY(!drill.ornament);
}

void TstZOrnLevel::check_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("ornaments");
    // Replaces the usable flag on the second ornament; rows with fewer than two ornaments ignore
    // it.
    QTest::addColumn<bool>("secondUsable"); // the second ornament usable for names
    QTest::addColumn<QString>("message");

    const QString noKind = QStringLiteral("You must select some question types!");
    const QString fewOrnaments = QStringLiteral("You must select at least two ornaments!");
    QTest::newRow("examples, two ornaments") << "1000" << "1,2" << true << "";
    QTest::newRow("names, both usable") << "0100" << "1,6" << true << "";
    // Two ornaments satisfy the count, but only one is usable for names, so the names message
    // appears.
    QTest::newRow("names, one usable") << "0100" << "1,6" << false << TypeMessage;
    // The same pair passes for examples, as the usable flag matters only when names are asked.
    QTest::newRow("examples, one unusable for names") << "1000" << "1,6" << false << "";
    QTest::newRow("no kind, two ornaments") << "0011" << "1,2" << true << noKind;
    // Two rules are broken here, no kind and too few ornaments, and the message of the later rule
    // is the one returned.
    QTest::newRow("no kind, one ornament: the later message") << "0000" << "1" << true << fewOrnaments;
    // One ornament also breaks the minimum of two, yet the names message wins, so the order of the
    // rules in the check is part of what is tested.
    QTest::newRow("names, one ornament: the last message") << "0100" << "1" << true << TypeMessage;
    QTest::newRow("examples, none") << "1000" << "" << true << fewOrnaments;
}

void TstZOrnLevel::check()
{
    QFETCH(QString, flags);
    QFETCH(QString, ornaments);
    QFETCH(bool, secondUsable);
    QFETCH(QString, message);
    TZOrnLevel level;
    setFlags(level, flags);
    // Copies, so that the list's own records keep their flags.
    for (const auto &ornament : ornamentsNumbered(numbersOf(ornaments)))
        level.ornaments.append(QSharedPointer<TOrnament>::create(*ornament));
    // The guard keeps index 1 valid for the rows with one ornament or none.
    if (level.ornaments.size() > 1)
        level.ornaments[1]->useInTypeQuestions = secondUsable;
    QCOMPARE(level.check(), message);
}

void TstZOrnLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("flags");
    // Type names in the order the level holds its ornaments after reading, joined by commas
    // without spaces.
    QTest::addColumn<QString>("types");

    QTest::newRow("trills and mordents") << 152001 << "Trills and mordents" << "1100" << "Trill,Upper Mordent,Lower Mordent";
    QTest::newRow("turns") << 152002 << "Turns" << "1100" << "Turn,Inverted Turn";
    QTest::newRow("grace notes") << 152003 << "Grace notes" << "1100" << "Appoggiatura,Acciaccatura";
    QTest::newRow("all") << 152004 << "All ornaments" << "1110"
                         << "Trill,Turn,Inverted Turn,Appoggiatura,Acciaccatura,Upper Mordent,Lower Mordent";
}

// The complete syllabus's ornament levels ask the ornaments their names promise and pass
// the level's check.
void TstZOrnLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, name);
    QFETCH(QString, flags);
    QFETCH(QString, types);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // One string checks syllabus, topic and name together, for example 47/152/Turns. Comparing
    // with a one-item list also requires exactly one row for the number.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT SYLLABUS_NUM||'/'||TOPIC_NUM||'/'||LEVEL_NAME "
                                                                  "FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                       .arg(levelNum)),
             QStringList{QStringLiteral("47/152/") + name});
    TZOrnLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, OrnamentTopicNum, OrnamentTable, result),
             qPrintable(result.fullMessage()));
    // A supplied level must pass the same check as one made by a user, otherwise the drill would
    // give its message instead of a question.
    QCOMPARE(level.check(), QString());
    QCOMPARE(flagDigits(level), flags);
    QStringList names;
    for (const auto &ornament : std::as_const(level.ornaments))
        names.append(TOrnamentData::ornamentTypeName(ornament->type));
    QCOMPARE(names.join(u','), types);
}

// Starts a core application without a GUI, which is enough while no test here builds a widget or a
// pixmap.
QTEST_GUILESS_MAIN(TstZOrnLevel)
#include "tst_z_orn_level.moc"
