/*
 * Tests how the drill record of a course entry computes marks, checks its percentage bands, tracks
 * changes and is stored. The in-memory tests set fields directly and check results. The database
 * tests open a database that already holds one course entry, save a drill inside a transaction and
 * compare the rows read back as text, with columns joined by | and nulls shown as <null>. They
 * often edit and save the same drill object again, so they check the record's own idea of what is
 * stored as well as the tables. The last test makes a save fail at a chosen step and requires the
 * next one to store everything.
 */
#include "content/course/records/course_entry_drill.h"
#include "content/drill_options.h"
#include "content/harmony/figured_chords_selection_type.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

#include <algorithm>

namespace {

// These two numbers also appear as literals in courseRows and in rows that some tests insert by
// hand, so they have to change together.
constexpr int courseNum = 1000001;
constexpr int entryNum = 1;

// The course and its entry exist from the start but the entry has no drill row, which is why the
// first save of a drill from newDrill() has to insert one.
const QStringList courseRows{
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000001)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM) VALUES (1000001, 1)"),
};

// A switch per table: while T_FAULT names a table, every write to it fails, inside the
// transaction of the save, so the test can fail a save at one step and then let it pass.
QStringList faultSwitches(const QStringList &tables)
{
    // The table and the exception come before the triggers because the trigger bodies refer to
    // both. T_FAULT starts empty, so writes pass until a test inserts a table name.
    QStringList statements{QStringLiteral("CREATE TABLE T_FAULT (TABLE_NAME VARCHAR(63) NOT NULL)"),
                           QStringLiteral("CREATE EXCEPTION E_FAULT 'Write refused by the test'")};
    // The index only keeps the trigger names distinct: the first table gets TR_FAULT_0, the next
    // TR_FAULT_1.
    for (qsizetype i = 0; i < tables.size(); ++i) {
        // The marker %2 stands twice in the text, and the second arg() fills both places. The name
        // in the trigger's condition is therefore exactly the table name, and a test must insert
        // that same spelling into T_FAULT to turn the switch on.
        statements << QStringLiteral("CREATE TRIGGER TR_FAULT_%1 FOR %2 BEFORE INSERT OR UPDATE OR DELETE AS BEGIN "
                                     "IF (EXISTS (SELECT 1 FROM T_FAULT WHERE TABLE_NAME = '%2')) THEN EXCEPTION "
                                     "E_FAULT; END")
                          .arg(i)
                          .arg(tables.at(i));
    }
    return statements;
}

// A drill with default values for the entry in courseRows. setInserted() marks it as not yet
// stored, so saving it has to create the row even if no field was changed.
TCourseEntryDrill newDrill()
{
    TCourseEntryDrill drill;
    drill.COURSE_NUM = courseNum;
    drill.ENTRY_NUM = entryNum;
    drill.setInserted();
    return drill;
}

// Gives the same tag to the whole list; tests that need a different tag on one question set it
// afterwards. Zeros and duplicates are kept as passed.
QList<TCourseEntryDrill::ContentQuestion> questions(const QList<int> &numbers, const QString &tag = QString())
{
    QList<TCourseEntryDrill::ContentQuestion> list;
    for (const int number : numbers)
        list.append({number, tag});
    return list;
}

// The commit is reached only when writeDB() succeeded. After a failure the transaction object goes
// out of scope uncommitted, and the reason is left in result for the caller to print.
bool save(TTaskResult &result, const QSqlDatabase &database, TCourseEntryDrill &drill)
{
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    return drill.writeDB(result, query) && transaction.commit(result);
}

// The statement must contain %1 for the course and %2 for the entry, because arg() fills the
// lowest marker first.
QStringList rows(const QSqlDatabase &database, const QString &sql)
{
    return TPackagedTestDatabase::rows(database, sql.arg(courseNum).arg(entryNum));
}

// Sorted by sequence number, so the result can be compared with a list position by position. A
// question without a tag is expected to end in an empty column, as in 1|4|, and not in <null>.
QStringList questionRows(const QSqlDatabase &database)
{
    return rows(database, QStringLiteral("select QUESTION_SEQ_NUM, QUESTION_NUM, THREAD_TAG from G_COURSE_ENTRY_QUESTION "
                                         "where COURSE_NUM = %1 and ENTRY_NUM = %2 order by QUESTION_SEQ_NUM"));
}

// Tonality 1 holds the major chords and 2 the minor ones. Sorting makes the result independent of
// the order in which the rows were inserted.
QStringList chordRows(const QSqlDatabase &database)
{
    return rows(database, QStringLiteral("select TONALITY, CHORD_NUM from G_COURSE_ENTRY_FIGURED_CHORD where "
                                         "COURSE_NUM = %1 and ENTRY_NUM = %2 order by TONALITY, CHORD_NUM"));
}

// The text is expected in just one of the two columns: the JSON followed by |<null>, or <null>|
// followed by the JSON. Default options have no row, so the result is then empty.
QStringList optionRows(const QSqlDatabase &database)
{
    return rows(database, QStringLiteral("select OPTIONS, OPTIONS_BLOB from G_COURSE_ENTRY_OPTIONS where "
                                         "COURSE_NUM = %1 and ENTRY_NUM = %2"));
}

// Options whose JSON text is exactly bytes long: one key transposition with as many
// key signatures as it takes.
TLevelCourseEntryOptions optionsOfLength(int bytes)
{
    TLevelCourseEntryOptions options;
    Transpose::Options key;
    key.type = Transpose::Type::Key;
    options.transposeList.append(key);
    // Measures by serialising again in UTF-8, since the limit under test counts bytes. The capture
    // by reference lets it see the signatures added below.
    const auto length = [&options] { return int(options.toJson().value_or(QString()).toUtf8().size()); };
    // Refers into the list element, so transposeList must not be changed while the reference is in
    // use.
    QList<int> &signatures = options.transposeList.first().keySigs;
    // The first signature adds one byte, 0, and a further one adds two, a comma and 0. The loop
    // ends on the wanted length or one byte short. With 97 bytes reached and 100 wanted, one more
    // gives 99, and turning the first 0 into 10 gives 100. When the text is short here, at least
    // one signature was added, so first() has an element. A request below the length without
    // signatures cannot be met and returns longer text.
    while (length() + (signatures.isEmpty() ? 1 : 2) <= bytes)
        signatures.append(0);
    // One byte short: a two-digit signature.
    if (length() < bytes)
        signatures.first() = 10;
    return options;
}

// Flags of the score bands by name, for table rows.
bool TCourseEntryDrill::*bandFlag(const QString &name)
{
    // The prefixes B, S and F are the backward, stationary and forward bands. A name that is not a
    // key yields a null member pointer, which must not be applied to a drill, so the names in the
    // test rows have to match these keys exactly.
    static const QHash<QString, bool TCourseEntryDrill::*> flags{
        {QStringLiteral("B_REPEAT"), &TCourseEntryDrill::PERC_B_REPEAT},
        {QStringLiteral("B_LESSONS"), &TCourseEntryDrill::PERC_B_LESSONS},
        {QStringLiteral("B_CONTINUE"), &TCourseEntryDrill::PERC_B_CONTINUE},
        {QStringLiteral("S_REPEAT"), &TCourseEntryDrill::PERC_S_REPEAT},
        {QStringLiteral("S_LESSONS"), &TCourseEntryDrill::PERC_S_LESSONS},
        {QStringLiteral("S_CONTINUE"), &TCourseEntryDrill::PERC_S_CONTINUE},
        {QStringLiteral("F_REPEAT"), &TCourseEntryDrill::PERC_F_REPEAT},
        {QStringLiteral("F_LESSONS"), &TCourseEntryDrill::PERC_F_LESSONS},
        {QStringLiteral("F_CONTINUE"), &TCourseEntryDrill::PERC_F_CONTINUE},
    };
    return flags.value(name);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, initTestCase() first, and
// calls a slot ending in _data to fill the table for the test of the same name. A column name and
// type there must match the QFETCH in the test.
class TstCourseEntryDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void computeMarks_data();
    void computeMarks();
    void checkPercentages_data();
    void checkPercentages();
    void copiesAndLookups();
    void modified_data();
    void modified();
    void figuredChordsOverride_data();
    void figuredChordsOverride();

    void newDefaultDrill();
    void writesEveryColumn();
    void olderSchemaWithoutGatedColumns();
    void optionsColumnLimit_data();
    void optionsColumnLimit();
    void defaultOptionsDeleteTheRow();
    void questionLists_data();
    void questionLists();
    void chordsOfOneTonality();
    void deletedDrill();
    void failedSaveWritesEverythingNextTime_data();
    void failedSaveWritesEverythingNextTime();

private:
    // Shared by the database tests. They insert the same course keys each time and one of them
    // drops columns, so they depend on open() giving a database without the changes of earlier
    // tests.
    TPackagedTestDatabase mDatabases;
};

void TstCourseEntryDrill::initTestCase()
{
    // When initTestCase() fails, Qt Test runs none of the other tests, so one clear failure
    // replaces a series of errors from open().
    QVERIFY(mDatabases.isValid());
}

void TstCourseEntryDrill::computeMarks_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<int>("marksPerQuestion");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("marks");

    using D = TCourseEntryDrill;
    // These results must not depend on the rounding method. With no answers there is nothing to
    // divide by, and the marks are 0. The method number is part of the row name to keep the names
    // distinct.
    for (const int method : {D::RoundEither, D::ZeroPartial, D::RoundDown}) {
        const QByteArray name = QByteArray::number(method);
        QTest::newRow(QByteArray("nothing answered " + name).constData()) << 0 << 0 << 2 << method << 0;
        QTest::newRow(QByteArray("all correct " + name).constData()) << 3 << 0 << 2 << method << 2;
        QTest::newRow(QByteArray("all wrong " + name).constData()) << 0 << 4 << 2 << method << 0;
    }
    // One right answer of three at 2 marks is 0.67 marks: rounding to nearest gives 1, rounding
    // down gives 0, and ZeroPartial gives 0 because not all answers were right.
    QTest::newRow("two thirds round up") << 1 << 2 << 2 << int(D::RoundEither) << 1;
    QTest::newRow("two thirds round down") << 1 << 2 << 2 << int(D::RoundDown) << 0;
    QTest::newRow("two thirds zero partial") << 1 << 2 << 2 << int(D::ZeroPartial) << 0;
    // One of two at 3 marks is 1.5, which becomes 2 when rounded to nearest and 1 when rounded
    // down.
    QTest::newRow("half rounds away from zero") << 1 << 1 << 3 << int(D::RoundEither) << 2;
    QTest::newRow("half rounded down") << 1 << 1 << 3 << int(D::RoundDown) << 1;
    // One of four at 5 marks is 1.25, below the half, so rounding to nearest also goes down to 1.
    QTest::newRow("nearest below half") << 1 << 3 << 5 << int(D::RoundEither) << 1;
    // Two thirds of 1000000000 is 666666666.67, so the result must be exact to the last digit and
    // not only approximately right.
    QTest::newRow("large marks") << 2 << 1 << 1000000000 << int(D::RoundDown) << 666666666;
    // The total is -2 + 1 = -1. Plain arithmetic would give -2 / -1 * 4 = 8 marks, so a total that
    // is not positive has to be caught before the division.
    QTest::newRow("negative total") << -2 << 1 << 4 << int(D::RoundEither) << 0;
    // The value 7 matches no method. Even a fully correct result, worth 2 marks under the known
    // methods, then earns 0.
    QTest::newRow("unknown method") << 3 << 0 << 2 << 7 << 0;
}

void TstCourseEntryDrill::computeMarks()
{
    QFETCH(int, correct);
    QFETCH(int, incorrect);
    QFETCH(int, marksPerQuestion);
    QFETCH(int, method);
    QFETCH(int, marks);

    // Both forms are checked with the same row: the static one takes marks and method as
    // arguments, the member one reads them from the record.
    QCOMPARE(TCourseEntryDrill::computeMarks(correct, incorrect, marksPerQuestion, method), marks);
    TCourseEntryDrill drill;
    drill.MARKS_PER_QUESTION = marksPerQuestion;
    // The cast lets the unknown method 7 reach the record as well.
    drill.MARKING_METHOD = TCourseEntryDrill::MarkingMethod(method);
    QCOMPARE(drill.computeMarks(correct, incorrect), marks);
}

void TstCourseEntryDrill::checkPercentages_data()
{
    // Flags are listed as differences from a new drill, where repeat and lessons are on in the
    // three bands and continue is on only in the forward band. An empty message means that the
    // settings are accepted.
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("backward");
    QTest::addColumn<QStringList>("flagsOff");
    QTest::addColumn<QStringList>("flagsOn");
    QTest::addColumn<QString>("message");

    const QString order = QStringLiteral("Your backwards percentage must be smaller than your forward percentage!");
    const QString backward = QStringLiteral("You have not enabled any backward actions!");
    const QString stationary = QStringLiteral("You have not enabled any stationary actions!");
    const QString forward = QStringLiteral("You have not enabled any forward actions!");
    const QStringList none;
    QTest::newRow("defaults") << 80 << 50 << none << none << QString();
    // Equal percentages are refused too: backward has to be strictly smaller than forward.
    QTest::newRow("backward equals forward") << 60 << 60 << none << none << order;
    QTest::newRow("backward above forward") << 40 << 70 << none << none << order;
    // Two rules are broken here, the order and the empty backward band. The order message must
    // win.
    QTest::newRow("order before bands") << 40 << 70 << QStringList{"B_REPEAT"} << none << order;
    // Lessons do not count as an action. With repeat off, the backward band has only lessons left
    // and is refused.
    QTest::newRow("backward lessons only") << 80 << 50 << QStringList{"B_REPEAT"} << none << backward;
    QTest::newRow("stationary lessons only") << 80 << 50 << QStringList{"S_REPEAT"} << none << stationary;
    // The forward band also has continue on by default, so two flags must go before only lessons
    // remain.
    QTest::newRow("forward lessons only") << 80 << 50 << QStringList{"F_REPEAT", "F_CONTINUE"} << none << forward;
    // The three bands lack an action, and only the backward one is reported.
    QTest::newRow("bands checked backward first")
        << 80 << 50 << QStringList{"F_REPEAT", "F_CONTINUE", "S_REPEAT", "B_REPEAT"} << none << backward;
    // Continue is switched on for two bands; the forward band needs no entry because its continue
    // flag is already on.
    QTest::newRow("continue alone is an action")
        << 80 << 50 << QStringList{"B_REPEAT", "S_REPEAT", "F_REPEAT"} << QStringList{"B_CONTINUE", "S_CONTINUE"}
        << QString();
    QTest::newRow("no lessons anywhere") << 80 << 50 << QStringList{"B_LESSONS", "S_LESSONS", "F_LESSONS"} << none
                                         << QString();
}

void TstCourseEntryDrill::checkPercentages()
{
    QFETCH(int, forward);
    QFETCH(int, backward);
    QFETCH(QStringList, flagsOff);
    QFETCH(QStringList, flagsOn);
    QFETCH(QString, message);

    TCourseEntryDrill drill;
    drill.PERC_FORWARD = forward;
    drill.PERC_BACKWARD = backward;
    // Flags are switched off first and on afterwards, so a name in both lists would end up on.
    for (const QString &name : flagsOff)
        drill.*bandFlag(name) = false;
    for (const QString &name : flagsOn)
        drill.*bandFlag(name) = true;
    QCOMPARE(drill.checkPercentages(), message);
}

void TstCourseEntryDrill::copiesAndLookups()
{
    // The values differ from the defaults, so a field that is not copied shows up in the target.
    TCourseEntryDrill source;
    source.PERC_FORWARD = 90;
    source.PERC_BACKWARD = 10;
    source.PERC_B_REPEAT = false;
    source.PERC_S_LESSONS = false;
    source.PERC_F_CONTINUE = false;
    source.USE_ASSESSMENT_PERCENTAGES = true;
    source.PLAYS = 9;
    TCourseEntryDrill target;
    target.copyPercentages(source);
    QCOMPARE(target.PERC_FORWARD, 90);
    QCOMPARE(target.PERC_BACKWARD, 10);
    // PERC_B_LESSONS was left alone in the source and stays true; the other three carry the
    // source's false.
    QCOMPARE((QList<bool>{target.PERC_B_REPEAT, target.PERC_B_LESSONS, target.PERC_S_LESSONS, target.PERC_F_CONTINUE}),
             (QList<bool>{false, true, false, false}));
    // Only the percentages and band flags are taken over: USE_ASSESSMENT_PERCENTAGES stays off and
    // PLAYS keeps its default 3 instead of 9. The copy does not mark the target as modified
    // either, so a caller that wants it saved must call setModified().
    QVERIFY(!target.USE_ASSESSMENT_PERCENTAGES);
    QCOMPARE(target.PLAYS, 3);
    QVERIFY(!target.modified());

    source.ALLOW_PLAY_PAUSE = false;
    source.MIXER_AVAILABLE = 2;
    source.MIXER_MIN_VOLUME = 35;
    TDrillOptions options;
    options.allowPlayPause = true;
    // This field is not among those the drill hands over, so 41 must survive the call.
    options.instrumentNumber = 41;
    source.copyToDrillOptions(options);
    QCOMPARE((QList<int>{options.allowPlayPause, options.mixerAvailable, options.mixerMinVolume, options.instrumentNumber}),
             (QList<int>{false, 2, 35, 41}));

    // Number 0 is an entry without a question. It is left out or kept depending on the argument,
    // and the list order stays, with 12 before 7.
    source.contentQuestions = questions({12, 0, 7});
    QCOMPARE(source.getQuestionNums(false), (QList<int>{12, 7}));
    QCOMPARE(source.getQuestionNums(true), (QList<int>{12, 0, 7}));

    // The copy owns its lists.
    TCourseEntryDrill copy(source);
    copy.contentQuestions[0].questionNum = 99;
    QCOMPARE(source.contentQuestions.first().questionNum, 12);
}

void TstCourseEntryDrill::modified_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("modified");

    // The number selects the case in modified(); 0 matches none of them and leaves the drill
    // untouched.
    QTest::newRow("as read") << 0 << false;
    QTest::newRow("record flag") << 1 << true;
    QTest::newRow("thread tag of a question") << 2 << true;
    QTest::newRow("one major chord") << 3 << true;
    QTest::newRow("one more minor chord") << 4 << true;
    QTest::newRow("options") << 5 << true;
}

void TstCourseEntryDrill::modified()
{
    QFETCH(int, change);
    QFETCH(bool, modified);

    TCourseEntryDrill drill;
    // Setting the lists and their stored copies to the same content imitates a drill just read.
    // modified() finds list changes by comparing the two, so cases 2 to 4 need no flag.
    drill.contentQuestions = drill.storedContentQuestions = questions({4, 5}, QStringLiteral("a"));
    drill.majorFiguredChords = drill.storedMajorFiguredChords = {1, 2};
    drill.minorFiguredChords = drill.storedMinorFiguredChords = {3};
    switch (change) {
    case 1:
        drill.setModified();
        break;
    case 2:
        drill.contentQuestions[1].threadTag = QStringLiteral("b");
        break;
    case 3:
        drill.majorFiguredChords[1] = 7;
        break;
    case 4:
        // The chord 3 is already in the list. {3, 3} against the stored {3} still counts as a
        // change.
        drill.minorFiguredChords.append(3);
        break;
    case 5:
        drill.setOptionsModified();
        break;
    default:
        break;
    }
    QCOMPARE(drill.modified(), modified);
}

void TstCourseEntryDrill::figuredChordsOverride_data()
{
    using Type = TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType;
    QTest::addColumn<int>("selectionType");
    QTest::addColumn<QList<int>>("major");
    QTest::addColumn<QList<int>>("minor");

    QTest::newRow("course selected") << int(Type::CourseSelected) << QList<int>{1, 3} << QList<int>{8};
    // The extra bits 0x30 must not affect the choice: the type is still recognised as
    // CourseSelected and gives the same chords as the row above.
    QTest::newRow("course selected, high bits set") << (int(Type::CourseSelected) | 0x30) << QList<int>{1, 3}
                                                    << QList<int>{8};
    // From here on the drill's own chords must not be returned, although the test fills them in
    // for these rows too.
    QTest::newRow("course required ignores the choice") << int(Type::CourseRequired) << QList<int>() << QList<int>();
    QTest::newRow("question required") << int(Type::QuestionRequired) << QList<int>() << QList<int>();
    QTest::newRow("level selected") << int(Type::LevelSelected) << QList<int>() << QList<int>();
}

void TstCourseEntryDrill::figuredChordsOverride()
{
    QFETCH(int, selectionType);
    QFETCH(QList<int>, major);
    QFETCH(QList<int>, minor);

    TCourseEntryDrill drill;
    drill.FIGURED_CHORDS_SELECTION_TYPE = selectionType;
    // The duplicate 3 has to disappear: {3, 1, 3} is expected back as 1 and 3.
    drill.majorFiguredChords = {3, 1, 3};
    drill.minorFiguredChords = {8};
    // Question number 0 stands for no question and is never looked up.
    drill.contentQuestions = questions({0});
    // The 99 in both lists shows that the call replaces old content; if it only appended, or left
    // the lists alone for the other types, 99 would remain.
    QList<int> majorFound{99};
    QList<int> minorFound{99};
    TTaskResult result;
    QVERIFY2(drill.getFiguredChordsOverride(majorFound, minorFound, {}, result, nullptr),
             qPrintable(result.fullMessage()));
    // The order of the major chords is not promised, so they are sorted before the comparison. The
    // minor list has at most one expected chord and needs no sorting.
    std::sort(majorFound.begin(), majorFound.end());
    QCOMPARE(majorFound, major);
    QCOMPARE(minorFound, minor);
}

void TstCourseEntryDrill::newDefaultDrill()
{
    const QSqlDatabase database = mDatabases.open(courseRows);
    QVERIFY(database.isOpen());
    TCourseEntryDrill drill = newDrill();
    TTaskResult result;
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    // Pins the defaults as they arrive in the table. LEVEL_DEF_NUM is stored as null when no level
    // is set, and 16777223 is 0x1000000 + 7.
    QCOMPARE(rows(database, QStringLiteral("select PLAYS, QUESTIONS, LEVEL_DEF_NUM, ALLOW_PLAY_PAUSE, "
                                           "FIGURED_CHORDS_SELECTION_TYPE, MIXER_MIN_VOLUME, PERC_RESET_QUESTIONS, "
                                           "PLAY_RECORD_OPTIONS from G_COURSE_ENTRY_DRILL where COURSE_NUM = %1 and "
                                           "ENTRY_NUM = %2")),
             QStringList{QStringLiteral("3|1|<null>|0|5|70|1|16777223")});
    // Empty lists and default options leave no rows in the side tables.
    QVERIFY(questionRows(database).isEmpty());
    QVERIFY(chordRows(database).isEmpty());
    QVERIFY(optionRows(database).isEmpty());
    QVERIFY(!drill.modified());

    // A new drill stores options that differ from the defaults even when no editor marked them.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("delete from G_COURSE_ENTRY_DRILL")));
    // It has the same key as the first drill and is inserted too, which is why the first row was
    // deleted.
    TCourseEntryDrill second = newDrill();
    second.entryOptions.choproAssessInversions = false;
    QVERIFY(!second.optionsModified());
    QVERIFY2(save(result, database, second), qPrintable(result.fullMessage()));
    QCOMPARE(optionRows(database),
             QStringList{QString(*second.entryOptions.toJson() + QStringLiteral("|<null>"))});
}

void TstCourseEntryDrill::writesEveryColumn()
{
    const QSqlDatabase database = mDatabases.open(courseRows);
    QVERIFY(database.isOpen());
    TCourseEntryDrill drill = newDrill();
    TTaskResult result;
    // This first save inserts the row with defaults, so the second one below goes through the
    // update.
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));

    drill.PLAYS = 5;
    drill.PLAYS_2 = 2;
    drill.QUESTIONS = 12;
    drill.LEVEL_DEF_NUM = 4711;
    drill.MARKS_PER_QUESTION = 3;
    drill.CONTENT_QUESTIONS_RANDOM = false;
    drill.THREADING_ACTION = TCourseEntryDrill::TakeAllRandom;
    drill.PLAY_AUTOMATICALLY = false;
    drill.MARKING_METHOD = TCourseEntryDrill::RoundDown;
    drill.ALLOW_PLAY_PAUSE = true;
    drill.FIGURED_CHORDS_SELECTION_TYPE = 6;
    drill.MIXER_AVAILABLE = 3;
    drill.MIXER_MIN_VOLUME = 20;
    drill.USE_ASSESSMENT_PERCENTAGES = true;
    drill.PERC_FORWARD = 75;
    drill.PERC_BACKWARD = 25;
    drill.PERC_F_REPEAT = false;
    drill.PERC_F_LESSONS = false;
    drill.PERC_B_LESSONS = false;
    drill.PERC_B_CONTINUE = true;
    drill.PERC_S_REPEAT = false;
    drill.PERC_S_CONTINUE = true;
    drill.RECORD_ATTEMPTS = 4;
    drill.PLAY_RECORD_OPTIONS = TCourseEntryDrill::allowTempoPreview | TCourseEntryDrill::disableCountin
        | TCourseEntryDrill::disablePlaybackBeforeRecording;
    // Changes to plain fields have to be announced, unlike changes to the lists, which are found
    // by comparison.
    drill.setModified();
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    // The enum values are part of the stored format: TakeAllRandom arrives as 3 and RoundDown as
    // 2. The play and record options are spelled out as bits, 0x1000000 + 4 + 32 + 256 = 16777508,
    // so a changed flag value makes the test fail. Columns not set above, such as
    // PERC_RESET_QUESTIONS and RECORD_TIME_LIMIT, must keep their defaults.
    QCOMPARE(rows(database,
                  QStringLiteral("select PLAYS, PLAYS_2, QUESTIONS, LEVEL_DEF_NUM, MARKS_PER_QUESTION, "
                                 "CONTENT_QUESTIONS_RANDOM, THREADING_ACTION, PLAY_AUTOMATICALLY, MARKING_METHOD, "
                                 "ALLOW_PLAY_PAUSE, FIGURED_CHORDS_SELECTION_TYPE, MIXER_AVAILABLE, MIXER_MIN_VOLUME, "
                                 "USE_ASSESSMENT_PERCENTAGES, PERC_FORWARD, PERC_BACKWARD, PERC_RESET_QUESTIONS, "
                                 "PERC_F_REPEAT, PERC_F_LESSONS, PERC_F_CONTINUE, PERC_B_REPEAT, PERC_B_LESSONS, "
                                 "PERC_B_CONTINUE, PERC_S_REPEAT, PERC_S_LESSONS, PERC_S_CONTINUE, RECORD_ATTEMPTS, "
                                 "RECORD_START_DELAY, RECORD_TIME_LIMIT, PLAY_RECORD_OPTIONS from G_COURSE_ENTRY_DRILL "
                                 "where COURSE_NUM = %1 and ENTRY_NUM = %2")),
             QStringList{QStringLiteral("5|2|12|4711|3|0|3|0|2|1|6|3|20|1|75|25|1|0|0|1|1|0|1|0|1|1|4|0|0|")
                         + QString::number(0x1000000 | 4 | 32 | 256)});
}

void TstCourseEntryDrill::olderSchemaWithoutGatedColumns()
{
    QStringList statements = courseRows;
    for (const char *column : {"ALLOW_PLAY_PAUSE", "FIGURED_CHORDS_SELECTION_TYPE", "MIXER_AVAILABLE", "MIXER_MIN_VOLUME"})
        statements << QStringLiteral("ALTER TABLE G_COURSE_ENTRY_DRILL DROP %1").arg(QLatin1String(column));
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());
    // Makes sure that the column is really gone; with the full schema the test would pass without
    // proving anything.
    QVERIFY(!TSqlSchema::hasField(database, QStringLiteral("G_COURSE_ENTRY_DRILL"), QStringLiteral("MIXER_AVAILABLE")));

    TCourseEntryDrill drill = newDrill();
    drill.PLAYS = 2;
    // This value has no column to go to. The save must leave it out and still succeed, first as an
    // insert and then as an update.
    drill.MIXER_AVAILABLE = 2;
    TTaskResult result;
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    drill.PLAYS = 4;
    drill.PERC_FORWARD = 70;
    drill.setModified();
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    QCOMPARE(rows(database, QStringLiteral("select PLAYS, PERC_FORWARD, PLAY_RECORD_OPTIONS from G_COURSE_ENTRY_DRILL "
                                           "where COURSE_NUM = %1 and ENTRY_NUM = %2")),
             QStringList{QStringLiteral("4|70|16777223")});
}

void TstCourseEntryDrill::optionsColumnLimit_data()
{
    QTest::addColumn<int>("overLimit");
    QTest::addColumn<bool>("inBlob");

    // The length is relative to the width of the OPTIONS column. This row needs a column wide
    // enough that 1500 bytes less still hold the JSON around the signatures.
    QTest::newRow("well within") << -1500 << false;
    // The limit itself still fits; the text moves to the blob only from one byte more.
    QTest::newRow("exactly the limit") << 0 << false;
    QTest::newRow("one byte over") << 1 << true;
}

void TstCourseEntryDrill::optionsColumnLimit()
{
    QFETCH(int, overLimit);
    QFETCH(bool, inBlob);

    const QSqlDatabase database = mDatabases.open(courseRows);
    QVERIFY(database.isOpen());
    // Read from the schema, so the test follows the column when its width changes.
    const int limit =
        TSqlSchema::fieldLength(database, QStringLiteral("G_COURSE_ENTRY_OPTIONS"), QStringLiteral("OPTIONS"), true);
    QVERIFY(limit > 0);
    TCourseEntryDrill drill = newDrill();
    drill.entryOptions = optionsOfLength(limit + overLimit);
    const QString json = *drill.entryOptions.toJson();
    // Guards the helper: with a text of another length the rows would no longer test the two sides
    // of the limit.
    QCOMPARE(json.toUtf8().size(), limit + overLimit);
    drill.setOptionsModified();
    TTaskResult result;
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    QCOMPARE(optionRows(database), QStringList{inBlob ? QStringLiteral("<null>|") + json : json + QStringLiteral("|<null>")});
    QVERIFY(!drill.optionsModified());

    // The stored text reads back as the options written.
    TLevelCourseEntryOptions read;
    QVERIFY(read.fromJson(json));
    QCOMPARE(read, drill.entryOptions);
}

void TstCourseEntryDrill::defaultOptionsDeleteTheRow()
{
    const QSqlDatabase database = mDatabases.open(courseRows);
    QVERIFY(database.isOpen());
    TCourseEntryDrill drill = newDrill();
    // Any options other than the defaults would do here; they only have to create a row that can
    // be deleted afterwards.
    drill.entryOptions = optionsOfLength(100);
    TTaskResult result;
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    QCOMPARE(optionRows(database).size(), 1);

    // Back at the defaults, where the kept-original switch is not stored.
    drill.entryOptions.transposeList.clear();
    drill.entryOptions.transposeOriginal = false;
    // The drill is stored by now, and for a stored drill this flag makes the save look at the
    // options at all, as the last part of this test shows.
    drill.setOptionsModified();
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    QVERIFY(optionRows(database).isEmpty());
    QVERIFY(!drill.optionsModified());

    // Unchanged options of a stored drill are not written again.
    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("insert into G_COURSE_ENTRY_OPTIONS (COURSE_NUM, ENTRY_NUM, OPTIONS) values (1000001, 1, '{}')")));
    // The row {} was inserted behind the record's back. The drill holds default options, so
    // writing them would delete that row; its survival shows that they were skipped.
    drill.PLAYS = 1;
    drill.setModified();
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    QCOMPARE(optionRows(database), QStringList{QStringLiteral("{}|<null>")});
}

void TstCourseEntryDrill::questionLists_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");

    // Rows 3 to 5 of the old list must be gone, not just rows 1 and 2 overwritten.
    QTest::newRow("shrinks from five to two") << QList<int>{11, 12, 13, 14, 15} << QList<int>{21, 22};
    QTest::newRow("emptied") << QList<int>{11, 12, 13} << QList<int>();
    // The first two questions also trade places, so existing positions get new content while
    // others are added.
    QTest::newRow("grows") << QList<int>{11, 12} << QList<int>{12, 11, 13, 14};
    // A question may occur twice, because its position and not its number tells the rows apart.
    QTest::newRow("same question twice") << QList<int>{11} << QList<int>{11, 11};
    QTest::newRow("first list") << QList<int>() << QList<int>{5, 6};
}

void TstCourseEntryDrill::questionLists()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);

    const QSqlDatabase database = mDatabases.open(courseRows);
    QVERIFY(database.isOpen());
    TCourseEntryDrill drill = newDrill();
    // The old tag differs from those in the new list, so a row that keeps its old content is
    // noticed even when the question number is the same.
    drill.contentQuestions = questions(before, QStringLiteral("old"));
    TTaskResult result;
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    QCOMPARE(questionRows(database).size(), before.size());

    drill.contentQuestions = questions(after);
    // last() needs an element, and one row empties the list.
    if (!after.isEmpty())
        drill.contentQuestions.last().threadTag = QStringLiteral("thread B");
    // setModified() was not called: the difference from the stored list alone must be noticed.
    QVERIFY(drill.modified());
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    QStringList expected;
    // Positions in the table start at 1. Shrinking to {21, 22} therefore expects 1|21| and
    // 2|22|thread B.
    for (qsizetype i = 0; i < after.size(); ++i)
        expected << QStringLiteral("%1|%2|%3").arg(i + 1).arg(after.at(i)).arg(drill.contentQuestions.at(i).threadTag);
    QCOMPARE(questionRows(database), expected);
    // The save has to bring the stored copy up to date, or the drill would go on reporting a
    // change.
    QCOMPARE(drill.storedContentQuestions, drill.contentQuestions);
    QVERIFY(!drill.modified());
}

void TstCourseEntryDrill::chordsOfOneTonality()
{
    const QSqlDatabase database = mDatabases.open(courseRows);
    QVERIFY(database.isOpen());
    TCourseEntryDrill drill = newDrill();
    drill.majorFiguredChords = {1, 2};
    drill.minorFiguredChords = {3, 4};
    TTaskResult result;
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    QCOMPARE(chordRows(database), (QStringList{"1|1", "1|2", "2|3", "2|4"}));

    // A major row the record does not know of shows that the major chords are not rewritten.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("insert into G_COURSE_ENTRY_FIGURED_CHORD values "
                                                                "(1000001, 1, 1, 99)")));
    // Only the minor list changes. Rewriting the major chords as well would remove the extra row
    // 1|99.
    drill.minorFiguredChords[1] = 5;
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    QCOMPARE(chordRows(database), (QStringList{"1|1", "1|2", "1|99", "2|3", "2|5"}));

    // An emptied list deletes the rows of its own tonality and leaves the other one alone.
    drill.minorFiguredChords.clear();
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    QCOMPARE(chordRows(database), (QStringList{"1|1", "1|2", "1|99"}));
}

void TstCourseEntryDrill::deletedDrill()
{
    const QSqlDatabase database = mDatabases.open(courseRows);
    QVERIFY(database.isOpen());
    TCourseEntryDrill drill = newDrill();
    drill.contentQuestions = questions({7, 8});
    drill.majorFiguredChords = {1};
    drill.entryOptions = optionsOfLength(100);
    TTaskResult result;
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));

    // One save must now remove the drill row together with its questions, chords and options.
    drill.setDeleted();
    QVERIFY2(save(result, database, drill), qPrintable(result.fullMessage()));
    QVERIFY(rows(database, QStringLiteral("select PLAYS from G_COURSE_ENTRY_DRILL where COURSE_NUM = %1 and ENTRY_NUM = %2"))
                .isEmpty());
    QVERIFY(questionRows(database).isEmpty());
    QVERIFY(chordRows(database).isEmpty());
    QVERIFY(optionRows(database).isEmpty());
    // The object is emptied along with the tables, lists and stored copies alike, so it no longer
    // reports anything to save.
    QVERIFY(drill.contentQuestions.isEmpty() && drill.storedContentQuestions.isEmpty());
    QVERIFY(drill.majorFiguredChords.isEmpty() && drill.storedMajorFiguredChords.isEmpty());
    QCOMPARE(drill.entryOptions, TLevelCourseEntryOptions());
    QVERIFY(!drill.modified());
}

void TstCourseEntryDrill::failedSaveWritesEverythingNextTime_data()
{
    QTest::addColumn<QString>("failingTable");
    QTest::addColumn<bool>("storedBefore");

    // The name selects the table whose trigger refuses the write. An empty name lets both records
    // write successfully and makes a statement after them fail. storedBefore tells whether the
    // drill was saved once before, so that the failing save is an update, or is still new.
    QTest::newRow("question rows") << QStringLiteral("G_COURSE_ENTRY_QUESTION") << true;
    QTest::newRow("chord rows") << QStringLiteral("G_COURSE_ENTRY_FIGURED_CHORD") << true;
    QTest::newRow("entry options") << QStringLiteral("G_COURSE_ENTRY_OPTIONS") << true;
    // The drill options are written after the drill, so the drill's own writes have already
    // succeeded when this one fails.
    QTest::newRow("drill options") << QStringLiteral("G_DRILL_CHORD_SYMBOL") << true;
    QTest::newRow("later statement") << QString() << true;
    QTest::newRow("later statement, new drill") << QString() << false;
    QTest::newRow("drill row, new drill") << QStringLiteral("G_COURSE_ENTRY_DRILL") << false;
    QTest::newRow("drill options, new drill") << QStringLiteral("G_DRILL_OPTIONS") << false;
}

// A course saves its drill options and its entries' drill settings in one transaction;
// whichever step fails, after the rollback the next save stores all of it.
void TstCourseEntryDrill::failedSaveWritesEverythingNextTime()
{
    QFETCH(QString, failingTable);
    QFETCH(bool, storedBefore);

    const QSqlDatabase database = mDatabases.open(
        courseRows
        + faultSwitches({QStringLiteral("G_COURSE_ENTRY_DRILL"), QStringLiteral("G_COURSE_ENTRY_QUESTION"),
                         QStringLiteral("G_COURSE_ENTRY_FIGURED_CHORD"), QStringLiteral("G_COURSE_ENTRY_OPTIONS"),
                         QStringLiteral("G_DRILL_OPTIONS"), QStringLiteral("G_DRILL_CHORD_SYMBOL")}));
    QVERIFY(database.isOpen());
    TCourseEntryDrill drill = newDrill();
    TDrillOptions options;
    // Marks the options as changed throughout, so the first successful save stores them in full.
    options.setAllChanged();
    // Both records share one transaction, the drill first. If either fails, the commit is skipped
    // and neither may remain in the database.
    const auto saveAll = [&](TTaskResult &result) {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        return drill.writeDB(result, query) && options.writeOptions(result, query) && transaction.commit(result);
    };
    TTaskResult result;
    if (storedBefore) {
        drill.contentQuestions = questions({1, 2, 3});
        drill.majorFiguredChords = {1};
        drill.minorFiguredChords = {2};
        drill.entryOptions = optionsOfLength(100);
        QVERIFY2(saveAll(result), qPrintable(result.fullMessage()));
        QVERIFY(options.drillOptionsNum > 0);
    }

    drill.PLAYS = 6;
    // A new drill gets no modified flag: being new must be enough to have it written, after the
    // failure too.
    drill.setModified(storedBefore);
    drill.contentQuestions = questions({4, 5});
    drill.majorFiguredChords = {6, 7};
    drill.minorFiguredChords = {8};
    drill.entryOptions = optionsOfLength(200);
    drill.setOptionsModified();
    options.instrumentNumber = 74;
    options.optionsChanged = true;
    options.setSymbolEnabled(9, true);
    options.symbolsChanged = true;
    // Keeps the edited state from before the failure, so the options expected at the end do not
    // depend on what the failed save did to the drill.
    const TCourseEntryDrill edited = drill;
    // A failed save must not leave behind a number for a row that was rolled back; this value is
    // compared again afterwards.
    const int numberBefore = options.drillOptionsNum;

    if (!failingTable.isEmpty())
        QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("insert into T_FAULT values ('%1')").arg(failingTable)));
    {
        // The block ends the transaction without a commit before the switch is cleared and the
        // next save begins.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        bool ok = drill.writeDB(result, query) && options.writeOptions(result, query);
        // Here both writes must succeed, so the records believe they are stored until the
        // rollback. The insert that follows names course 1, which courseRows does not contain, and
        // is expected to be refused.
        if (failingTable.isEmpty()) {
            QVERIFY2(ok, qPrintable(result.fullMessage()));
            // What the caller writes next fails, and it rolls back.
            ok = query.exec(result, QStringLiteral("insert into G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM) values (1, 1)"));
        }
        QVERIFY(!ok);
        QVERIFY(!result.isOk());
    }
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("delete from T_FAULT")));
    // After the rollback both records must again count as unsaved. The stored list still has the 3
    // questions of the first save, or none for a new drill, and not the 2 that were rolled back.
    QVERIFY(drill.modified());
    QCOMPARE(drill.storedContentQuestions.size(), storedBefore ? 3 : 0);
    QVERIFY(drill.optionsModified());
    QCOMPARE(options.drillOptionsNum, numberBefore);
    QVERIFY(options.needsWriting());

    // The old result still carries the error of the failed save, so the retry starts with a new
    // one.
    result = TTaskResult();
    QVERIFY2(saveAll(result), qPrintable(result.fullMessage()));
    QCOMPARE(rows(database, QStringLiteral("select PLAYS from G_COURSE_ENTRY_DRILL where COURSE_NUM = %1 and ENTRY_NUM = %2")),
             QStringList{QStringLiteral("6")});
    // Nothing is edited again before the retry, so these rows show that the records kept their
    // pending changes through the failure.
    QCOMPARE(questionRows(database), (QStringList{"1|4|", "2|5|"}));
    QCOMPARE(chordRows(database), (QStringList{"1|6", "1|7", "2|8"}));
    QCOMPARE(optionRows(database), QStringList{*edited.entryOptions.toJson() + QStringLiteral("|<null>")});
    QVERIFY(!drill.modified());
    QVERIFY(options.drillOptionsNum > 0);
    // The join returns a row only if the options and their symbol 9 were both stored under the
    // number the record now holds.
    QCOMPARE(TPackagedTestDatabase::rows(
                 database, QStringLiteral("select o.INSTRUMENT_NUMBER, s.ENABLED from G_DRILL_OPTIONS o join "
                                          "G_DRILL_CHORD_SYMBOL s on s.DRILL_OPTIONS_NUM = o.DRILL_OPTIONS_NUM and "
                                          "s.SYMBOL_NUM = 9 where o.DRILL_OPTIONS_NUM = %1")
                               .arg(options.drillOptionsNum)),
             QStringList{QStringLiteral("74|1")});
}

// Supplies main() with a GUI-capable application object as far as the linked Qt modules allow. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(TstCourseEntryDrill)
#include "tst_course_entry_drill.moc"
