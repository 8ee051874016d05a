/*
 * Runs the scale level through real reads and writes against packaged test databases, for the two
 * topics 112 and 115, which share one level type but keep their rows in different tables. Most
 * tests build a level from short code strings, send it through the database or straight to its
 * validation, and then compare one-line texts, so a mismatch shows the whole level at once. Two
 * tests look at the scale definitions instead. Those definitions sit in a process-wide object that
 * has to be filled before any test runs.
 */
#include "topics/z_sca/z_sca_level.h"

#include "content/theory_reference/scale.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "sound/midi/midi_play_list.h"
#include "z_sca_level_text.h"

#include <QtCore/QHash>
#include <QtTest/QTest>

namespace {

// The SQL in unreadableScalesLeaveControllersUnread spells this number out as a literal, so the
// two have to change together.
constexpr int LevelNum = 1000001;

// Only 115 is singled out; any other number falls through to Z_SCA. The tests here pass 112 or
// 115, and roundTrip also calls this with the opposite topic to look into the table that should
// have stayed empty.
QString tableOf(int topicNum)
{
    return topicNum == 115 ? QStringLiteral("Z_JAZSCA") : QStringLiteral("Z_SCA");
}

// Names no column but the key, so every other value in the row is the database's own choice.
// newRowReadsAsConstructed depends on that, and roundTrip starts from such a row before it writes
// its level.
QString newLevelRow(int topicNum)
{
    return QStringLiteral("INSERT INTO %1 (LEVEL_DEF_NUM) VALUES (%2)").arg(tableOf(topicNum)).arg(LevelNum);
}

// Flag columns are glued together inside the SQL, and the fields come back separated by bars. The
// key group samples the counts 0, 1 and 7, sharps first and then flats: keys "0,1,-1" read as
// 110110, because key 0 sets both KEY_SHARP_0 and KEY_FLAT_0. Other key counts do not show up in
// this text.
QStringList storedRow(const QSqlDatabase &database, int topicNum)
{
    return TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT QUESTION_1||QUESTION_2||QUESTION_3, IDENTIFY_HIDE_NOTATION, QUESTION_2_NOTES, "
                                 "CLEF_TREBLE||CLEF_ALTO||CLEF_TENOR||CLEF_BASS, SCALE_UP||SCALE_DOWN||SCALE_UP_DOWN, "
                                 "KEY_SHARP_0||KEY_SHARP_1||KEY_SHARP_7||KEY_FLAT_0||KEY_FLAT_1||KEY_FLAT_7, "
                                 "SHOW_KEY_SIGNATURE FROM %1 WHERE LEVEL_DEF_NUM = %2")
                      .arg(tableOf(topicNum))
                      .arg(LevelNum));
}

// The level as one text, for comparing a level read in two ways.
QString levelText(const TZScaLevel &level)
{
    // One digit per controller in array order, so a level with none switched on gives 00000.
    QString controllers;
    for (const bool on : level.controllers.controllers)
        controllers.append(on ? u'1' : u'0');
    // Each arg call fills the lowest markers still open, so the calls must stay in the order of
    // the text. The last call fills %8, %9 and %10 in a single pass, which keeps a percent sign in
    // a validation message from being taken for a marker. The quotes make an empty message
    // visible.
    return QStringLiteral("q%1 hide%2 wrong%3 clefs %4 dirs %5 keys %6 show%7 scales %8 controllers %9 check '%10'")
        .arg(questionDigits(level))
        .arg(level.identifyHideNotation)
        .arg(level.wrongNoteCount)
        .arg(clefLetters(level.clefs), directionLetters(level.scales), keySigText(level.keySigs))
        .arg(level.keySigs.showKeySignature)
        .arg(scaleNumsText(level.scales), controllers, level.check());
}

// The semitones between the notes of a scale written upwards.
QList<int> stepPattern(const TScale &scale)
{
    // Taking differences drops the starting pitch, so scales can be compared by shape alone.
    // Pitches 60, 62, 64, 65 give 2, 2, 1. Fewer than two pitches give an empty list, which the
    // caller treats as a failure.
    TMidiPlayList list;
    scale.toNotation(list, 0);
    QList<int> steps;
    const TPitchList pitches = list.pitches();
    for (qsizetype i = 1; i < pitches.size(); ++i)
        steps.append(pitches.at(i).midiNote() - pitches.at(i - 1).midiNote());
    return steps;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the test of the same name. initTestCase runs once before them all, and if it fails none
// of the tests run.
class TstZScaLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newRowReadsAsConstructed_data();
    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void unreadableScalesLeaveControllersUnread();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();
    void identifyLevelsHoldDistinctStepPatterns();
    void enharmonicEntry_data();
    void enharmonicEntry();

private:
    // Shared by the tests, each of which calls open for itself and passes the extra statements it
    // needs. Several of them insert the same level number.
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-sca-level")};
};

// Fills the TScaleData singleton from the packaged data. identifyLevelsHoldDistinctStepPatterns
// and enharmonicEntry look scales up there by number, and the latter opens no database of its own.
void TstZScaLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TScaleData::instance()->readDB(result, database), qPrintable(result.fullMessage()));
}

void TstZScaLevel::newRowReadsAsConstructed_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::newRow("scales") << 112;
    QTest::newRow("jazz scales") << 115;
}

// The row the database makes for a new level of either table holds the constructor's values.
void TstZScaLevel::newRowReadsAsConstructed()
{
    QFETCH(int, topicNum);
    const QSqlDatabase database = mDatabases.open({newLevelRow(topicNum)});
    QVERIFY(database.isOpen());
    // The fields set below all differ from the constructor's values, for example five wrong notes
    // against two. A column that the read passes over would therefore leave a visible trace
    // instead of matching by chance.
    TZScaLevel level;
    setQuestions(level, QStringLiteral("12"));
    level.identifyHideNotation = true;
    level.wrongNoteCount = 5;
    setClefs(level.clefs, QStringLiteral("ANB"));
    setDirections(level.scales, QStringLiteral("DB"));
    setKeySigs(level.keySigs, QStringLiteral("3,-2"));
    level.keySigs.showKeySignature = false;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, topicNum, tableOf(topicNum), result),
             qPrintable(result.fullMessage()));
    // Comparing with a constructed level alone would still pass if the constructor and the table
    // defaults moved together, so the second comparison pins the values themselves. The default
    // level asks only the identify question and has no scales, hence the validation message in its
    // text.
    const TZScaLevel constructed;
    QCOMPARE(levelText(level), levelText(constructed));
    QCOMPARE(levelText(constructed),
             QStringLiteral("q3 hide0 wrong2 clefs T dirs U keys 0 show1 scales  controllers 00000 check 'You must "
                            "select at least two scales if you choose the multiple choice question type!'"));
}

// The code strings used throughout: question 1 is clicking in, 2 fixing, 3 identifying; clefs T,
// A, N, B are treble, alto, tenor, bass; directions U, D, B are up, down, up then down. Key
// signatures are positive for sharps and negative for flats.
void TstZScaLevel::roundTrip_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("directions");
    QTest::addColumn<QString>("keySigs");
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("scales");
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<QString>("row");

    // The expected row reads field by field: question 1 gives 100, not hidden 0, one wrong note 1,
    // bass clef 0001, up and down 110, keys 0, 1 and -1 give 110110, and the key signature is
    // shown, 1.
    QTest::newRow("scales: click in, keyboard") << 112 << "1" << false << 1 << "B" << "UD" << "0,1,-1" << true
                                                << "1,4" << true << "100|0|1|0001|110|110110|1";
    // Switches on every question, clef, direction and sampled key while clearing the show flag, so
    // a flag column that is never written would stand out.
    QTest::newRow("scales: everything") << 112 << "123" << true << 5 << "TANB" << "UDB" << "0,1,7,-1,-7"
                                        << false << "2,5,22" << false << "111|1|5|1111|111|111111|0";
    QTest::newRow("jazz scales: identify, sevens only") << 115 << "3" << false << 2 << "T" << "B" << "7,-7" << true
                                                        << "8,17" << false << "001|0|2|1000|001|001001|1";
    QTest::newRow("jazz scales: fix, three wrong notes, a stored bar count of none") << 115 << "2" << true << 3
                                                                                     << "AN" << "U" << "0" << true
                                                                                     << "14" << true
                                                                                     << "010|1|3|0110|100|100100|1";
}

// The level's columns, scales and controllers go to the topic's own table, L_SCALE and
// L_CONTROLLER, and come back through a batch.
void TstZScaLevel::roundTrip()
{
    QFETCH(int, topicNum);
    QFETCH(QString, questions);
    QFETCH(bool, hide);
    QFETCH(int, wrong);
    QFETCH(QString, clefs);
    QFETCH(QString, directions);
    QFETCH(QString, keySigs);
    QFETCH(bool, show);
    QFETCH(QString, scales);
    QFETCH(bool, keyboard);
    QFETCH(QString, row);
    const QSqlDatabase database = mDatabases.open({newLevelRow(topicNum)});
    QVERIFY(database.isOpen());

    TZScaLevel written;
    setQuestions(written, questions);
    written.identifyHideNotation = hide;
    written.wrongNoteCount = wrong;
    setClefs(written.clefs, clefs);
    setDirections(written.scales, directions);
    setKeySigs(written.keySigs, keySigs);
    written.keySigs.showKeySignature = show;
    setScaleNums(written.scales, scales);
    written.controllers.controllers[TLevelControllers::Keyboard] = keyboard;
    TTaskResult result;
    // The row already exists from newLevelRow. The comparison after this expects exactly one row
    // back, so a write that added a second row for the level would fail there too.
    QVERIFY2(writeTestLevel(database, written, LevelNum, tableOf(topicNum), result), qPrintable(result.fullMessage()));
    QCOMPARE(storedRow(database, topicNum), QStringList{row});
    // The other topic's table holds no row of the level.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LEVEL_DEF_NUM = %2")
                                                        .arg(tableOf(topicNum == 112 ? 115 : 112))
                                                        .arg(LevelNum))
                 .toInt(),
             0);

    // The level to read into starts out with values opposite to the written ones, so a field the
    // read leaves alone makes the final comparison fail.
    TZScaLevel read;
    // remove takes its argument as one substring, not as a set of characters. "123" without "3"
    // leaves "12", but asking it to remove "13" would change nothing. The questions, clefs and
    // directions in the data rows are therefore unbroken runs of these strings, and a new row
    // should keep to that.
    setQuestions(read, QStringLiteral("123").remove(questions));
    read.identifyHideNotation = !hide;
    // No data row writes four wrong notes, nor key 3 or scale 9 set below, so any of these
    // surviving the read would be noticed.
    read.wrongNoteCount = 4;
    setClefs(read.clefs, QStringLiteral("TANB").remove(clefs));
    setDirections(read.scales, QStringLiteral("UDB").remove(directions));
    setKeySigs(read.keySigs, QStringLiteral("3"));
    read.keySigs.showKeySignature = !show;
    setScaleNums(read.scales, QStringLiteral("9"));
    read.controllers.controllers[TLevelControllers::Keyboard] = !keyboard;
    QVERIFY2(readTestLevel(database, read, LevelNum, topicNum, tableOf(topicNum), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(levelText(read), levelText(written));
}

// Without L_SCALE in the batch the level reports the failure and does not go on to read
// its controllers, though their row is there.
void TstZScaLevel::unreadableScalesLeaveControllersUnread()
{
    // Puts a real controller row in place, so that leaving the controllers unread can only come
    // from the failure on the scales and not from missing data.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO Z_SCADEG (LEVEL_DEF_NUM) VALUES (1000001)"),
         QStringLiteral("INSERT INTO L_CONTROLLER (LEVEL_DEF_NUM, PIANO_CONTROLLER) VALUES (1000001, 1)")});
    QVERIFY(database.isOpen());
    // The scale-degree topic's batch holds L_CONTROLLER but no L_SCALE.
    TTopicLevelBatch batch(database);
    batch.addLevel(LevelNum, 113, QStringLiteral("Z_SCADEG"));
    TTaskResult result;
    // The batch itself has to succeed. Only then does the failure below belong to readChildren
    // finding no L_SCALE result.
    QVERIFY2(batch.run(result, false), qPrintable(result.fullMessage()));
    TZScaLevel level;
    // This test calls readChildren directly, without readTestLevel, so it sets the level number
    // itself.
    level.levelNum = LevelNum;
    // Acts as a marker. The stored row has PIANO_CONTROLLER on and says nothing of a guitar, so if
    // the controllers were read after all, Guitar should lose this value and Keyboard should gain
    // one.
    level.controllers.controllers[TLevelControllers::Guitar] = true;
    QVERIFY(!level.readChildren(result, batch));
    QCOMPARE(result.message(), QStringLiteral("Table name L_SCALE not found in results"));
    QVERIFY(level.controllers.controllers[TLevelControllers::Guitar]);
    QVERIFY(!level.controllers.controllers[TLevelControllers::Keyboard]);
}

// The rows fix the order in which validation reports problems: direction, question, key signature,
// clef, and then the scale and controller rules. Only the first problem is reported, and an empty
// message means the level is valid.
void TstZScaLevel::check_data()
{
    QTest::addColumn<QString>("directions");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("keySigs");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("scales");
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<QString>("message");

    const QString noDirection = QStringLiteral(
        "You haven't selected a direction for your scales!  Scales must be played either ASCENDING, DESCENDING or "
        "ASCENDING, THEN DESCENDING!");
    const QString noQuestion = QStringLiteral("You must select at least one question type!");
    const QString noKeySig = QStringLiteral("You must select at least one key signature!");
    const QString noClef = QStringLiteral("You must select at least one clef!");
    const QString twoScales =
        QStringLiteral("You must select at least two scales if you choose the multiple choice question type!");
    const QString oneScale =
        QStringLiteral("You must select at least one scale if you choose the clicking and/or fixing question types!");
    const QString combination =
        QStringLiteral("You cannot select the combination of click in the notes question type, and one or more "
                       "controllers, and only ascending and descending direction!");

    QTest::newRow("valid identify") << "U" << "3" << "0" << "T" << "1,2" << false << "";
    // From here to the clef row, each row supplies one more choice and expects the complaint to
    // move on to the next missing one. Swapping two tests in the validation would break one of
    // these rows.
    QTest::newRow("no direction before everything") << "" << "" << "" << "" << "" << false << noDirection;
    QTest::newRow("no question before no key") << "D" << "" << "" << "" << "" << false << noQuestion;
    QTest::newRow("no key before no clef") << "D" << "1" << "" << "" << "" << false << noKeySig;
    QTest::newRow("a sharp key alone is a key") << "D" << "1" << "4" << "" << "" << false << noClef;
    QTest::newRow("identify with one scale") << "U" << "3" << "0" << "A" << "1" << false << twoScales;
    // With clicking and identifying both on, the stricter identify rule decides: no scales gives
    // the message asking for two, not the one asking for one.
    QTest::newRow("identify with no scale") << "U" << "13" << "0" << "A" << "" << false << twoScales;
    QTest::newRow("one scale without identify") << "U" << "12" << "-3" << "N" << "5" << false << "";
    QTest::newRow("fix with no scale") << "U" << "2" << "0" << "B" << "" << false << oneScale;
    // The combination is refused only when three things meet: clicking in, a controller, and up
    // then down as the sole direction. The four rows after this one each change one of them, and
    // each is expected to pass.
    QTest::newRow("click in, keyboard, up then down only") << "B" << "1" << "0" << "T" << "1" << true << combination;
    QTest::newRow("click in, up then down only, no controller") << "B" << "1" << "0" << "T" << "1" << false << "";
    QTest::newRow("fix, keyboard, up then down only") << "B" << "2" << "0" << "T" << "1" << true << "";
    QTest::newRow("identify, keyboard, up then down only") << "B" << "3" << "0" << "T" << "1,2" << true << "";
    QTest::newRow("click in, keyboard, up and up then down") << "UB" << "1" << "0" << "T" << "1" << true << "";
}

void TstZScaLevel::check()
{
    QFETCH(QString, directions);
    QFETCH(QString, questions);
    QFETCH(QString, keySigs);
    QFETCH(QString, clefs);
    QFETCH(QString, scales);
    QFETCH(bool, keyboard);
    QFETCH(QString, message);
    // A new level already has treble clef, direction up, key 0 and the identify question. The rows
    // with empty strings therefore also rely on the set helpers clearing what was there, not
    // adding to it.
    TZScaLevel level;
    setDirections(level.scales, directions);
    setQuestions(level, questions);
    setKeySigs(level.keySigs, keySigs);
    setClefs(level.clefs, clefs);
    setScaleNums(level.scales, scales);
    level.controllers.controllers[TLevelControllers::Keyboard] = keyboard;
    QCOMPARE(level.check(), message);
}

void TstZScaLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("expected");

    const QString modes = QStringLiteral("1,2,5,6,7,8,9");
    // Builds the key list in the order the level text uses: keys(2) gives "0,1,-1,2,-2". Zero is
    // put in once on its own, and the loop starts at 1 so that it is not repeated as its own
    // negative.
    const auto keys = [](int most) {
        QStringList parts{QStringLiteral("0")};
        for (int count = 1; count <= most; ++count)
            parts << QString::number(count) << QString::number(-count);
        return parts.join(u',');
    };
    // Repeats the layout of levelText by hand, with hiding off, no controllers and an empty
    // validation message fixed for all supplied levels. A change to the layout there has to be
    // made here as well.
    const auto text = [](const QString &questions, int wrong, const QString &clefs, const QString &dirs,
                         const QString &keySigs, bool show, const QString &scales) {
        return QStringLiteral("q%1 hide0 wrong%2 clefs %3 dirs %4 keys %5 show%6 scales %7 controllers 00000 check ''")
            .arg(questions)
            .arg(wrong)
            .arg(clefs, dirs, keySigs)
            .arg(show)
            .arg(scales);
    };
    QTest::newRow("major and natural minor") << 112001 << text("13", 2, "T", "U", keys(1), true, "1,2");
    QTest::newRow("major and three minors") << 112002 << text("123", 2, "TB", "UD", keys(2), true, "1,2,3,4");
    QTest::newRow("pentatonic") << 112003 << text("123", 2, "TB", "UD", keys(3), true, "1,2,10,11");
    QTest::newRow("modes") << 112004 << text("123", 3, "TB", "UDB", keys(4), true, modes);
    QTest::newRow("chromatic, whole tone, blues")
        << 112005 << text("123", 3, "TANB", "UDB", keys(7), true, "1,2,3,4,5,6,7,8,9,10,11,12,13,14");
    // The 115 levels expect the key signature to be hidden, unlike the 112 levels above.
    QTest::newRow("ii-V-I") << 115001 << text("13", 2, "T", "U", keys(2), false, "1,5,8");
    QTest::newRow("all modes") << 115002 << text("123", 2, "T", "UD", keys(3), false, modes);
    QTest::newRow("pentatonic and blues")
        << 115003 << text("123", 2, "TB", "UD", keys(4), false, "1,2,5,6,7,8,9,10,11,12");
    QTest::newRow("melodic minor modes")
        << 115004 << text("123", 3, "TB", "UDB", keys(5), false, "3,17,18,19,20,21,22");
    // Nearly the full range from 1 to 22; scales 4 and 13 are the ones left out.
    QTest::newRow("symmetric") << 115005
                               << text("123", 3, "TB", "UDB", keys(7), false,
                                       "1,2,3,5,6,7,8,9,10,11,12,14,15,16,17,18,19,20,21,22");
}

// The complete syllabus's scale levels hold what their names and descriptions say and
// pass the level's validation.
void TstZScaLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, expected);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // The number carries its topic in front of the last three digits: 112001 / 1000 is 112 and
    // 115004 / 1000 is 115. The query below confirms that G_LEVEL agrees with this.
    const int topicNum = levelNum / 1000;
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM "
                                                                   "G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/%1").arg(topicNum));
    TZScaLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, topicNum, tableOf(topicNum), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(levelText(level), expected);
}

// The drill judges an identify answer by the index of the choice, so no identify level of
// either scale topic may offer two scales that are written alike on the same first note.
void TstZScaLevel::identifyLevelsHoldDistinctStepPatterns()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Picks the levels by QUESTION_3 in either topic's table. EXISTS only tests for a row, so
    // joining cannot list a level twice. Any syllabus counts here, not just the one checked in
    // suppliedLevels.
    const QStringList levels = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT L.LEVEL_DEF_NUM FROM G_LEVEL L WHERE L.TOPIC_NUM IN (112, 115) AND "
                                 "(EXISTS (SELECT 1 FROM Z_SCA Z WHERE Z.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM AND "
                                 "Z.QUESTION_3 = 1) OR EXISTS (SELECT 1 FROM Z_JAZSCA J WHERE J.LEVEL_DEF_NUM = "
                                 "L.LEVEL_DEF_NUM AND J.QUESTION_3 = 1)) ORDER BY 1"));
    // The ten levels in suppliedLevels_data all ask the identify question. Without this floor, a
    // query that found nothing would let the loop pass without testing anything.
    QVERIFY(levels.size() >= 10);
    for (const QString &levelNum : levels) {
        const QStringList nums = TPackagedTestDatabase::rows(
            database, QStringLiteral("SELECT SCALE_NUM FROM L_SCALE WHERE LEVEL_DEF_NUM = %1").arg(levelNum));
        // Made anew for each level, because the same pattern may well occur in different levels.
        // It maps the pattern to the scale number so that a failure can name both scales: two
        // scales in one level that both step 2, 1, 2, 2, 1, 2, 2 would be reported together.
        QHash<QList<int>, int> seen;
        for (const QString &num : nums) {
            const QSharedPointer<TScale> scale = TScaleData::instance()->findScale(num.toInt());
            // A level can list a number that has no scale definition. That must be caught here,
            // before the pointer is dereferenced on the next line.
            QVERIFY2(scale, qPrintable(QStringLiteral("level %1 names scale %2").arg(levelNum, num)));
            const QList<int> pattern = stepPattern(*scale);
            QVERIFY(!pattern.isEmpty());
            QVERIFY2(!seen.contains(pattern), qPrintable(QStringLiteral("level %1: scales %2 and %3")
                                                             .arg(levelNum, num)
                                                             .arg(seen.value(pattern))));
            seen.insert(pattern, num.toInt());
        }
    }
}

// Both outcomes are covered, so a flag stuck at either value fails. Scale 22, altered, is expected
// to keep its fixed spelling, while 12 to 16 are not.
void TstZScaLevel::enharmonicEntry_data()
{
    QTest::addColumn<int>("scaleNum");
    QTest::addColumn<bool>("enharmonic");
    QTest::newRow("major") << 1 << false;
    QTest::newRow("melodic minor") << 3 << false;
    QTest::newRow("altered") << 22 << false;
    QTest::newRow("blues") << 12 << true;
    QTest::newRow("chromatic") << 13 << true;
    QTest::newRow("whole tone") << 14 << true;
    QTest::newRow("half-whole diminished") << 15 << true;
    QTest::newRow("whole-half diminished") << 16 << true;
}

// Scales without one fixed spelling take their notes by sound.
void TstZScaLevel::enharmonicEntry()
{
    QFETCH(int, scaleNum);
    QFETCH(bool, enharmonic);
    const QSharedPointer<TScale> scale = TScaleData::instance()->findScale(scaleNum);
    QVERIFY(scale);
    QCOMPARE(scale->enharmonicEntry, enharmonic);
}

// Nothing here needs widgets, so the test runs on a core application without a display. The moc
// include that follows is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstZScaLevel)
#include "tst_z_sca_level.moc"
