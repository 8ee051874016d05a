#pragma once

#include "application/startup/program_startup_base.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QPixmap>

class QSplashScreen;
class QUrl;
class TDatabaseReplacement;
class TProgressForm;

// The desktop start-up runner: the splash screen with the exception guard around the
// steps, step messages and error boxes, the command line and launch URLs, the fonts, the
// language, the administration forms, the MIDI start, the databases, the cloud sign-in,
// the loads after sign-in and the teardown of the program's singletons. The main window
// holds it as a member.
class TProgramStartup : public TProgramStartupBase
{
    Q_OBJECT

public:
    static constexpr int requiredDbVersion = 760;

    TProgramStartup();
    ~TProgramStartup() override;

    void showMessage(const QString &text) override;
    void stepError(const TTaskResult &result) override;
    bool openDatabases(QSqlDatabase &mainDatabase, QSqlDatabase &localDatabase) override;
    bool loadFonts(TTaskResult &result) override;
    bool checkMediaFeaturePack(QWidget *parent, TTaskResult &result) override;
    bool loadLanguageSupport(const QSqlDatabase &database, TTaskResult &result) override;
    bool loadAdminManager(const QSqlDatabase &database, TTaskResult &result) override;
    bool startMidiSystem(TTaskResult &result) override;
    bool midiSystemResult(TTaskResult &result) override;
    void parseCommandLine() override;
    void setLanguage() override;
    bool openLocalDatabase(TTaskResult &result, const QString &connectionName, QSqlDatabase &database) override;
    bool startupRun() override;
    bool doStartupPostLoginLoad(TAppSession &session, QWidget *parent) override;
    // Ends the session's content-file store at once, and its handle of the session's
    // connection with it: a sign-in replaces that connection, and the next post-login load
    // makes the next session's store.
    static void endContentFileStore();

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Recognises a launch URL and keeps its token and host; false changes nothing.
    bool checkLaunchUrl(const QUrl &url);
    // Whether the launch URL's host and port are those of a configured service endpoint
    // (the cloud settings' endpoints, or the cloud host the INI files named at start) and
    // it carries no user information. The run-time cloud host, which a failed sign-in
    // clears, never counts.
    bool isLaunchHostAllowed() const;
    bool reloadContent(TAppSession &session, QObject *progressReceiver);
    void retranslateLoadedContent(TAppSession &session);
    static QPixmap splashPixmap();

    bool connectNetworkDatabase(TTaskResult &result, const QString &connectionName, QSqlDatabase &database);
    bool askUseLocalDatabase(const TTaskResult &result);
    bool connectDatabasesAfterSettings(QSqlDatabase &mainDatabase, QSqlDatabase &localDatabase, QWidget *parent);
    bool reconnectDatabases(QSqlDatabase &mainDatabase, QSqlDatabase &localDatabase, QWidget *parent);

    // Cloud sign-in by name and password into the handle; the database to update is the
    // one whose content follows the service's content version. Reports its own failures.
    static bool connectHttpDatabase(QSqlDatabase &database, QWidget *parent, const QString &connectionName,
                                    const QString &schoolCode, const QString &loginName, const QString &password,
                                    const QSqlDatabase &databaseToUpdate);
    // Cloud sign-in with a launch token. proxyRequested comes back true when the user chose
    // the proxy settings in the error box.
    static bool connectHttpDatabaseToken(QSqlDatabase &database, QWidget *parent, const QString &connectionName,
                                         const QString &host, const QString &token,
                                         const QSqlDatabase &databaseToUpdate, bool &proxyRequested);
    // The common second half of both sign-ins: opens the connection, turns a refusal into
    // the user's message, checks the service's versions and updates the content.
    static bool cloudConnectResult(QSqlDatabase &database, QWidget *parent, const QSqlDatabase &databaseToUpdate,
                                   bool tokenMode, bool &proxyRequested);

    // The message of a refused sign-in and whether it goes into the shared error box (with
    // the proxy button when proxyButton is set) rather than a simple one; title is the
    // simple box's title. The result is the one after an empty detail has been replaced. A
    // refused launch link (tokenMode) is named as such: nobody typed a name or password.
    struct TCloudRefusal
    {
        QString title;
        QString message;
        bool sharedBox = false;
        bool proxyButton = false;
    };
    static TCloudRefusal cloudRefusal(TTaskResult &result, bool tokenMode = false);

    // The support page, and the cloud-support download pages of the version messages.
    static QString supportPageUrl();
    static QString cloudDownloadPage();
    static QString schoolDownloadPage(const QString &schoolCode);

    QPointer<QObject> progressReceiver;
    QSplashScreen *splash = nullptr;
    QColor messageColour;
    bool localFallbackUsed = false;

private:
    bool connectDatabases(QSqlDatabase &mainDatabase, QSqlDatabase &localDatabase, QWidget *parent, bool again);
    // The local database file being opened: where it is, the packaged database it follows,
    // and whether the school lives in it (neither a cloud school nor a network database is
    // in use). Beside the cloud or a network database it is the program's copy of the
    // supplied content, which is the build's, and its settings row is the program's own.
    struct TLocalFile
    {
        QString path;
        QString packagedEntry;
        bool holdsTheSchool = false;
    };
    // Brings the open local database of another build to this one, or refuses it; the
    // versions are those read, and those of the database in use afterwards.
    bool followPackagedDatabase(TTaskResult &result, QSqlDatabase &database, const TLocalFile &file,
                                int &dbVersion, int &contentVersion);
    bool upgradeLocalDatabase(TTaskResult &result, QSqlDatabase &database, const TLocalFile &file,
                              int &dbVersion, int &contentVersion, TProgressForm *progress);
    // The upgraded file in place and open; the earlier file goes, or is kept beside it.
    bool putLocalDatabaseInPlace(TTaskResult &result, QSqlDatabase &database, TDatabaseReplacement &replacement,
                                 int &dbVersion, int &contentVersion, bool keepEarlierFile = false);
    // The failure in the result, with where the local database stays; false.
    static bool keepLocalDatabase(TTaskResult &result, const QString &where);
    QWidget *messageParent() const;
    void processPendingEvents() const;

    bool mFilterInstalled = false;
};
