// Students imported from text files into copies of the packaged database: the files are
// written by python3 (UTF-8, UTF-16 with its byte-order mark, lone carriage returns,
// invalid UTF-8), each line's checks stop the import at that line with the students above
// it committed and able to sign in and their lines named, and no password shows in a result
// or a log line.

#include "application/user_import/user_import.h"

#include "application/settings/program_settings.h"
#include "argon2_tool.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "packaged_test_database.h"
#include "python_file.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Amy is in the school already; the choir and the band are its classes besides the default.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (5, 'Choir', 47)"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (6, 'Band', 47)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (1000001, 0, 'amy', 1)"),
    QStringLiteral("ALTER SEQUENCE GEN_G_USER RESTART WITH 1000009"),
};

const TIntTextList Classes{{1, QStringLiteral("Default Class")}, {5, QStringLiteral("Choir")}, {6, QStringLiteral("Band")}};

QStringList sLogLines;

void recordMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    sLogLines << message;
}

// The log lines written while it lives, debug lines included.
class TLogCapture
{
public:
    TLogCapture()
        : mPrevious(qInstallMessageHandler(recordMessages))
    {
        sLogLines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    }
    ~TLogCapture()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        qInstallMessageHandler(mPrevious);
    }

private:
    QtMessageHandler mPrevious;
};

// What each imported student became: login, first name, default class, voice, the two
// option flags, its classes and its programs.
QStringList importedStudents(const QSqlDatabase &database)
{
    QStringList students;
    const QStringList users = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT USER_NUM, LOGIN_NAME, FIRST_NAME, CLASS_NUM, VOICETYPE, "
                                 "MUST_CHANGE_PASSWORD, SHOW_CORRECT_FEEDBACK, USER_ACCESS FROM G_USER "
                                 "WHERE USER_NUM > 1000001 ORDER BY USER_NUM"));
    for (const QString &user : users) {
        QStringList values = user.split(QLatin1Char('|'));
        const QString userNum = values.takeFirst();
        const QStringList classes = TPackagedTestDatabase::rows(
            database, QStringLiteral("SELECT CLASS_NUM FROM G_USER_CLASS WHERE USER_NUM = %1 ORDER BY 1").arg(userNum));
        const QStringList apps = TPackagedTestDatabase::rows(
            database, QStringLiteral("SELECT APP_NUM FROM G_USER_APP WHERE USER_NUM = %1 ORDER BY 1").arg(userNum));
        students << values.join(QLatin1Char('|')) + QStringLiteral(" classes ") + classes.join(QLatin1Char(','))
                        + QStringLiteral(" apps ") + apps.join(QLatin1Char(','));
    }
    return students;
}

} // namespace

class tst_UserImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void columnNames_data();
    void columnNames();
    void importsFile_data();
    void importsFile();
    void optionsReachEveryStudent();
    void unknownClassesAreNamed_data();
    void unknownClassesAreNamed();
    void refusedLinesAreNamed_data();
    void refusedLinesAreNamed();
    void groupsOfStudentsSkipRepeatedNames();
    void stopKeepsStudentsAboveWhoSignIn();
    void againSkipsTheCommittedStudents();

private:
    // The file of the bytes read as the users page reads it for the preview, with the
    // school's classes, its header usable.
    void readForPreview(const QString &bytes, TUserImport &import);

    TPackagedTestDatabase mDatabases{QStringLiteral("user_import")};
    QTemporaryDir mFolder;
};

void tst_UserImport::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QVERIFY(mFolder.isValid());
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDatabaseCloud = false;
    settings->mPwsLength = 6;
    settings->mPwsNumbers = true;
    settings->mPwsUpperLower = false;
    settings->mPwsPunctuation = false;
}

void tst_UserImport::columnNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("optional");

    QTest::newRow("login") << 0 << "LOGIN_NAME" << false;
    QTest::newRow("password") << 1 << "PASSWORD" << false;
    QTest::newRow("email") << 5 << "EMAIL" << true;
    QTest::newRow("voice") << 6 << "VOICE" << false;
    QTest::newRow("yarvela") << 7 << "YARVELA" << true;
    QTest::newRow("zentoria") << 8 << "ZENTORIA" << true;
    QTest::newRow("external id") << 9 << "EXTERNAL_ID" << false;
    QTest::newRow("below") << -1 << "?" << false;
    QTest::newRow("above") << 10 << "?" << false;
}

void tst_UserImport::columnNames()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(bool, optional);
    QCOMPARE(QString::fromLatin1(TUserImport::columnName(index)), name);
    QCOMPARE(TUserImport::columnOptional(index), optional);
}

void tst_UserImport::importsFile_data()
{
    QTest::addColumn<QString>("bytes");     // a Python bytes expression
    QTest::addColumn<QString>("problem");   // the failure's text, with <file> and <max>; empty: success
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("duplicates");
    QTest::addColumn<QStringList>("students");
    QTest::addColumn<QStringList>("secrets"); // passwords of the file

    const QString both = QStringLiteral(" apps 1,2");
    QTest::newRow("only the header") << "b'LOGIN_NAME,PASSWORD\\n'" << "" << 0 << 0 << QStringList() << QStringList();
    QTest::newRow("headers in any case, order and blanks")
        << "b' password , Login_Name \\r\\nsecret7,ann\\r\\n'" << "" << 1 << 0
        << QStringList{"ANN||1|2|0|1|0 classes 1" + both} << QStringList{"secret7"};
    QTest::newRow("an unknown header names the first only")
        << "b'LOGIN_NAME,NICK,PASSWORD,ALIAS\\nann,a,secret7,b\\n'" << "Unknown column header 'NICK'." << 0 << 0
        << QStringList() << QStringList{"secret7"};
    QTest::newRow("no password column") << "b'login_name,first_name\\nann,Ann\\n'"
                                        << "You must include the column header PASSWORD." << 0 << 0 << QStringList()
                                        << QStringList();
    QTest::newRow("no login column") << "b'PASSWORD\\nsecret7\\n'" << "You must include the column header LOGIN_NAME."
                                     << 0 << 0 << QStringList() << QStringList{"secret7"};
    QTest::newRow("a blank line counts for the line numbers")
        << "b'LOGIN_NAME,PASSWORD\\nann,secret7\\n   \\nbob\\n'"
        << "The student of line 2 was imported; line 4 and the lines after it were not.\n\n"
           "Line 4:  Expected 2 columns, found 1."
        << 1 << 0
        << QStringList{"ANN||1|2|0|1|0 classes 1" + both} << QStringList{"secret7"};
    QTest::newRow("one field more") << "b'LOGIN_NAME,PASSWORD\\nann,secret7,x\\n'"
                                    << "Line 2:  Expected 2 columns, found 3." << 0 << 0 << QStringList()
                                    << QStringList{"secret7"};
    QTest::newRow("a login in use in another case")
        << "b'LOGIN_NAME,PASSWORD\\nAMY,secret7\\nbob,secret8\\n'" << "" << 1 << 1
        << QStringList{"BOB||1|2|0|1|0 classes 1" + both} << QStringList{"secret7", "secret8"};
    QTest::newRow("classes by name ignoring case, else the default")
        << "b'LOGIN_NAME,PASSWORD,CLASS\\nann,secret7,choir\\nbob,secret8,Orchestra\\ncy,secret9,\\n'" << "" << 3 << 0
        << QStringList{"ANN||5|2|0|1|0 classes 5" + both, "BOB||1|2|0|1|0 classes 1" + both,
                       "CY||1|2|0|1|0 classes 1" + both}
        << QStringList{"secret7", "secret8", "secret9"};
    QTest::newRow("voices in any case, else alto")
        << "b'LOGIN_NAME,PASSWORD,VOICE\\nann,secret7,soprano\\nbob,secret8,SOPRANO\\ncy,secret9,Bass\\ndi,secret6,baritone\\n'"
        << "" << 4 << 0
        << QStringList{"ANN||1|3|0|1|0 classes 1" + both, "BOB||1|3|0|1|0 classes 1" + both,
                       "CY||1|0|0|1|0 classes 1" + both, "DI||1|2|0|1|0 classes 1" + both}
        << QStringList{"secret7", "secret8", "secret9", "secret6"};
    QTest::newRow("programs from the file")
        << "b'LOGIN_NAME,PASSWORD,YARVELA,ZENTORIA\\na1,secret1,no,yes\\na2,secret2,N,1\\na3,secret3,0,x\\n"
           "a4,secret4,false,\\na5,secret5,yes,false\\n'"
        << "" << 5 << 0
        << QStringList{"A1||1|2|0|1|0 classes 1 apps 2", "A2||1|2|0|1|0 classes 1 apps 2",
                       "A3||1|2|0|1|0 classes 1 apps 2", "A4||1|2|0|1|0 classes 1 apps ",
                       "A5||1|2|0|1|0 classes 1 apps 1"}
        << QStringList{"secret1", "secret2", "secret3", "secret4", "secret5"};
    QTest::newRow("a quoted name with a comma and a quote")
        << "b'LOGIN_NAME,PASSWORD,FIRST_NAME\\nann,secret7,\"Smith, \"\"Jr\"\"\"\\n'" << "" << 1 << 0
        << QStringList{"ANN|Smith, \"Jr\"|1|2|0|1|0 classes 1" + both} << QStringList{"secret7"};
    QTest::newRow("a password of 101 characters, named without it")
        << "b'LOGIN_NAME,PASSWORD\\nann,' + b'7' * 101 + b'\\n'"
        << "Line 2:  PASSWORD length 101 is longer than the maximum allowed 100." << 0 << 0 << QStringList()
        << QStringList{QString(101, QLatin1Char('7'))};
    QTest::newRow("a long first name is named with its text")
        << "b'LOGIN_NAME,PASSWORD,FIRST_NAME\\nann,secret7,' + b'N' * 300 + b'\\n'"
        << "Line 2:  FIRST_NAME \"" + QString(300, QLatin1Char('N')) + "\" length 300 is longer than the maximum allowed <max>."
        << 0 << 0 << QStringList() << QStringList{"secret7"};
    QTest::newRow("an empty password") << "b'LOGIN_NAME,PASSWORD\\nann,secret7\\nbob,  \\n'"
                                       << "The student of line 2 was imported; line 3 and the lines after it were "
                                          "not.\n\nLine 3:  LOGIN_NAME or PASSWORD value is empty."
                                       << 1 << 0
                                       << QStringList{"ANN||1|2|0|1|0 classes 1" + both} << QStringList{"secret7"};
    QTest::newRow("a stop names the lines written, not the duplicates")
        << "b'LOGIN_NAME,PASSWORD\\nann,secret7\\nbob,secret8\\namy,secret9\\ncy,secret6\\ndi,sec5\\n'"
        << "The students of lines 2-3, 5 were imported; line 6 and the lines after it were not.\n\n"
           "Line 6:  the password for DI is not strong enough:\nmust be at least 6 characters"
        << 3 << 1
        << QStringList{"ANN||1|2|0|1|0 classes 1" + both, "BOB||1|2|0|1|0 classes 1" + both,
                       "CY||1|2|0|1|0 classes 1" + both}
        << QStringList{"secret7", "secret8", "secret9", "secret6", "sec5"};
    QTest::newRow("the student export's column names")
        << "b'LOGIN_NAME,PASSWORD,CLASS_NAME,VOICE_NAME\\nann,secret7,Choir,Soprano\\n'" << "" << 1 << 0
        << QStringList{"ANN||5|3|0|1|0 classes 5" + both} << QStringList{"secret7"};
    QTest::newRow("a weak password names the rules, not the password")
        << "b'LOGIN_NAME,PASSWORD\\nann,sec7\\n'"
        << "Line 2:  the password for ANN is not strong enough:\nmust be at least 6 characters" << 0 << 0
        << QStringList() << QStringList{"sec7"};
    QTest::newRow("two broken rules on lines of their own")
        << "b'LOGIN_NAME,PASSWORD\\nann,\"ab cd\"\\n'"
        << "Line 2:  the password for ANN is not strong enough:\nmust be at least 6 characters\n"
           "must not contain spaces\nmust contain at least one digit"
        << 0 << 0 << QStringList() << QStringList{"ab cd"};
    QTest::newRow("UTF-16 with its byte-order mark")
        << "'LOGIN_NAME,PASSWORD,FIRST_NAME\\r\\nzoe,s\u00e9cret7,Zo\u00eb\\r\\n'.encode('utf-16')" << "" << 1 << 0
        << QStringList{QStringLiteral("ZOE|Zo\u00eb|1|2|0|1|0 classes 1") + both} << QStringList{"s\u00e9cret7"};
    QTest::newRow("UTF-8 with its byte-order mark")
        << "'\\ufeffLOGIN_NAME,PASSWORD\\nzoe,secret7\\n'.encode('utf-8')" << "" << 1 << 0
        << QStringList{"ZOE||1|2|0|1|0 classes 1" + both} << QStringList{"secret7"};
    QTest::newRow("lone carriage returns end lines")
        << "b'LOGIN_NAME,PASSWORD\\rann,secret7\\rbob,secret8\\r'" << "" << 2 << 0
        << QStringList{"ANN||1|2|0|1|0 classes 1" + both, "BOB||1|2|0|1|0 classes 1" + both}
        << QStringList{"secret7", "secret8"};
    QTest::newRow("invalid UTF-8 is named without the line")
        << "b'LOGIN_NAME,PASSWORD\\nann,secret7\\nbob,s\\xffcret8\\n'"
        << "File <file> contains invalid utf-8 on line 3" << 0 << 0 << QStringList()
        << QStringList{"secret7", "cret8", "73656372657437", "6372657438"};
    QTest::newRow("an empty file") << "b''" << "The file is empty" << 0 << 0 << QStringList() << QStringList();
}

void tst_UserImport::importsFile()
{
    QFETCH(QString, bytes);
    QFETCH(QString, problem);
    QFETCH(int, inserted);
    QFETCH(int, duplicates);
    QFETCH(QStringList, students);
    QFETCH(QStringList, secrets);

    const QString path = writePythonFixture(mFolder, QStringLiteral("students.csv"), bytes);
    QVERIFY(!path.isEmpty());
    const QSqlDatabase database = mDatabases.open(Fixture);
    QVERIFY(database.isOpen());
    const QString expected = QString(problem)
                                 .replace(QStringLiteral("<file>"), path)
                                 .replace(QStringLiteral("<max>"), QString::number(TUser::firstNameMaxLength(database)));

    TTaskResult result;
    TUserImport import;
    import.classes = Classes;
    bool imported = false;
    {
        const TLogCapture capture;
        imported = import.readFile(result, path) && import.importLines(result, database);
    }
    QCOMPARE(imported, problem.isEmpty());
    QCOMPARE(result.fullMessage(), expected);
    if (!imported)
        QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(import.inserted, inserted);
    QCOMPARE(import.duplicates, duplicates);
    QCOMPARE(importedStudents(database), students);
    for (const QString &secret : std::as_const(secrets)) {
        QVERIFY2(!result.fullMessage().contains(secret), qPrintable(secret));
        for (const QString &line : std::as_const(sLogLines))
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
}

void tst_UserImport::readForPreview(const QString &bytes, TUserImport &import)
{
    const QString path = writePythonFixture(mFolder, QStringLiteral("preview.csv"), bytes);
    QVERIFY(!path.isEmpty());
    TTaskResult result;
    import.classes = Classes;
    QVERIFY2(import.readFile(result, path), qPrintable(result.fullMessage()));
    QCOMPARE(import.readHeader(), QString());
}

void tst_UserImport::unknownClassesAreNamed_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QStringList>("unknown");

    QTest::newRow("no class column") << "b'LOGIN_NAME,PASSWORD\\nann,secret7\\n'" << QStringList();
    QTest::newRow("known in any case, or empty")
        << "b'LOGIN_NAME,PASSWORD,CLASS\\nann,secret7,choir\\nbob,secret8,\\n'" << QStringList();
    QTest::newRow("unknown ones by line, blank lines counted")
        << "b'CLASS_NAME,LOGIN_NAME,PASSWORD\\nOrchestra,ann,secret7\\n\\nBand,bob,secret8\\n Strings ,cy,secret9\\n'"
        << QStringList{QStringLiteral("Line 2:  there is no class \"Orchestra\"; the student joins the default class."),
                       QStringLiteral("Line 5:  there is no class \"Strings\"; the student joins the default class.")};
}

// The preview says which students' classes the school does not have.
void tst_UserImport::unknownClassesAreNamed()
{
    QFETCH(QString, bytes);
    QFETCH(QStringList, unknown);
    TUserImport import;
    readForPreview(bytes, import);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(import.unknownClasses(), unknown);
}

void tst_UserImport::refusedLinesAreNamed_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QStringList>("refused");

    QTest::newRow("every line fine") << "b'LOGIN_NAME,PASSWORD\\nann,secret7\\n\\nbob,secret8\\n'" << QStringList();
    QTest::newRow("a line with semicolons")
        << "b'LOGIN_NAME,PASSWORD,CLASS\\nann,secret7,Choir\\nbob;secret8;Band\\n'"
        << QStringList{QStringLiteral("Line 3:  Expected 3 columns, found 1. Fields are separated by commas; "
                                      "this line has semicolons.")};
    QTest::newRow("a field more, a semicolon inside one")
        << "b'LOGIN_NAME,PASSWORD\\nann,secret7,x\\n\\\"bob;b\\\",secret8\\n'"
        << QStringList{QStringLiteral("Line 2:  Expected 2 columns, found 3.")};
    QTest::newRow("each refusal by its line, blank lines counted")
        << "b'LOGIN_NAME,PASSWORD\\nann;secret7\\n\\nbob,short\\n,secret9\\n'"
        << QStringList{QStringLiteral("Line 2:  Expected 2 columns, found 1. Fields are separated by commas; "
                                      "this line has semicolons."),
                       QStringLiteral("Line 4:  the password for BOB is not strong enough:\n"
                                      "must be at least 6 characters\nmust contain at least one digit"),
                       QStringLiteral("Line 5:  LOGIN_NAME or PASSWORD value is empty.")};
}

// The preview names every line the import refuses, in the words the import stops with at
// the first of them, and never with its password.
void tst_UserImport::refusedLinesAreNamed()
{
    QFETCH(QString, bytes);
    QFETCH(QStringList, refused);
    TUserImport import;
    readForPreview(bytes, import);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(import.refusedLines(), refused);
    for (const QString &text : std::as_const(refused))
        QVERIFY2(!text.contains(QLatin1String("secret")), qPrintable(text));

    TTaskResult result;
    const QSqlDatabase database = mDatabases.open(Fixture);
    QVERIFY(database.isOpen());
    QCOMPARE(import.importLines(result, database), refused.isEmpty());
    if (!refused.isEmpty())
        QVERIFY2(result.fullMessage().endsWith(refused.constFirst()), qPrintable(result.fullMessage()));
}

// More students than one commit takes, some of them named twice in the file, once in the
// same group and once in a later one: each name is written once, and every student signs
// in with the password of their first line.
void tst_UserImport::groupsOfStudentsSkipRepeatedNames()
{
    QString text = QStringLiteral("LOGIN_NAME,PASSWORD\n");
    QList<QPair<QString, QString>> students;
    for (int student = 1; student <= 40; ++student) {
        const QString login = QStringLiteral("PUPIL%1").arg(student);
        const QString password = QStringLiteral("Pass%1word").arg(student);
        text += login.toLower() + QLatin1Char(',') + password + QLatin1Char('\n');
        students.append({login, password});
        // PUPIL5 again after PUPIL8, in the same commit, and PUPIL2 after PUPIL37, in a later one.
        if (student == 8)
            text += QStringLiteral("Pupil5,Other1word\n");
        if (student == 37)
            text += QStringLiteral("pupil2,Other2word\n");
    }
    QTemporaryFile file(mFolder.filePath(QStringLiteral("groups-XXXXXX.csv")));
    QVERIFY(file.open());
    QVERIFY(file.write(text.toUtf8()) > 0);
    file.close();

    const QSqlDatabase database = mDatabases.open(Fixture);
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUserImport import;
    import.classes = Classes;
    QVERIFY(import.readFile(result, file.fileName()));
    QVERIFY2(import.importLines(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(import.inserted, 40);
    QCOMPARE(import.duplicates, 2);
    QCOMPARE(TPackagedTestDatabase::value(database, "SELECT COUNT(*) FROM G_USER WHERE LOGIN_NAME LIKE 'PUPIL%'").toInt(), 40);
    for (const auto &[login, password] : std::as_const(students)) {
        TTaskResult check;
        QCOMPARE(TDatabase::passwordCheckName(check, database, true, login, password, 0).result, 1);
    }
}

// The options of the form reach every new student; without program columns the two
// defaults decide.
void tst_UserImport::optionsReachEveryStudent()
{
    const QString path = writePythonFixture(mFolder, QStringLiteral("options.csv"), QStringLiteral("b'LOGIN_NAME,PASSWORD\\nann,secret7\\nbob,secret8\\n'"));
    QVERIFY(!path.isEmpty());
    const QSqlDatabase database = mDatabases.open(Fixture);
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUserImport import;
    import.classes = Classes;
    import.defaultClass = 6;
    import.defaultYarvela = false;
    import.mustChangePassword = true;
    import.showCorrectFeedback = false;
    QVERIFY2(import.readFile(result, path) && import.importLines(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(importedStudents(database),
             QStringList({"ANN||6|2|1|0|0 classes 6 apps 2", "BOB||6|2|1|0|0 classes 6 apps 2"}));
}

// A file whose third line fails: the two students above it are committed, each with its
// password, which signs them in and is the hash the argon2 tool makes of it.
void tst_UserImport::stopKeepsStudentsAboveWhoSignIn()
{
    const QString path = writePythonFixture(mFolder, QStringLiteral("third_fails.csv"),
                                      QStringLiteral("b'LOGIN_NAME,PASSWORD,FIRST_NAME\\nann,Larkspur-19,Ann\\n"
                                                     "bob,Sunflower-73,Bob\\ncy,short,Cy\\ndi,Daffodil-42,Di\\n'"));
    QVERIFY(!path.isEmpty());
    const QList<QPair<QString, QString>> committed{{"ANN", "Larkspur-19"}, {"BOB", "Sunflower-73"}};
    // A fresh salt each time: imported again while the tool cannot be given a salt.
    for (int attempt = 1;; ++attempt) {
        const QSqlDatabase database = mDatabases.open(Fixture);
        QVERIFY(database.isOpen());
        TTaskResult result;
        TUserImport import;
        import.classes = Classes;
        {
            const TLogCapture capture;
            QVERIFY(import.readFile(result, path));
            QVERIFY(!import.importLines(result, database));
        }
        for (const char *password : {"Larkspur-19", "Sunflower-73", "short", "Daffodil-42"}) {
            for (const QString &line : std::as_const(sLogLines))
                QVERIFY2(!line.contains(password), qPrintable(line));
        }
        QCOMPARE(result.fullMessage(), QStringLiteral("The students of lines 2-3 were imported; line 4 and the lines "
                                                      "after it were not.\n\n"
                                                      "Line 4:  the password for CY is not strong enough:\n"
                                                      "must be at least 6 characters\nmust contain at least one digit"));
        QCOMPARE(import.writtenLines, (QList<int>{2, 3}));
        QCOMPARE(import.inserted, 2);
        QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT LOGIN_NAME FROM G_USER WHERE USER_NUM > 1000001 ORDER BY 1"),
                 QStringList({"ANN", "BOB"}));

        bool toolTakesAll = true;
        QStringList hashes;
        for (const auto &[login, password] : committed) {
            TTaskResult check;
            QCOMPARE(TDatabase::passwordCheckName(check, database, true, login, password, 0).result, 1);
            QCOMPARE(TDatabase::passwordCheckName(check, database, true, login, password + "x", 0).result, 0);
            const QString stored =
                TPackagedTestDatabase::value(database, "SELECT PASS_WORD FROM G_USER WHERE LOGIN_NAME = '" + login + "'")
                    .toString();
            QVERIFY2(stored.startsWith(QLatin1String("$argon2i$")), qPrintable(login));
            toolTakesAll = toolTakesAll && TArgon2Tool::takesSalt(TArgon2Tool::saltOf(stored));
            hashes << stored;
        }
        if (toolTakesAll || attempt == 8) {
            QVERIFY2(toolTakesAll, "eight imports in a row with a salt the tool cannot take");
            for (int index = 0; index < committed.size(); ++index)
                QCOMPARE(TArgon2Tool::hashLike(hashes.at(index), committed.at(index).second), hashes.at(index));
            return;
        }
    }
}

// The mended file imported again skips the students committed before the stop.
void tst_UserImport::againSkipsTheCommittedStudents()
{
    const QString first = writePythonFixture(mFolder, QStringLiteral("first.csv"),
                                       QStringLiteral("b'LOGIN_NAME,PASSWORD\\nann,secret7\\nbob,secret8\\ncy,,\\n'"));
    const QString mended = writePythonFixture(mFolder, QStringLiteral("mended.csv"),
                                        QStringLiteral("b'LOGIN_NAME,PASSWORD\\nann,secret7\\nbob,secret8\\ncy,secret9\\n'"));
    QVERIFY(!first.isEmpty() && !mended.isEmpty());
    const QSqlDatabase database = mDatabases.open(Fixture);
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUserImport import;
    QVERIFY(import.readFile(result, first));
    QVERIFY(!import.importLines(result, database));
    QCOMPARE(result.fullMessage(), QStringLiteral("The students of lines 2-3 were imported; line 4 and the lines "
                                                  "after it were not.\n\nLine 4:  Expected 2 columns, found 3."));
    QCOMPARE(import.inserted, 2);

    TTaskResult again;
    TUserImport second;
    QVERIFY(second.readFile(again, mended));
    QVERIFY2(second.importLines(again, database), qPrintable(again.fullMessage()));
    QCOMPARE(second.inserted, 1);
    QCOMPARE(second.duplicates, 2);
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT LOGIN_NAME FROM G_USER WHERE USER_NUM > 1000001 ORDER BY 1"),
             QStringList({"ANN", "BOB", "CY"}));
}

QTEST_MAIN(tst_UserImport)
#include "tst_user_import.moc"
