/*
 * Shows part of the shared TProgramSettings object in check boxes and spin boxes and saves what
 * the user changed. The table from columnControls ties each control to its column and settings
 * member; showSettings walks it to fill the controls, and scrapePage walks it to find the
 * differences, check the access they need, and write them in one transaction. createForm prepares
 * the page before its first fill, and mLoading marks the time in which controls are being filled.
 */
#include "forms/admin/pages/user_system_settings.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "core/settings_column_rights.h"

#include "ui_user_system_settings.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSpinBox>

namespace {

// A control and the settings column it shows: a check box for a switch, a spin box for a
// number.
struct TColumnControl
{
    const char *column;
    QCheckBox *box = nullptr;
    // Set together with box. A spin box row leaves both null, and the loops test box alone to tell
    // which pair to use, so each row must fill exactly one pair.
    bool TProgramSettings::*flag = nullptr;
    QSpinBox *spin = nullptr;
    int TProgramSettings::*number = nullptr;
};

QList<TColumnControl> columnControls(Ui::UserSystemSettings &ui)
{
    using S = TProgramSettings;
    // USER_CHANGE_DETAILS has to come before the class, name and email rows: unticking its box
    // clears those three, and the later rows then put their stored values back. In the other order
    // a fill could leave them cleared, and scrapePage would take that for a change by the user.
    return {
        {"USER_AUTO_ENROL", ui.allowNewUsers, &S::mUserAutoEnrol},
        {"USER_CHANGE_DETAILS", ui.allowUserChanges, &S::mUserChangeDetails},
        {"USER_CHANGE_DETAILS_CLASS", ui.allowUserChangesClass, &S::mUserChangeDetailsClass},
        {"USER_CAN_CHANGE_NAME", ui.user_can_change_name, &S::mUserCanChangeName},
        {"USER_CAN_CHANGE_EMAIL", ui.user_can_change_email, &S::mUserCanChangeEmail},
        {"USER_CAN_CHANGE_INSTRUMENT", ui.user_can_change_instrument, &S::mUserCanChangeInstrument},
        {"FORMS_ONLY_LOGIN_NAME", ui.onlyLoginName, &S::mFormsOnlyLoginName},
        {"PWS_LENGTH", nullptr, nullptr, ui.sbPasswordLength, &S::mPwsLength},
        {"PWS_NUMBERS", ui.cbPasswordNumbers, &S::mPwsNumbers},
        {"PWS_PUNCTUATION", ui.cbPasswordPunctuation, &S::mPwsPunctuation},
        {"PWS_UPPERLOWER", ui.cbPasswordUpperLower, &S::mPwsUpperLower},
        {"PWS_LENGTH_STAFF", nullptr, nullptr, ui.sbPasswordLengthStaff, &S::mPwsLengthStaff},
        {"PWS_NUMBERS_STAFF", ui.cbPasswordNumbersStaff, &S::mPwsNumbersStaff},
        {"PWS_PUNCTUATION_STAFF", ui.cbPasswordPunctuationStaff, &S::mPwsPunctuationStaff},
        {"PWS_UPPERLOWER_STAFF", ui.cbPasswordUpperLowerStaff, &S::mPwsUpperLowerStaff},
    };
}

QString levelName(TUserAccessLevel level)
{
    return level == TUserAccessLevel::SysAdmin ? TUserSystemSettings::tr("a System Administrator")
                                                : TUserSystemSettings::tr("an administrator");
}

} // namespace

TUserSystemSettings::TUserSystemSettings(int formId, TAdminSession *session, QWidget *parent)
    : TAdminPage(formId, session, parent)
    , ui(std::make_unique<Ui::UserSystemSettings>())
{
    ui->setupUi(this);
}

TUserSystemSettings::~TUserSystemSettings() = default;

TAdminForm *TUserSystemSettings::createForm(int formId, TAdminSession *session, QWidget *mainWindow)
{
    // The ranges must be set before showSettings fills the spin boxes. setValue clamps to the
    // range, so a stored length of 4 appears as 6, and the next scrapePage finds a change from 4
    // to 6, which TSettingsColumnRights allows at Student level.
    auto *page = new TUserSystemSettings(formId, session, nullptr);
    // The staff's length takes the same range as the students'.
    page->ui->sbPasswordLength->setRange(TSettingsColumnRights::LeastPasswordLength, TUser::passwordMaxLength());
    page->ui->sbPasswordLengthStaff->setRange(TSettingsColumnRights::LeastPasswordLength, TUser::passwordMaxLength());
    const TAppSession *appSession = page->session();
    const QSharedPointer<TUser> user = appSession ? appSession->currentUser() : QSharedPointer<TUser>();
    // Without a current user the group stays disabled.
    page->ui->grpPasswordStrength->setEnabled(user && user->access == TUserAccessLevel::SysAdmin);
    page->mLoading = false;
    page->showSettings();
    return new TAdminFormGeneric(page, mainWindow,
                                 Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                     | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
}

TAppSession *TUserSystemSettings::session() const
{
    // Gives null when the page's session is not a TAppSession, so callers test the result before
    // using it.
    return qobject_cast<TAppSession *>(appSession());
}

QString TUserSystemSettings::helpUrl() const
{
    return QStringLiteral("/admin/user_system_settings.html");
}

void TUserSystemSettings::refreshPage()
{
    ui->retranslateUi(this);
}

void TUserSystemSettings::showSettings()
{
    mLoading = true;
    TProgramSettings *settings = TProgramSettings::instance();
    for (const TColumnControl &control : columnControls(*ui)) {
        if (control.box)
            control.box->setChecked(settings->*control.flag);
        else
            control.spin->setValue(settings->*control.number);
    }
    // Hidden boxes have still been filled above, so they compare equal in scrapePage and cause no
    // change.
    ui->cbPasswordUpperLower->setVisible(settings->isCloud());
    ui->cbPasswordUpperLowerStaff->setVisible(settings->isCloud());
    mLoading = false;
}

// Runs during a fill too, as it does not test mLoading. Turning the box off also unticks the three
// dependent boxes, so the next save stores them as false; turning it on again enables them but
// does not bring their ticks back.
void TUserSystemSettings::on_allowUserChanges_stateChanged(int state)
{
    const bool enabled = state == Qt::Checked;
    for (QCheckBox *box : {ui->allowUserChangesClass, ui->user_can_change_name, ui->user_can_change_email}) {
        box->setEnabled(enabled);
        if (!enabled)
            box->setChecked(false);
    }
}

void TUserSystemSettings::on_onlyLoginName_clicked()
{
    if (mLoading)
        return;
    // Saves at once, together with every other difference on the page. The user refresh is
    // signalled only after the save has succeeded.
    if (!scrapePage())
        return;
    if (TAppSession *appSession = session())
        appSession->signalRefreshUsers(0);
}

bool TUserSystemSettings::scrapePage()
{
    TProgramSettings *settings = TProgramSettings::instance();
    TAppSession *appSession = session();
    // What differs, each with the level its change needs; nothing is taken into the
    // settings before every change is allowed.
    QList<TColumnControl> differences;
    // Starts at the lowest level and rises to the strictest one any difference needs, so one
    // PWS_NUMBERS change makes the whole save need SysAdmin, even beside columns that an
    // administrator may change. qMax relies on the enumerators rising with the rights.
    TUserAccessLevel needed = TUserAccessLevel::Student;
    for (const TColumnControl &control : columnControls(*ui)) {
        QVariant was;
        QVariant now;
        if (control.box) {
            was = settings->*control.flag;
            now = control.box->isChecked();
        } else {
            was = settings->*control.number;
            now = control.spin->value();
        }
        if (was == now)
            continue;
        differences.append(control);
        needed = qMax(needed, TSettingsColumnRights::required(QString::fromLatin1(control.column), was, now));
    }
    // A row a failed save left to be written is written with the next save, when it is the
    // user's to write.
    const bool pending = settings->mChanged && (!appSession || appSession->userHasAccess(TUserAccessLevel::Admin));
    if (differences.isEmpty() && !pending)
        return true;
    // A pending row without a session also gets here, so it is reported as a failure instead of
    // passing as saved.
    if (!appSession) {
        error(tr("We couldn't save options details."));
        return false;
    }
    if (!appSession->userHasAccess(needed)) {
        error(tr("Changing these options needs the access of %1.").arg(levelName(needed)));
        return false;
    }
    // From here the shared settings hold the new values, even if the write below fails. A repeated
    // call then finds no differences, and mChanged is what still leads it to the write.
    for (const TColumnControl &control : std::as_const(differences)) {
        if (control.box)
            settings->*control.flag = control.box->isChecked();
        else
            settings->*control.number = control.spin->value();
    }
    if (!differences.isEmpty())
        settings->mChanged = true;

    const QSqlDatabase database = appSession->database();
    TTaskResult result;
    TSqlTransaction transaction(database);
    if (!settings->writeDB(result, database)) {
        errorResult(tr("We couldn't save options details."), result, false);
        return false;
    }
    if (!transaction.commit(result)) {
        errorResult(tr("We couldn't commit options details."), result, false);
        return false;
    }
    return true;
}
