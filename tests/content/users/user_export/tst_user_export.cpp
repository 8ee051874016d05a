// The student export against copies of the packaged database: the exact bytes of the file
// (header, order, quoting, the students left out), an empty school, a file that cannot be
// made, and a failing query that leaves an existing file as it was. The function
// exportForReaders also hands its export to the Python reader of tests/support/read_back_csv.py.

#include "content/users/user_list.h"

#include "core/task_result.h"
#include "packaged_test_database.h"
#include "report_fixture.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

namespace {

// One G_USER row as UTF-8 literals. The last three fields default to 0, so a row names them only
// to differ: fay has access 1 and is left out, while cara is hidden with login disabled and is
// still expected in the export.
struct TStudentRow
{
    const char *login;
    int classNum;
    const char *first;
    const char *last;
    const char *email;
    // For exported rows this is also an index into voiceNames in exportForReaders, 0 to 3; eve's 9
    // fits neither that list nor G_VOICE.
    int voice;
    const char *externalId;
    int access = 0;
    int hidden = 0;
    int disableLogin = 0;
};

// Stored in this order; exported by login name as the database orders it, so "Zed"
// (upper case) comes before "amy".
const TStudentRow Students[] = {
    {"cara", 6, "Çara", "Øst ", "+1", 1, "@home", 0, 1, 1},
    {"amy", 5, "Amy", "Ng", "amy@example.org", 3, "-7"},
    {"bo\"b", 6, "Line\nBreak", " Lead", "semi;colon", 0, "=SUM(A1)"},
    {"Zed", 1, "", "", "", 2, ""},
    // Left out: a class without a G_CLASS row, a voice without a G_VOICE row, a teacher.
    {"dan", 99, "Dan", "Doe", "", 2, ""},
    {"eve", 5, "Eve", "Eck", "", 9, ""},
    {"fay", 5, "Fay", "Fox", "", 2, "", 1},
};

// Quotes surround empty text and text with a comma, a quote, a line feed, or a space at either
// end; a quote inside is doubled, so bo"b becomes "bo""b". A semicolon or a leading =, +, - or @
// brings no quotes. Lines end in a bare line feed.
const char ExpectedFile[] = "LOGIN_NAME,CLASS_NAME,FIRST_NAME,LAST_NAME,EMAIL,VOICE_NAME,EXTERNAL_ID\n"
                            "Zed,Default Class,\"\",\"\",\"\",Alto,\"\"\n"
                            "amy,\"Choir, Senior\",Amy,Ng,amy@example.org,Soprano,-7\n"
                            "\"bo\"\"b\",Band,\"Line\nBreak\",\" Lead\",semi;colon,Bass,=SUM(A1)\n"
                            "cara,Band,Çara,\"Øst \",+1,Tenor,@home\n";

// Class 1, which Zed uses, is not added here because the packaged database already has it as
// Default Class. Class 99 must stay absent, or dan would be exported.
const QStringList Classes = {
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (5, 'Choir, Senior')"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (6, 'Band')"),
};

// Numbers the rows from 1000001 in array order, so cara has the lowest number yet is exported
// last; an export sorted by USER_NUM would not match ExpectedFile.
bool insertStudents(const QSqlDatabase &database)
{
    QSqlQuery query(database);
    // Placeholders are filled by position, so the addBindValue calls below must keep the order of
    // this column list. After each exec the binding starts again at the first placeholder, which
    // lets one prepared statement serve every row.
    query.prepare(QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM, FIRST_NAME, LAST_NAME, EMAIL, "
                                 "VOICETYPE, EXTERNAL_ID, USER_ACCESS, HIDDEN, DISABLE_LOGIN) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int userNum = 1000001;
    for (const TStudentRow &row : Students) {
        query.addBindValue(userNum++);
        query.addBindValue(QString::fromUtf8(row.login));
        query.addBindValue(row.classNum);
        query.addBindValue(QString::fromUtf8(row.first));
        query.addBindValue(QString::fromUtf8(row.last));
        query.addBindValue(QString::fromUtf8(row.email));
        query.addBindValue(row.voice);
        query.addBindValue(QString::fromUtf8(row.externalId));
        query.addBindValue(row.access);
        query.addBindValue(row.hidden);
        query.addBindValue(row.disableLogin);
        if (!query.exec()) {
            qWarning() << query.lastError().text();
            return false;
        }
    }
    return true;
}

// The marker keeps a file that cannot be opened distinct from an empty one, so a comparison fails
// with a telling value.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Qt Test runs the private slots in turn on one object, so the tests share both members below.
// Each opens its own database: noStudents expects a count of 0, which rows left over from
// exportBytes would spoil.
class tst_UserExport : public QObject
{
    Q_OBJECT

private slots:
    void exportBytes();
    void noStudents();
    void unableToOpen();
    void failedQueryKeepsFile();
    void exportForReaders();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("user_export")};
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir mFolder;
};

void tst_UserExport::exportBytes()
{
    const QSqlDatabase database = mDatabases.open(Classes);
    QVERIFY(database.isValid());
    QVERIFY(insertStudents(database));
    const QString path = mFolder.filePath(QStringLiteral("students.csv"));
    {
        // The enclosing block closes the file, so its text is on disk before the export starts.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older, longer file that the export replaces completely\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
    }
    TTaskResult result;
    // The result counts students without the header: seven rows less dan, eve and fay gives 4.
    QCOMPARE(TUserList::studentExport(result, database, path), 4);
    QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));
    QCOMPARE(QString::fromUtf8(fileBytes(path)), QString::fromUtf8(ExpectedFile));
}

void tst_UserExport::noStudents()
{
    // The teacher's USER_ACCESS of 1 keeps the export empty although G_USER has a row.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, USER_ACCESS) VALUES (1000001, 'teacher', 1)")});
    QVERIFY(database.isValid());
    const QString path = mFolder.filePath(QStringLiteral("nobody.csv"));
    TTaskResult result;
    QCOMPARE(TUserList::studentExport(result, database, path), 0);
    // An empty result still writes the header line and is a success with 0, unlike the -1 of a
    // failure.
    QCOMPARE(fileBytes(path), QByteArray("LOGIN_NAME,CLASS_NAME,FIRST_NAME,LAST_NAME,EMAIL,VOICE_NAME,EXTERNAL_ID\n"));
}

void tst_UserExport::unableToOpen()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isValid());
    // The parent folders do not exist, so the file cannot be created.
    const QString path = mFolder.filePath(QStringLiteral("no/such/folder/students.csv"));
    TTaskResult result;
    QCOMPARE(TUserList::studentExport(result, database, path), -1);
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.message(), QStringLiteral("Unable to open file ") + path);
    QVERIFY(result.detail().isEmpty());
    QCOMPARE(result.code(), 0);
    QVERIFY(!QFile::exists(path));
}

void tst_UserExport::failedQueryKeepsFile()
{
    const QSqlDatabase database = mDatabases.open(Classes);
    QVERIFY(database.isValid());
    QVERIFY(insertStudents(database));
    // The report procedures and views read the voices too.
    for (const QString &drop : TReportFixture::dropReportObjects())
        QVERIFY2(TPackagedTestDatabase::run(database, drop), qPrintable(drop));
    // The export takes its voice names from this table, so its query now fails although the path
    // is writable.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TABLE G_VOICE")));
    const QString path = mFolder.filePath(QStringLiteral("kept.csv"));
    const QByteArray earlier("LOGIN_NAME,CLASS_NAME\nearlier,export\n");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(earlier);
    }
    TTaskResult result;
    QCOMPARE(TUserList::studentExport(result, database, path), -1);
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    // This holds only if the target is left untouched until the query has succeeded.
    QCOMPARE(fileBytes(path), earlier);
    // No temporary file is left behind.
    QCOMPARE(QDir(mFolder.path()).entryList({QStringLiteral("kept.csv*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("kept.csv")});
}

// With KD_CSV_READBACK_DIR set, both files go to that folder and outlast the test; otherwise they
// go to the temporary folder, where students.csv replaces the one from exportBytes.
void tst_UserExport::exportForReaders()
{
    // Python's csv module reads what is written here (read_back_csv.py), beside the texts as
    // stored, header first, students in the export's order.
    const QString folder = qEnvironmentVariable("KD_CSV_READBACK_DIR", mFolder.path());
    const QSqlDatabase database = mDatabases.open(Classes);
    QVERIFY(database.isValid());
    QVERIFY(insertStudents(database));
    TTaskResult result;
    QCOMPARE(TUserList::studentExport(result, database, folder + QStringLiteral("/students.csv")), 4);

    // Built from Students and not from the exported file, so the reader compares two independent
    // results.
    QJsonArray expected;
    expected.append(QJsonArray{"LOGIN_NAME", "CLASS_NAME", "FIRST_NAME", "LAST_NAME", "EMAIL", "VOICE_NAME",
                               "EXTERNAL_ID"});
    const QMap<int, QString> classNames{{1, "Default Class"}, {5, "Choir, Senior"}, {6, "Band"}};
    const QStringList voiceNames{"Bass", "Tenor", "Alto", "Soprano"};
    // Positions in Students in export order: 3 is Zed, 1 amy, 2 bo"b, 0 cara. Reordering Students
    // or adding an exported row means changing this list and ExpectedFile too.
    for (int index : {3, 1, 2, 0}) {
        const TStudentRow &row = Students[index];
        expected.append(QJsonArray{QString::fromUtf8(row.login), classNames.value(row.classNum),
                                   QString::fromUtf8(row.first), QString::fromUtf8(row.last),
                                   QString::fromUtf8(row.email), voiceNames.at(row.voice),
                                   QString::fromUtf8(row.externalId)});
    }
    QFile json(folder + QStringLiteral("/expected.json"));
    QVERIFY(json.open(QIODevice::WriteOnly));
    QVERIFY(json.write(QJsonDocument(expected).toJson()) > 0);
}

// Supplies a main with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_UserExport)
#include "tst_user_export.moc"
