#include "test_paths.h"

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

const QString version = QStringLiteral(KD_TEST_PROJECT_VERSION);

// Each program starts offscreen with the environment of this test, less anything that
// would change what it logs, and with data folders of its own: start-up writes the local
// database and the user file there.
QProcessEnvironment programEnvironment(const QString &loggingRules = QString())
{
    static QTemporaryDir dataFolder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dataFolder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.remove(QStringLiteral("QT_LOGGING_CONF"));
    if (!loggingRules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    return environment;
}

// Reads the program's error output until it holds the text; false when the program ends or
// stays silent first.
bool waitForErrorOutput(QProcess &process, const QString &text, QString &output)
{
    while (!output.contains(text)) {
        if (!process.waitForReadyRead(30000))
            return false;
        output += QString::fromLocal8Bit(process.readAllStandardError());
    }
    return true;
}

} // namespace

class TstProgramEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpShowsProductAndVersion_data();
    void helpShowsProductAndVersion();
    void unknownOptionEndsTheProgram();
    void debugMessagesAreDropped_data();
    void debugMessagesAreDropped();
};

void TstProgramEntry::helpShowsProductAndVersion_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("product");

    QTest::newRow("Zentoria") << kdTestPath(KD_ZENTORIA_PROGRAM) << QStringLiteral("Zentoria");
    QTest::newRow("Yarvela") << kdTestPath(KD_YARVELA_PROGRAM) << QStringLiteral("Yarvela");
}

void TstProgramEntry::helpShowsProductAndVersion()
{
    QFETCH(QString, program);
    QFETCH(QString, product);

    for (const QString &option : {QStringLiteral("-h"), QStringLiteral("--help")}) {
        QProcess process;
        process.setProcessEnvironment(programEnvironment());
        process.start(program, {option});
        QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);

        const QString help = QString::fromLocal8Bit(process.readAllStandardOutput());
        QVERIFY2(help.contains(product + QLatin1Char(' ') + version), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("-d, --dpi <dpi>")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("Simulated DPI.")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("--high-contrast")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("Simulated high contrast.")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("-h, --help")), qPrintable(help));
    }
}

void TstProgramEntry::unknownOptionEndsTheProgram()
{
    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    process.start(kdTestPath(KD_ZENTORIA_PROGRAM), {QStringLiteral("--fullscreen")});
    QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY(process.exitCode() != 0);
    QVERIFY(QString::fromLocal8Bit(process.readAllStandardError()).contains(QStringLiteral("fullscreen")));
}

void TstProgramEntry::debugMessagesAreDropped_data()
{
    QTest::addColumn<QString>("loggingRules");
    QTest::addColumn<bool>("debugShown");

    QTest::newRow("the program's own filter") << QString() << false;
    // Rules of the environment come after the program's and may switch a category on.
    QTest::newRow("switched on from outside") << QStringLiteral("kd.program_startup.debug=true") << true;
}

void TstProgramEntry::debugMessagesAreDropped()
{
    QFETCH(QString, loggingRules);
    QFETCH(bool, debugShown);

    // The launch URL is reported at debug level; the DPI that follows it, not a number,
    // draws a warning, after which the program runs on until it is ended here.
    QProcess process;
    process.setReadChannel(QProcess::StandardError);
    process.setProcessEnvironment(programEnvironment(loggingRules));
    process.start(kdTestPath(KD_ZENTORIA_PROGRAM),
                  {QStringLiteral("zentoria://cloud.example.org/launch?token=s3cr3tT0ken"), QStringLiteral("-d"),
                   QStringLiteral("wide")});
    QVERIFY2(process.waitForStarted(30000), qPrintable(process.errorString()));
    QString output;
    const bool warned = waitForErrorOutput(process, QStringLiteral("Ignoring the simulated DPI"), output);
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(30000);

    QVERIFY2(warned, qPrintable(output));
    QVERIFY2(running, qPrintable(output));
    QCOMPARE(output.contains(QStringLiteral("Found launch url")), debugShown);
    if (debugShown)
        QVERIFY2(output.contains(QStringLiteral("zentoria://cloud.example.org/launch?token=***")), qPrintable(output));
    // A launch token is a credential: never in the log.
    QVERIFY2(!output.contains(QStringLiteral("s3cr3tT0ken")), qPrintable(output));
}

QTEST_GUILESS_MAIN(TstProgramEntry)
#include "tst_program_entry.moc"
