// The command line of the service: the program users run accepts only what a user needs,
// and the options that make the service misbehave on purpose belong to its test build.

#include "cloud_peer_process.h"
#include "test_database.h"
#include "test_paths.h"

#include "database/database/database.h"
#include "database/user_password/user_password.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

namespace {

struct Run
{
    // Stays -1 when the program does not start, crashes or runs too long, so none of these can
    // pass for the 0 or 2 that the tests expect.
    int exitCode = -1;
    QString output;
};

// Runs a program to its end and collects what it wrote. Without a working directory the program
// starts in the test's own.
Run run(const QString &program, const QStringList &arguments, const QString &workingDirectory = QString())
{
    QProcess process;
    // Puts error output and standard output into one text, so the tests find a message whichever
    // of the two it was written to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    Run result;
    // Waits up to a minute. If the program has not ended by then, the exit code stays -1, and the
    // QProcess destructor kills it when this function returns.
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    // Read in any case, so that a failed run still has its text for the test's message.
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

} // namespace

class TestCloudPeerOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void productRefusesTestOptions_data();
    void productRefusesTestOptions();
    void productKeepsUserOptions();
    void startValuesOfTheWrongKindAreRefused_data();
    void startValuesOfTheWrongKindAreRefused();
    void launchKindsThatCannotBeIssuedAreRefused_data();
    void launchKindsThatCannotBeIssuedAreRefused();
    void numbersOutsideTheirRangeAreRefused_data();
    void numbersOutsideTheirRangeAreRefused();
    void productMakesItsDatabaseFromAnotherFolder();
    void productHashesAtTheProgramsCost();
};

// Each row is an option as it would be typed, with a value where it takes one. The option's name
// has to come first, because the test looks that entry up in the help of the test build.
void TestCloudPeerOptions::productRefusesTestOptions_data()
{
    QTest::addColumn<QStringList>("option");
    QTest::newRow("fault") << QStringList{QStringLiteral("--fault"), QStringLiteral("close")};
    QTest::newRow("refuse-commit-switch")
        << QStringList{QStringLiteral("--refuse-commit-switch"), QStringLiteral("refuse")};
    QTest::newRow("drop-connection-switch")
        << QStringList{QStringLiteral("--drop-connection-switch"), QStringLiteral("drop")};
    QTest::newRow("delay") << QStringList{QStringLiteral("--delay"), QStringLiteral("100")};
    QTest::newRow("scramble") << QStringList{QStringLiteral("--scramble")};
    QTest::newRow("error-type") << QStringList{QStringLiteral("--error-type"), QStringLiteral("1")};
    QTest::newRow("error-text") << QStringList{QStringLiteral("--error-text"), QStringLiteral("broken")};
    QTest::newRow("redirect") << QStringList{QStringLiteral("--redirect"), QStringLiteral("https://127.0.0.1:1/")};
    QTest::newRow("start-redirect")
        << QStringList{QStringLiteral("--start-redirect"), QStringLiteral("https://127.0.0.1:1/")};
    // The value is an empty argument, which QProcess passes on as an argument of its own.
    QTest::newRow("protocol-version") << QStringList{QStringLiteral("--protocol-version"), QString()};
    QTest::newRow("plain-http") << QStringList{QStringLiteral("--plain-http")};
    QTest::newRow("seed-users") << QStringList{QStringLiteral("--seed-users"), QStringLiteral("accounts")};
    QTest::newRow("template") << QStringList{QStringLiteral("--template"), QStringLiteral("other.fdb")};
    QTest::newRow("event-log") << QStringList{QStringLiteral("--event-log"), QStringLiteral("events.jsonl")};
    QTest::newRow("video-answers") << QStringList{QStringLiteral("--video-answers"), QStringLiteral("videos.json")};
}

// The product program stops at once with the option named, before it touches any file; the
// test build knows the same option.
void TestCloudPeerOptions::productRefusesTestOptions()
{
    QFETCH(QStringList, option);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("school.fdb"));
    // The rest of the command line is one that productMakesItsDatabaseFromAnotherFolder runs with
    // success, so the exit code 2 is due to the added option.
    const Run product = run(kdTestPath(KD_CLOUD_PEER_PRODUCT_PROGRAM),
                            QStringList{QStringLiteral("--database"), database, QStringLiteral("--setup-only")} + option);
    QCOMPARE(product.exitCode, 2);
    QVERIFY2(product.output.contains(QStringLiteral("Unknown option")), qPrintable(product.output));
    // With this command line the program would otherwise have made the database, so a missing file
    // shows that it stopped first.
    QVERIFY(!QFile::exists(database));

    // This half keeps the list honest: an option renamed or dropped in the test build would still
    // be unknown to the product, and the row would go on passing without testing anything.
    const Run test = run(TCloudPeerProcess::program(), {QStringLiteral("--help")});
    QVERIFY2(test.output.contains(option.first()), qPrintable(test.output));
}

// What a user needs is there: the demo school, a database, the address and the certificate.
void TestCloudPeerOptions::productKeepsUserOptions()
{
    const Run help = run(kdTestPath(KD_CLOUD_PEER_PRODUCT_PROGRAM), {QStringLiteral("--help")});
    // The option is also the failure message, so a failed check names the one that the help lacks.
    for (const char *option : {"--demo-school", "--database", "--port", "--port-file", "--cert", "--key", "--school",
                               "--start-values", "--browser-content"})
        QVERIFY2(help.output.contains(QLatin1String(option)), option);
    // One option of the test build is enough here, as productRefusesTestOptions tries them one by
    // one.
    QVERIFY(!help.output.contains(QStringLiteral("--fault")));
}

// Each row is the content of a start value file and a part of the message expected for it. Where a
// single value is at fault, that part begins with the value's name.
void TestCloudPeerOptions::startValuesOfTheWrongKindAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown value") << QByteArray("{\"browser\": true}")
                                   << QStringLiteral("browser is not a start value of its type");
    // "yes" is text where a JSON true or false is needed; it is refused and not converted.
    QTest::newRow("switch as text") << QByteArray("{\"browser_enabled\": \"yes\"}")
                                    << QStringLiteral("browser_enabled is not a start value of its type");
    // The reverse case: a JSON true is not taken as the number 1.
    QTest::newRow("limit as switch") << QByteArray("{\"recording_time_limit\": true}")
                                     << QStringLiteral("recording_time_limit is not a start value of its type");
    // This is valid JSON, but a list has no names to look values up by, so the file is refused as
    // a whole.
    QTest::newRow("not an object") << QByteArray("[1]") << QStringLiteral("not a JSON object");
}

// A school's start values that a client could not read are refused when the service starts,
// before it touches the database.
void TestCloudPeerOptions::startValuesOfTheWrongKindAreRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString values = folder.filePath(QStringLiteral("values.json"));
    {
        // The block closes the file, which writes out its buffer, before the program reads it.
        QFile file(values);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
    const QString database = folder.filePath(QStringLiteral("school.fdb"));
    const Run product = run(kdTestPath(KD_CLOUD_PEER_PRODUCT_PROGRAM),
                            {QStringLiteral("--database"), database, QStringLiteral("--setup-only"),
                             QStringLiteral("--start-values"), values});
    QCOMPARE(product.exitCode, 2);
    QVERIFY2(product.output.contains(reason), qPrintable(product.output));
    QVERIFY(!QFile::exists(database));
}

void TestCloudPeerOptions::launchKindsThatCannotBeIssuedAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");

    // The start of a command line that prints a launch link for the teacher. Rows add their launch
    // kind to it, so that the kind is the only thing that can be wrong.
    const QStringList print = {QStringLiteral("--print-launch-url"), QStringLiteral("teacher"), QStringLiteral("--port"),
                               QStringLiteral("4430")};
    // The one row without the common start: a launch kind has no meaning when no link is printed.
    QTest::newRow("without a link to print") << QStringList{QStringLiteral("--launch-task"), QStringLiteral("link-1")}
                                             << QStringLiteral("the launch kinds go with --print-launch-url");
    // Each of the two kinds is well formed, so only their combination can be refused.
    QTest::newRow("two kinds") << print + QStringList{QStringLiteral("--launch-task"), QStringLiteral("link-1"),
                                                      QStringLiteral("--launch-view"), QStringLiteral("4:21:3:1")}
                               << QStringLiteral("a launch link is one kind of launch");
    // A single space counts as empty, so a check for a text of no length would not be enough.
    QTest::newRow("empty task") << print + QStringList{QStringLiteral("--launch-task"), QStringLiteral(" ")}
                                << QStringLiteral("invalid --launch-task");
    // The launch document could not carry them: the link would name another task.
    QTest::newRow("task with a control character")
        << print + QStringList{QStringLiteral("--launch-task"), QStringLiteral("12:\x02 3:12:900:1")}
        << QStringLiteral("invalid --launch-task: a resource link id is one line of text, without control characters");
    QTest::newRow("task of two lines")
        << print + QStringList{QStringLiteral("--launch-task"), QStringLiteral("link\n1")}
        << QStringLiteral("invalid --launch-task: a resource link id is one line of text, without control characters");
    // An attempt has four numbers, and here the last is missing. The message repeats the text that
    // was given.
    QTest::newRow("attempt of three numbers")
        << print + QStringList{QStringLiteral("--launch-grading"), QStringLiteral("4:21:3")}
        << QStringLiteral("invalid --launch-grading: an attempt is test:user:course user:attempt, not \"4:21:3\"");
    // The first attempt in the list is good and the second is not. The message has to quote only
    // "4:x:3:2", so each entry is checked by itself.
    QTest::newRow("attempt with a word")
        << print + QStringList{QStringLiteral("--launch-grades"), QStringLiteral("4:21:3:1,4:x:3:2")}
        << QStringLiteral("invalid --launch-grades: an attempt is test:user:course user:attempt, not \"4:x:3:2\"");
    // The form is right with its four numbers, but 0 is not accepted as the number of an attempt.
    QTest::newRow("attempt 0") << print + QStringList{QStringLiteral("--launch-view"), QStringLiteral("4:21:3:0")}
                               << QStringLiteral("invalid --launch-view");
    // A lone comma separates two empty entries. It must not pass as a list that merely has nothing
    // in it.
    QTest::newRow("no attempts") << print + QStringList{QStringLiteral("--launch-view"), QStringLiteral(",")}
                                 << QStringLiteral("invalid --launch-view: no attempts given");
}

// A launch link is issued for one kind of launch, with attempts that can be found; anything
// else is refused before a token is kept.
void TestCloudPeerOptions::launchKindsThatCannotBeIssuedAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("school.fdb"));
    // --setup-only is not given here, unlike in the other refusals.
    const Run product = run(kdTestPath(KD_CLOUD_PEER_PRODUCT_PROGRAM),
                            QStringList{QStringLiteral("--database"), database} + arguments);
    QCOMPARE(product.exitCode, 2);
    QVERIFY2(product.output.contains(reason), qPrintable(product.output));
    // Tokens are kept beside the database in a file with its name, here school.fdb.launch-tokens.
    // That file, not the database, is what must not appear.
    QVERIFY(!QFile::exists(database + QStringLiteral(".launch-tokens")));
}

// Rows marked as test build use options that the product does not know. The product would refuse
// those as unknown, and the range check would never be reached.
void TestCloudPeerOptions::numbersOutsideTheirRangeAreRefused_data()
{
    QTest::addColumn<bool>("testBuild");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");

    // Keeps the rows below short by turning the plain reason text into the QString that the column
    // needs.
    const auto row = [](const char *name, bool testBuild, const QStringList &arguments, const char *reason) {
        QTest::newRow(name) << testBuild << arguments << QString::fromLatin1(reason);
    };
    // 65535 is the highest port there is, so this is the first number above the range; the row for
    // 65535 itself shows that the limit still counts as allowed.
    row("port above 65535", false, {QStringLiteral("--port"), QStringLiteral("65536")}, "invalid --port");
    row("negative port", false, {QStringLiteral("--port"), QStringLiteral("-1")}, "invalid --port");
    // The text starts with a number, and reading just the 44 would hide the mistake.
    row("port that is no number", false, {QStringLiteral("--port"), QStringLiteral("44x")}, "invalid --port");
    // A value that is read is followed by one that is not: the refusal names the second.
    row("port 65535 is read", false,
        {QStringLiteral("--port"), QStringLiteral("65535"), QStringLiteral("--sign-in-failures"), QStringLiteral("0")},
        "invalid --sign-in-failures");
    // 0 is the nearest number below the range, so at least one failure has to be allowed.
    row("no sign-in failures", false, {QStringLiteral("--sign-in-failures"), QStringLiteral("0")},
        "invalid --sign-in-failures");
    row("no address failures", false, {QStringLiteral("--sign-in-address-failures"), QStringLiteral("0")},
        "invalid --sign-in-address-failures");
    row("negative school quota", false, {QStringLiteral("--school-quota-bytes"), QStringLiteral("-1")},
        "invalid --school-quota-bytes");
    // 5000000000 is more than the 4294967295 that 32 bits can hold. If it were refused, the
    // message would name --school-quota-bytes and not the second option.
    row("school quota beyond 32 bits is read", false,
        {QStringLiteral("--school-quota-bytes"), QStringLiteral("5000000000"), QStringLiteral("--user-quota-percent"),
         QStringLiteral("0")},
        "invalid --user-quota-percent");
    // Together with the two rows on 101 and 100 this fixes the range at 1 to 100, with both ends
    // tried from outside or inside.
    row("user quota of no percent", false, {QStringLiteral("--user-quota-percent"), QStringLiteral("0")},
        "invalid --user-quota-percent");
    row("user quota above 100 percent", false, {QStringLiteral("--user-quota-percent"), QStringLiteral("101")},
        "invalid --user-quota-percent");
    // 100 is accepted, so the program goes on to --workers and stops there. Without the second,
    // wrong option an accepted value would leave no refusal to look for.
    row("user quota of 100 percent is read", false,
        {QStringLiteral("--user-quota-percent"), QStringLiteral("100"), QStringLiteral("--workers"),
         QStringLiteral("-1")},
        "invalid --workers");
    // --delay is one of the options that only the test build has, hence true.
    row("negative delay", true, {QStringLiteral("--delay"), QStringLiteral("-1")}, "invalid --delay");
    row("response time-out of 0", true, {QStringLiteral("--response-timeout"), QStringLiteral("0")},
        "invalid --response-timeout");
}

// A number outside what its option allows stops the service with the option named, before
// it touches the database.
void TestCloudPeerOptions::numbersOutsideTheirRangeAreRefused()
{
    QFETCH(bool, testBuild);
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("school.fdb"));
    // The test build and the product are separate programs, and the row decides which of them gets
    // the same command line.
    const QString program = testBuild ? TCloudPeerProcess::program() : kdTestPath(KD_CLOUD_PEER_PRODUCT_PROGRAM);
    const Run service =
        run(program, QStringList{QStringLiteral("--database"), database, QStringLiteral("--setup-only")} + arguments);
    QCOMPARE(service.exitCode, 2);
    QVERIFY2(service.output.contains(reason), qPrintable(service.output));
    QVERIFY(!QFile::exists(database));
}

// The packaged database that a new database copies is found beside the program, whatever
// folder the program is started from.
void TestCloudPeerOptions::productMakesItsDatabaseFromAnotherFolder()
{
    // The new database goes into this folder, which is also the one the program is started from.
    // It is empty at first, so a packaged database looked for in the current folder would not be
    // found.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString database = folder.filePath(QStringLiteral("school.fdb"));
    const Run product = run(kdTestPath(KD_CLOUD_PEER_PRODUCT_PROGRAM),
                            {QStringLiteral("--database"), database, QStringLiteral("--setup-only")}, folder.path());
    QVERIFY2(product.exitCode == 0, qPrintable(product.output));
    // The size of a file that does not exist is 0, so this checks both that the database is there
    // and that it has content.
    QVERIFY(QFileInfo(database).size() > 0);
}

// The program users run stores each password at the cost at which the program itself hashes
// one; only the test build, which the other tests start, hashes at a smaller cost.
void TestCloudPeerOptions::productHashesAtTheProgramsCost()
{
    TTestDatabase::temporaryRoot();
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // --demo-school takes a folder, not a file. The program makes school.fdb in it, which is
    // opened further down.
    const Run product = run(kdTestPath(KD_CLOUD_PEER_PRODUCT_PROGRAM),
                            {QStringLiteral("--demo-school"), folder.path(), QStringLiteral("--setup-only")});
    QVERIFY2(product.exitCode == 0, qPrintable(product.output));

    // An encoded hash is "$argon2i$v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<hash>".
    const auto costOf = [](const QString &hash) { return hash.section(QLatin1Char('$'), 3, 3); };
    const TUserPassword::HashCost cost = TUserPassword::storedHashCost();
    // The hash starts with "$", so field 0 of the split is empty, 1 is "argon2i", 2 is "v=19" and
    // 3 is the part with m, t and p. The salt differs from hash to hash, so whole hashes could not
    // be compared, but this part can.
    const QString programCost = costOf(TUserPassword::Local().encode(QStringLiteral("a password")));
    // Makes sure that the cost compared with below is the one storedHashCost() gives, and that the
    // test reads the right field of the hash.
    QCOMPARE(programCost, QStringLiteral("m=%1,t=%2,p=%3").arg(cost.memoryKiB).arg(cost.iterations).arg(cost.lanes));

    // Filled in the block below and checked only after the connection is removed. A failed QVERIFY
    // inside the block would return at once and leave the connection registered.
    QStringList storedCosts;
    QString error;
    {
        // Opens the database file itself and not through the service, which has ended by now. The
        // block destroys the query and the handle before removeDatabase is called, which needs
        // both gone.
        QSqlDatabase database = TDatabase::addFirebirdConnection(
            QStringLiteral("school"), QString(), QDir(folder.path()).filePath(QStringLiteral("school.fdb")),
            QStringLiteral("SYSDBA"), QString(), -1);
        QSqlQuery query(database);
        // The first step that fails sets the error, and the steps after it are then passed over.
        // The message is checked once, at the end.
        if (!database.open())
            error = database.lastError().text();
        else if (!query.exec(QStringLiteral("SELECT PASS_WORD FROM SERVICE_PASSWORD")))
            error = query.lastError().text();
        // An earlier error ends this loop before it begins, so next() is not called on a query
        // that did not run.
        while (error.isEmpty() && query.next())
            storedCosts << costOf(query.value(0).toString());
        // Releases the query's hold on the database, so that the connection can close with no
        // statement still open.
        query.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("school"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // With no passwords stored the loop below would compare nothing, and the test would pass
    // without having shown anything.
    QVERIFY(!storedCosts.isEmpty());
    // Every stored password is compared, so a single account hashed at a smaller cost is enough to
    // fail.
    for (const QString &stored : std::as_const(storedCosts))
        QCOMPARE(stored, programCost);
}

// Needs no display, as the tests only start programs and read files. The .moc file is included
// after it because the test class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCloudPeerOptions)
#include "tst_cloud_peer_options.moc"
