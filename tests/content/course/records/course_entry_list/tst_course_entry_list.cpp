/*
 * Reads courses built from SQL rows into a TCourseEntryList and checks the entries, their drill
 * settings and what is written back. The insert helpers and courseRows supply the rows, each test
 * opens its databases with its own statements, and the describe overloads turn a record into one
 * line of text so that whole records compare at once. wholeCourse covers the kinds of entry
 * together, and the other tests take up empty courses, translated titles and single variations of
 * one drill. Much of what is expected comes from defaults, so the tests tell apart a column left
 * at its default, a missing row and a missing column.
 */
#include "content/course/records/course_entry_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtTest/QTest>

namespace {

using Type = TCourseTypeEnumNS::TCourseEntryType;
// The insert helpers and the fixture rows spell this number out in their SQL, so it can't be
// changed here alone.
constexpr int courseNum = 1000001;

// Extra columns and their values are given as two matching lists, with the values already written
// as SQL, quotes included. insertEntry(3, 1, "LESSON_NUM", "77") ends in "ENTRY_TYPE, LESSON_NUM)
// VALUES (1000001, 3, 1, 77)"; without extras neither comma is added.
QString insertEntry(int entryNum, int type, const QString &more = QString(), const QString &values = QString())
{
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE%3) VALUES (1000001, %1, %2%4)")
        .arg(entryNum)
        .arg(type)
        .arg(more.isEmpty() ? QString() : QStringLiteral(", ") + more, values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

// Columns that are not named keep the table's defaults, which the tests rely on: entry 6 is
// inserted with its recording options alone and still reads 3 plays and 1 question.
QString insertDrill(int entryNum, const QString &more = QString(), const QString &values = QString())
{
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM%2) VALUES (1000001, %1%3)")
        .arg(entryNum)
        .arg(more.isEmpty() ? QString() : QStringLiteral(", ") + more, values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

// A course of every kind of entry, with the odd rows that older or hand-edited data holds.
QStringList courseRows()
{
    // Entry 5 is left out, so positions and entry numbers part ways: entry 6 is at index 4 of the
    // list read. Chords and questions are inserted out of order to show that reading sorts them.
    // The question rows without column names give the question number before the sequence number,
    // so question 2 is at 20, 5 at 40 and 9 at 90. Entry 2 points to level 1000050, whose own row
    // supplies the 12, 34 and 25 seen in its settings.
    return {
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000001)"),
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000002)"),
        QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, USE_CONTENT_PERCENTAGE) VALUES "
                       "(1000050, 12, 34, 25)"),
        // A page with a stray drill row and a question under it.
        insertEntry(1, 3, QStringLiteral("ENTRY_TITLE, ENTRY_TITLE_IS_AUTO, DISPLAY_DESC"),
                    QStringLiteral("'Welcome', 0, 'Read this'")),
        insertDrill(1),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                       "VALUES (1000001, 1, 1, 10)"),
        // A level drill with its level, options and chords.
        insertEntry(2, 0,
                    QStringLiteral("ENTRY_INDENT, TIME_LIMIT_SECS, WARNING_TIME_SECS, TIMER_ALERT_TYPE"),
                    QStringLiteral("1, 300, 30, 2")),
        insertDrill(2,
                    QStringLiteral("PLAYS, PLAYS_2, QUESTIONS, LEVEL_DEF_NUM, MARKS_PER_QUESTION, "
                                   "CONTENT_QUESTIONS_RANDOM, THREADING_ACTION, PLAY_AUTOMATICALLY, MARKING_METHOD, "
                                   "ALLOW_PLAY_PAUSE, FIGURED_CHORDS_SELECTION_TYPE, MIXER_AVAILABLE, "
                                   "MIXER_MIN_VOLUME, USE_ASSESSMENT_PERCENTAGES, PERC_FORWARD, PERC_BACKWARD, "
                                   "PERC_F_REPEAT, PERC_B_CONTINUE, PERC_S_LESSONS, RECORD_ATTEMPTS, "
                                   "PLAY_RECORD_OPTIONS"),
                    QStringLiteral("4, 2, 6, 1000050, 2, 0, 3, 0, 1, 1, 6, 2, 40, 1, 90, 40, 0, 1, 0, 3, 16777221")),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_OPTIONS (COURSE_NUM, ENTRY_NUM, OPTIONS) VALUES "
                       "(1000001, 2, '{\"choproAssessInversions\":false}')"),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD VALUES (1000001, 2, 1, 3)"),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD VALUES (1000001, 2, 2, 8)"),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD VALUES (1000001, 2, 1, 1)"),
        // A lesson and a test.
        insertEntry(3, 1, QStringLiteral("LESSON_NUM, LESSON_PLAYBACK_AUTO"), QStringLiteral("77, 1")),
        insertEntry(4, 2,
                    QStringLiteral("TEST_NUM, TEST_PASS_REQUIRED, TEST_PASS_PERCENTAGE, TEST_USE_MAX_ATTEMPTS, "
                                   "TEST_MAX_ATTEMPTS"),
                    QStringLiteral("1000002, 1, 75, 1, 4")),
        // A library drill whose questions have gaps in their numbers.
        insertEntry(6, 4),
        insertDrill(6, QStringLiteral("PLAY_RECORD_OPTIONS"), QStringLiteral("5")),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION VALUES (1000001, 6, 9, 90, 'Thread')"),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION VALUES (1000001, 6, 2, 20, '')"),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION VALUES (1000001, 6, 5, 40, '')"),
        // A drill entry without a drill row, and a page kept in the long-text column.
        insertEntry(7, 0),
        insertEntry(8, 3, QStringLiteral("DISPLAY_DESC, DISPLAY_DESC_BLOB"),
                    QStringLiteral("'short', 'the long text'")),
        // Another course's entry.
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM) VALUES (1000002, 1)"),
    };
}

// The values are filled in one after another, so a title in the fixture must not contain a percent
// sign followed by a digit, or a later value would land inside it. Enumerations are cast to int to
// show the number that the column holds.
QString describe(const TCourseEntry &entry)
{
    return QStringLiteral("%1 %2 kind %3 title '%4' auto %5 indent %6 limit %7/%8 alert %9")
               .arg(entry.COURSE_NUM)
               .arg(entry.ENTRY_NUM)
               .arg(int(entry.ENTRY_TYPE))
               .arg(entry.ENTRY_TITLE.text())
               .arg(entry.ENTRY_TITLE_IS_AUTO)
               .arg(entry.ENTRY_INDENT)
               .arg(entry.TIME_LIMIT_SECS)
               .arg(entry.WARNING_TIME_SECS)
               .arg(int(entry.TIMER_ALERT_TYPE))
        + QStringLiteral(" lesson %1/%2 test %3/%4/%5/%6/%7 text '%8'")
              .arg(entry.LESSON_NUM)
              .arg(entry.LESSON_PLAYBACK_AUTO)
              .arg(entry.TEST_NUM)
              .arg(entry.TEST_PASS_REQUIRED)
              .arg(entry.TEST_PASS_PERCENTAGE)
              .arg(entry.TEST_USE_MAX_ATTEMPTS)
              .arg(entry.TEST_MAX_ATTEMPTS)
              .arg(entry.DISPLAY_DESC);
}

// The nine digits after "flags" are the F, B and S groups, each in the order repeat, lessons,
// continue. A row of defaults gives 111110110. Entry 2 stores F repeat 0, B continue 1 and S
// lessons 0, which changes the first, sixth and eighth digits and gives 011111100.
QString describe(const TCourseEntryDrill &d)
{
    QString questions;
    // The tag follows its number directly and a space ends each question, so question 9 with its
    // tag prints as "9Thread ". The text below has no space of its own before "chords" because of
    // this.
    for (const TCourseEntryDrill::ContentQuestion &question : d.contentQuestions)
        questions += QStringLiteral("%1%2 ").arg(question.questionNum).arg(question.threadTag);
    // Major and minor chords are printed as two comma lists with a semicolon between them:
    // "1,3;8", or a lone ";" when both are empty.
    const auto numbers = [](const QList<int> &list) {
        QStringList texts;
        for (const int value : list)
            texts << QString::number(value);
        return texts.join(QLatin1Char(','));
    };
    return QStringLiteral("%1/%2 plays %3/%4 questions %5 level %6 marks %7 random %8 threading %9")
               .arg(d.COURSE_NUM)
               .arg(d.ENTRY_NUM)
               .arg(d.PLAYS)
               .arg(d.PLAYS_2)
               .arg(d.QUESTIONS)
               .arg(d.LEVEL_DEF_NUM)
               .arg(d.MARKS_PER_QUESTION)
               .arg(d.CONTENT_QUESTIONS_RANDOM)
               .arg(int(d.THREADING_ACTION))
        + QStringLiteral(" auto %1 marking %2 pause %3 figured %4 mixer %5/%6 bands %7 %8/%9")
              .arg(d.PLAY_AUTOMATICALLY)
              .arg(int(d.MARKING_METHOD))
              .arg(d.ALLOW_PLAY_PAUSE)
              .arg(d.FIGURED_CHORDS_SELECTION_TYPE)
              .arg(d.MIXER_AVAILABLE)
              .arg(d.MIXER_MIN_VOLUME)
              .arg(d.USE_ASSESSMENT_PERCENTAGES)
              .arg(d.PERC_FORWARD)
              .arg(d.PERC_BACKWARD)
        + QStringLiteral(" flags %1%2%3%4%5%6%7%8%9")
              .arg(d.PERC_F_REPEAT)
              .arg(d.PERC_F_LESSONS)
              .arg(d.PERC_F_CONTINUE)
              .arg(d.PERC_B_REPEAT)
              .arg(d.PERC_B_LESSONS)
              .arg(d.PERC_B_CONTINUE)
              .arg(d.PERC_S_REPEAT)
              .arg(d.PERC_S_LESSONS)
              .arg(d.PERC_S_CONTINUE)
        + QStringLiteral(" record %1/%2 level of %3/%4/%5 inversions %6 questions %7chords %8;%9")
              .arg(d.RECORD_ATTEMPTS)
              .arg(d.PLAY_RECORD_OPTIONS)
              .arg(d.SYLLABUS_NUM)
              .arg(d.TOPIC_NUM)
              .arg(d.USE_CONTENT_PERCENTAGE)
              .arg(d.entryOptions.choproAssessInversions)
              .arg(questions, numbers(d.majorFiguredChords), numbers(d.minorFiguredChords));
}

// Asks for the titles to be translated again after the read; translatedTitles calls readDB itself
// because it needs both settings of that argument.
bool read(TTaskResult &result, const QSqlDatabase &database, TCourseEntryList &list, int course = courseNum)
{
    TSqlQuery query(database);
    return list.readDB(result, query, course, true);
}

} // namespace

class TstCourseEntryList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void wholeCourse();
    void emptyCourse();
    void translatedTitles_data();
    void translatedTitles();
    void oneDrill_data();
    void oneDrill();

private:
    // A later open does not see what an earlier one did: emptyCourse drops a table in its first
    // database and reads it in the second.
    TPackagedTestDatabase mDatabases;
};

void TstCourseEntryList::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void TstCourseEntryList::wholeCourse()
{
    const QSqlDatabase database = mDatabases.open(courseRows());
    QVERIFY(database.isOpen());
    TCourseEntryList list;
    // A leftover entry, which the read has to remove: the comparison below has room for the
    // course's seven entries and no more.
    list.append(TCourseEntryPtr::create());
    TTaskResult result;
    QVERIFY2(read(result, database, list), qPrintable(result.fullMessage()));

    QStringList entries;
    for (const TCourseEntryPtr &entry : list)
        entries << describe(*entry);
    // Values that no insert mentions are defaults: a warning time of 60, a pass percentage of 50,
    // 2 attempts and an automatic title. Entry 8 has both description columns filled, and the long
    // text wins over 'short'.
    QCOMPARE(entries,
             (QStringList{
                 "1000001 1 kind 3 title 'Welcome' auto 0 indent 0 limit 0/60 alert 0 lesson 0/0 test 0/0/50/0/2 text "
                 "'Read this'",
                 "1000001 2 kind 0 title '' auto 1 indent 1 limit 300/30 alert 2 lesson 0/0 test 0/0/50/0/2 text ''",
                 "1000001 3 kind 1 title '' auto 1 indent 0 limit 0/60 alert 0 lesson 77/1 test 0/0/50/0/2 text ''",
                 "1000001 4 kind 2 title '' auto 1 indent 0 limit 0/60 alert 0 lesson 0/0 test 1000002/1/75/1/4 text "
                 "''",
                 "1000001 6 kind 4 title '' auto 1 indent 0 limit 0/60 alert 0 lesson 0/0 test 0/0/50/0/2 text ''",
                 "1000001 7 kind 0 title '' auto 1 indent 0 limit 0/60 alert 0 lesson 0/0 test 0/0/50/0/2 text ''",
                 "1000001 8 kind 3 title '' auto 1 indent 0 limit 0/60 alert 0 lesson 0/0 test 0/0/50/0/2 text 'the "
                 "long text'",
             }));

    // Only the drill kinds have settings; the page's stray drill row and question are ignored.
    QStringList drills;
    for (const TCourseEntryPtr &entry : list)
        drills << (entry->drill() ? describe(*entry->drill()) : QStringLiteral("-"));
    // Entries 6 and 7 show two different kinds of absence. Entry 6 has a drill row, so its unnamed
    // columns read as the table's defaults. Entry 7 has no drill row and reads 0 nearly
    // throughout; just the recording options 7 and the inversions 1 remain. Entry 2 stores
    // 16777221, which is 16777216 + 5 and reads as 5, while entry 6 stores a plain 5 without a
    // version and reads as 7.
    QCOMPARE(drills,
             (QStringList{
                 "-",
                 "1000001/2 plays 4/2 questions 6 level 1000050 marks 2 random 0 threading 3 auto 0 marking 1 pause 1 "
                 "figured 6 mixer 2/40 bands 1 90/40 flags 011111100 record 3/5 level of 12/34/25 inversions 0 "
                 "questions chords 1,3;8",
                 "-",
                 "-",
                 "1000001/6 plays 3/0 questions 1 level 0 marks 1 random 1 threading 0 auto 1 marking 0 pause 0 "
                 "figured 5 mixer 0/70 bands 0 80/50 flags 111110110 record 0/7 level of 0/0/0 inversions 1 "
                 "questions 2 5 9Thread chords ;",
                 "1000001/7 plays 0/0 questions 0 level 0 marks 0 random 0 threading 0 auto 0 marking 0 pause 0 "
                 "figured 0 mixer 0/0 bands 0 0/0 flags 000000000 record 0/7 level of 0/0/0 inversions 1 "
                 "questions chords ;",
                 "-",
             }));
    // drill() gives nothing for a page, so the held settings are checked separately, to show that
    // the stray row left none behind in the entry.
    QVERIFY(!list.at(0)->heldDrill());

    // Nothing read needs writing.
    for (const TCourseEntryPtr &entry : list)
        QVERIFY2(!entry->modified(), qPrintable(describe(*entry)));
    // The stored lists are the state as last read. They have to equal the current lists after a
    // read, or an unedited entry would look changed.
    QCOMPARE(list.at(4)->drill()->storedContentQuestions, list.at(4)->drill()->contentQuestions);
    QCOMPARE(list.at(1)->drill()->storedMajorFiguredChords, (QList<int>{1, 3}));
    // Entry 2 gives 6 questions of 2 marks, entry 6 gives 1 of 1 and entry 7 gives none: 12 + 1 +
    // 0.
    QCOMPARE(list.totalMarks(), 13);
    // Entry 2 is alone in having a time limit; the others hold 0 and add nothing.
    QCOMPARE(list.totalTimeLimit(), 300);

    // Edited and written again, the questions are numbered from 1 without gaps.
    TCourseEntry &library = *list.at(4);
    // The list is edited without a call to setModified, so the write has to find the change by
    // itself.
    library.drill()->contentQuestions.append({11, QString()});
    {
        // The block ends the transaction and its query before the rows are read back.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(library.writeDB(result, query) && transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // The sequence numbers 20, 40 and 90 have become 1, 2 and 3, and the appended question 11
    // takes 4.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("select QUESTION_SEQ_NUM, QUESTION_NUM from "
                                                                  "G_COURSE_ENTRY_QUESTION where ENTRY_NUM = 6 "
                                                                  "order by QUESTION_SEQ_NUM")),
             (QStringList{"1|2", "2|5", "3|9", "4|11"}));
}

void TstCourseEntryList::emptyCourse()
{
    // The question and chord statements still run: a missing table fails the read.
    const QSqlDatabase database =
        mDatabases.open(courseRows() << QStringLiteral("DROP TABLE G_COURSE_ENTRY_FIGURED_CHORD"));
    QVERIFY(database.isOpen());
    TCourseEntryList list;
    // Puts an entry in the list so that the check after the failed read means something: the list
    // is emptied even though the read fails.
    list.append(TCourseEntryPtr::create());
    TTaskResult result;
    // Course 1000003 has no row in the fixture, so this failure comes from the dropped table and
    // not from the data of an entry.
    QVERIFY(!read(result, database, list, 1000003));
    QVERIFY(list.isEmpty());
    QVERIFY(!result.isOk());

    const QSqlDatabase intact = mDatabases.open(courseRows());
    QVERIFY(intact.isOpen());
    // The result still holds the failure of the first read and is replaced before it is used
    // again.
    result = TTaskResult();
    QVERIFY2(read(result, intact, list, 1000003), qPrintable(result.fullMessage()));
    QVERIFY(list.isEmpty());
    // The second course has one entry, and the first course's entries in the same table must not
    // come with it.
    QVERIFY2(read(result, intact, list, 1000002), qPrintable(result.fullMessage()));
    QCOMPARE(list.size(), 1);
}

void TstCourseEntryList::translatedTitles_data()
{
    // Both rows expect the same titles, because the translator is installed before the read and
    // stays until after it. They differ only in the last argument of readDB.
    QTest::addColumn<bool>("translateAfterwards");

    QTest::newRow("as read") << false;
    QTest::newRow("translated again") << true;
}

// Titles are translated as read; a read that asks for it translates them again with what is
// installed then. Written back, the title is the stored source.
void TstCourseEntryList::translatedTitles()
{
    QFETCH(bool, translateAfterwards);

    // The course's entry is the only one, so that the table shows what was written back.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("DELETE FROM G_COURSE"), QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000001)"),
         insertEntry(1, 3, QStringLiteral("ENTRY_TITLE"), QStringLiteral("'Week 1'"))});
    QVERIFY(database.isOpen());
    // The translation is found by the table and column name as context together with the stored
    // title as source text.
    TStubTranslator german({{{"g_course_entry.entry_title", "Week 1"}, QStringLiteral("Woche 1")}});
    QCoreApplication::installTranslator(&german);
    TCourseEntryList list;
    TTaskResult result;
    TSqlQuery query(database);
    // The outcome is kept and checked later, since a failing check returns at once and would skip
    // the removal of the translator.
    const bool ok = list.readDB(result, query, courseNum, translateAfterwards);
    const QString translated = TCourseEntry::translateEntryTitle(QStringLiteral("Week 1"));
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(translated, QStringLiteral("Woche 1"));
    QVERIFY2(ok, qPrintable(result.fullMessage()));
    QCOMPARE(list.size(), 1);
    TCourseEntry &entry = *list.first();
    // The translator is gone by now, so the German text must have been kept in the entry when it
    // was read, and is not looked up when asked for.
    QCOMPARE(entry.ENTRY_TITLE.text(), QStringLiteral("Woche 1"));
    QCOMPARE(entry.ENTRY_TITLE.source(), QStringLiteral("Week 1"));

    QCOMPARE(TCourseEntry::entryTitleMaxLength(database), 200);
    // Another column is changed to bring about a write of the entry. Had the write used the
    // displayed text, the table would now hold "Woche 1".
    entry.ENTRY_INDENT = 2;
    entry.setModified();
    TSqlQuery write(database);
    QVERIFY2(entry.writeDB(result, write), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("select ENTRY_TITLE, ENTRY_INDENT from "
                                                                  "G_COURSE_ENTRY")),
             QStringList{QStringLiteral("Week 1|2")});
}

void TstCourseEntryList::oneDrill_data()
{
    // The statements run after the common rows. An empty message means that the read succeeds;
    // with a message, the three values after it are not compared, because oneDrill returns before
    // it reaches them.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("playRecordOptions");
    QTest::addColumn<bool>("inversions");
    QTest::addColumn<int>("mixerMinVolume");

    const QString unsupported = QStringLiteral("Unsupported course entry recording options.");
    const QString unpack = QStringLiteral("Unable to unpack transpose options.");
    // Takes the text column first and the long-text column second, both as finished SQL: a quoted
    // string or NULL.
    const auto options = [](const QString &plain, const QString &blob) {
        return QStringLiteral("INSERT INTO G_COURSE_ENTRY_OPTIONS VALUES (1000001, 1, %1, %2)").arg(plain, blob);
    };
    const QString inversionsOff = QStringLiteral("'{\"choproAssessInversions\":false}'");
    const QString inversionsOn = QStringLiteral("'{\"choproAssessInversions\":true}'");
    // The update needs no condition, since oneDrill inserts a single drill row.
    const auto record = [](const QString &assignment) {
        return QStringLiteral("UPDATE G_COURSE_ENTRY_DRILL SET %1").arg(assignment);
    };

    // The version sits above the low 24 bits. A plain 5 has none and is replaced by 7, 16777221 is
    // 1 × 16777216 + 5 and gives 5, and 33554437 is 2 × 16777216 + 5 and is refused.
    QTest::newRow("no version byte") << QStringList{record("PLAY_RECORD_OPTIONS = 5")} << QString() << 7 << true << 70;
    QTest::newRow("version 1") << QStringList{record("PLAY_RECORD_OPTIONS = 16777221")} << QString() << 5 << true << 70;
    QTest::newRow("version 2") << QStringList{record("PLAY_RECORD_OPTIONS = 33554437")} << unsupported << 0 << true
                               << 70;
    // A start delay or a recording time limit other than 0 fails with the same message as an
    // unknown version.
    QTest::newRow("start delay") << QStringList{record("RECORD_START_DELAY = 1")} << unsupported << 0 << true << 70;
    QTest::newRow("recording time limit") << QStringList{record("RECORD_TIME_LIMIT = 20")} << unsupported << 0 << true
                                          << 70;
    // The two columns hold opposite values, so the result shows which was used.
    QTest::newRow("long-text options win") << QStringList{options(inversionsOn, inversionsOff)} << QString() << 7
                                           << false << 70;
    QTest::newRow("options text") << QStringList{options(inversionsOff, "NULL")} << QString() << 7 << false << 70;
    // A row with nothing in it counts like no row: inversions stay at their default, true.
    QTest::newRow("both options columns NULL") << QStringList{options("NULL", "NULL")} << QString() << 7 << true
                                               << 70;
    // This text is valid JSON but an array where an object is needed, and it fails in the same way
    // as the broken text in the next case.
    QTest::newRow("options array") << QStringList{options("'[false]'", "NULL")} << unpack << 7 << true << 70;
    QTest::newRow("options not JSON") << QStringList{options("NULL", "'{choproAssessInversions'")} << unpack << 7
                                      << true << 70;
    // A missing options table is no error and leaves the default, although the row inserted before
    // the drop said false. The chord table is treated differently: emptyCourse shows that the read
    // fails without it.
    QTest::newRow("no options table")
        << QStringList{options(inversionsOff, "NULL"), QStringLiteral("DROP TABLE G_COURSE_ENTRY_OPTIONS")}
        << QString() << 7 << true << 70;
    // A missing column reads as 0, not as the 70 that the column's default gives in the other
    // cases.
    QTest::newRow("older drill table") << QStringList{QStringLiteral("ALTER TABLE G_COURSE_ENTRY_DRILL DROP MIXER_MIN_VOLUME")}
                                       << QString() << 7 << true << 0;
}

void TstCourseEntryList::oneDrill()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, message);
    QFETCH(int, playRecordOptions);
    QFETCH(bool, inversions);
    QFETCH(int, mixerMinVolume);

    // The case's statements come last because they change or drop what the common rows set up. The
    // recording options start at 0, which has no version and therefore reads as 7 wherever a case
    // leaves it alone. Entry 2 is there to show whether reading goes on after entry 1.
    const QSqlDatabase database = mDatabases.open(
        QStringList{QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000001)"), insertEntry(1, 4),
                    insertDrill(1, QStringLiteral("PLAY_RECORD_OPTIONS"), QStringLiteral("0")), insertEntry(2, 3)}
        + statements);
    QVERIFY(database.isOpen());
    TCourseEntryList list;
    TTaskResult result;
    const bool ok = read(result, database, list);
    // The message is compared before the outcome, so that an unexpected failure shows its text in
    // the test log.
    QCOMPARE(result.message(), message);
    QCOMPARE(ok, message.isEmpty());
    if (!ok) {
        QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
        // The failing entry stays, its settings partly read; the next entry is not read.
        QCOMPARE(list.size(), 1);
        QVERIFY(list.first()->drill());
        return;
    }
    QCOMPARE(list.size(), 2);
    const TCourseEntryDrill &drill = *list.first()->drill();
    QCOMPARE(drill.PLAY_RECORD_OPTIONS, playRecordOptions);
    QCOMPARE(drill.entryOptions.choproAssessInversions, inversions);
    // Falling back to default options must not mark them as changed, or the next save would write
    // a row that nobody asked for.
    QVERIFY(!drill.optionsModified());
    QCOMPARE(drill.MIXER_MIN_VOLUME, mixerMinVolume);
}

QTEST_MAIN(TstCourseEntryList)
#include "tst_course_entry_list.moc"
