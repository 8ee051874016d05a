// The password change dialog: the forced change after a sign-in written through the cloud
// stand-in in one transaction, the exit question that is the only other way out, the check
// of the current password (by the stand-in, or by a local database through the settings'
// local-session hook), a teacher's change that stays in memory, and a failed forced write
// that leaves the database as it was.

#include "cloud_peer_fixture.h"
#include "message_box_catcher.h"
#include "packaged_test_database.h"

#include "application/settings/program_settings.h"
#include "application/setup/frm_must_change_password.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "widget/editors/edit_user.h"
#include "widget/message/fatal_quit.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <functional>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

const QString School = QStringLiteral("DEMO");
const QString ForcedPassword = QStringLiteral("Forced-pass-1");
const QString ChooserPassword = QStringLiteral("Chooser-pass-1");
const QString ChangerPassword = QStringLiteral("Changer-pass-1");
const QString WeakPassword = QStringLiteral("weak pass");
const QString NewPassword = QStringLiteral("Fresh-Tune-2027");
// Written in capitals so that its lower-case form, "old-pass-2026", differs in letter case and in
// nothing else; the local row about letter case relies on this.
const QString LocalPassword = QStringLiteral("OLD-PASS-2026");

const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("forced"), ForcedPassword, 0},
    {QStringLiteral("declines"), ForcedPassword, 0},
    {QStringLiteral("chooser"), ChooserPassword, 0},
    {QStringLiteral("changer"), ChangerPassword, 0},
    {QStringLiteral("weak"), WeakPassword, 0},
};

// Just these two accounts are flagged by the school. "weak" is deliberately not among them,
// because its forced change comes from the password alone.
const QStringList CloudFixture = {
    QStringLiteral("UPDATE G_USER SET MUST_CHANGE_PASSWORD = 1 WHERE LOGIN_NAME IN ('forced', 'declines')"),
};

const TUser::LoadOptions Links = TUser::LoadOptions(TUser::loUser | TUser::loClasses | TUser::loApplications);

// The refusing triggers name this exception, so it has to be created before them.
const QString FailureException = QStringLiteral("CREATE EXCEPTION E_REFUSED_BY_TEST 'refused by the test'");

// Runs the action on the dialog once its modal run shows it (opening it reads through the
// service, whose waits run events before the run begins).
void whenShown(QObject *context, const std::function<void(TfrmMustChangePassword &)> &action)
{
    auto *poll = new QTimer(context);
    // The timer and the action are captured by value because this function has returned long
    // before the first tick. References inside the action itself are fine as long as they live
    // until run() returns.
    QObject::connect(poll, &QTimer::timeout, context, [poll, action] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<TfrmMustChangePassword *>(window);
            if (dialog && dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
                // The timer is stopped before the action, which may run events of its own, so that
                // no further tick repeats it. It is deleted later and not at once because this
                // code runs inside the timer's own signal.
                poll->deleteLater();
                poll->stop();
                action(*dialog);
                return;
            }
        }
    });
    poll->start(10);
}

// Compares the number of boxes as well as the beginning of each text: one expected beginning
// against two boxes seen is false, and two empty lists match. Details that follow the beginning of
// a message are ignored.
bool beginsWith(const QStringList &texts, const QStringList &expected)
{
    if (texts.size() != expected.size())
        return false;
    for (qsizetype index = 0; index < texts.size(); ++index) {
        if (!texts[index].startsWith(expected[index]))
            return false;
    }
    return true;
}

} // namespace

class tst_FrmMustChangePassword : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void layoutOfEachType_data();
    void layoutOfEachType();
    void forcedChangeWritesThroughTheService();
    void forcedChangeLeftOnlyByExiting();
    void ownPasswordChecked_data();
    void ownPasswordChecked();
    void savedChangeWritesThroughTheService_data();
    void savedChangeWritesThroughTheService();
    void failedCheckKeepsTheDialog();
    void teacherChangeStaysInMemory();
    void failedForcedWriteLeavesNothing_data();
    void failedForcedWriteLeavesNothing();

private:
    // Returns the connection whether or not it could be opened, so callers check isOpen(); some of
    // them expect a refusal.
    QSqlDatabase signIn(const QString &login, const QString &password);
    // Reads the user afresh from the database, or returns a null pointer after logging why it
    // could not.
    TUserPtr readUser(const QSqlDatabase &database, const QString &login);
    // A copy of the packaged database with AMY, a student who must change the password.
    QSqlDatabase localDatabase(TUserPtr &user);
    void useLocalSession();
    static void enterPasswords(TfrmMustChangePassword &dialog, const QString &current, const QString &password);
    static void clickOk(TfrmMustChangePassword &dialog);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    // Started once and shared by the cloud tests, so what one of them stores is there for the
    // next.
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mCopies{QStringLiteral("password")};
    // Makes the connection names unique across the whole run.
    int mConnections = 0;
};

void tst_FrmMustChangePassword::initTestCase()
{
    QVERIFY(mFolder.isValid() && mCopies.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("password"), mTransport,
                                               &error),
             qPrintable(error));
    const QString path = mFolder.filePath(QStringLiteral("school.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, Accounts, CloudFixture, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void tst_FrmMustChangePassword::cleanupTestCase()
{
    mStandIn.reset();
}

// Runs before each test and each data row. The fresh settings object drops the local-session
// choice and the security level that an earlier test may have set.
void tst_FrmMustChangePassword::init()
{
    TProgramSettings::setKeepLocalSessionForTests(false);
    TProgramSettings::setInstance(TProgramSettings());
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
}

void tst_FrmMustChangePassword::cleanup()
{
    TProgramSettings::setKeepLocalSessionForTests(false);
    // A refused forced write leaves a fatal quit pending. The main loop is run here to let it take
    // its course, because failedCheckKeepsTheDialog expects that none is pending.
    if (isFatalQuitPending())
        runMainLoop();
}

QSqlDatabase tst_FrmMustChangePassword::signIn(const QString &login, const QString &password)
{
    // Names run "password-1", "password-2" and so on. Qt replaces a connection when its name is
    // used again, so a repeated name would break the handle a test still holds while it signs in a
    // second time.
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("password-%1").arg(++mConnections), School,
                                                          login, password, 2, true,
                                                          mStandIn->entryPoint().toString(), true);
    // The result is left to the caller, since a refused sign-in is the expected outcome in the
    // checks with an old password.
    database.open();
    return database;
}

TUserPtr tst_FrmMustChangePassword::readUser(const QSqlDatabase &database, const QString &login)
{
    TTaskResult result;
    const TUserPtr user = TUserPtr::create();
    user->loginName = login;
    // The login name is the key for the read and is compared again afterwards, without regard to
    // letter case, so that a read which ended with some other user counts as failed.
    if (!user->readUser(result, database, Links) || user->loginName.compare(login, Qt::CaseInsensitive) != 0) {
        qWarning().noquote() << login << result.fullMessage();
        return TUserPtr();
    }
    return user;
}

QSqlDatabase tst_FrmMustChangePassword::localDatabase(TUserPtr &user)
{
    QSqlDatabase database = mCopies.open();
    // On this path the user is left unset, and after a failed insert the returned database is an
    // invalid one. Either way isOpen() is false, so callers check it before they touch the user.
    if (!database.isOpen())
        return database;
    user = TUser::createNew(0, 1);
    user->loginName = QStringLiteral("AMY");
    user->firstName = QStringLiteral("Amy");
    user->mustChangePassword = true;
    // Only the insert below stores the password; ownPasswordChecked verifies that newPassword() is
    // empty again afterwards, so a later value there can come only from the dialog.
    user->setNewPassword(LocalPassword);
    TTaskResult result;
    if (!user->insertDB(result, database)) {
        qWarning().noquote() << result.fullMessage();
        return QSqlDatabase();
    }
    return database;
}

// Makes the settings count as a local session, so the current password is checked by the local
// database. It must follow init(), which resets both values, and precede the creation of the
// dialog.
void tst_FrmMustChangePassword::useLocalSession()
{
    TProgramSettings::setKeepLocalSessionForTests(true);
    TProgramSettings::instance()->mDatabaseCloud = false;
}

// The new password goes into both of its fields, so the two always agree. The field for the
// current one is filled even where the form hides it, since findChild also finds hidden widgets.
void tst_FrmMustChangePassword::enterPasswords(TfrmMustChangePassword &dialog, const QString &current,
                                               const QString &password)
{
    dialog.findChild<QLineEdit *>(QStringLiteral("leCurPassword"))->setText(current);
    dialog.findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(password);
    dialog.findChild<QLineEdit *>(QStringLiteral("lePassword2"))->setText(password);
}

void tst_FrmMustChangePassword::clickOk(TfrmMustChangePassword &dialog)
{
    dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

void tst_FrmMustChangePassword::layoutOfEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("instructions");
    // The current password is asked for only when users change their own; neither a forced change
    // nor a change for somebody else shows the field.
    QTest::addColumn<bool>("currentShown");

    QTest::newRow("forced change") << int(TEditUser::eufMustChangePassword) << "You must change your password"
                                   << false;
    QTest::newRow("own password") << int(TEditUser::eufChangeOwnPassword) << "Change your password" << true;
    QTest::newRow("another user's password") << int(TEditUser::eufAdminChangePassword) << "Set the password"
                                             << false;
}

// The instruction follows the type; no close button, and Escape leaves the dialog open.
void tst_FrmMustChangePassword::layoutOfEachType()
{
    QFETCH(int, type);
    QFETCH(QString, instructions);
    QFETCH(bool, currentShown);

    TUserPtr user;
    const QSqlDatabase database = localDatabase(user);
    QVERIFY(database.isOpen());
    TfrmMustChangePassword dialog(database, user, type, false, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblInstructions"))->text(), instructions);
    QCOMPARE(dialog.findChild<TEditUser *>(QStringLiteral("editUser"))->formType(), TEditUser::TEditUserForm(type));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("leCurPassword"))->isVisible(), currentShown);
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // Escape must be ignored altogether. If it led to a question, the No given here would also
    // keep the dialog open, so the empty list of boxes is what tells the two apart.
    TMessageBoxCatcher boxes(QMessageBox::No);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(boxes.seen, QStringList());
}

// The forced change after a sign-in: the new password and the cleared flag in one write
// through the service, and the user in memory changed with them.
void tst_FrmMustChangePassword::forcedChangeWritesThroughTheService()
{
    QSqlDatabase database = signIn(QStringLiteral("forced"), ForcedPassword);
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    const TUserPtr user = readUser(database, QStringLiteral("forced"));
    QVERIFY(user);
    QVERIFY(user->mustChangePassword);

    TMessageBoxCatcher boxes;
    // Armed first because run() blocks. The current password stays empty, as this form does not
    // show its field.
    whenShown(this, [](TfrmMustChangePassword &dialog) {
        enterPasswords(dialog, QString(), NewPassword);
        clickOk(dialog);
    });
    const bool accepted = TfrmMustChangePassword::run(database, user, TEditUser::eufMustChangePassword, true, nullptr);
    QCOMPARE(boxes.seen, QStringList());
    QVERIFY(accepted);
    QVERIFY(!user->mustChangePassword);

    // Read into a new object, so the cleared flag is known to be in the database and not just in
    // the user handed to the dialog.
    const TUserPtr stored = readUser(database, QStringLiteral("forced"));
    QVERIFY(stored);
    QVERIFY(!stored->mustChangePassword);
    // Two new sign-ins show what the service really stored: the new password opens a connection
    // and the old one no longer does.
    QVERIFY(signIn(QStringLiteral("forced"), NewPassword).isOpen());
    QVERIFY(!signIn(QStringLiteral("forced"), ForcedPassword).isOpen());
}

// Cancel asks whether to exit: No keeps the dialog, Yes leaves it with nothing changed.
void tst_FrmMustChangePassword::forcedChangeLeftOnlyByExiting()
{
    QSqlDatabase database = signIn(QStringLiteral("declines"), ForcedPassword);
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    const TUserPtr user = readUser(database, QStringLiteral("declines"));
    QVERIFY(user);

    // Shown without run(), so the test keeps control between the clicks and can press Cancel twice
    // on the same dialog.
    TfrmMustChangePassword dialog(database, user, TEditUser::eufMustChangePassword, true, nullptr);
    dialog.show();
    QPushButton *cancel = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                              ->button(QDialogButtonBox::Cancel);
    const QString question = QStringLiteral("You must change your password.  If you do not change it now, Zentoria "
                                            "will exit.\n\nDo you wish to exit?");
    {
        // Each catcher lives in its own block, so its answer and its list belong to one click, and
        // the first is gone before the second takes over.
        TMessageBoxCatcher no(QMessageBox::No);
        cancel->click();
        QCOMPARE(no.texts, QStringList{question});
        QVERIFY(dialog.isVisible());
    }
    {
        TMessageBoxCatcher yes(QMessageBox::Yes);
        cancel->click();
        QCOMPARE(yes.texts, QStringList{question});
        // The closed window is the telling check: a QDialog's result is Rejected from the start,
        // so the next line alone would also hold for a dialog that never ended.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QVERIFY(user->mustChangePassword);
    // Neither the object nor the stored row may have changed: the flag is still set in both, and
    // the old password still signs in.
    const TUserPtr stored = readUser(database, QStringLiteral("declines"));
    QVERIFY(stored && stored->mustChangePassword);
    QVERIFY(signIn(QStringLiteral("declines"), ForcedPassword).isOpen());
}

void tst_FrmMustChangePassword::ownPasswordChecked_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("password");
    // The text of the one box expected; empty means the change is accepted without a box.
    QTest::addColumn<QString>("problem");

    QTest::newRow("cloud: wrong current password") << true << "not my password" << NewPassword
                                                   << "Your current password was not correct.";
    QTest::newRow("cloud: the current password unchanged")
        << true << ChooserPassword << ChooserPassword << "Your new password must be different to your old password.";
    // Cloud passwords keep their letter case.
    QTest::newRow("cloud: only the letter case changed") << true << ChooserPassword << ChooserPassword.toUpper()
                                                         << "";
    QTest::newRow("cloud: a new password") << true << ChooserPassword << NewPassword << "";
    QTest::newRow("local: wrong current password") << false << "NOT-MY-PASSWORD" << NewPassword.toUpper()
                                                   << "Your current password was not correct.";
    QTest::newRow("local: only the letter case changed") << false << LocalPassword << LocalPassword.toLower()
                                                         << "You must change the password to a different one!";
    QTest::newRow("local: a new password") << false << LocalPassword << NewPassword.toUpper() << "";
}

// One's own password: the current one is checked where the session's users are kept; a
// refused change leaves the user as it was, an accepted one changes only the user in
// memory (the own-details dialog saves).
void tst_FrmMustChangePassword::ownPasswordChecked()
{
    QFETCH(bool, cloud);
    QFETCH(QString, current);
    QFETCH(QString, password);
    QFETCH(QString, problem);

    QSqlDatabase database;
    TUserPtr user;
    if (cloud) {
        database = signIn(QStringLiteral("chooser"), ChooserPassword);
        QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
        user = readUser(database, QStringLiteral("chooser"));
    } else {
        useLocalSession();
        database = localDatabase(user);
    }
    QVERIFY(database.isOpen() && user);
    // Must be empty to begin with, or the check after the click could not tell an old value from
    // one set by the dialog.
    QVERIFY(user->newPassword().isEmpty());

    // The false in the fourth place goes with a change that stays in memory;
    // savedChangeWritesThroughTheService passes true for the same form and finds the new password
    // stored.
    TfrmMustChangePassword dialog(database, user, TEditUser::eufChangeOwnPassword, false, nullptr);
    dialog.show();
    enterPasswords(dialog, current, password);
    TMessageBoxCatcher boxes;
    clickOk(dialog);
    // The three checks move together. With "not my password" there is one box, the dialog stays
    // open and the user has no new password; with a valid change there is no box, the dialog
    // closes and the user holds the text typed.
    QCOMPARE(boxes.texts, problem.isEmpty() ? QStringList() : QStringList{problem});
    QCOMPARE(dialog.isVisible(), !problem.isEmpty());
    QCOMPARE(user->newPassword(), problem.isEmpty() ? password : QString());

    // Nothing was written: the password is still the one the user signs in with.
    TTaskResult result;
    QVERIFY2(TDatabase::verifyUserPassword(result, database, user->userNum, cloud ? ChooserPassword : LocalPassword),
             qPrintable(result.fullMessage()));
}

void tst_FrmMustChangePassword::savedChangeWritesThroughTheService_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password"); // the one signed in with
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("current"); // typed into the dialog
    // In each row just one of the two sources is filled, either the typed password or the one
    // handed over, so a row passes only if the dialog uses the right one.
    QTest::addColumn<QString>("signInPassword"); // handed to the dialog

    QTest::newRow("own password, with the current one typed")
        << "changer" << ChangerPassword << int(TEditUser::eufChangeOwnPassword) << ChangerPassword << QString();
    // Not asked by the school: the password signed in with was too weak.
    QTest::newRow("weak password, with the one signed in with")
        << "weak" << WeakPassword << int(TEditUser::eufMustChangePassword) << QString() << WeakPassword;
}

// The service stores one's own new password only with the current one: the dialog sends
// the one typed, or the one signed in with, and the new password is the one to sign in with.
void tst_FrmMustChangePassword::savedChangeWritesThroughTheService()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(int, formType);
    QFETCH(QString, current);
    QFETCH(QString, signInPassword);

    QSqlDatabase database = signIn(login, password);
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    const TUserPtr user = readUser(database, login);
    QVERIFY(user);

    TMessageBoxCatcher boxes;
    // Capturing by reference is fine here because the action runs inside the run() call below,
    // while current still exists.
    whenShown(this, [&current](TfrmMustChangePassword &dialog) {
        enterPasswords(dialog, current, NewPassword);
        clickOk(dialog);
    });
    const bool accepted = TfrmMustChangePassword::run(database, user, formType, true, nullptr, signInPassword);
    QCOMPARE(boxes.seen, QStringList());
    QVERIFY(accepted);
    // Once stored, the new password is no longer held in the user object, unlike the changes that
    // are left for the caller to save.
    QVERIFY(user->newPassword().isEmpty());
    QVERIFY(signIn(login, NewPassword).isOpen());
    QVERIFY(!signIn(login, password).isOpen());
}

// A current password that cannot be checked (the database is gone) is no wrong password:
// the failure is shown and the dialog stays open for another try.
void tst_FrmMustChangePassword::failedCheckKeepsTheDialog()
{
    useLocalSession();
    TUserPtr user;
    QSqlDatabase database = localDatabase(user);
    QVERIFY(database.isOpen());
    TfrmMustChangePassword dialog(database, user, TEditUser::eufChangeOwnPassword, false, nullptr);
    dialog.show();
    enterPasswords(dialog, LocalPassword, NewPassword);
    // The current password typed above is correct, so the closed connection is the one thing that
    // can go wrong. Closing reaches the dialog too, because copies of a QSqlDatabase share their
    // connection.
    database.close();
    TMessageBoxCatcher boxes;
    clickOk(dialog);
    QVERIFY2(beginsWith(boxes.texts, {QStringLiteral("Your password could not be changed.")}),
             qPrintable(boxes.seen.join(QLatin1Char('\n'))));
    // This failure can be retried, so it must not lead to the fatal quit that a failed forced
    // write ends in.
    QVERIFY(!isFatalQuitPending());
    QVERIFY(dialog.isVisible());
    QVERIFY(user->newPassword().isEmpty());
}

// A teacher setting a pupil's password: the dialog writes nothing, the caller saves.
void tst_FrmMustChangePassword::teacherChangeStaysInMemory()
{
    useLocalSession();
    TUserPtr user;
    const QSqlDatabase database = localDatabase(user);
    QVERIFY(database.isOpen());
    // The whole table is kept, in a fixed row order, so that an unwanted write to another user
    // would show up as well.
    const QStringList before =
        TPackagedTestDatabase::rows(database, QStringLiteral("SELECT * FROM G_USER ORDER BY USER_NUM"));

    TMessageBoxCatcher boxes;
    whenShown(this, [](TfrmMustChangePassword &dialog) {
        enterPasswords(dialog, QString(), NewPassword);
        clickOk(dialog);
    });
    QVERIFY(TfrmMustChangePassword::run(database, user, TEditUser::eufAdminChangePassword, false, nullptr));
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(user->newPassword(), NewPassword);
    // localDatabase() created the user with this flag set, so the dialog has cleared it, again in
    // memory only.
    QVERIFY(!user->mustChangePassword);
    // The caller that is to save the user needs this mark to see that there is something to write.
    QVERIFY(user->modifiedFlag());
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT * FROM G_USER ORDER BY USER_NUM")), before);
}

void tst_FrmMustChangePassword::failedForcedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("securityLevel");
    QTest::addColumn<QString>("box");

    QTest::newRow("the user's row refused")
        << "CREATE TRIGGER T_REFUSED_BY_TEST FOR G_USER BEFORE UPDATE AS BEGIN EXCEPTION E_REFUSED_BY_TEST; END" << 2
        << "We couldn't save your user details.";
    // With automatic sign-in the settings row keeps the password, after the user was written.
    QTest::newRow("the settings row refused after the user's")
        << "CREATE TRIGGER T_REFUSED_BY_TEST FOR G_SETTINGS BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION "
           "E_REFUSED_BY_TEST; END"
        << 3 << "We couldn't save your user program details.";
}

// A forced change whose write fails ends with the fatal box and rolls everything back.
void tst_FrmMustChangePassword::failedForcedWriteLeavesNothing()
{
    QFETCH(QString, trigger);
    QFETCH(int, securityLevel);
    QFETCH(QString, box);

    useLocalSession();
    TUserPtr user;
    const QSqlDatabase database = localDatabase(user);
    QVERIFY(database.isOpen());
    // Comes before the trigger, whose body refers to the exception; the other way round the
    // trigger could not be created.
    QVERIFY(TPackagedTestDatabase::run(database, FailureException));
    QVERIFY(TPackagedTestDatabase::run(database, trigger));
    // Set before the dialog is built, as it decides whether the settings row is written with the
    // password; the second data row depends on that.
    TProgramSettings::instance()->mSecurityLevel = securityLevel;
    // Takes in the password column and the flag, the two things a forced change writes for the
    // user.
    const QString query = QStringLiteral("SELECT LOGIN_NAME, MUST_CHANGE_PASSWORD, PASS_WORD FROM G_USER WHERE "
                                         "USER_NUM = %1")
                              .arg(user->userNum);
    const QStringList before = TPackagedTestDatabase::rows(database, query);
    QCOMPARE(before.size(), 1);
    const QString settingsQuery = QStringLiteral("SELECT * FROM G_SETTINGS");
    const QStringList settingsBefore = TPackagedTestDatabase::rows(database, settingsQuery);

    TfrmMustChangePassword dialog(database, user, TEditUser::eufMustChangePassword, true, nullptr);
    dialog.show();
    enterPasswords(dialog, QString(), NewPassword);
    TMessageBoxCatcher boxes;
    clickOk(dialog);
    QVERIFY2(beginsWith(boxes.texts, {box}), qPrintable(boxes.seen.join(QLatin1Char('\n'))));
    // Left pending on purpose; cleanup() runs it out before the next row starts.
    QVERIFY(isFatalQuitPending());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // In the second row the user's update has already succeeded when the settings row is refused,
    // so an unchanged user here proves that both writes share one transaction.
    QCOMPARE(TPackagedTestDatabase::rows(database, query), before);
    QCOMPARE(TPackagedTestDatabase::rows(database, settingsQuery), settingsBefore);
    TTaskResult result;
    // Checks through the sign-in logic as well that the old password still counts, beyond the
    // comparison of the stored columns.
    QVERIFY2(TDatabase::verifyUserPassword(result, database, user->userNum, LocalPassword),
             qPrintable(result.fullMessage()));
}

QTEST_MAIN(tst_FrmMustChangePassword)
#include "tst_frm_must_change_password.moc"
