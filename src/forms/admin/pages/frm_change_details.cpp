#include "forms/admin/pages/frm_change_details.h"

#include "ui_frm_change_details.h"

#include "application/settings/program_settings.h"
#include "application/setup/frm_must_change_password.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>

namespace {

const QString MainConnectionName = QStringLiteral("koldar5");

// What the editor shows of the user: the row, the classes and the instrument range.
const TUser::LoadOptions ReadParts{TUser::loUser | TUser::loClasses | TUser::loApplications
                                   | TUser::loInstrumentKeyRange};

} // namespace

TfrmChangeDetails::TfrmChangeDetails(int userNum, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
    , mConnection(QSqlDatabase::database(MainConnectionName, false))
    , mUser(TUserPtr::create())
    , ui(std::make_unique<Ui::frmChangeDetails>())
{
    ui->setupUi(this);
    ui->editUser->setFormType(TEditUser::eufChangeOwnDetails);
    ui->editUser->removeMargins();
    setWindowTitle(QStringLiteral(" "));

    mUser->userNum = userNum;
    TTaskResult result;
    mUserRead = mUser->readUser(result, mConnection, ReadParts);
    // A read that found no row leaves the record empty: every stored user has a login name.
    if (mUserRead && mUser->loginName.isEmpty()) {
        result.setError(tr("The user %1 was not found.").arg(userNum), TErrorTypeNS::etGeneralError);
        mUserRead = false;
    }
    if (!mUserRead) {
        errorResult(tr("We couldn't read your user details."), result);
        return;
    }
    mStored = *mUser;
    ui->editUser->setDatabase(mConnection);
    ui->editUser->showUser(mUser, false);
}

TfrmChangeDetails::~TfrmChangeDetails() = default;

void TfrmChangeDetails::on_editUser_changePasswordClicked()
{
    // That dialog stores the new password at once, whatever this one does on closing.
    const int changed = TScriptedAnswers::runDialog(
        {QStringLiteral("TfrmMustChangePassword"), QString(), QString(), QString()}, [this] {
            return TfrmMustChangePassword::run(mConnection, mUser, TEditUser::eufChangeOwnPassword, true, this) ? 1 : 0;
        });
    if (changed == 1) {
        ui->editUser->disableChangePassword();
        mStored = *mUser;
    }
}

void TfrmChangeDetails::closeEvent(QCloseEvent *event)
{
    // An empty form is never stored over the user's record.
    if (!mUserRead) {
        TKoldarForm::closeEvent(event);
        return;
    }
    const QString problem = ui->editUser->validateUser(TEditUser::SetFocusToProblem | TEditUser::PreventEmptyNames,
                                                       int(mUser->access));
    if (!problem.isEmpty()) {
        warning(problem);
        event->ignore();
        return;
    }
    ui->editUser->scrapeUser(mUser);
    // Checked again right before the write: the user changes only what the form offers.
    const QString refused =
        ui->editUser->checkWriteRights(mStored, *mUser, int(mStored.access), mStored.userNum, false);
    if (!refused.isEmpty()) {
        warning(refused);
        event->ignore();
        return;
    }
    if (mUser->modified())
        writeUser();
    TKoldarForm::closeEvent(event);
}

bool TfrmChangeDetails::writeUser()
{
    TTaskResult result;
    TSqlTransaction transaction(mConnection);
    // The write hands the waiting password on and forgets it.
    const QString typed = mUser->newPassword();
    TSqlQuery query(mConnection);
    if (!mUser->writeDB(result, query)) {
        errorResult(tr("We couldn't save your user details."), result);
        return false;
    }
    if (!typed.isEmpty() && !TProgramSettings::instance()->setAutoLoginPassword(result, mConnection, typed)) {
        errorResult(tr("We couldn't write your program user details."), result);
        return false;
    }
    if (!transaction.commit(result)) {
        errorResult(tr("We couldn't commit your user details."), result);
        return false;
    }
    return true;
}

void TfrmChangeDetails::showEvent(QShowEvent *event)
{
    if (const QScreen *shown = screen()) {
        // What the window frame takes is known once the window exists; before that it is none.
        const QSize frame = frameGeometry().size() - geometry().size();
        const QSize available = shown->availableGeometry().size() - frame;
        if (width() > available.width() || height() > available.height())
            resize(size().boundedTo(available));
    }
    TKoldarForm::showEvent(event);
}

void TfrmChangeDetails::retranslateUi()
{
    ui->windowCaption->setText(QCoreApplication::translate("frmChangeDetails", "Change your details"));
}
