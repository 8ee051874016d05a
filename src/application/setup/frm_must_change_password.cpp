/*
 * Runs a modal password dialog around an embedded user editor and carries accepted values back
 * into the caller's shared user record. run() builds the dialog, hands it the sign-in password and
 * blocks in exec(); accepting and rejecting both end in done(). There the editor is validated, its
 * values go into a copy, an own change is checked against the current password, and only then is
 * the record overwritten. With saving on, writeUser() stores the user and the auto-login password
 * in one transaction, and its outcome becomes the dialog's result.
 */
#include "application/setup/frm_must_change_password.h"

#include "ui_frm_must_change_password.h"

#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

namespace {

// Uses the form's name as translation context, the one the generated form code uses too, so all
// texts of the dialog are found together.
QString trPassword(const char *text)
{
    return QCoreApplication::translate("frmMustChangePassword", text);
}

} // namespace

TfrmMustChangePassword::TfrmMustChangePassword(const QSqlDatabase &connection, const TUserPtr &user, int formType,
                                               bool save, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::CustomizeWindowHint)
    , mConnection(connection)
    , mUser(user)
    , ui(std::make_unique<Ui::frmMustChangePassword>())
    , mSave(save)
{
    ui->setupUi(this);
    // The form keeps no title of blanks alone.
    setWindowTitle(QStringLiteral(" "));
    ui->editUser->removeMargins();
    ui->editUser->setFormType(TEditUser::TEditUserForm(formType));
    switch (formType) {
    case TEditUser::eufAdminChangePassword:
        ui->lblInstructions->setText(trPassword("Set the password"));
        break;
    case TEditUser::eufMustChangePassword:
        ui->lblInstructions->setText(trPassword("You must change your password"));
        break;
    case TEditUser::eufChangeOwnPassword:
        ui->lblInstructions->setText(trPassword("Change your password"));
        break;
    // Other form types keep the instruction that setupUi() put into the label.
    default:
        break;
    }
    ui->editUser->setDatabase(mConnection);
    ui->editUser->showUser(mUser, false);
}

// Defaulted here and not in the header: unique_ptr needs the complete Ui class to delete it, and
// the header only declares it.
TfrmMustChangePassword::~TfrmMustChangePassword() = default;

bool TfrmMustChangePassword::run(const QSqlDatabase &connection, const TUserPtr &user, int formType, bool save,
                                 QWidget *parent, const QString &signInPassword)
{
    auto *dialog = new TfrmMustChangePassword(connection, user, formType, save, parent);
    // Has to be set before exec(), because done() reads it while the dialog is running.
    dialog->mSignInPassword = signInPassword;
    const bool accepted = dialog->exec() == QDialog::Accepted;
    dialog->deleteLater();
    return accepted;
}

void TfrmMustChangePassword::retranslateUi()
{
    ui->lblInstructions->setText(trPassword("Change your password"));
}

// A plain return leaves the dialog open for another try, since the window closes only when the
// base class's done() is reached.
void TfrmMustChangePassword::done(int result)
{
    if (result != QDialog::Accepted) {
        // Declining the change a user must make is leaving the program.
        if (ui->editUser->formType() == TEditUser::eufMustChangePassword
            && !askYesNo(trPassword("You must change your password.  If you do not change it now, %1 will exit."
                                    "\n\nDo you wish to exit?")
                             .arg(TProgramSettings::instance()->appName()),
                         QMessageBox::No))
            return;
        TKoldarForm::done(result);
        return;
    }

    const QString problem = ui->editUser->validateUser(TEditUser::SetFocusToProblem, int(mUser->access));
    if (!problem.isEmpty()) {
        warning(problem);
        return;
    }

    // The editor's values go into a copy first: a refused change leaves the caller's user
    // as it was.
    TUserPtr edited = TUserPtr::create(*mUser);
    ui->editUser->scrapeUser(edited);
    const bool ownChange = ui->editUser->formType() == TEditUser::eufChangeOwnPassword;
    if (ownChange) {
        bool failed = false;
        // Three outcomes are possible: failed means a box was already shown, a text still has to
        // be shown, and neither means the password passed.
        const QString wrong = checkCurrentPassword(*edited, failed);
        if (failed)
            return;
        if (!wrong.isEmpty()) {
            warning(wrong);
            return;
        }
    }
    edited->mustChangePassword = false;
    edited->setModified();
    // Pairs the new password with the old one: the current password typed into the form for an own
    // change, otherwise the one given to run(), which is empty if the caller passed none. A
    // password set by an administrator has no old one to go with it.
    if (ui->editUser->formType() != TEditUser::eufAdminChangePassword)
        edited->setNewPassword(edited->newPassword(), ownChange ? ui->editUser->currentPasswordText() : mSignInPassword);

    // The rights check compares the old record with the edited copy, so it has to run before the
    // copy is assigned to the record.
    if (mSave) {
        // Checked again right before the write: the user changes only what this form offers.
        const QString refused = ui->editUser->checkWriteRights(*mUser, *edited, int(mUser->access), mUser->userNum,
                                                               false);
        if (!refused.isEmpty()) {
            warning(refused);
            return;
        }
    }
    *mUser = *edited;
    // The caller already sees the new values through its shared pointer, so without saving there
    // is nothing left to do.
    if (!mSave) {
        TKoldarForm::done(QDialog::Accepted);
        return;
    }
    // Calls the base class directly, so a failed write makes run() return false without asking the
    // question about leaving the program.
    TKoldarForm::done(writeUser() ? QDialog::Accepted : QDialog::Rejected);
}

// Compares the new password with the current one first, as that needs no database, and then has
// the current one verified for the user's number.
QString TfrmMustChangePassword::checkCurrentPassword(const TUser &edited, bool &failed)
{
    const QString current = ui->editUser->currentPasswordText();
    // Passwords of a local database are kept without their letter case.
    const Qt::CaseSensitivity sensitivity =
        TProgramSettings::instance()->isCloud() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // On a local database "Secret1" and "SECRET1" count as the same password and are refused; on
    // the cloud the different case is enough.
    if (QString::compare(edited.newPassword(), current, sensitivity) == 0)
        return trPassword("You must change the password to a different one!");

    TTaskResult result;
    if (TDatabase::verifyUserPassword(result, mConnection, mUser->userNum, current))
        return QString();
    // A wrong password is an answer and goes back as text. Any other error gives no answer, so its
    // box is shown here and failed tells the caller to stay silent.
    if (result.errorType() == TErrorTypeNS::etLoginFailed)
        return trPassword("Your current password was not correct.");
    errorResult(trPassword("Your password could not be changed."), result);
    failed = true;
    return QString();
}

bool TfrmMustChangePassword::writeUser()
{
    TTaskResult result;
    TSqlTransaction transaction(mConnection);
    // The write hands the waiting password on and forgets it.
    const QString typed = mUser->newPassword();
    TSqlQuery query(mConnection);
    if (!mUser->writeDB(result, query)) {
        errorResult(trPassword("We couldn't save your user details."), result, true);
        return false;
    }
    if (!TProgramSettings::instance()->setAutoLoginPassword(result, mConnection, typed)) {
        errorResult(trPassword("We couldn't save your user program details."), result, true);
        return false;
    }
    // Reached only when both the user and the auto-login password were written, so one is not
    // committed without the other.
    if (!transaction.commit(result)) {
        errorResult(trPassword("We couldn't commit your user details."), result, true);
        return false;
    }
    return true;
}
