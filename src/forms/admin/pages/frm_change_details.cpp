#include "forms/admin/pages/frm_change_details.h"

#include "ui_frm_change_details.h"

#include "application/settings/program_settings.h"
#include "application/setup/frm_must_change_password.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "widget/forms/form_properties.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>

namespace {

const QString MainConnectionName = QStringLiteral("koldar5");

// What the editor shows of the user: the row, the classes and the instrument range.
const TUser::LoadOptions ReadParts{TUser::loUser | TUser::loClasses | TUser::loApplications
                                   | TUser::loInstrumentKeyRange};

// The edited value of a field that the user changed in the form.
template<typename T>
void takeChanged(TUser &user, T &field, const T &untouched, const T &edited)
{
    if (edited != untouched && field != edited) {
        field = edited;
        user.setModified();
    }
}

// Into user, which holds the stored values: each field whose value read back from the form
// now differs from the one read back as the form was shown.
void takeChangedFields(TUser &user, const TUser &untouched, const TUser &edited)
{
    takeChanged(user, user.loginName, untouched.loginName, edited.loginName);
    takeChanged(user, user.firstName, untouched.firstName, edited.firstName);
    takeChanged(user, user.lastName, untouched.lastName, edited.lastName);
    takeChanged(user, user.email, untouched.email, edited.email);
    takeChanged(user, user.externalId, untouched.externalId, edited.externalId);
    takeChanged(user, user.access, untouched.access, edited.access);
    takeChanged(user, user.voiceType, untouched.voiceType, edited.voiceType);
    takeChanged(user, user.rangeCustom, untouched.rangeCustom, edited.rangeCustom);
    takeChanged(user, user.rangeStart, untouched.rangeStart, edited.rangeStart);
    takeChanged(user, user.rangeFinish, untouched.rangeFinish, edited.rangeFinish);
    takeChanged(user, user.showCorrectFeedback, untouched.showCorrectFeedback, edited.showCorrectFeedback);
    takeChanged(user, user.mustChangePassword, untouched.mustChangePassword, edited.mustChangePassword);
    takeChanged(user, user.useInstrumentForDrills, untouched.useInstrumentForDrills, edited.useInstrumentForDrills);
    // The class table gives the classes and the default class together.
    if (edited.classes != untouched.classes || edited.classNum != untouched.classNum)
        user.setClasses(edited.classes, edited.classNum);
    if (edited.applications != untouched.applications && user.applications != edited.applications) {
        user.applications = edited.applications;
        user.setApplicationsChanged();
        user.setModified();
    }
    if (edited.instrumentKeyRangeNum != untouched.instrumentKeyRangeNum)
        user.instrumentKeyRangeNum = edited.instrumentKeyRangeNum;
    if (!edited.newPassword().isEmpty()) {
        user.setNewPassword(edited.newPassword());
        user.havePassword = true;
    }
}

} // namespace

TfrmChangeDetails::TfrmChangeDetails(int userNum, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
    , mConnection(QSqlDatabase::database(MainConnectionName, false))
    , mUser(TUserPtr::create())
    , ui(std::make_unique<Ui::frmChangeDetails>())
{
    ui->setupUi(this);
    // The form's own size holds: fitted to its contents on polishing, the dialog would open
    // smaller than designed, its vocal-range staff squeezed behind a scroll bar. The window
    // is only ever reduced to fit its screen (showEvent).
    setNoAdjustSize(this);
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
    // The form may not hold a stored value as it is (a default class that is not one of
    // the user's classes, a voice type it does not offer): what it reads back untouched is
    // the measure of what the user changes.
    TUserPtr untouched = TUserPtr::create(mStored);
    ui->editUser->scrapeUser(untouched);
    mUntouched = *untouched;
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
    TUserPtr edited = TUserPtr::create(mStored);
    ui->editUser->scrapeUser(edited);
    // Built afresh from the stored user at every close, so that a change taken back after a
    // refused close is not written.
    *mUser = mStored;
    takeChangedFields(*mUser, mUntouched, *edited);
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
