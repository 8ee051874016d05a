// The stand-in's rules on the reference libraries, met through the cloud driver in a
// transaction as the library editors write: staff rename supplied chords in their classical
// and jazz names, rename and switch supplied voicings, give supplied scales a custom name and
// change the school's own rows at will; supplied rows keep their musical content (a supplied
// composer all of it) and are never removed, judged only by the columns whose value changes,
// since the program's writers bind every column. Read-only content files and extracts are
// never removed, though they are still written, and only administrators remove the others.
// Below the teacher nothing of them is written. A refused write leaves nothing of its transaction.

#include "cloud_peer_fixture.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "test_database.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Data rows name an account by its login text, and signIn matches that text against these
// constants, so a login changed here must change in the data rows too. The same four accounts are
// handed to prepareAndServe, which is why all can sign in later.
const TCloudPeerProcess::Account Student{QStringLiteral("student1"), QStringLiteral("Stud3nt pass"), 0};
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};
const TCloudPeerProcess::Account Administrator{QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4};

// A chord of the school's own with one voicing and one symbol, and another that is removed.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_CHORD (CHORD_NUM, CHORD_NAME, NOTES_MP, EDITABLE) VALUES (1000001, 'Own', 'C E G', 1)"),
    QStringLiteral("INSERT INTO C_CHORD (CHORD_NUM, CHORD_NAME, NOTES_MP, EDITABLE) VALUES (1000002, 'Spare', 'C F G', 1)"),
    QStringLiteral("INSERT INTO C_CHORD_VOICING (CHORD_NUM, VOICING_NUM, VOICING_NAME, NOTES_MP_T, EDITABLE) "
                   "VALUES (1000002, 1000002, 'Spread', 'C F G', 1)"),
    QStringLiteral("INSERT INTO C_CHORD_VOICING (CHORD_NUM, VOICING_NUM, VOICING_NAME, NOTES_MP_T, EDITABLE) "
                   "VALUES (1000001, 1000001, 'Close', 'C E G', 1)"),
    QStringLiteral("INSERT INTO C_CHORD_SYMBOL (CHORD_NUM, SYMBOL_NUM, SYMBOL) VALUES (1000001, 1000001, 'own')"),
    QStringLiteral("INSERT INTO C_CHORD_CONTEXT_L (CHORD_NUM, CHORD_CONTEXT_NUM) VALUES (1000001, 1)"),
    QStringLiteral("INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, EDITABLE) VALUES (1000001, 'Our', 'Own', 1)"),
    // A read-only content file with a read-only extract and an editable one, and a file of
    // the school's own with its extract.
    QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, EDITABLE) VALUES (1000010, 'Locked', 0)"),
    QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, EXTRACT_NAME, EDITABLE) "
                   "VALUES (1000010, 1000010, 'Locked score', 0)"),
    QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, EXTRACT_NAME, EDITABLE) "
                   "VALUES (1000011, 1000010, 'Open part', 1)"),
    QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, EDITABLE) VALUES (1000012, 'Ours', 1)"),
    QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, EXTRACT_NAME, EDITABLE) "
                   "VALUES (1000012, 1000012, 'Our part', 1)"),
    // A recording of the school's own that no write here removes.
    QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, EDITABLE) VALUES (1000014, 'Kept', 1, 1)"),
    QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, EXTRACT_NAME, IS_DEFAULT, EDITABLE) "
                   "VALUES (1000014, 1000014, 'Kept', 1, 1)"),
    // A chord preset of the school's own.
    QStringLiteral("INSERT INTO C_CHOPRO_PRESET (PRESET_NUM, PRESET_NAME, TONALITY, EDITABLE) VALUES (1000001, 'Ours', 1, 1)"),
    QStringLiteral("INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (1000001, 1)"),
};

// The supplied rows the statements change.
const QString Chord = QStringLiteral("(SELECT MIN(CHORD_NUM) FROM C_CHORD WHERE EDITABLE = 0)");
// These constants are SQL text in parentheses, so they can stand after an equals sign or inside a
// VALUES list, and are worked out when the statement runs. If no row matched, MIN would give NULL,
// the WHERE would match nothing and a write expected to be refused would commit.
const QString Voicing = QStringLiteral("(SELECT MIN(VOICING_NUM) FROM C_CHORD_VOICING WHERE EDITABLE = 0)");
// Picked by the lowest number alone, with no EDITABLE condition. It names a supplied symbol as
// long as those are numbered below 1000001, the number of the school's own symbol in Fixture.
const QString Symbol = QStringLiteral("(SELECT MIN(SYMBOL_NUM) FROM C_CHORD_SYMBOL)");
// Used both in the write and in its probe. Setting SCALE_NAME_USER leaves EDITABLE and SCALE_NUM
// alone, so both find the same row.
const QString Scale = QStringLiteral("(SELECT MIN(SCALE_NUM) FROM C_SCALE WHERE EDITABLE = 0)");
const QString Concept = QStringLiteral("(SELECT MIN(CONCEPT_NUM) FROM C_CONCEPT WHERE EDITABLE = 0)");
const QString Term = QStringLiteral("(SELECT MIN(TERM_NUM) FROM C_TERM WHERE EDITABLE = 0)");
// A supplied composer no content file names, which nothing keeps from being removed.
const QString Composer = QStringLiteral("(SELECT MIN(COMPOSER_NUM) FROM C_COMPOSER C WHERE EDITABLE = 0 AND NOT EXISTS "
                                        "(SELECT 1 FROM C_CONTENT_FILE F WHERE F.COMPOSER_NUM = C.COMPOSER_NUM))");
// The school's preset 1000001 has EDITABLE 1 and so can never be picked here.
const QString Preset = QStringLiteral("(SELECT MIN(PRESET_NUM) FROM C_CHOPRO_PRESET WHERE EDITABLE = 0)");
// A context that the supplied chord is not used in.
const QString OtherContext = QStringLiteral(
    "(SELECT MIN(CHORD_CONTEXT_NUM) FROM C_CHORD_CONTEXT X WHERE NOT EXISTS (SELECT 1 FROM C_CHORD_CONTEXT_L L WHERE "
    "L.CHORD_NUM = (SELECT MIN(CHORD_NUM) FROM C_CHORD WHERE EDITABLE = 0) AND L.CHORD_CONTEXT_NUM = X.CHORD_CONTEXT_NUM))");

// A supplied chord no jazz progression plays, which nothing keeps from being removed.
const QString Unplayed = QStringLiteral("(SELECT MIN(CHORD_NUM) FROM C_CHORD C WHERE EDITABLE = 0 AND NOT EXISTS "
                                        "(SELECT 1 FROM C_JAZCHOPRO_MIDI_CHORD J WHERE J.CHORD_NUM = C.CHORD_NUM))");

// The update the chord writer makes of a chord: every column bound, each as it is but the
// one given a new value.
QString chordAsWritten(const QString &column = QString(), const QString &value = QString())
{
    // The value is pasted in as SQL text, so a string must bring its own quotes. With NOTES_MP and
    // 'CE-G' the result begins UPDATE C_CHORD SET CHORD_NAME = CHORD_NAME, NOTES_MP = 'CE-G',
    // JAZZ_TONALITY = JAZZ_TONALITY. A column that is not in the list matches nothing and leaves
    // an update that changes no value.
    QStringList sets;
    for (const char *name : {"CHORD_NAME", "NOTES_MP", "JAZZ_TONALITY", "JAZZ_EXTENSION", "JAZZ_UI_GROUP", "CHORD_DESC",
                             "EDITABLE", "CHOREC"}) {
        const QString written = QLatin1String(name);
        // With the default arguments the column is an empty string, which equals none of the
        // names, so each column is set to itself.
        sets << written + QStringLiteral(" = ") + (written == column ? value : written);
    }
    return QStringLiteral("UPDATE C_CHORD SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE CHORD_NUM = ")
        + Chord;
}

} // namespace

// Qt Test runs referenceWrites once for each data row against one database that lasts the whole
// run. What a committed row writes stays for the rows after it, so the order of the data rows
// matters, and so do the numbers they use.
class tst_CloudPeerReferenceRights : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs before the data rows, cleanupTestCase
    // after them, and the _data slot feeds the slot of the same name without the suffix.
    void initTestCase();
    void cleanupTestCase();
    void referenceWrites_data();
    void referenceWrites();

private:
    // What the rows could change, read through the teacher's connection.
    QStringList state();
    // Gives one string for each row read, its columns joined by a bar, or a single string
    // beginning with "error: " when the query fails.
    QStringList rows(const QSqlDatabase &database, const QString &sql);
    // Opens a new connection under a new name. The caller must check that it is open, since a
    // failure is only logged here.
    QSqlDatabase signIn(const QString &login);

    // Holds the database file and is the folder given to trustAuthority. Members are destroyed in
    // reverse order, so being declared first it outlives the server object and the reader.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    // Must be set before signIn is called, which dereferences it without a check.
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Stays open from initTestCase to cleanupTestCase and serves both state and the probes, so
    // what a row wrote is read through another connection than the one that wrote it.
    QSqlDatabase mReader;
    // Numbers the connection names. It is raised before use, so the reader is reference-rights-1
    // and the first data row signs in as reference-rights-2. Qt looks connections up by name, so
    // two open ones must not share one.
    int mConnections = 0;
};

QSqlDatabase tst_CloudPeerReferenceRights::signIn(const QString &login)
{
    // The choices are constants of one type, so the reference binds to the constant itself and not
    // to a copy. A login that matches none of the first three falls through to the assistant.
    const TCloudPeerProcess::Account &account = login == Teacher.loginName         ? Teacher
                                                : login == Administrator.loginName ? Administrator
                                                : login == Student.loginName       ? Student
                                                                                   : Assistant;
    QString error;
    // The QVERIFY macros leave a function with a plain return, so they do not fit one that returns
    // a value. The failure is logged here with its reason, and the callers make it a test failure
    // through isOpen.
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("reference-rights-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << login << error;
    return database;
}

// Turns a result set into plain strings, so that whole tables can be compared with QCOMPARE and a
// mismatch shows the differing row. A query that finds nothing gives an empty list.
QStringList tst_CloudPeerReferenceRights::rows(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql))
        return {QStringLiteral("error: ") + result.fullMessage()};
    QStringList read;
    while (query.next()) {
        QStringList values;
        // Trimming drops the padding of fixed-width text, so expected values can be written
        // plainly. A NULL becomes an empty string and reads the same as empty text.
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString().trimmed();
        // The bar keeps columns apart: a voicing named Ours with ENABLED 0 reads as Ours|0, which
        // is how the expected values of probes with several columns are written.
        read << values.join(QLatin1Char('|'));
    }
    return read;
}

// Joins the rows of all the tables into one list that referenceWrites takes before and after a
// write. The ORDER BY clauses are needed because SQL promises no order without them, and unchanged
// tables could then compare as different.
QStringList tst_CloudPeerReferenceRights::state()
{
    // Only the columns named in these queries are watched. A new data row that commits a change to
    // some other column needs that column added here, or the final check that the state differs
    // will fail. Content files and extracts are read from 1000000 up, the range Fixture and the
    // data rows number theirs in.
    return rows(mReader, QStringLiteral("SELECT CHORD_NUM, CHORD_NAME, NOTES_MP, JAZZ_UI_GROUP, EDITABLE FROM C_CHORD "
                                        "ORDER BY CHORD_NUM"))
        + rows(mReader, QStringLiteral("SELECT CHORD_NUM, CHORD_NAME_CLASSICAL, CHORD_NAME_JAZZ FROM C_CHORD_USER "
                                       "ORDER BY CHORD_NUM"))
        + rows(mReader, QStringLiteral("SELECT VOICING_NUM, CHORD_NUM, VOICING_NAME, NOTES_MP_T, NOTES_MP_B, ENABLED "
                                       "FROM C_CHORD_VOICING ORDER BY VOICING_NUM"))
        + rows(mReader, QStringLiteral("SELECT SYMBOL_NUM, CHORD_NUM, SYMBOL FROM C_CHORD_SYMBOL ORDER BY SYMBOL_NUM"))
        + rows(mReader, QStringLiteral("SELECT CHORD_NUM, CHORD_CONTEXT_NUM, NON_STANDARD FROM C_CHORD_CONTEXT_L "
                                       "ORDER BY CHORD_NUM, CHORD_CONTEXT_NUM"))
        + rows(mReader, QStringLiteral("SELECT SCALE_NUM, SCALE_NAME, SCALE_NAME_USER, NOTES_MP, TONALITY FROM C_SCALE "
                                       "ORDER BY SCALE_NUM"))
        + rows(mReader, QStringLiteral("SELECT CONCEPT_NUM, QUESTION FROM C_CONCEPT ORDER BY CONCEPT_NUM"))
        + rows(mReader, QStringLiteral("SELECT TERM_NUM, QUESTION, ANSWER_1 FROM C_TERM ORDER BY TERM_NUM"))
        + rows(mReader, QStringLiteral("SELECT COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, DATE_DEATH, MUSIC_PERIOD, "
                                       "EDITABLE, URL, COUNTRY_BIRTH, UUID FROM C_COMPOSER ORDER BY COMPOSER_NUM"))
        + rows(mReader, QStringLiteral("SELECT FILE_NUM, FILE_NAME, EDITABLE FROM C_CONTENT_FILE WHERE FILE_NUM >= 1000000 "
                                       "ORDER BY FILE_NUM"))
        + rows(mReader, QStringLiteral("SELECT EXTRACT_NUM, FILE_NUM, EXTRACT_NAME, START_POS, EDITABLE FROM "
                                       "C_CONTENT_EXTRACT WHERE EXTRACT_NUM >= 1000000 ORDER BY EXTRACT_NUM"))
        + rows(mReader, QStringLiteral("SELECT PRESET_NUM, PRESET_NAME, TONALITY, EDITABLE FROM C_CHOPRO_PRESET "
                                       "ORDER BY PRESET_NUM"))
        + rows(mReader, QStringLiteral("SELECT PRESET_NUM, CHORD_NUM FROM C_CHOPRO_PRESET_CHORD "
                                       "ORDER BY PRESET_NUM, CHORD_NUM"));
}

// Each step needs the one before it: the authority is set up before the server that receives it,
// and the server runs before the reader can sign in. Qt Test skips the data rows if any check here
// fails.
void tst_CloudPeerReferenceRights::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    // Gives the server the accounts and the Fixture statements along with the database path. The
    // null check below has to come before signIn, which dereferences the pointer.
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Student, Assistant, Teacher, Administrator},
                                                  Fixture, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    // The teacher's account does the reading for all rows, whichever login does the writing, so a
    // refused student or assistant is checked against the same view.
    mReader = signIn(Teacher.loginName);
    QVERIFY(mReader.isOpen());
}

// Connections go first and the server last, so that they are closed while the other end is still
// there.
void tst_CloudPeerReferenceRights::cleanupTestCase()
{
    // Qt warns that a connection is still in use if it is removed while a QSqlDatabase handle to
    // it exists, so the member lets go of its handle before the loop.
    mReader = QSqlDatabase();
    // connectionNames returns a list of its own, so removing connections does not disturb the
    // loop.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // Passing false keeps Qt from opening a closed connection just to close it. The temporary
        // handle ends with this statement, before the removal on the next line.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mStandIn.reset();
}

// Each row runs its statements in one transaction under the given login. Values are streamed in
// the order the columns are added below, and their types must match; Qt Test stores a plain string
// literal as a QString.
void tst_CloudPeerReferenceRights::referenceWrites_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("statements");
    // What a probe reads after a committed write; empty when the write is refused, with the
    // refusal's reason.
    QTest::addColumn<QString>("probe");
    // Holds one string for each row the probe returns, in the form that rows gives. Whether it is
    // empty decides which half of referenceWrites runs, so a committed write needs a probe that
    // returns at least one row, hence COUNT(*) where rows are gone.
    QTest::addColumn<QStringList>("committed");
    QTest::addColumn<QString>("refusal");

    // An empty list under a name, streamed into the committed column to mark a row whose write
    // must fail.
    const QStringList refused;
    const auto supplied = [](const char *table) {
        // For C_CHORD this gives "You may not change supplied rows of C_CHORD.", while an account
        // without rights to the table gets "You may not change C_CHORD." Neither text contains the
        // other, so the test also tells which rule refused.
        return QStringLiteral("You may not change supplied rows of %1.").arg(QLatin1String(table));
    };
    // The first statement sets each chord column to itself and must pass, since no value changes.
    // UPDATE OR INSERT then works whether or not the chord already has a row in C_CHORD_USER.
    QTest::newRow("teacher renames a supplied chord's jazz name")
        << "teacher"
        << QStringList{chordAsWritten(QString()),
                       "UPDATE OR INSERT INTO C_CHORD_USER (CHORD_NUM, CHORD_NAME_CLASSICAL, CHORD_NAME_JAZZ) "
                       "VALUES (" + Chord + ", '', 'Our jazz')"}
        << "SELECT CHORD_NAME_JAZZ FROM C_CHORD_USER WHERE CHORD_NUM = " + Chord << QStringList{"Our jazz"} << QString();
    // Notes and EDITABLE are written with their own values beside the two columns that may change,
    // so naming a protected column is not enough to be refused.
    QTest::newRow("teacher renames and switches off a supplied voicing")
        << "teacher"
        << QStringList{"UPDATE C_CHORD_VOICING SET VOICING_NAME = 'Ours', ENABLED = 0, NOTES_MP_T = NOTES_MP_T, "
                       "EDITABLE = EDITABLE WHERE VOICING_NUM = " + Voicing}
        << "SELECT VOICING_NAME, ENABLED FROM C_CHORD_VOICING WHERE VOICING_NUM = " + Voicing
        << QStringList{"Ours|0"} << QString();
    QTest::newRow("teacher gives a supplied scale a custom name")
        << "teacher"
        << QStringList{"UPDATE C_SCALE SET SCALE_NAME_USER = 'Mine', SCALE_NAME = SCALE_NAME, NOTES_MP = NOTES_MP "
                       "WHERE SCALE_NUM = " + Scale}
        << "SELECT SCALE_NAME_USER FROM C_SCALE WHERE SCALE_NUM = " + Scale << QStringList{"Mine"} << QString();
    QTest::newRow("teacher sets a supplied term's first answer")
        << "teacher" << QStringList{"UPDATE C_TERM SET ANSWER_1 = 'Quick', QUESTION = QUESTION WHERE TERM_NUM = " + Term}
        << "SELECT ANSWER_1 FROM C_TERM WHERE TERM_NUM = " + Term << QStringList{"Quick"} << QString();
    // The same statement shape as in the first data row, with one value changed. The refusal
    // therefore comes from the new notes and not from the columns being bound.
    QTest::newRow("teacher changes a supplied chord's notes")
        << "teacher" << QStringList{chordAsWritten(QStringLiteral("NOTES_MP"), QStringLiteral("'CE-G'"))} << QString() << refused
        << supplied("C_CHORD");
    // CHORD_NAME belongs to the supplied chord itself. The names a teacher may give are the ones
    // in C_CHORD_USER.
    QTest::newRow("teacher renames a supplied chord")
        << "teacher" << QStringList{"UPDATE C_CHORD SET CHORD_NAME = 'Renamed' WHERE CHORD_NUM = " + Chord} << QString()
        << refused << supplied("C_CHORD");
    // The flag is protected like the content. If it could be set, the row would then count as the
    // school's own and could be changed at will.
    QTest::newRow("teacher makes a supplied chord the school's")
        << "teacher" << QStringList{"UPDATE C_CHORD SET EDITABLE = 1 WHERE CHORD_NUM = " + Chord} << QString()
        << refused << supplied("C_CHORD");
    QTest::newRow("teacher removes a supplied chord")
        << "teacher" << QStringList{"DELETE FROM C_CHORD WHERE CHORD_NUM = " + Unplayed} << QString() << refused
        << supplied("C_CHORD");
    QTest::newRow("teacher changes a supplied voicing's bass")
        << "teacher" << QStringList{"UPDATE C_CHORD_VOICING SET NOTES_MP_B = 'C' WHERE VOICING_NUM = " + Voicing}
        << QString() << refused << supplied("C_CHORD_VOICING");
    QTest::newRow("teacher removes a supplied voicing")
        << "teacher" << QStringList{"DELETE FROM C_CHORD_VOICING WHERE VOICING_NUM = " + Voicing} << QString()
        << refused << supplied("C_CHORD_VOICING");
    QTest::newRow("teacher changes a supplied symbol")
        << "teacher" << QStringList{"UPDATE C_CHORD_SYMBOL SET SYMBOL = 'x' WHERE SYMBOL_NUM = " + Symbol} << QString()
        << refused << supplied("C_CHORD_SYMBOL");
    QTest::newRow("teacher removes a supplied symbol")
        << "teacher" << QStringList{"DELETE FROM C_CHORD_SYMBOL WHERE SYMBOL_NUM = " + Symbol} << QString() << refused
        << supplied("C_CHORD_SYMBOL");
    // The new row would belong to a supplied chord, which is enough to refuse it. OtherContext
    // picks a context the chord lacks, so a duplicate key cannot be the cause.
    QTest::newRow("teacher adds a context to a supplied chord")
        << "teacher"
        << QStringList{"INSERT INTO C_CHORD_CONTEXT_L (CHORD_NUM, CHORD_CONTEXT_NUM) VALUES (" + Chord + ", "
                       + OtherContext + ")"}
        << QString() << refused << supplied("C_CHORD_CONTEXT_L");
    // Taking the value from 1 turns 0 into 1 and 1 into 0, so it changes whatever was stored. A
    // fixed value might equal the stored one and pass as an unchanged write.
    QTest::newRow("teacher marks a supplied chord's context non-standard")
        << "teacher" << QStringList{"UPDATE C_CHORD_CONTEXT_L SET NON_STANDARD = 1 - NON_STANDARD WHERE CHORD_NUM = " + Chord}
        << QString() << refused << supplied("C_CHORD_CONTEXT_L");
    QTest::newRow("teacher removes a supplied chord's contexts")
        << "teacher" << QStringList{"DELETE FROM C_CHORD_CONTEXT_L WHERE CHORD_NUM = " + Chord} << QString() << refused
        << supplied("C_CHORD_CONTEXT_L");
    // The row starts out as the school's and only its new CHORD_NUM is supplied, so the rule has
    // to look at the values after the update as well as before.
    QTest::newRow("teacher moves the school's context to a supplied chord")
        << "teacher" << QStringList{"UPDATE C_CHORD_CONTEXT_L SET CHORD_NUM = " + Chord + ", CHORD_CONTEXT_NUM = " + OtherContext
                                    + " WHERE CHORD_NUM = 1000001"}
        << QString() << refused << supplied("C_CHORD_CONTEXT_L");
    // The delete has to come first, because the insert uses the same chord and context pair again.
    // NON_STANDARD is set to 1 and read back as 1/1.
    QTest::newRow("teacher gives the school's chord its contexts again")
        << "teacher"
        << QStringList{"DELETE FROM C_CHORD_CONTEXT_L WHERE CHORD_NUM = 1000001",
                       "INSERT INTO C_CHORD_CONTEXT_L (CHORD_NUM, CHORD_CONTEXT_NUM, NON_STANDARD) VALUES (1000001, 1, 1)"}
        << "SELECT CHORD_CONTEXT_NUM || '/' || NON_STANDARD FROM C_CHORD_CONTEXT_L WHERE CHORD_NUM = 1000001"
        << QStringList{"1/1"} << QString();
    QTest::newRow("teacher changes a supplied scale's notes")
        << "teacher" << QStringList{"UPDATE C_SCALE SET NOTES_MP = 'C D E' WHERE SCALE_NUM = " + Scale} << QString()
        << refused << supplied("C_SCALE");
    QTest::newRow("teacher changes a supplied concept's question")
        << "teacher" << QStringList{"UPDATE C_CONCEPT SET QUESTION = 'Ours?' WHERE CONCEPT_NUM = " + Concept}
        << QString() << refused << supplied("C_CONCEPT");
    // The school's own chord goes first, and comes back with the refused removal.
    QTest::newRow("teacher's own chord renamed, then a supplied term removed")
        << "teacher"
        << QStringList{"UPDATE C_CHORD SET CHORD_NAME = 'Renamed' WHERE CHORD_NUM = 1000001",
                       "DELETE FROM C_TERM WHERE TERM_NUM = " + Term}
        << QString() << refused << supplied("C_TERM");
    // The composer list writes a composer with every column bound.
    QTest::newRow("teacher renames the school's composer beside a supplied one written as it is")
        << "teacher"
        << QStringList{"UPDATE C_COMPOSER SET NAME_FIRST = NAME_FIRST, NAME_LAST = NAME_LAST, DATE_BIRTH = DATE_BIRTH, "
                       "DATE_DEATH = DATE_DEATH, MUSIC_PERIOD = MUSIC_PERIOD, EDITABLE = EDITABLE, URL = URL, "
                       "COUNTRY_BIRTH = COUNTRY_BIRTH, UUID = UUID WHERE COMPOSER_NUM = " + Composer,
                       "UPDATE C_COMPOSER SET NAME_LAST = 'Renamed', DATE_BIRTH = DATE '1950-05-01' "
                       "WHERE COMPOSER_NUM = 1000001"}
        << "SELECT NAME_LAST || '/' || DATE_BIRTH FROM C_COMPOSER WHERE COMPOSER_NUM = 1000001"
        << QStringList{"Renamed/1950-05-01"} << QString();
    // This composer stays in the database, so later rows must not use the number 1000002 again.
    QTest::newRow("teacher adds a composer of the school's")
        << "teacher"
        << QStringList{"INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, EDITABLE) VALUES (1000002, '', "
                       "'Added', 1)"}
        << "SELECT NAME_LAST FROM C_COMPOSER WHERE COMPOSER_NUM = 1000002" << QStringList{"Added"} << QString();
    // One data row for each assignment, so that a column left unprotected shows up by name. Each
    // value must differ from what the supplied composer holds, or the update would change nothing
    // and be committed.
    for (const char *change : {"NAME_LAST = 'Renamed'", "NAME_FIRST = 'Renamed'", "DATE_DEATH = DATE '2000-01-01'",
                               "DATE_BIRTH = DATE '1000-01-01'", "MUSIC_PERIOD = 2", "URL = 'https://example.org'",
                               "COUNTRY_BIRTH = 'FR'", "EDITABLE = 1"})
        QTest::addRow("teacher sets a supplied composer's %s", change)
            << "teacher"
            << QStringList{QStringLiteral("UPDATE C_COMPOSER SET %1 WHERE COMPOSER_NUM = ").arg(QLatin1String(change))
                           + Composer}
            << QString() << refused << supplied("C_COMPOSER");
    QTest::newRow("teacher removes a supplied composer")
        << "teacher" << QStringList{"DELETE FROM C_COMPOSER WHERE COMPOSER_NUM = " + Composer} << QString() << refused
        << supplied("C_COMPOSER");
    // The number 1000003 is still free here, so the refusal cannot come from a duplicate key. The
    // message names the whole table, as the account may not write any of it.
    QTest::newRow("assistant adds a composer")
        << "assistant"
        << QStringList{"INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, EDITABLE) VALUES (1000003, '', "
                       "'Theirs', 1)"}
        << QString() << refused << QStringLiteral("You may not change C_COMPOSER.");
    QTest::newRow("assistant renames the school's composer")
        << "assistant" << QStringList{"UPDATE C_COMPOSER SET NAME_FIRST = 'Their' WHERE COMPOSER_NUM = 1000001"}
        << QString() << refused << QStringLiteral("You may not change C_COMPOSER.");
    // The first data row left a C_CHORD_USER row for this chord, so the update has a row to act
    // on.
    QTest::newRow("assistant renames a supplied chord's jazz name")
        << "assistant"
        << QStringList{"UPDATE C_CHORD_USER SET CHORD_NAME_JAZZ = 'Theirs' WHERE CHORD_NUM = " + Chord} << QString()
        << refused << QStringLiteral("You may not change C_CHORD_USER.");
    QTest::newRow("assistant changes the school's chord")
        << "assistant" << QStringList{"UPDATE C_CHORD SET NOTES_MP = 'C E G B' WHERE CHORD_NUM = 1000001"} << QString()
        << refused << QStringLiteral("You may not change C_CHORD.");
    // A teacher may set this very column, so the refusal rests on the account and not on the
    // scale.
    QTest::newRow("assistant sets a supplied scale's custom name")
        << "assistant" << QStringList{"UPDATE C_SCALE SET SCALE_NAME_USER = 'Theirs' WHERE SCALE_NUM = " + Scale}
        << QString() << refused << QStringLiteral("You may not change C_SCALE.");
    // Chord 1000001 has one voicing and one symbol, so the joins give exactly one row. Another
    // voicing or symbol added to that chord would multiply it and break the expected value.
    QTest::newRow("teacher changes the school's chord, voicing and symbol")
        << "teacher"
        << QStringList{"UPDATE C_CHORD SET NOTES_MP = 'C E G B', JAZZ_UI_GROUP = 3 WHERE CHORD_NUM = 1000001",
                       "UPDATE C_CHORD_VOICING SET NOTES_MP_B = 'C' WHERE VOICING_NUM = 1000001",
                       "UPDATE C_CHORD_SYMBOL SET SYMBOL = 'maj7' WHERE SYMBOL_NUM = 1000001"}
        << "SELECT C.NOTES_MP, C.JAZZ_UI_GROUP, V.NOTES_MP_B, S.SYMBOL FROM C_CHORD C JOIN C_CHORD_VOICING V ON "
           "V.CHORD_NUM = C.CHORD_NUM JOIN C_CHORD_SYMBOL S ON S.CHORD_NUM = C.CHORD_NUM WHERE C.CHORD_NUM = 1000001"
        << QStringList{"C E G B|3|C|maj7"} << QString();
    // Unlike contexts, symbols may be added to a supplied chord, although the symbols it came with
    // can be neither changed nor removed.
    QTest::newRow("teacher adds a symbol to a supplied chord")
        << "teacher"
        << QStringList{"INSERT INTO C_CHORD_SYMBOL (CHORD_NUM, SYMBOL_NUM, SYMBOL) VALUES (" + Chord + ", 1000003, 'add')"}
        << "SELECT SYMBOL FROM C_CHORD_SYMBOL WHERE SYMBOL_NUM = 1000003" << QStringList{"add"} << QString();
    // Read-only content files and extracts stay in the library; what is written of them
    // (a locked notation item stored as it plays) still goes in.
    const auto readOnly = [](const char *table) {
        // This wording speaks of removal and not of change, because the same rows may still be
        // updated.
        return QStringLiteral("You may not remove read-only rows of %1.").arg(QLatin1String(table));
    };
    // Only administrators remove the library's files and extracts.
    QTest::newRow("teacher removes the school's extract")
        << "teacher" << QStringList{"DELETE FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM = 1000012"} << QString() << refused
        << QStringLiteral("You may not change C_CONTENT_EXTRACT.");
    QTest::newRow("teacher removes the school's content file")
        << "teacher" << QStringList{"DELETE FROM C_CONTENT_FILE WHERE FILE_NUM = 1000012"} << QString() << refused
        << QStringLiteral("You may not change C_CONTENT_FILE.");
    // The administrator may delete from this table, so what stops the write is EDITABLE 0 on the
    // extract itself.
    QTest::newRow("administrator removes a read-only extract")
        << "admin" << QStringList{"DELETE FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM = 1000010"} << QString() << refused
        << readOnly("C_CONTENT_EXTRACT");
    QTest::newRow("administrator removes a read-only content file")
        << "admin" << QStringList{"DELETE FROM C_CONTENT_FILE WHERE FILE_NUM = 1000010"} << QString() << refused
        << readOnly("C_CONTENT_FILE");
    // One locked row, 1000010, refuses the whole second statement although 1000011 is editable.
    // Extract 1000012 must come back with it; a later row deletes its file and expects the extract
    // to go too.
    QTest::newRow("administrator removes the school's extract, then a read-only one")
        << "admin"
        << QStringList{"DELETE FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM = 1000012",
                       "DELETE FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM IN (1000010, 1000011)"}
        << QString() << refused << readOnly("C_CONTENT_EXTRACT");
    // EDITABLE is 0 before and after, and the update still passes, giving 2/Stored/0.
    QTest::newRow("teacher stores a locked extract")
        << "teacher"
        << QStringList{"UPDATE C_CONTENT_EXTRACT SET START_POS = 2, EXTRACT_NAME = 'Stored', EDITABLE = EDITABLE "
                       "WHERE EXTRACT_NUM = 1000010"}
        << "SELECT START_POS || '/' || EXTRACT_NAME || '/' || EDITABLE FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM = 1000010"
        << QStringList{"2/Stored/0"} << QString();
    QTest::newRow("teacher renames a read-only content file")
        << "teacher" << QStringList{"UPDATE C_CONTENT_FILE SET FILE_NAME = 'Relabelled' WHERE FILE_NUM = 1000010"}
        << "SELECT FILE_NAME FROM C_CONTENT_FILE WHERE FILE_NUM = 1000010" << QStringList{"Relabelled"} << QString();
    // The extract's own flag decides, not that of its file. File 1000010 has two extracts, and
    // after this one is gone the locked one is left, so the count is 1.
    QTest::newRow("administrator removes an editable extract of a read-only file")
        << "admin" << QStringList{"DELETE FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM = 1000011"}
        << "SELECT COUNT(*) FROM C_CONTENT_EXTRACT WHERE FILE_NUM = 1000010" << QStringList{"1"} << QString();
    QTest::newRow("assistant removes the school's extract")
        << "assistant" << QStringList{"DELETE FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM = 1000012"} << QString()
        << refused << QStringLiteral("You may not change C_CONTENT_EXTRACT.");
    QTest::newRow("assistant renames the school's content file")
        << "assistant" << QStringList{"UPDATE C_CONTENT_FILE SET FILE_NAME = 'Theirs' WHERE FILE_NUM = 1000012"}
        << QString() << refused << QStringLiteral("You may not change C_CONTENT_FILE.");
    // A student writes nothing of the library: not what a teacher's import, notation item or
    // details write, nor a delete.
    const QString studentRefusedFile = QStringLiteral("You may not change C_CONTENT_FILE.");
    // Students are refused with the same table-wide wording as assistants, even where the row
    // concerned is the school's own.
    const QString studentRefusedExtract = QStringLiteral("You may not change C_CONTENT_EXTRACT.");
    // The first statement is refused and the second is then not sent, so the expected message
    // names the file table and not the extract table.
    QTest::newRow("student imports a file with its default extract")
        << "student1"
        << QStringList{"INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, SIZE_KB, EDITABLE) VALUES "
                       "(1000020, 'theirs.wav', 1, 1, 1)",
                       "INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EDITABLE) VALUES "
                       "(1000020, 1000020, 1, 1)"}
        << QString() << refused << studentRefusedFile;
    // The file it refers to exists, so a missing parent cannot be the reason for the refusal.
    QTest::newRow("student adds an extract to the school's recording")
        << "student1"
        << QStringList{"INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, EXTRACT_NAME, EDITABLE) VALUES "
                       "(1000021, 1000014, 'Theirs', 1)"}
        << QString() << refused << studentRefusedExtract;
    QTest::newRow("student renames the school's recording")
        << "student1" << QStringList{"UPDATE C_CONTENT_FILE SET FILE_NAME = 'Theirs' WHERE FILE_NUM = 1000014"}
        << QString() << refused << studentRefusedFile;
    QTest::newRow("student changes the range of the school's extract")
        << "student1" << QStringList{"UPDATE C_CONTENT_EXTRACT SET START_POS = 5 WHERE EXTRACT_NUM = 1000014"}
        << QString() << refused << studentRefusedExtract;
    QTest::newRow("student removes the school's extract")
        << "student1" << QStringList{"DELETE FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM = 1000014"} << QString()
        << refused << studentRefusedExtract;
    QTest::newRow("student removes the school's recording")
        << "student1" << QStringList{"DELETE FROM C_CONTENT_FILE WHERE FILE_NUM = 1000014"} << QString() << refused
        << studentRefusedFile;
    // Has to stay below the other rows that use file 1000012 or its extract, because this removal
    // is committed. Only the file is named in the statement, and the probe shows that its extract
    // went with it.
    QTest::newRow("administrator removes the school's content file")
        << "admin" << QStringList{"DELETE FROM C_CONTENT_FILE WHERE FILE_NUM = 1000012"}
        << "SELECT COUNT(*) FROM C_CONTENT_EXTRACT WHERE FILE_NUM = 1000012" << QStringList{"0"} << QString();
    // Supplied chord presets keep their name, tonality and chords; the school's own are
    // the teachers'.
    QTest::newRow("teacher renames a supplied preset")
        << "teacher" << QStringList{"UPDATE C_CHOPRO_PRESET SET PRESET_NAME = 'Mine' WHERE PRESET_NUM = " + Preset}
        << QString() << refused << supplied("C_CHOPRO_PRESET");
    QTest::newRow("teacher makes a supplied preset editable")
        << "teacher" << QStringList{"UPDATE C_CHOPRO_PRESET SET EDITABLE = 1 WHERE PRESET_NUM = " + Preset}
        << QString() << refused << supplied("C_CHOPRO_PRESET");
    QTest::newRow("teacher removes a supplied preset")
        << "teacher" << QStringList{"DELETE FROM C_CHOPRO_PRESET WHERE PRESET_NUM = " + Preset} << QString() << refused
        << supplied("C_CHOPRO_PRESET");
    QTest::newRow("teacher adds a chord to a supplied preset")
        << "teacher"
        << QStringList{"INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (" + Preset + ", 2)"}
        << QString() << refused << supplied("C_CHOPRO_PRESET_CHORD");
    QTest::newRow("teacher removes a supplied preset's chords")
        << "teacher" << QStringList{"DELETE FROM C_CHOPRO_PRESET_CHORD WHERE PRESET_NUM = " + Preset} << QString()
        << refused << supplied("C_CHOPRO_PRESET_CHORD");
    // Like the move of a context above: the row is the school's until the update gives it a
    // supplied preset number.
    QTest::newRow("teacher moves the school's preset chord to a supplied preset")
        << "teacher" << QStringList{"UPDATE C_CHOPRO_PRESET_CHORD SET PRESET_NUM = " + Preset + " WHERE PRESET_NUM = 1000001"}
        << QString() << refused << supplied("C_CHOPRO_PRESET_CHORD");
    // Fixture gave the preset chord 1. The delete and insert put chord 5 in its place, so the join
    // returns the single row Ours again/5.
    QTest::newRow("teacher renames the school's preset and sets its chords")
        << "teacher"
        << QStringList{"UPDATE C_CHOPRO_PRESET SET PRESET_NAME = 'Ours again' WHERE PRESET_NUM = 1000001",
                       "DELETE FROM C_CHOPRO_PRESET_CHORD WHERE PRESET_NUM = 1000001",
                       "INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (1000001, 5)"}
        << "SELECT P.PRESET_NAME || '/' || C.CHORD_NUM FROM C_CHOPRO_PRESET P JOIN C_CHOPRO_PRESET_CHORD C "
           "ON C.PRESET_NUM = P.PRESET_NUM WHERE P.PRESET_NUM = 1000001"
        << QStringList{"Ours again/5"} << QString();
    QTest::newRow("assistant renames the school's preset")
        << "assistant" << QStringList{"UPDATE C_CHOPRO_PRESET SET PRESET_NAME = 'Theirs' WHERE PRESET_NUM = 1000001"}
        << QString() << refused << QStringLiteral("You may not change C_CHOPRO_PRESET.");
    // At this point the preset holds only chord 5, so chord 3 would be no duplicate and the
    // account alone is the reason for refusal.
    QTest::newRow("assistant adds a chord to the school's preset")
        << "assistant"
        << QStringList{"INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) VALUES (1000001, 3)"} << QString()
        << refused << QStringLiteral("You may not change C_CHOPRO_PRESET_CHORD.");
    // Comes after the other rows that need preset 1000001. The probe counts its chords to show
    // that they go along with it.
    QTest::newRow("teacher removes the school's preset")
        << "teacher" << QStringList{"DELETE FROM C_CHOPRO_PRESET WHERE PRESET_NUM = 1000001"}
        << "SELECT COUNT(*) FROM C_CHOPRO_PRESET_CHORD WHERE PRESET_NUM = 1000001" << QStringList{"0"} << QString();
    // Uses the spare chord, so chord 1000001 is left to the other rows. Its voicing Spread is
    // removed with it, taking the count from 1 to 0.
    QTest::newRow("teacher removes the school's chord")
        << "teacher" << QStringList{"DELETE FROM C_CHORD WHERE CHORD_NUM = 1000002"}
        << "SELECT COUNT(*) FROM C_CHORD_VOICING WHERE CHORD_NUM = 1000002" << QStringList{"0"} << QString();
}

// Runs the statements until one fails, commits only if none did, and then compares the outcome
// with the data row. A refused write must give the right reason and change nothing that state
// watches; a committed one must show in the probe and in the state.
void tst_CloudPeerReferenceRights::referenceWrites()
{
    QFETCH(QString, login);
    QFETCH(QStringList, statements);
    QFETCH(QString, probe);
    QFETCH(QStringList, committed);
    QFETCH(QString, refusal);

    // Taken anew for each data row, since earlier rows may have committed changes. The comparison
    // is with the state just before this write, not with the fresh database.
    const QStringList before = state();
    QSqlDatabase database = signIn(login);
    // Each write signs in anew, and its connection goes with it: the service keeps only so
    // many connections of one client open.
    const auto closing = qScopeGuard([&database] {
        // The name has to be read first, because the handle no longer knows it once it is reset.
        // The handle is reset before the removal so that Qt does not find the connection in use.
        const QString name = database.connectionName();
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    });
    // Checked after the guard is set up, so that a failed check, which returns at once, still
    // closes and removes the connection.
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    // Shared by the statements and the commit. Nothing more is run after the first failure, so the
    // message it holds is the one that stopped the write.
    TTaskResult result;
    bool ok = true;
    {
        // The inner block ends the query and the transaction before the state is read again. The
        // query is declared second and so is destroyed first, while the transaction still exists.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        for (const QString &statement : std::as_const(statements))
            ok = ok && query.exec(result, statement);
        // A refusal may come from a statement or from the commit, and either way leaves ok false.
        // With an earlier failure the commit is not called.
        ok = ok && transaction.commit(result);
    }
    if (committed.isEmpty()) {
        QVERIFY2(!ok, "the write was committed");
        // Looks for the expected reason within the message, so other text around it does not
        // matter. This keeps an unrelated failure, such as a mistyped column name, from passing as
        // a refusal.
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        // Shows that statements which had succeeded before the refused one were undone too, such
        // as the renaming of the school's chord ahead of the term's removal.
        QCOMPARE(state(), before);
        return;
    }
    QVERIFY2(ok, qPrintable(result.fullMessage()));
    // Read through the teacher's connection, which did not take part in the write, so the values
    // come from what was committed.
    QCOMPARE(rows(mReader, probe), committed);
    // Catches a write that went through without changing anything, and a changed column that state
    // does not read.
    QVERIFY(state() != before);
}

// Supplies the main function that runs the slots. The class is declared in a source file and not
// in a header, so the generated moc code has to be included below it.
QTEST_MAIN(tst_CloudPeerReferenceRights)
#include "tst_cloud_peer_reference_rights.moc"
