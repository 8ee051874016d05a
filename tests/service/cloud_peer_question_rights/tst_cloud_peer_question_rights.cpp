// The service's rules on the question library, met through the cloud driver in a
// transaction as the library writes: a question that is not editable keeps everything but
// the school's own tags, and its choices, ratings and extract links stay as they are; the
// question is judged as it was before the transaction, so an import adds such a question
// with its rows, and a question the school makes read-only in the transaction still takes
// the rest of its save. Questions are removed by administrators, and a removal's cascade is
// not judged as a write of its own. Each user
// marks and clears only their own favourites, whatever the level. Below the teacher,
// nothing of the questions is written. A refused write leaves nothing of its transaction.

#include "cloud_peer_fixture.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

#include <memory>

namespace {

// The last number is the account's level. The rows below rest on its order: the assistant at 2 is
// refused writes to the question tables that the teacher at 3 may make, and the teacher is refused
// a removal that the administrator at 4 may make.
const TCloudPeerProcess::Account Student{QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0};
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};
const TCloudPeerProcess::Account Admin{QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4};

// Gives a subselect in parentheses, not a number, so that it can follow "USER_NUM = " in a
// statement built before the number is known; the database looks it up when the statement runs.
// The login goes into the SQL as it stands, so it must hold no quote.
QString userNum(const char *login)
{
    return QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')").arg(QLatin1String(login));
}

// HIDDEN and TAGS are not named here, so they start at whatever the table gives a new row. The
// name goes between quotes unescaped and must hold none itself.
QString question(int number, int editable, const char *name)
{
    // Each arg() fills the lowest marker still left, so the calls run number, name, editable and
    // not in the order of the parameters.
    return QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM, QUESTION_NAME, QUESTION_TEXT, "
                          "INSTRUCTIONS_BLOB, EDITABLE, USER_TAGS) VALUES (%1, 1, '%2', 'Which one?', 'Listen twice.', %3, '')")
        .arg(number)
        .arg(QLatin1String(name))
        .arg(editable);
}

// Four statements for the rows of one question. They carry its number, so they go after the
// statement from question(), both in the fixture and in the import row. Choice 1 is the correct
// one and choice 2 is not; the extract link has choice number 0, which is neither of them.
QStringList withRows(int number)
{
    return {QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_TEXT, IS_CORRECT_ANSWER) "
                           "VALUES (%1, 1, 'Major', 1)")
                .arg(number),
            QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_TEXT, IS_CORRECT_ANSWER) "
                           "VALUES (%1, 2, 'Minor', 0)")
                .arg(number),
            QStringLiteral("INSERT INTO C_QUESTION_RATING (QUESTION_NUM, RATING_NUM) VALUES (%1, 2)").arg(number),
            QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, OPTIONS) "
                           "VALUES (%1, 0, 25, 'V2')")
                .arg(number)};
}

// A supplied question (not editable) and the school's own ones, each with two choices, a
// rating and an extract link, and the favourites of the student and the teacher.
QStringList fixture()
{
    // The statements run in list order: five for each of the five questions, then three
    // favourites, 28 in all.
    QStringList statements;
    // Number, EDITABLE and name. Committed rows of the test leave their changes behind, so the
    // writes that succeed are spread over different questions, and 1000004 keeps its rows as they
    // were for the refusals that need them.
    const QList<std::tuple<int, int, const char *>> questions{
        {1000, 0, "Supplied"},        // changed in its tags alone
        {1000001, 1, "Ours"},         // changed as a whole
        {1000002, 1, "Removed"},      // removed with its rows and favourites
        {1000003, 1, "Made locked"},  // made read-only with the rest of its save
        {1000004, 1, "Moved from"}};  // refused rows only
    for (const auto &[number, editable, name] : questions)
        statements << question(number, editable, name) << withRows(number);
    // The user number is selected by login, since it is not known here. A login that G_USER lacks
    // would select nothing and add no favourite, without an error.
    statements << QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE (USER_NUM, QUESTION_NUM) SELECT USER_NUM, 1000 "
                                 "FROM G_USER WHERE LOGIN_NAME = 'student'")
               << QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE (USER_NUM, QUESTION_NUM) SELECT USER_NUM, 1000002 "
                                 "FROM G_USER WHERE LOGIN_NAME = 'student'")
               << QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE (USER_NUM, QUESTION_NUM) SELECT USER_NUM, 1000001 "
                                 "FROM G_USER WHERE LOGIN_NAME = 'teacher'");
    return statements;
}

} // namespace

// One service and one database serve the whole run. initTestCase() fills and starts them,
// questionWrites() then runs once for each data row, in the order the rows are added, and
// cleanupTestCase() takes them down. Since nothing is reset between rows, a row meets what earlier
// rows have committed.
class tst_CloudPeerQuestionRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void questionWrites_data();
    void questionWrites();

private:
    // What the rows could change, read through the teacher's connection.
    QStringList state();
    QStringList rows(const QSqlDatabase &database, const QString &sql);
    QSqlDatabase signIn(const QString &login);

    // Holds the certificate files and the database. Being declared before mStandIn it is destroyed
    // after it, so the folder outlasts the service that works in it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Stays open for the whole run, apart from the connection that a row writes through, so it
    // does not see a write that was never committed.
    QSqlDatabase mReader;
    // Counts the connections opened, to give each its own name; the reader takes 1 and the first
    // data row 2.
    int mConnections = 0;
};

// Opens a new connection for one of the four accounts. A failure is logged and the closed
// connection returned, so callers must check isOpen() themselves.
QSqlDatabase tst_CloudPeerQuestionRights::signIn(const QString &login)
{
    // A login that matches none of the four leaves the teacher's account in place, so an account
    // used by a new row has to be added to the list below as well.
    TCloudPeerProcess::Account account = Teacher;
    for (const TCloudPeerProcess::Account &known : {Student, Assistant, Teacher, Admin}) {
        if (known.loginName == login)
            account = known;
    }
    QString error;
    // Qt keeps connections by name, and a second one under the same name would replace the first.
    // The counter therefore goes up before every attempt, including one that fails.
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("question-rights-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << login << error;
    return database;
}

// Turns each row into one string, its columns joined by a bar: a rating reads "1000|2". Values are
// trimmed and a null reads as an empty string, so outer blanks, or null against empty, make no
// difference to a comparison.
QStringList tst_CloudPeerQuestionRights::rows(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    // The failure comes back as a line of its own, so a probe that cannot run fails its comparison
    // with the database's message in the output instead of looking like an empty result.
    if (!query.exec(result, sql))
        return {QStringLiteral("error: ") + result.fullMessage()};
    QStringList read;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString().trimmed();
        read << values.join(QLatin1Char('|'));
    }
    return read;
}

// Reads the five tables whole, not just the question a row aims at, so a stray change to another
// question shows too. Each query is ordered, because two calls are compared line by line and the
// order of rows is otherwise undefined. A column or table that a new row writes has to be read
// here as well.
QStringList tst_CloudPeerQuestionRights::state()
{
    return rows(mReader, QStringLiteral("SELECT QUESTION_NUM, QUESTION_NAME, QUESTION_TEXT, INSTRUCTIONS_BLOB, EDITABLE, "
                                        "TAGS, USER_TAGS, HIDDEN FROM C_CONTENT_QUESTION ORDER BY QUESTION_NUM"))
        + rows(mReader, QStringLiteral("SELECT QUESTION_NUM, CHOICE_NUM, CHOICE_TEXT, IS_CORRECT_ANSWER FROM "
                                       "C_QUESTION_CHOICE ORDER BY QUESTION_NUM, CHOICE_NUM"))
        + rows(mReader, QStringLiteral("SELECT QUESTION_NUM, RATING_NUM FROM C_QUESTION_RATING "
                                       "ORDER BY QUESTION_NUM, RATING_NUM"))
        + rows(mReader, QStringLiteral("SELECT QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, OPTIONS FROM C_QUESTION_EXTRACT "
                                       "ORDER BY QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE"))
        + rows(mReader, QStringLiteral("SELECT U.LOGIN_NAME, F.QUESTION_NUM FROM L_USER_QUESTION_FAVOURITE F JOIN G_USER U "
                                       "ON U.USER_NUM = F.USER_NUM ORDER BY 1, 2"));
}

// The order is fixed: trustAuthority() makes the authority ready that the service is started with,
// and signIn() dereferences mStandIn. Each QVERIFY leaves the function on failure, so no later
// step runs without the one before, and Qt Test then skips the data rows.
void tst_CloudPeerQuestionRights::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")),
                                                  {Student, Assistant, Teacher, Admin}, fixture(), mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mReader = signIn(Teacher.loginName);
    QVERIFY(mReader.isOpen());
}

void tst_CloudPeerQuestionRights::cleanupTestCase()
{
    // A QSqlDatabase held anywhere keeps its connection in use, and removeDatabase() would warn
    // about it. The member is therefore emptied first, and the handle in the loop is a temporary
    // that is gone before the removal.
    mReader = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // With false, a connection that is closed is not opened again merely to be closed.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // Last, so that the connections are closed while the service still answers.
    mStandIn.reset();
}

// A row is either refused, with an empty probe, no committed lines and a reason, or committed,
// with a probe, its expected lines and an empty reason. Rows share the database, so their order
// matters where one reads or removes what another has left.
void tst_CloudPeerQuestionRights::questionWrites_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("statements");
    // What a probe reads after a committed write; empty when the write is refused, with the
    // refusal's reason.
    QTest::addColumn<QString>("probe");
    // Decides which way questionWrites() checks the row: an empty list means a refusal, so a row
    // that should commit needs a probe that returns at least one line.
    QTest::addColumn<QStringList>("committed");
    QTest::addColumn<QString>("refusal");

    const QStringList refused;
    // The table named is the one whose write is refused, which for a choice, a rating or a link is
    // not the question's own table.
    const auto locked = [](const char *table) {
        return QStringLiteral("You may change only the tags of a question that is not editable (%1).")
            .arg(QLatin1String(table));
    };
    const QString others = QStringLiteral("You may change only your own rows of L_USER_QUESTION_FAVOURITE.");

    // The supplied question: its tags are the school's, the rest stays.
    QTest::newRow("teacher changes a supplied question's text")
        << "teacher" << QStringList{"UPDATE C_CONTENT_QUESTION SET QUESTION_TEXT = 'Ours?' WHERE QUESTION_NUM = 1000"}
        << QString() << refused << locked("C_CONTENT_QUESTION");
    // Question 1000 exists, so MATCHING turns this into an update that sets USER_TAGS alone. The
    // probe joins the tags and the text, so "ear;ours/Which one?" shows that the columns left out
    // kept their values.
    QTest::newRow("teacher tags a supplied question as the library writes tags")
        << "teacher"
        << QStringList{"UPDATE OR INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, USER_TAGS) VALUES (1000, 'ear;ours') "
                       "MATCHING (QUESTION_NUM)"}
        << "SELECT USER_TAGS || '/' || QUESTION_TEXT FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000"
        << QStringList{"ear;ours/Which one?"} << QString();
    // A writer that binds every column writes the unchanged ones back as they are.
    QTest::newRow("teacher writes a supplied question back with new tags and its choices as they are")
        << "teacher"
        << QStringList{"UPDATE C_CONTENT_QUESTION SET QUESTION_NAME = QUESTION_NAME, QUESTION_TEXT = QUESTION_TEXT, "
                       "INSTRUCTIONS_BLOB = INSTRUCTIONS_BLOB, EDITABLE = EDITABLE, HIDDEN = HIDDEN, "
                       "USER_TAGS = 'written' WHERE QUESTION_NUM = 1000",
                       "UPDATE C_QUESTION_CHOICE SET CHOICE_TEXT = CHOICE_TEXT, IS_CORRECT_ANSWER = IS_CORRECT_ANSWER "
                       "WHERE QUESTION_NUM = 1000"}
        << "SELECT USER_TAGS FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000" << QStringList{"written"} << QString();
    // The new tags would pass by themselves; the changed instructions in the same statement refuse
    // both. USER_TAGS must still be 'written', as the row before left it.
    QTest::newRow("teacher changes a supplied question's long instructions")
        << "teacher"
        << QStringList{"UPDATE C_CONTENT_QUESTION SET INSTRUCTIONS_BLOB = 'Listen once.', USER_TAGS = 'x' "
                       "WHERE QUESTION_NUM = 1000"}
        << QString() << refused << locked("C_CONTENT_QUESTION");
    QTest::newRow("teacher hides a supplied question")
        << "teacher" << QStringList{"UPDATE C_CONTENT_QUESTION SET HIDDEN = 1 WHERE QUESTION_NUM = 1000"} << QString()
        << refused << locked("C_CONTENT_QUESTION");
    // EDITABLE counts among the columns that stay. If it could be set to 1 here, the next
    // transaction would find an editable question and every other column would be open.
    QTest::newRow("teacher makes a supplied question editable")
        << "teacher" << QStringList{"UPDATE C_CONTENT_QUESTION SET EDITABLE = 1 WHERE QUESTION_NUM = 1000"} << QString()
        << refused << locked("C_CONTENT_QUESTION");
    // The first statement would be accepted alone. It shares the transaction with a refused one,
    // so the tags 'first' must not be found afterwards.
    QTest::newRow("teacher tags a supplied question, then changes its text")
        << "teacher"
        << QStringList{"UPDATE C_CONTENT_QUESTION SET USER_TAGS = 'first' WHERE QUESTION_NUM = 1000",
                       "UPDATE C_CONTENT_QUESTION SET QUESTION_NAME = 'Renamed' WHERE QUESTION_NUM = 1000"}
        << QString() << refused << locked("C_CONTENT_QUESTION");
    // The level suffices for removing questions, yet the question is still not editable, so the
    // reason expected is the lock and not the missing access.
    QTest::newRow("administrator removes a supplied question")
        << "admin" << QStringList{"DELETE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000"} << QString() << refused
        << locked("C_CONTENT_QUESTION");
    QTest::newRow("administrator changes a supplied question's name")
        << "admin" << QStringList{"UPDATE C_CONTENT_QUESTION SET QUESTION_NAME = 'Theirs' WHERE QUESTION_NUM = 1000"}
        << QString() << refused << locked("C_CONTENT_QUESTION");
    // Its choices, ratings and links.
    QTest::newRow("teacher changes a supplied question's choice")
        << "teacher"
        << QStringList{"UPDATE C_QUESTION_CHOICE SET CHOICE_TEXT = 'Augmented' WHERE QUESTION_NUM = 1000 AND CHOICE_NUM = 2"}
        << QString() << refused << locked("C_QUESTION_CHOICE");
    // Names no choice, so it writes both rows. Choice 1 already holds 1; the change from 0 to 1 in
    // choice 2 is what is refused.
    QTest::newRow("teacher marks another choice of a supplied question correct")
        << "teacher" << QStringList{"UPDATE C_QUESTION_CHOICE SET IS_CORRECT_ANSWER = 1 WHERE QUESTION_NUM = 1000"}
        << QString() << refused << locked("C_QUESTION_CHOICE");
    // The fixture has choices 1 and 2, so 3 is free and the refusal cannot come from a duplicate
    // number.
    QTest::newRow("teacher adds a choice to a supplied question")
        << "teacher"
        << QStringList{"INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_TEXT) VALUES (1000, 3, 'Dim')"}
        << QString() << refused << locked("C_QUESTION_CHOICE");
    QTest::newRow("teacher removes a supplied question's choices")
        << "teacher" << QStringList{"DELETE FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = 1000"} << QString() << refused
        << locked("C_QUESTION_CHOICE");
    // A move touches two questions. Here the row leaves an editable one and would arrive at the
    // supplied one; the next row goes the other way. Both are refused, so the question before and
    // the question after the update each count. Choice number 7 is free in both.
    QTest::newRow("teacher moves the school's choice to a supplied question")
        << "teacher"
        << QStringList{"UPDATE C_QUESTION_CHOICE SET QUESTION_NUM = 1000, CHOICE_NUM = 7 WHERE QUESTION_NUM = 1000004 "
                       "AND CHOICE_NUM = 1"}
        << QString() << refused << locked("C_QUESTION_CHOICE");
    QTest::newRow("teacher moves a supplied question's choice to the school's question")
        << "teacher"
        << QStringList{"UPDATE C_QUESTION_CHOICE SET QUESTION_NUM = 1000004, CHOICE_NUM = 7 WHERE QUESTION_NUM = 1000 "
                       "AND CHOICE_NUM = 1"}
        << QString() << refused << locked("C_QUESTION_CHOICE");
    // The removal is already refused, whatever is inserted after it: replacing the rows as a set
    // is no way round the lock.
    QTest::newRow("teacher replaces a supplied question's ratings")
        << "teacher"
        << QStringList{"DELETE FROM C_QUESTION_RATING WHERE QUESTION_NUM = 1000",
                       "INSERT INTO C_QUESTION_RATING (QUESTION_NUM, RATING_NUM) VALUES (1000, 4)"}
        << QString() << refused << locked("C_QUESTION_RATING");
    QTest::newRow("teacher changes a supplied question's rating")
        << "teacher" << QStringList{"UPDATE C_QUESTION_RATING SET RATING_NUM = 5 WHERE QUESTION_NUM = 1000"} << QString()
        << refused << locked("C_QUESTION_RATING");
    QTest::newRow("teacher changes a supplied question's link options")
        << "teacher" << QStringList{"UPDATE C_QUESTION_EXTRACT SET OPTIONS = 'V3' WHERE QUESTION_NUM = 1000"} << QString()
        << refused << locked("C_QUESTION_EXTRACT");
    QTest::newRow("teacher links an extract to a supplied question")
        << "teacher"
        << QStringList{"INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE) VALUES (1000, 1, 26)"}
        << QString() << refused << locked("C_QUESTION_EXTRACT");
    QTest::newRow("teacher removes a supplied question's links")
        << "teacher" << QStringList{"DELETE FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = 1000"} << QString() << refused
        << locked("C_QUESTION_EXTRACT");
    // The school's own questions are the teacher's, as they were before the transaction.
    QTest::newRow("teacher changes the school's question with its choices, rating and link")
        << "teacher"
        << QStringList{"UPDATE C_CONTENT_QUESTION SET QUESTION_TEXT = 'Which chord?', INSTRUCTIONS_BLOB = 'Once.' "
                       "WHERE QUESTION_NUM = 1000001",
                       "UPDATE C_QUESTION_CHOICE SET CHOICE_TEXT = 'Diminished' WHERE QUESTION_NUM = 1000001 "
                       "AND CHOICE_NUM = 2",
                       "INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_TEXT) VALUES (1000001, 3, 'Aug')",
                       "UPDATE C_QUESTION_RATING SET RATING_NUM = 3 WHERE QUESTION_NUM = 1000001",
                       "UPDATE C_QUESTION_EXTRACT SET OPTIONS = 'V3' WHERE QUESTION_NUM = 1000001"}
        << "SELECT Q.QUESTION_TEXT || '/' || Q.INSTRUCTIONS_BLOB || '/' || C.CHOICE_TEXT || '/' || R.RATING_NUM || '/' "
           "|| E.OPTIONS FROM C_CONTENT_QUESTION Q JOIN C_QUESTION_CHOICE C ON C.QUESTION_NUM = Q.QUESTION_NUM "
           "JOIN C_QUESTION_RATING R ON R.QUESTION_NUM = Q.QUESTION_NUM JOIN C_QUESTION_EXTRACT E "
           "ON E.QUESTION_NUM = Q.QUESTION_NUM WHERE Q.QUESTION_NUM = 1000001 ORDER BY C.CHOICE_NUM"
        << QStringList{"Which chord?/Once./Major/3/V3", "Which chord?/Once./Diminished/3/V3", "Which chord?/Once./Aug/3/V3"}
        << QString();
    // The lock is written first, so the two later statements meet a question that already has
    // EDITABLE 0 within their own transaction. The probe gives the flag, the text of choice 1 and
    // the number of links left: "0/Locked in/0".
    QTest::newRow("teacher makes the school's question read-only with the rest of its save")
        << "teacher"
        << QStringList{"UPDATE C_CONTENT_QUESTION SET EDITABLE = 0 WHERE QUESTION_NUM = 1000003",
                       "UPDATE C_QUESTION_CHOICE SET CHOICE_TEXT = 'Locked in' WHERE QUESTION_NUM = 1000003 "
                       "AND CHOICE_NUM = 1",
                       "DELETE FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = 1000003"}
        << "SELECT Q.EDITABLE || '/' || C.CHOICE_TEXT || '/' || (SELECT COUNT(*) FROM C_QUESTION_EXTRACT E "
           "WHERE E.QUESTION_NUM = Q.QUESTION_NUM) FROM C_CONTENT_QUESTION Q JOIN C_QUESTION_CHOICE C "
           "ON C.QUESTION_NUM = Q.QUESTION_NUM AND C.CHOICE_NUM = 1 WHERE Q.QUESTION_NUM = 1000003"
        << QStringList{"0/Locked in/0"} << QString();
    // An import adds the questions it does not find, with their rows, in one transaction.
    QTest::newRow("teacher imports a supplied question with its choices, rating and link")
        << "teacher" << (QStringList{question(2000, 0, "Imported")} + withRows(2000))
        << "SELECT Q.EDITABLE || '/' || COUNT(C.CHOICE_NUM) FROM C_CONTENT_QUESTION Q JOIN C_QUESTION_CHOICE C "
           "ON C.QUESTION_NUM = Q.QUESTION_NUM WHERE Q.QUESTION_NUM = 2000 GROUP BY Q.EDITABLE"
        << QStringList{"0/2"} << QString();
    // Questions are removed by administrators; the removal of the school's question takes its
    // rows and the student's favourite along.
    QTest::newRow("teacher removes the school's question")
        << "teacher" << QStringList{"DELETE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000002"} << QString()
        << refused << QStringLiteral("Removing library questions needs the access of an administrator.");
    // Has to follow the teacher's refused attempt, which needs the question to be there. The
    // student's favourite goes with it, although an administrator may not write that row directly.
    // RDB$DATABASE is Firebird's table of one row, used to select the two counts.
    QTest::newRow("administrator removes the school's question that the student marked")
        << "admin" << QStringList{"DELETE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000002"}
        << "SELECT (SELECT COUNT(*) FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = 1000002) || '/' || (SELECT COUNT(*) FROM "
           "L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = 1000002) FROM RDB$DATABASE"
        << QStringList{"0/0"} << QString();
    // Favourites: one's own, of any question, at every level.
    QTest::newRow("teacher marks a supplied question as a favourite")
        << "teacher"
        << QStringList{"INSERT INTO L_USER_QUESTION_FAVOURITE (USER_NUM, QUESTION_NUM) SELECT USER_NUM, 1000 FROM G_USER "
                       "WHERE LOGIN_NAME = 'teacher'"}
        << "SELECT COUNT(*) FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = 1000 AND USER_NUM = " + userNum("teacher")
        << QStringList{"1"} << QString();
    // Leaves 1000001 with two favourites, the teacher's from the fixture and this one, which a
    // later row relies on.
    QTest::newRow("student marks the school's question as a favourite")
        << "student"
        << QStringList{"INSERT INTO L_USER_QUESTION_FAVOURITE (USER_NUM, QUESTION_NUM) SELECT USER_NUM, 1000001 "
                       "FROM G_USER WHERE LOGIN_NAME = 'student'"}
        << "SELECT COUNT(*) FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = 1000001 AND USER_NUM = "
               + userNum("student")
        << QStringList{"1"} << QString();
    // The fixture holds this favourite, so the statement really meets a row; a removal that
    // matched nothing would have nothing to be refused for.
    QTest::newRow("teacher clears the student's favourite")
        << "teacher"
        << QStringList{"DELETE FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = 1000 AND USER_NUM = " + userNum("student")}
        << QString() << refused << others;
    // Nobody has marked 1000004, so the reason is the owner of the new row and not a favourite
    // that exists already.
    QTest::newRow("administrator marks a favourite for the student")
        << "admin"
        << QStringList{"INSERT INTO L_USER_QUESTION_FAVOURITE (USER_NUM, QUESTION_NUM) SELECT USER_NUM, 1000004 FROM G_USER "
                       "WHERE LOGIN_NAME = 'student'"}
        << QString() << refused << others;
    // By now both questions are marked by the student and by the teacher, so the statement covers
    // two rows of the teacher's own and two of the student's. It is refused as a whole, and the
    // teacher's own two must remain too.
    QTest::newRow("teacher clears every favourite of a question")
        << "teacher" << QStringList{"DELETE FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM IN (1000, 1000001)"}
        << QString() << refused << others;
    QTest::newRow("student clears the teacher's favourite")
        << "student"
        << QStringList{"DELETE FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = 1000001 AND USER_NUM = "
                       + userNum("teacher")}
        << QString() << refused << others;
    // Below the teacher, no question row is written.
    QTest::newRow("student changes the school's question")
        << "student" << QStringList{"UPDATE C_CONTENT_QUESTION SET QUESTION_TEXT = 'Mine' WHERE QUESTION_NUM = 1000004"}
        << QString() << refused << QStringLiteral("You may not change C_CONTENT_QUESTION.");
    // The same form of statement that the teacher may use on this question. The reason names the
    // table and not the lock, since at this level the tags are closed as well.
    QTest::newRow("student tags a supplied question")
        << "student"
        << QStringList{"UPDATE OR INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, USER_TAGS) VALUES (1000, 'mine') "
                       "MATCHING (QUESTION_NUM)"}
        << QString() << refused << QStringLiteral("You may not change C_CONTENT_QUESTION.");
    QTest::newRow("student adds a choice to the school's question")
        << "student"
        << QStringList{"INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_TEXT) VALUES (1000004, 9, 'Mine')"}
        << QString() << refused << QStringLiteral("You may not change C_QUESTION_CHOICE.");
    QTest::newRow("assistant rates the school's question")
        << "assistant"
        << QStringList{"INSERT INTO C_QUESTION_RATING (QUESTION_NUM, RATING_NUM) VALUES (1000004, 5)"} << QString()
        << refused << QStringLiteral("You may not change C_QUESTION_RATING.");
    QTest::newRow("assistant removes the school's links")
        << "assistant" << QStringList{"DELETE FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = 1000004"} << QString()
        << refused << QStringLiteral("You may not change C_QUESTION_EXTRACT.");
}

// Runs one row: takes the state, signs in as the row's user, sends the statements in one
// transaction, then checks either that nothing changed or that the probe finds what was committed.
void tst_CloudPeerQuestionRights::questionWrites()
{
    QFETCH(QString, login);
    QFETCH(QStringList, statements);
    QFETCH(QString, probe);
    QFETCH(QStringList, committed);
    QFETCH(QString, refusal);

    // Taken anew for each row, because earlier rows have changed the database for good.
    const QStringList before = state();
    const QSqlDatabase database = signIn(login);
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TTaskResult result;
    bool ok = true;
    {
        // The inner block ends the query and the transaction before anything is read back, so the
        // checks below see the finished outcome.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // After the first failure no further statement is sent and no commit tried, so result
        // keeps the reason of the statement that failed.
        for (const QString &statement : std::as_const(statements))
            ok = ok && query.exec(result, statement);
        // A refusal may come from a statement or from the commit; both report into result and both
        // count.
        ok = ok && transaction.commit(result);
    }
    if (committed.isEmpty()) {
        QVERIFY2(!ok, "the write was committed");
        // Without this, a misspelt column or a broken connection would pass for a refusal. The
        // reason need only be contained in the message, which may have other text around it.
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        QCOMPARE(state(), before);
        return;
    }
    QVERIFY2(ok, qPrintable(result.fullMessage()));
    // Read through the teacher's connection and not the writer's, so the lines are what another
    // user finds after the commit.
    QCOMPARE(rows(mReader, probe), committed);
    // Catches a write that reports success and changes nothing. A row that should commit must
    // therefore alter something state() reads, and not just set values that are there already.
    QVERIFY(state() != before);
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included here, after the class.
QTEST_MAIN(tst_CloudPeerQuestionRights)
#include "tst_cloud_peer_question_rights.moc"
