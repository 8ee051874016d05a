// A user who signs in, loaded into the program that ./tools/run starts (tools/run puts this
// library in LD_PRELOAD when ZENTORIA_RUN_DRIVER names it): the program itself is the one
// users run, untouched. Once the application exists, a poll plays the user: it signs in
// through the login dialog with the account named by KD_RUN_SIGN_IN_LOGIN, whose password
// it reads from the accounts the demo school printed (KD_RUN_SIGN_IN_ACCOUNTS, the file
// that holds ./tools/run's output), accepts each agreement, closes the setup wizard and the
// welcome and closing pages as a user would, and once the signed-in user's first page
// shows, closes the main window. A message box with an error or a warning (unless its
// "title: text" matches the regular expression KD_RUN_SIGN_IN_ALLOW, for what the machine
// is known to lack, such as a sound device), a login dialog that comes back (a refused
// sign-in) or no first page within KD_RUN_SIGN_IN_SECONDS (180 unless told) ends the
// program with exit code 3 and says why on standard error. With
// KD_RUN_SIGN_IN_SHOTS it saves a picture of the login dialog (login.png) and of the main
// window on the first page (first_page.png) in that folder.

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int FailureExitCode = 3;

void say(const QString &text)
{
    std::fprintf(stderr, "run sign-in: %s\n", qPrintable(text));
    std::fflush(stderr);
}

bool isA(const QObject *object, const char *className)
{
    return object->inherits(className);
}

class TRunSignIn : public QObject
{
public:
    TRunSignIn()
        : mLogin(qEnvironmentVariable("KD_RUN_SIGN_IN_LOGIN"))
        , mShots(qEnvironmentVariable("KD_RUN_SIGN_IN_SHOTS"))
        , mAllowed(qEnvironmentVariable("KD_RUN_SIGN_IN_ALLOW"))
    {
        bool ok = false;
        const int seconds = qEnvironmentVariableIntValue("KD_RUN_SIGN_IN_SECONDS", &ok);
        mSeconds = ok && seconds > 0 ? seconds : 180;
        mClock.start();
        connect(&mPoll, &QTimer::timeout, this, &TRunSignIn::poll);
        mPoll.start(50);
        say(QStringLiteral("waiting for the login dialog to sign in as %1").arg(mLogin));
    }

private:
    // The password the demo school printed for the login, once that output is there.
    QString password() const
    {
        QFile accounts(qEnvironmentVariable("KD_RUN_SIGN_IN_ACCOUNTS"));
        if (!accounts.open(QIODevice::ReadOnly))
            return QString();
        const QRegularExpression line(QStringLiteral("login: %1\\s+password: (\\S+)")
                                          .arg(QRegularExpression::escape(mLogin)));
        return line.match(QString::fromUtf8(accounts.readAll())).captured(1);
    }

    void fail(const QString &reason)
    {
        if (mFailed)
            return;
        mFailed = true;
        say(QStringLiteral("FAILED: ") + reason);
        QCoreApplication::exit(FailureExitCode);
        // A modal loop or a hang that does not return to the main loop ends all the same.
        QTimer::singleShot(20000, [] { _exit(FailureExitCode); });
    }

    void shoot(QWidget *window, const QString &name)
    {
        if (mShots.isEmpty())
            return;
        QDir().mkpath(mShots);
        const QString path = QDir(mShots).filePath(name);
        if (!window->grab().save(path))
            say(QStringLiteral("the picture %1 could not be saved").arg(path));
    }

    // Pressed from a timer of its own, so that the poll goes on while a press runs a loop.
    void pressLater(QAbstractButton *button)
    {
        QTimer::singleShot(0, this, [target = QPointer<QAbstractButton>(button)] {
            if (target)
                target->click();
        });
    }

    // The visible page of the signed-in user's main window, if it shows.
    static QWidget *firstPage(QWidget *window)
    {
        if (!isA(window, "TKoldarMain"))
            return nullptr;
        for (QWidget *page : window->findChildren<QWidget *>()) {
            if (isA(page, "TAdminPage") && page->isVisible())
                return page;
        }
        return nullptr;
    }

    void poll()
    {
        if (mFailed)
            return;
        if (mClock.elapsed() > mSeconds * 1000) {
            fail(QStringLiteral("no first page after %1 seconds").arg(mSeconds));
            return;
        }
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || !box->isVisible() || box->property("kdAnswered").toBool())
                continue;
            box->setProperty("kdAnswered", true);
            const QString shown = box->windowTitle() + QStringLiteral(": ") + box->text();
            const bool allowed = !mAllowed.pattern().isEmpty() && mAllowed.match(shown).hasMatch();
            if ((box->icon() == QMessageBox::Critical || box->icon() == QMessageBox::Warning) && !allowed) {
                fail(QStringLiteral("the program showed the box \"%1\"").arg(shown));
                return;
            }
            say(QStringLiteral("answered the box \"%1\"").arg(shown));
            QAbstractButton *button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            if (button)
                pressLater(button);
            return;
        }
        for (QWidget *window : windows) {
            if (!window->isVisible())
                continue;
            if (isA(window, "TfrmLogin")) {
                signIn(window);
                return;
            }
            if (isA(window, "TLicenseViewer") && !window->property("kdAnswered").toBool()) {
                window->setProperty("kdAnswered", true);
                if (auto *accept = window->findChild<QCheckBox *>(QStringLiteral("acceptance"));
                    accept && !accept->isChecked())
                    accept->click();
                if (auto *close = window->findChild<QPushButton *>(QStringLiteral("btnClose")))
                    pressLater(close);
                say(QStringLiteral("accepted the agreement \"%1\"").arg(window->windowTitle()));
                return;
            }
            if ((isA(window, "TSetupWizard") || isA(window, "TLessonViewerModal"))
                && !window->property("kdAnswered").toBool()) {
                window->setProperty("kdAnswered", true);
                say(QStringLiteral("closed \"%1\" (%2)").arg(window->windowTitle(),
                                                            QString::fromLatin1(window->metaObject()->className())));
                QTimer::singleShot(0, window, [window] {
                    if (auto *dialog = qobject_cast<QDialog *>(window))
                        dialog->reject();
                    else
                        window->close();
                });
                return;
            }
        }
        if (!mSignedIn || mClosing || QApplication::activeModalWidget())
            return;
        for (QWidget *window : windows) {
            if (!window->isVisible())
                continue;
            if (QWidget *page = firstPage(window)) {
                // The page as it settles (what the sign-in shows after it comes first).
                if (!mPageSeen.isValid()) {
                    mPageSeen.start();
                    return;
                }
                if (mPageSeen.elapsed() < 2000)
                    return;
                mClosing = true;
                say(QStringLiteral("signed in; the first page is %1 \"%2\"; closing the program")
                        .arg(QString::fromLatin1(page->metaObject()->className()), window->windowTitle()));
                shoot(window, QStringLiteral("first_page.png"));
                QTimer::singleShot(0, window, [window] { window->close(); });
                return;
            }
        }
    }

    void signIn(QWidget *login)
    {
        // The dialog stays up while its sign-in runs; another one is a sign-in refused.
        if (login->property("kdAnswered").toBool())
            return;
        if (mSignedIn) {
            fail(QStringLiteral("the login dialog came back after the sign-in"));
            return;
        }
        const QString secret = password();
        if (secret.isEmpty()) {
            fail(QStringLiteral("the accounts in \"%1\" name no password of %2")
                     .arg(qEnvironmentVariable("KD_RUN_SIGN_IN_ACCOUNTS"), mLogin));
            return;
        }
        auto *name = login->findChild<QLineEdit *>(QStringLiteral("nameEdit"));
        auto *passwordEdit = login->findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
        auto *school = login->findChild<QLineEdit *>(QStringLiteral("schoolCodeEdit"));
        auto *start = login->findChild<QPushButton *>(QStringLiteral("btnStart"));
        if (!name || !passwordEdit || !school || !start) {
            fail(QStringLiteral("the login dialog lacks its name, password, school or start"));
            return;
        }
        login->setProperty("kdAnswered", true);
        shoot(login, QStringLiteral("login.png"));
        name->setText(mLogin);
        passwordEdit->setText(secret);
        if (school->text().isEmpty())
            school->setText(QStringLiteral("DEMO"));
        say(QStringLiteral("signing in as %1 to the school %2").arg(mLogin, school->text()));
        mSignedIn = true;
        pressLater(start);
    }

    QString mLogin;
    QString mShots;
    QRegularExpression mAllowed;
    int mSeconds = 180;
    QTimer mPoll;
    QElapsedTimer mClock;
    QElapsedTimer mPageSeen;
    bool mSignedIn = false;
    bool mClosing = false;
    bool mFailed = false;
};

void startRunSignIn()
{
    if (qEnvironmentVariableIsEmpty("KD_RUN_SIGN_IN_LOGIN") || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto *driver = new TRunSignIn;
    driver->setParent(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startRunSignIn)
