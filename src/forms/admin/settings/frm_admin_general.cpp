/*
 * Loads the users, shows the stored security settings and writes them back when the form closes.
 * The constructor fills the widgets and then clears mShowing and sets mFilled; until then level
 * clicks are ignored and closeEvent stores nothing. A click goes through securityLevel_clicked to
 * showLevel, which changes widgets alone, while the shared TProgramSettings object is not touched
 * before closeEvent. There a move to sign-in with names must pass two checks, and the settings are
 * then written and committed in one transaction. A refusal or a database error ignores the close
 * event, so the form stays open.
 */
#include "forms/admin/settings/frm_admin_general.h"

#include "ui_frm_admin_general.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/settings/settings_form_registration.h"
#include "forms/admin/settings/settings_forms_logging_p.h"
#include "widget/admin/admin_ids.h"
#include "widget/help/help_system.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QButtonGroup>

namespace {

// Sign-in with names and passwords, the level every school works at.
constexpr int LoginsLevel = 2;
// The voice stored when none is chosen: Alto.
constexpr int DefaultVoice = 2;

// TfrmAdminGeneral can be built from form id, showPage, session and parent, so createAdmin of the
// base template calls its constructor directly and needs no static create.
class TfrmAdminGeneralADMIN_SECURITY : public TSettingsFormRegistration<TfrmAdminGeneral>
{
public:
    TfrmAdminGeneralADMIN_SECURITY()
        : TSettingsFormRegistration(ADMIN_SECURITY, 5)
    {
    }
};

// Built during static initialisation. No code here uses it by name; its constructor is what
// counts, so it must stay.
const TfrmAdminGeneralADMIN_SECURITY securityRegistration;

} // namespace

TfrmAdminGeneral::TfrmAdminGeneral(int formId, qulonglong showPage, TAdminSession *session, QWidget *parent)
    : TAdminForm(formId, session, parent, settingsFormFlags)
    , ui(std::make_unique<Ui::frmAdminGeneral>())
    , mLevels(new QButtonGroup(this))
{
    Q_UNUSED(showPage)
    setObjectName(QStringLiteral("frmAdminGeneral"));
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    retranslateUi();
    const TProgramSettings *settings = TProgramSettings::instance();
    ui->btnHelp->setVisible(settings->mShowHelp);
    // The button ids are the values of mSecurityLevel itself, so button(value) and checkedId()
    // need no translation. Level 1 has no button.
    mLevels->addButton(ui->secNone, 0);
    mLevels->addButton(ui->secLogins, LoginsLevel);
    mLevels->addButton(ui->secAutoLogon, 3);
    // Without sign-in nobody's rights could be told apart: those levels are not offered.
    ui->secNone->setEnabled(false);
    ui->secAutoLogon->setEnabled(false);
    // idClicked is emitted for clicks but not for setChecked(), so showLevel can check a button
    // without coming back here.
    connect(mLevels, &QButtonGroup::idClicked, this, &TfrmAdminGeneral::securityLevel_clicked);

    // A session that is absent or not a TAppSession ends here too, with an empty result for the
    // message. The early return leaves mShowing true and mFilled false.
    if (!mainSession() || !mainSession()->reloadUsers(false, -1)) {
        errorResult(tr("We couldn't get user details."), mainSession() ? mainSession()->taskResult() : TTaskResult(), false);
        return;
    }
    ui->userLookupBox->setValueList(mainSession()->userValues({}, 0), settings->mUserAutoNum);
    ui->singleUserVoiceType->setValueList(TUser::voiceTypeValues(true), settings->mUserSingleVoice);
    ui->singleUserShowCorrect->setChecked(settings->mUserSingleShowCorrect);
    mShowing = false;
    mFilled = true;
    // Must follow the clearing of mShowing, or the slot would return at once and the stored level
    // would not be shown.
    securityLevel_clicked(settings->mSecurityLevel);
}

TfrmAdminGeneral::~TfrmAdminGeneral() = default;

TAppSession *TfrmAdminGeneral::mainSession() const
{
    return qobject_cast<TAppSession *>(appSession());
}

void TfrmAdminGeneral::retranslateUi()
{
    if (!ui)
        return;
    // The generated function writes the form file's texts again, so the title and the caption have
    // to be set after it.
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Security & Record Keeping"));
}

void TfrmAdminGeneral::securityLevel_clicked(int value)
{
    if (mShowing)
        return;
    showLevel(value);
}

// Checks the button of the level and enables the fields that belong to it. Level 3 enables the
// automatic user and password, level 0 the single-user options, and level 2 neither. A level
// without a button leaves the checked button as it is.
void TfrmAdminGeneral::showLevel(int value)
{
    if (QAbstractButton *button = mLevels->button(value))
        button->setChecked(true);
    ui->userLookupBox->setEnabled(value == 3);
    ui->userPassword->setEnabled(value == 3);
    ui->singleUserOptions->setEnabled(value < LoginsLevel);
}

int TfrmAdminGeneral::checkedLevel() const
{
    // checkedId() is -1 when no button is checked. A stored level 1 with no button checked thus
    // comes back as 1, and the close does not count as a change.
    const int checked = mLevels->checkedId();
    return checked >= 0 ? checked : TProgramSettings::instance()->mSecurityLevel;
}

void TfrmAdminGeneral::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/security.html"), QString());
}

void TfrmAdminGeneral::closeEvent(QCloseEvent *event)
{
    // Without the users the form showed nothing of the settings, so it stores nothing.
    if (!mFilled) {
        TAdminForm::closeEvent(event);
        return;
    }
    TProgramSettings *settings = TProgramSettings::instance();
    const int stored = settings->mSecurityLevel;
    const int level = checkedLevel();
    // Compared before mSecurityLevel is overwritten below, since afterwards both values would be
    // equal.
    setReloginRequested(level != stored);
    // Going from 0 to 2 runs both checks; staying at 2 runs neither.
    if (level == LoginsLevel && stored != LoginsLevel) {
        const int appNum = settings->isCloud() ? settings->appNum() : -1;
        if (mainSession()->users().sysAdminCount(appNum) == 0) {
            warning(tr("You must create a System Administrator user in the User editor before enabling full "
                       "security.  You do not presently have a System Administrator."));
            showLevel(stored);
            event->ignore();
            return;
        }
        if (!askYesNo(tr("You have selected to use full security.  You will be prompted to enter a user name and "
                         "password.  If you don't know a System Administrator user name and password, you will not "
                         "be able to change the security setting again.  Are you sure you wish to continue changing "
                         "the security setting?"),
                      QMessageBox::Yes)) {
            showLevel(stored);
            event->ignore();
            return;
        }
    }

    settings->mSecurityLevel = level;
    settings->mAdminPasswordEnc.clear();
    // The automatic login is not offered: no user and never a stored password.
    settings->mUserAutoNum = 0;
    settings->mUserAutoPasswordEnc.clear();
    settings->mUserSingleVoice = ui->singleUserVoiceType->currentValue(DefaultVoice);
    settings->mUserSingleShowCorrect = ui->singleUserShowCorrect->isChecked();

    // The session is not tested here: mFilled became true only after the constructor had found one
    // and read its users.
    const QSqlDatabase database = mainSession()->database();
    TTaskResult result;
    TSqlTransaction transaction(database);
    if (!settings->writeDB(result, database)) {
        errorResult(tr("We couldn't save security details."), result, false);
        event->ignore();
        return;
    }
    if (!transaction.commit(result)) {
        errorResult(tr("We couldn't commit security details."), result, false);
        event->ignore();
        return;
    }
    qCDebug(lcSettingsForms) << "security saved: level" << level;
    TAdminForm::closeEvent(event);
}
