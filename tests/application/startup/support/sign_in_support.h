#pragma once

#include "cloud_peer_fixture.h"
#include "cloud_peer_process.h"

#include "application/settings/program_settings.h"
#include "application/startup/frm_login.h"
#include "core/resources/search_paths.h"
#include "database/database/database.h"
#include "test_paths.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <memory>
#include <optional>

// What the tests that sign in to the main window share. Header-only, for tests of the
// start-up area that link the cloud stand-in's support.
namespace TSignIn {

struct TAccount
{
    QString loginName;
    QString password;
};

// The accounts the demo school printed at its first start, by access level name.
inline QMap<QString, TAccount> printedAccounts(const QString &printed)
{
    static const QRegularExpression line(QStringLiteral("login: (\\S+)\\s+password: (\\S+)\\s+\\(([^),]+)"));
    QMap<QString, TAccount> accounts;
    for (auto match = line.globalMatch(printed); match.hasNext();) {
        const QRegularExpressionMatch account = match.next();
        if (!accounts.contains(account.captured(3)))
            accounts.insert(account.captured(3), {account.captured(1), account.captured(2)});
    }
    return accounts;
}

// The same accounts by login name, each of them.
inline QMap<QString, TAccount> printedLogins(const QString &printed)
{
    static const QRegularExpression line(QStringLiteral("login: (\\S+)\\s+password: (\\S+)"));
    QMap<QString, TAccount> logins;
    for (auto match = line.globalMatch(printed); match.hasNext();) {
        const QRegularExpressionMatch account = match.next();
        logins.insert(account.captured(1), {account.captured(1), account.captured(2)});
    }
    return logins;
}

// The rows a statement reads, each as its values joined by '|' (null as "<null>"); the
// error alone when it fails.
inline QStringList rowsOf(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// The program trusts the authority the demo school made in its folder.
inline bool trustDemoAuthority(const QString &folder, QString *error)
{
    TPeerCertificateAuthority authority;
    authority.useExisting(folder, QStringLiteral("demo"));
    TCloudTransportSettings settings;
    return TCloudPeerFixture::trustCaFile(authority.caCertificateFile(), settings, error);
}

// The user file as ./tools/run writes it for the demo school: the service on the port of
// this machine, its authority's certificate trusted.
inline bool writeUserFile(int port, const QString &caFile)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Koldar Software"));
    QDir().mkpath(TProgramSettings::userDataDir());
    QFile file(TProgramSettings::userIniFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = "[program]\nprogramRunOnce=true\nfluidsynth_load_fonts=false\n"
                            "[database]\ncloudSchool=DEMO\ncloudHost=\"127.0.0.1:"
        + QByteArray::number(port) + "\"\n[developer]\ncloudCaFile=\"" + caFile.toUtf8() + "\"\n";
    return file.write(text) == text.size();
}

// The same for the demo school made in the folder's "demo" folder.
inline bool writeDemoUserFile(const QString &folder, int port)
{
    TPeerCertificateAuthority authority;
    authority.useExisting(QDir(folder).filePath(QStringLiteral("demo")), QStringLiteral("demo"));
    return writeUserFile(port, authority.caCertificateFile());
}

// The support address ./tools/run gives the demo school besides: the service's own support
// folder, in place of the maker's site, in the user file written above.
inline void useServiceSupport(int port)
{
    QSettings user(TProgramSettings::userIniFile(), QSettings::IniFormat);
    user.setValue(QStringLiteral("developer/supportDownloadBase"), QStringLiteral("https://127.0.0.1:%1/support/").arg(port));
}

// How the sign-in's own dialogs go at once: the forced password change is changed, the
// pages are read and the setup wizard is closed; anything else is not answered here.
inline std::optional<int> usualAnswer(const TScriptedAnswers::TAsked &asking)
{
    if (asking.kind == QLatin1String("TfrmMustChangePassword"))
        return 1;
    if (asking.kind == QLatin1String("TLessonViewerModal") || asking.kind == QLatin1String("TSetupWizard"))
        return 0;
    return std::nullopt;
}

// Lets a pending request to end the program run (ten seconds at most); true when the
// program ended with a failure.
inline bool runPendingQuit()
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    return QCoreApplication::exec() == EXIT_FAILURE;
}

// The end of each test: the scripted answers cleared, a pending request to end the program
// run out, so that a failed test does not leave it to the next, and every connection
// removed. True when a request was pending.
inline bool finishTest()
{
    TScriptedAnswers::clear();
    const bool pending = isFatalQuitPending();
    if (pending)
        runPendingQuit();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    return pending;
}

// Plays the user while it lives: answers each message box with its first button, keeping
// "title: text" of the boxes, accepts each agreement and, with an account, signs in through
// each login dialog. A test's own windows are answered by answer().
// A demo school of its own for a test that signs in to it: made in folder/demo, with the
// accounts it printed, and served by the stand-in in a process of its own, whose
// authority the test trusts. False, with the reason in error, when any of it fails.
struct TDemoSchool
{
    QString folder;
    // The first account of each access level, and every account by login name.
    QMap<QString, TAccount> accounts;
    QMap<QString, TAccount> logins;
    std::unique_ptr<TCloudPeerProcess> peer;
    // Further options of the stand-in that serves the school, such as its event log.
    QStringList peerOptions;
    // Whether the school gets its class, syllabus, library topic and lessons. Without a
    // territory in the system locale (as tests run) a student is offered the school's
    // syllabus alone once it has one, so the roads of the complete syllabus go without.
    bool schoolContent = false;

    bool start(const QString &testFolder, QString *error)
    {
        folder = QDir(testFolder).filePath(QStringLiteral("demo"));
        const QStringList content =
            schoolContent ? QStringList() : QStringList{QStringLiteral("--demo-without-content")};
        QProcess setUp;
        setUp.start(TCloudPeerProcess::program(),
                    QStringList{QStringLiteral("--demo-school"), folder, QStringLiteral("--setup-only")} + content);
        if (!setUp.waitForFinished(120000) || setUp.exitCode() != 0) {
            *error = QString::fromLocal8Bit(setUp.readAllStandardError());
            return false;
        }
        const QString printed = QString::fromUtf8(setUp.readAllStandardOutput());
        accounts = printedAccounts(printed);
        logins = printedLogins(printed);
        if (!accounts.contains(QStringLiteral("Student")) || !accounts.contains(QStringLiteral("Teacher"))) {
            *error = printed;
            return false;
        }
        peer = std::make_unique<TCloudPeerProcess>();
        return peer->start(QStringList{QStringLiteral("--demo-school"), folder} + content + peerOptions, error)
               && trustDemoAuthority(folder, error);
    }

    // The service's launch link that signs loginName in to the running school from a
    // learning platform, with the launch kind's options (--launch-task and the others), as
    // ./tools/run --launch-as prints it; empty, with the reason in error, when it fails.
    QString launchUrl(const QString &loginName, const QStringList &kind, QString *error) const
    {
        return peer->launchUrl(QStringList{QStringLiteral("--demo-school"), folder}, loginName, kind, error);
    }
};

// The start of a sign-in's own process: the student's folder under testFolder, the same
// for every sign-in, and trust in the demo school made there.
inline bool prepareWindowProcess(const QString &testFolder, QString *error)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(QDir(testFolder).filePath(QStringLiteral("user"))));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                       QDir(testFolder).filePath(QStringLiteral("system")));
    return trustDemoAuthority(QDir(testFolder).filePath(QStringLiteral("demo")), error);
}

// The start of a window test's run: the program's search paths with the packaged database,
// then in a sign-in's own process (windowProcess) the folder that folderVariable names, else
// the demo school in the test's own folder.
inline bool startTestCase(bool windowProcess, const char *folderVariable, const QTemporaryDir &folder,
                          TDemoSchool &demo, QString *error)
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    setupSearchPaths();
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
    if (windowProcess)
        return prepareWindowProcess(qEnvironmentVariable(folderVariable), error);
    if (!folder.isValid()) {
        *error = QStringLiteral("The test's folder cannot be made: ") + folder.errorString();
        return false;
    }
    return demo.start(folder.path(), error);
}

// Runs the test function again in a process of its own with the environment given (the
// program has one main window in its life, so each sign-in is a process); false with the
// process's output shown. output gets that output.
inline bool runWindowProcess(const QProcessEnvironment &environment, const QString &testFunction, QString *output)
{
    QProcess window;
    window.setProcessEnvironment(environment);
    window.setProcessChannelMode(QProcess::MergedChannels);
    window.start(QCoreApplication::applicationFilePath(), {testFunction});
    const bool finished = window.waitForFinished(240000);
    *output = QString::fromLocal8Bit(window.readAll());
    const bool passed = finished && window.exitStatus() == QProcess::NormalExit && window.exitCode() == 0;
    // The step's own report, whole: a failure's message keeps only its start.
    if (!passed)
        qInfo().noquote() << *output;
    return passed;
}

class TUser : public QObject
{
public:
    explicit TUser(std::optional<TAccount> account = std::nullopt)
        : mAccount(std::move(account))
    {
        connect(&mPoll, &QTimer::timeout, this, &TUser::poll);
        mPoll.start(10);
    }

    QStringList boxes;
    // The text format of each box of boxes, in the same order.
    QList<Qt::TextFormat> boxFormats;

protected:
    // A window the test answers itself; true when it did, which ends this round of the poll.
    virtual bool answer(QWidget *window)
    {
        Q_UNUSED(window)
        return false;
    }

    // A message box as it stands open, just before it is answered with its first button.
    virtual void seeBox(QMessageBox *box) { Q_UNUSED(box) }

    // Signs in through the login dialog with the account.
    virtual void signIn(TfrmLogin *login) { fillLogin(login, mAccount->loginName, mAccount->password); }

    void fillLogin(TfrmLogin *login, const QString &loginName, const QString &password)
    {
        login->findChild<QLineEdit *>(QStringLiteral("nameEdit"))->setText(loginName);
        login->findChild<QLineEdit *>(QStringLiteral("passwordEdit"))->setText(password);
        login->findChild<QLineEdit *>(QStringLiteral("schoolCodeEdit"))->setText(QStringLiteral("demo"));
        pressLater(login->findChild<QPushButton *>(QStringLiteral("btnStart")));
    }

    // Pressed from a timer of its own, so that the poll goes on answering what comes up
    // while the press runs.
    void pressLater(QAbstractButton *button)
    {
        ++mPresses;
        QTimer::singleShot(0, this, [this, target = QPointer<QAbstractButton>(button)] {
            if (target)
                target->click();
            --mPresses;
        });
    }

    bool signsIn() const { return mAccount.has_value(); }

    // In the password dialog (window), types the password into both boxes and presses OK,
    // password then emptied; false when window is no password dialog ready for it or there
    // is no password to type.
    bool fillPasswordDialog(QWidget *window, QString &password)
    {
        if (window->objectName() != QLatin1String("frmMustChangePassword") || password.isEmpty())
            return false;
        auto *first = window->findChild<QLineEdit *>(QStringLiteral("lePassword"));
        auto *second = window->findChild<QLineEdit *>(QStringLiteral("lePassword2"));
        auto *buttons = window->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (!first || !second || !buttons || !first->isVisible() || !second->isVisible())
            return false;
        window->setProperty("answered", true);
        QTest::keyClicks(first, password);
        QTest::keyClicks(second, password);
        password.clear();
        pressLater(buttons->button(QDialogButtonBox::Ok));
        return true;
    }

private:
    void poll()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window->property("answered").toBool())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(window)) {
                window->setProperty("answered", true);
                boxes.append(box->windowTitle() + QStringLiteral(": ") + box->text());
                boxFormats.append(box->textFormat());
                seeBox(box);
                pressLater(box->buttons().constFirst());
                return;
            }
        }
        // Boxes go first: a dialog under a box waits for it, and a box may come up while a
        // press runs. A press under way (a sign-in waits in a loop of its own) is not
        // repeated.
        if (mPresses > 0)
            return;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window->property("answered").toBool())
                continue;
            if (answer(window))
                return;
            if (auto *login = qobject_cast<TfrmLogin *>(window)) {
                if (!signsIn())
                    continue;
                signIn(login);
                return;
            }
            if (window->objectName() == QLatin1String("LicenseViewer")) {
                if (auto *accept = window->findChild<QCheckBox *>(QStringLiteral("acceptance"));
                    accept && !accept->isChecked())
                    accept->click();
                if (auto *close = window->findChild<QPushButton *>(QStringLiteral("btnClose")))
                    pressLater(close);
                return;
            }
        }
    }

    std::optional<TAccount> mAccount;
    QTimer mPoll;
    // Presses under way: a box answered while a sign-in runs does not end the sign-in's.
    int mPresses = 0;
};

// Runs the statements, each in a transaction of its own, and reads the rows of each select
// (as rowsOf gives them), through a connection of its own to the demo school's service as
// the account; error gets the first failure.
inline QStringList throughService(const TDemoSchool &demo, const TAccount &account, const QStringList &statements,
                                  QString *error)
{
    const QString name = QStringLiteral("road-service");
    QStringList rows;
    {
        QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                              account.password, 2, true,
                                                              demo.peer->entryPoint().toString(), true);
        if (!database.open()) {
            *error = database.lastError().text();
        } else {
            for (const QString &sql : statements) {
                if (sql.startsWith(QLatin1String("SELECT"))) {
                    rows += rowsOf(database, sql);
                    continue;
                }
                QSqlQuery query(database);
                if (!database.transaction() || !query.exec(sql) || !database.commit()) {
                    *error = sql + QStringLiteral(": ") + query.lastError().text() + database.lastError().text();
                    break;
                }
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

} // namespace TSignIn
