/*
 * Runs the readers of the melody tables against a packaged database and against small throwaway
 * ones, and checks the lists, the running counts and the error texts they hand back. The tests on
 * supplied data share one connection, opened before the first test, and those that add rows delete
 * them again through it. Tests that need missing or badly linked tables build a database of their
 * own and open a named connection to it, which has to be closed and released before the name is
 * removed. The note set queries need no database and work on a list built in memory.
 */
#include "packaged_test_database.h"

#include "content/melody/mel_note_set_list.h"
#include "content/melody/mel_rhythm_frag_list.h"
#include "content/melody/melody_db.h"
#include "content/melody/y_intrec_data.h"
#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_database.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

#include <memory>

class TstMelodyDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void suppliedFragments();
    void unknownTimeSignatureIsNone();
    void failedReadGivesItsReason();
    void suppliedNoteSets();
    void noteSetRowsOutOfStep();
    // QtTest pairs the two by the _data suffix and runs noteSetQueries() once for each row added
    // here.
    void noteSetQueries_data();
    void noteSetQueries();
    void suppliedIntervals();
    void intervalsThatDoNotMatchTheirNotes();

private:
    QSqlDatabase open(TTestDatabase &database, const QString &name);
    int rowCount(const QString &table);

    // Declared before mConnection, so it is destroyed after it and the database object outlives
    // the handle.
    TPackagedTestDatabase mSupplied{QStringLiteral("melody")};
    QSqlDatabase mConnection;
};

// Registers the connection under the given name and tries to open it on Firebird's usual port. A
// failure to open is not reported here, so callers check isOpen(). They must also let every copy
// of the returned handle go before they remove the name.
QSqlDatabase TstMelodyDb::open(TTestDatabase &database, const QString &name)
{
    QSqlDatabase connection = TDatabase::addFirebirdConnection(name, database.hostName(), database.filePath(),
                                                               database.userName(), database.password(), 3050);
    connection.open();
    return connection;
}

// Gives -1 when the query fails, a number no list size can equal, so a comparison with a size
// fails instead of passing on two zeros. The table name goes into the SQL as it is, which suits
// the fixed names used in these tests.
int TstMelodyDb::rowCount(const QString &table)
{
    QSqlQuery query(mConnection);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// QtTest calls this before any test. If a check fails here the tests are not run, so they may take
// the open connection and the loaded time signatures for granted.
void TstMelodyDb::initTestCase()
{
    mConnection = mSupplied.open();
    QVERIFY(mConnection.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mConnection), qPrintable(result.fullMessage()));
}

void TstMelodyDb::cleanupTestCase()
{
    // Qt warns that a connection is still in use if a handle to it exists when its name is
    // removed, so the member lets go of its own first.
    mConnection = QSqlDatabase();
    // The names come as a separate list, so removing connections inside the loop does not disturb
    // it. The loop also catches a connection left behind by a test that returned early at a failed
    // check.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps database() from reopening a closed connection. The temporary handle is
        // gone at the end of the statement, before the name is removed.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstMelodyDb::suppliedFragments()
{
    TMel_RhythmFragList list;
    // Starting above zero shows that the reader adds to the count: with n fragments read it must
    // end at 5 + n.
    qint64 count = 5;
    QVERIFY(getMasterDB_rhythm(mConnection, list, count).isEmpty());
    QCOMPARE(count, qint64(5 + list.size()));
    QVERIFY(!list.empty());

    const QSet<int> metres{TTimeSigNS::ts24, TTimeSigNS::ts34, TTimeSigNS::ts44, TTimeSigNS::ts68};
    QHash<QString, QSet<int>> typesFor;
    // With a start of 0 and a strict comparison, the numbers must be positive, ascending and free
    // of duplicates.
    int previous = 0;
    for (const auto &fragment : list) {
        const QString what = QString::number(fragment->melodyRhythmNum) + QLatin1Char(' ') + fragment->rhythm;
        QVERIFY2(fragment->melodyRhythmNum > previous, qPrintable(what));
        previous = fragment->melodyRhythmNum;
        QVERIFY2(metres.contains(fragment->timeSig), qPrintable(what));
        // The flags say what the rhythm holds: lower-case letters are rests, TTT a triplet.
        QCOMPARE(fragment->rest, fragment->rhythm.contains(QRegularExpression(QStringLiteral("[wmcqsdb]"))));
        QCOMPARE(fragment->tripletQuaver, fragment->rhythm.contains(QLatin1String("TTT")));
        if (fragment->rhythmType == TMel_RhythmFrag::AnacrusisStart) {
            // An anacrusis is one to three notes.
            const qsizetype notes = fragment->rhythm.count(QRegularExpression(QStringLiteral("[WMCQSDB]")));
            // Upper-case letters are counted as notes, so "CQ" would count as two. Rests and
            // triplets are ruled out for this type.
            QVERIFY2(notes >= 1 && notes <= 3 && !fragment->rest && !fragment->tripletQuaver, qPrintable(what));
        }
        // The key joins the time signature code and the level. Four metres with three levels each
        // give the twelve keys expected below.
        typesFor[QStringLiteral("%1/%2").arg(fragment->timeSig).arg(fragment->rhythmLevel)].insert(fragment->rhythmType);
    }
    // Every metre and level can make melodies with and without an anacrusis.
    QCOMPARE(typesFor.size(), 12);
    // Each key must have collected all four rhythm types; one type missing at a single level is
    // enough to fail, and the key is printed.
    for (auto it = typesFor.cbegin(); it != typesFor.cend(); ++it)
        QVERIFY2(it.value() == (QSet<int>{1, 2, 3, 4}), qPrintable(it.key()));
}

// A code that is no known time signature, here 77, must not stop the read: the fragment is kept
// and its time signature becomes tsNone.
void TstMelodyDb::unknownTimeSignatureIsNone()
{
    QVERIFY(TPackagedTestDatabase::run(mConnection,
                                       QStringLiteral("INSERT INTO C_MELODY_RHYTHM (MELODY_RHYTHM_NUM, RHYTHM_TYPE, "
                                                      "RHYTHM_LEVEL, RHYTHM, TIME_SIGNATURE) VALUES (9999, 4, 3, 'CCCC', 77)")));
    TMel_RhythmFragList list;
    qint64 count = 0;
    QVERIFY(getMasterDB_rhythm(mConnection, list, count).isEmpty());
    // The fragments come in ascending order, so the row numbered 9999 is the last one.
    QCOMPARE(list.back()->melodyRhythmNum, 9999);
    QCOMPARE(list.back()->timeSig, int(TTimeSigNS::tsNone));
    QVERIFY(TPackagedTestDatabase::run(mConnection, QStringLiteral("DELETE FROM C_MELODY_RHYTHM WHERE MELODY_RHYTHM_NUM = 9999")));
}

// Reads from a database that has no tables, so the query itself fails. The caller then gets one
// text naming the table, an empty list and an untouched count.
void TstMelodyDb::failedReadGivesItsReason()
{
    TTestDatabase empty(TTestDatabase::Embedded, QStringLiteral("no-melody"));
    QVERIFY2(empty.isValid(), qPrintable(empty.errorText()));
    QStringList texts;
    TMel_RhythmFragList list;
    qint64 count = 3;
    {
        // The inner block ends the life of this handle before removeDatabase() is called below.
        QSqlDatabase connection = open(empty, QStringLiteral("no-melody"));
        QVERIFY(connection.isOpen());
        // An expected message that never comes fails the test, so this also demands that the
        // reader logs a warning naming the table.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("(?i)c_melody_rhythm")));
        texts = getMasterDB_rhythm(connection, list, count);
        connection.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("no-melody"));
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0].contains(QLatin1String("C_MELODY_RHYTHM"), Qt::CaseInsensitive));
    QVERIFY(list.empty());
    // A failed read adds nothing, so the count is still the 3 it started with.
    QCOMPARE(count, qint64(3));
}

void TstMelodyDb::suppliedNoteSets()
{
    TMel_NoteSetList list;
    qint64 count = 2;
    QCOMPARE(getMasterDBNotesets(mConnection, list, count), QString());
    const int sets = rowCount(QStringLiteral("C_MELODY_NOTESET"));
    const int degrees = rowCount(QStringLiteral("C_MELODY_NOTESET_SCADEG"));
    QCOMPARE(qint64(list.size()), qint64(sets));
    // Rows of both tables are counted, the sets and their degrees, on top of the starting 2.
    QCOMPARE(count, qint64(2 + sets + degrees));
    for (const auto &set : list) {
        QVERIFY(set->tonality == 1 || set->tonality == 2);
        for (const TMel_ScaDeg &degree : set->degrees) {
            // Only the harmonic minor raises a degree: its leading note.
            QCOMPARE(degree.accidental, set->tonality == 2 && degree.scaleDegree == 7 ? 1 : 0);
        }
    }
    // The text has a blank before every degree, the first included. The next two checks show the
    // octave signs: a minus for the octave below and a plus for the one above.
    QCOMPARE(list.find(1)->text, QStringLiteral(" 1 2 3"));
    QVERIFY(list.find(6)->text.startsWith(QLatin1String(" -5 -6 -7 1 2")));
    QVERIFY(list.find(6)->text.endsWith(QLatin1String(" 7 +1 +2 +3")));
    // Numbers have gaps: 35 exists while 34 does not, so find() has to go by the set's number and
    // not by its position.
    QVERIFY(list.find(35));
    QVERIFY(!list.find(34));
}

void TstMelodyDb::noteSetRowsOutOfStep()
{
    // The supplied tables refer to their sets; these rows need tables without that link.
    TTestDatabase loose(TTestDatabase::Embedded, QStringLiteral("loose-sets"));
    QVERIFY2(loose.isValid(), qPrintable(loose.errorText()));
    // Sets 90 and 95 get no degrees, 97 gets one, and the two degrees of 80 have no set row. The
    // reader has to cope with each of these mismatches in one pass.
    const QStringList setup = {
        QStringLiteral("CREATE TABLE C_MELODY_NOTESET (NOTESET_NUM INTEGER, TONALITY_NUM INTEGER)"),
        QStringLiteral("CREATE TABLE C_MELODY_NOTESET_SCADEG (NOTESET_NUM INTEGER, OCTAVE INTEGER, SCA_DEG INTEGER)"),
        QStringLiteral("INSERT INTO C_MELODY_NOTESET VALUES (90, 2)"),
        QStringLiteral("INSERT INTO C_MELODY_NOTESET VALUES (95, 1)"),
        QStringLiteral("INSERT INTO C_MELODY_NOTESET VALUES (97, 2)"),
        QStringLiteral("INSERT INTO C_MELODY_NOTESET_SCADEG VALUES (97, 4, 7)"),
        QStringLiteral("INSERT INTO C_MELODY_NOTESET_SCADEG VALUES (80, 5, 1)"),
        QStringLiteral("INSERT INTO C_MELODY_NOTESET_SCADEG VALUES (80, 5, 7)"),
    };
    QString error;
    for (const QString &sql : setup)
        QVERIFY2(loose.execute(sql, &error), qPrintable(error));
    TMel_NoteSetList list;
    qint64 count = 0;
    QString text;
    {
        QSqlDatabase connection = open(loose, QStringLiteral("loose-sets"));
        QVERIFY(connection.isOpen());
        text = getMasterDBNotesets(connection, list, count);
        connection.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("loose-sets"));

    // Two blanks after the colon: each number comes with its own.
    QCOMPARE(text, QStringLiteral("The following note sets do not have any scale degrees:  90 95"));
    // Three set rows and three degree rows were read. Set 80, made up for its degrees, is not
    // counted as a row.
    QCOMPARE(count, qint64(3 + 3));
    QVERIFY(list.find(90) && list.find(95));
    // A minor set's leading note is raised.
    QCOMPARE(list.find(97)->degrees.size(), 1);
    QCOMPARE(list.find(97)->degrees.first().accidental, 1);
    QCOMPARE(list.find(97)->text, QStringLiteral(" -7"));
    // Degrees of a set without a row of its own make a major set.
    const TMel_NoteSet *made = list.find(80);
    QVERIFY(made);
    QCOMPARE(made->tonality, 1);
    QCOMPARE(made->degrees.size(), 2);
    // The last degree is a 7, yet it stays unraised because the made set is major. In the minor
    // set 97 the same degree gets an accidental of 1.
    QCOMPARE(made->degrees.last().accidental, 0);
}

// The column "with" lists the sets whose different degrees are exactly those asked for, and
// "within" those that use no others. Set 4 has no degrees, so it lies within every major query,
// even the empty one.
void TstMelodyDb::noteSetQueries_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<QList<int>>("degrees");
    QTest::addColumn<QList<int>>("with");
    QTest::addColumn<QList<int>>("within");
    // Sets of the fixture: 1 major {1 2 3}, 2 major {1 2 3 5} over two octaves, 3 minor
    // {1 2 3}, 4 major without degrees.
    QTest::newRow("exactly 1 2 3") << 1 << QList<int>{3, 2, 1} << QList<int>{1} << QList<int>{1, 4};
    QTest::newRow("1 2 3 5") << 1 << QList<int>{1, 2, 3, 5} << QList<int>{2} << QList<int>{1, 2, 4};
    QTest::newRow("wider") << 1 << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{} << QList<int>{1, 2, 4};
    QTest::newRow("minor") << 2 << QList<int>{1, 2, 3} << QList<int>{3} << QList<int>{3};
    QTest::newRow("nothing") << 1 << QList<int>{} << QList<int>{4} << QList<int>{4};
}

void TstMelodyDb::noteSetQueries()
{
    QFETCH(int, tonality);
    QFETCH(QList<int>, degrees);
    QFETCH(QList<int>, with);
    QFETCH(QList<int>, within);
    TMel_NoteSetList list;
    const auto add = [&list](int number, int setTonality, const QList<int> &setDegrees) {
        auto set = std::make_unique<TMel_NoteSet>();
        set->noteSetNum = number;
        set->tonality = setTonality;
        for (int degree : setDegrees)
            set->appendDegree(TMel_ScaDeg(degree, 0, 5));
        list.push_back(std::move(set));
    };
    add(1, 1, {1, 2, 3});
    // Degree 1 occurs twice, yet the query for 1 2 3 5 must find this set: repeated degrees do not
    // count against a match.
    add(2, 1, {1, 2, 3, 5, 1});
    add(3, 2, {1, 2, 3});
    add(4, 1, {});
    const auto numbers = [](const QList<const TMel_NoteSet *> &sets) {
        QList<int> result;
        for (const TMel_NoteSet *set : sets)
            result << set->noteSetNum;
        return result;
    };
    const QList<const TMel_NoteSet *> exact = noteSetsWith(list, tonality, degrees);
    QCOMPARE(numbers(exact), with);
    QCOMPARE(numbers(noteSetsWithin(list, tonality, degrees)), within);
    // No row expects more than one exact match, which makes the random draw predictable. Drawing
    // from an empty list gives -1.
    const int drawn = randomNoteSetNumber(exact);
    QCOMPARE(drawn, with.isEmpty() ? -1 : with.first());
}

void TstMelodyDb::suppliedIntervals()
{
    qint64 count = 0;
    TYIntRecData data;
    // An empty text means that no supplied row contradicts its own notes.
    QCOMPARE(data.readData(mConnection, count), QString());
    QCOMPARE(count, qint64(rowCount(QStringLiteral("C_INTREC_MEL_INTERVALS"))));
    QCOMPARE(qint64(data.size()), count);
    for (const TYIntRecord &record : std::as_const(data)) {
        // Intervals are counted in semitones, from 1 up to the octave at 12.
        QVERIFY(record.interval >= 1 && record.interval <= 12);
        QVERIFY(record.note1.isValid() && record.note2.isValid());
    }
}

// Adds two rows that fit their notes and three that do not. Only the misfits are reported, but all
// five are read and counted.
void TstMelodyDb::intervalsThatDoNotMatchTheirNotes()
{
    const QString insert = QStringLiteral(
        "INSERT INTO C_INTREC_MEL_INTERVALS (INTREC_MEL_NUM, \"INTERVAL\", START_MEL, MAJOR, UP, NOTE1_SCADEG, "
        "NOTE1_OCTAVE, NOTE2_SCADEG, NOTE2_OCTAVE) VALUES (%1)");
    const QStringList rows = {
        // F up to B and B up to F in C major: both spell the tritone.
        QStringLiteral("901, 6, 0, 1, 1, 4, 5, 7, 5"),
        QStringLiteral("902, 6, 0, 1, 1, 7, 4, 4, 5"),
        // Ab up to B in C minor is an augmented second, not the minor third of three semitones.
        QStringLiteral("903, 3, 0, 0, 1, 6, 5, 7, 5"),
        // C up to F is a fourth, not a major third.
        QStringLiteral("904, 4, 0, 1, 1, 1, 5, 4, 5"),
        // Written falling, but the second note lies higher.
        QStringLiteral("905, 2, 0, 1, 0, 1, 5, 2, 5"),
    };
    for (const QString &row : rows)
        QVERIFY(TPackagedTestDatabase::run(mConnection, insert.arg(row)));
    qint64 count = 0;
    TYIntRecData data;
    const QString text = data.readData(mConnection, count);
    // The rows go before anything is compared, so a failed comparison cannot leave them in the
    // shared database.
    QVERIFY(TPackagedTestDatabase::run(mConnection,
                                       QStringLiteral("DELETE FROM C_INTREC_MEL_INTERVALS WHERE INTREC_MEL_NUM > 900")));
    // The table is counted after the deletion, hence the added rows on top.
    QCOMPARE(count, qint64(rowCount(QStringLiteral("C_INTREC_MEL_INTERVALS")) + rows.size()));
    // One line for each of 903, 904 and 905, in that order. Row 904 says 4 semitones, but from
    // degree 1 to degree 4 in one octave there are 5.
    QCOMPARE(text, QStringLiteral("dbInterval 3.  dbNote1 6, 5.  dbNote2 7, 5.\n"
                                  "dbInterval 4.  dbNote1 1, 5.  dbNote2 4, 5.\n"
                                  "dbInterval 2.  dbNote1 1, 5.  dbNote2 2, 5.\n"));
}

// The tests need no window, so a plain core application runs them. The moc output is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TstMelodyDb)
#include "tst_melody_db.moc"
