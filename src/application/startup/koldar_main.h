#pragma once

#include "application/session/app_session.h"
#include "application/startup/program_startup.h"

#include <QtWidgets/QMainWindow>

class QLabel;
struct TProgramIdentity;

// The program's window while its home pages are not there yet: it runs the start-up
// steps behind the splash screen (the program ends when one fails), signs a user in to
// the cloud service (with the launch token, else through the login dialog), loads the
// content after the sign-in, asks for the agreements the user's record asks for and
// shows who is signed in.
class TKoldarMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TKoldarMain(const TProgramIdentity *identity);
    ~TKoldarMain() override;

    const TProgramIdentity *identity() const { return mIdentity; }
    TAppSession &session() { return mSession; }
    TProgramStartup &startup() { return mStartup; }
    // Runs the start-up steps and shows the window, which then signs in from the event
    // loop; false when the program cannot go on.
    bool start();
    // The whole sign-in and the loads after it; false when nobody could be signed in or
    // the program ends.
    bool login();
    bool loggedIn() const { return mLoggedIn; }
    // The line that says who is signed in.
    QString statusText() const;

Q_SIGNALS:
    // After every sign-in attempt from the event loop, with its outcome.
    void loginFinished(bool signedIn);

private:
    void delayedStartup();
    bool loginWithToken(int &userNum);
    bool loginWithDialog(int &userNum);
    bool doStartupPostLogin(int userNum);
    bool postLoginChecks();

    const TProgramIdentity *mIdentity;
    TAppSession mSession;
    TProgramStartup mStartup;
    QLabel *mStatus = nullptr;
    bool mLoggedIn = false;
};
