// The security and record-keeping form over a school served by the stand-in: what its
// close stores, what it refuses, and that it never offers to leave user logins.

#include "settings_form_school.h"

#include "forms/admin/settings/frm_admin_general.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_manager.h"
#include "widget/value/combo_box.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

// Each test signs in, puts the connection into a session of its own and opens the form over it.
// The session is declared before the form, so the form is destroyed first and never outlives the
// session it was given. TProgramSettings is a single shared instance, so the tests that need a
// special value set it after signing in and before the form is made.
class TstFrmAdminGeneral : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void closeWithoutSysAdminStoresEmptyPasswords();
    void onlyUserLoginsAreOffered();
    void choosingLoginsNeedsASysAdmin();
    void refusedWriteKeepsTheFormOpen();

private:
    std::unique_ptr<TfrmAdminGeneral> openForm(TAppSession &session);

    // Shared by all the tests: started once, finished after each test, with its peer released at
    // the very end.
    TSettingsFormSchool mSchool;
};

void TstFrmAdminGeneral::initTestCase()
{
    QString error;
    QVERIFY2(mSchool.start(QStringLiteral("security"), &error), qPrintable(error));
}

void TstFrmAdminGeneral::cleanup()
{
    mSchool.finish();
}

void TstFrmAdminGeneral::cleanupTestCase()
{
    mSchool.peer.reset();
}

// Asks the manager for the form by its id instead of constructing it, so the registration is
// tested too. The result is null if the manager returns nothing or a form of another class, which
// callers check. The caller owns the form and has to keep the session alive for as long as the
// form exists.
std::unique_ptr<TfrmAdminGeneral> TstFrmAdminGeneral::openForm(TAppSession &session)
{
    TAdminForm *form = TAdminManager::instance()->createAdmin(ADMIN_SECURITY, 0, 0, &session, nullptr);
    auto *general = qobject_cast<TfrmAdminGeneral *>(form);
    if (!general)
        delete form;
    else
        general->show();
    return std::unique_ptr<TfrmAdminGeneral>(general);
}

// Made by its registration; closed in a school without a System Administrator, the form
// stores the options and both stored passwords empty, asking nothing.
void TstFrmAdminGeneral::closeWithoutSysAdminStoresEmptyPasswords()
{
    QString error;
    const QSqlDatabase database = mSchool.signIn(QStringLiteral("admin"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The stored password is not empty at the start, so finding it empty later proves that the
    // close wrote it.
    QCOMPARE(TSettingsFormSchool::stored(database, QStringLiteral("USER_AUTO_PASSWORD_ENC")).toString(), "CD");
    TAppSession session;
    session.setDatabase(database);
    std::unique_ptr<TfrmAdminGeneral> form = openForm(session);
    QVERIFY(form);
    // Fixes both options at known values, which the last two checks then look for in the stored
    // row.
    form->findChild<TComboBox *>(QStringLiteral("singleUserVoiceType"))->setCurrentValue(0);
    form->findChild<QCheckBox *>(QStringLiteral("singleUserShowCorrect"))->setChecked(false);
    // Has to exist before the close, since a spy records only the signals sent after it was made.
    QSignalSpy finished(form.get(), &TAdminForm::finished);

    // close() returns false when the form ignores the close event, so its result tells whether the
    // form agreed to close.
    QVERIFY(form->close());
    QCOMPARE(mSchool.boxes, QStringList());
    QCOMPARE(finished.size(), 1);
    QVERIFY(!form->reloginRequested());
    QCOMPARE(TSettingsFormSchool::stored(database, QStringLiteral("SECURITY_LEVEL")).toInt(), 2);
    QCOMPARE(TSettingsFormSchool::stored(database, QStringLiteral("ADMIN_PASSWORD_ENC")).toString(), QString());
    QCOMPARE(TSettingsFormSchool::stored(database, QStringLiteral("USER_AUTO_PASSWORD_ENC")).toString(), QString());
    QCOMPARE(TSettingsFormSchool::stored(database, QStringLiteral("USER_AUTO_NUM")).toInt(), 0);
    QCOMPARE(TSettingsFormSchool::stored(database, QStringLiteral("USER_SINGLE_VOICE")).toInt(), 0);
    QCOMPARE(TSettingsFormSchool::stored(database, QStringLiteral("USER_SINGLE_SHOW_CORRECT")).toInt(), 0);
}

// Signing in is the only level offered, and a stored automatic login's password is never
// shown.
void TstFrmAdminGeneral::onlyUserLoginsAreOffered()
{
    QString error;
    const QSqlDatabase database = mSchool.signIn(QStringLiteral("admin"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Gives the form an automatic login password in memory before it is built, so an empty
    // password field below means that the form held it back.
    TProgramSettings::instance()->mUserAutoPasswordEnc = QStringLiteral("6b6b");
    TAppSession session;
    session.setDatabase(database);
    std::unique_ptr<TfrmAdminGeneral> form = openForm(session);
    QVERIFY(form);
    QVERIFY(form->findChild<QRadioButton *>(QStringLiteral("secLogins"))->isChecked());
    QVERIFY(form->findChild<QRadioButton *>(QStringLiteral("secLogins"))->isEnabled());
    QVERIFY(!form->findChild<QRadioButton *>(QStringLiteral("secNone"))->isEnabled());
    QVERIFY(!form->findChild<QRadioButton *>(QStringLiteral("secAutoLogon"))->isEnabled());
    QVERIFY(!form->findChild<QGroupBox *>(QStringLiteral("singleUserOptions"))->isEnabled());
    QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("userPassword"))->text(), QString());
    QCOMPARE(mSchool.boxes, QStringList());
}

// Changing to user logins counts the System Administrators: with none the form goes back
// to the stored level and stays open, storing nothing.
void TstFrmAdminGeneral::choosingLoginsNeedsASysAdmin()
{
    QString error;
    const QSqlDatabase database = mSchool.signIn(QStringLiteral("admin"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Changes the level in memory only; the stored row still holds 2. The form can then go back to
    // 0, shown by secNone, while the last check can tell whether anything was written.
    TProgramSettings::instance()->mSecurityLevel = 0;
    TAppSession session;
    session.setDatabase(database);
    std::unique_ptr<TfrmAdminGeneral> form = openForm(session);
    QVERIFY(form);
    auto *logins = form->findChild<QRadioButton *>(QStringLiteral("secLogins"));
    // click() acts as a user would and sends the button's clicked signal, which setChecked() does
    // not.
    logins->click();
    // Choosing logins disables the single-user options at once. They are enabled again after the
    // refusal, which shows that the whole choice was undone and not just the level.
    QVERIFY(form->findChild<QGroupBox *>(QStringLiteral("singleUserOptions"))->isEnabled() == false);

    QVERIFY(!form->close());
    // Compares the full list, so a second box or one of another kind would fail as well.
    QCOMPARE(mSchool.boxes,
             QStringList{QStringLiteral("warning: You must create a System Administrator user in the User editor before "
                                        "enabling full security.  You do not presently have a System Administrator.")});
    QVERIFY(form->isVisible());
    QVERIFY(form->findChild<QRadioButton *>(QStringLiteral("secNone"))->isChecked());
    QVERIFY(form->findChild<QGroupBox *>(QStringLiteral("singleUserOptions"))->isEnabled());
    QCOMPARE(TProgramSettings::instance()->mSecurityLevel, 0);
    QCOMPARE(TSettingsFormSchool::stored(database, QStringLiteral("SECURITY_LEVEL")).toInt(), 2);
}

// A teacher's write of the options is refused by the service: the form says so and stays
// open with the settings still to be written.
void TstFrmAdminGeneral::refusedWriteKeepsTheFormOpen()
{
    QString error;
    const QSqlDatabase database = mSchool.signIn(QStringLiteral("teacher"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Read before the form opens, both to choose a different value and to prove at the end that
    // the row kept the old one.
    const int voice = TSettingsFormSchool::stored(database, QStringLiteral("USER_SINGLE_VOICE")).toInt();
    TAppSession session;
    session.setDatabase(database);
    std::unique_ptr<TfrmAdminGeneral> form = openForm(session);
    QVERIFY(form);
    // A stored 3 becomes 1 and anything else becomes 3. If the same value were chosen, the last
    // check could not tell a refused write from a successful one.
    form->findChild<TComboBox *>(QStringLiteral("singleUserVoiceType"))->setCurrentValue(voice == 3 ? 1 : 3);
    // Set before the close, because the error box comes up during that call.
    mSchool.answer = QMessageBox::Ok;

    QVERIFY(!form->close());
    QCOMPARE(mSchool.boxes.size(), 1);
    // The refusal may show when the row is saved or when the transaction is committed, so either
    // message is accepted.
    QVERIFY2(mSchool.boxes.constFirst() == QLatin1String("error: We couldn't save security details.")
                 || mSchool.boxes.constFirst() == QLatin1String("error: We couldn't commit security details."),
             qPrintable(mSchool.boxes.constFirst()));
    QVERIFY(form->isVisible());
    QVERIFY(TProgramSettings::instance()->mChanged);
    QCOMPARE(TSettingsFormSchool::stored(database, QStringLiteral("USER_SINGLE_VOICE")).toInt(), voice);
    // The school object is shared, so the answer is put back for whatever test runs next.
    mSchool.answer = QMessageBox::Yes;
}

QTEST_MAIN(TstFrmAdminGeneral)
#include "tst_frm_admin_general.moc"
