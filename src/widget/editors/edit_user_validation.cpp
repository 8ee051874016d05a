// The checks of the user details form before its host saves: the first problem in the
// order the user meets the fields, the two password fields, and the access levels the
// editing user may give.

#include "widget/editors/edit_user.h"

#include "application/settings/program_settings.h"
#include "content/music/interval.h"
#include "content/music/pitch_range.h"
#include "content/users/user_write_rights.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "notation/widget/notation_widget.h"

#include "ui_edit_user.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QScopedValueRollback>

namespace {

// The mSecurityLevel at which the editor's own level limits what may be given. Below,
// updateAccessChoices compares with it alone, while checkWriteRights treats a cloud session in the
// same way.
constexpr int SecuredLevel = 2;

bool isShown(const QWidget *widget)
{
    // isHidden rather than isVisible: a field counts as shown unless it was itself hidden, so the
    // checks also work while the form's window is not on screen.
    return !widget->isHidden();
}

// A new login name, in upper case: what every keyboard types and every sign-in reads back
// alike, without spaces or quotes.
bool isPlainLoginName(const QString &loginName)
{
    // Only upper case passes, so the caller converts first: "ANNA.B" matches, while "anna.b",
    // "ANNA B" and an empty name do not.
    static const QRegularExpression plain(QStringLiteral("^[A-Z0-9._@-]+$"));
    return plain.match(loginName).hasMatch();
}

} // namespace

// Returns at the first failing check, so later checks may rely on the earlier ones. Hidden fields
// are mostly passed over, which lets one routine serve each form type.
QString TEditUser::validateUser(EditUserFlags flags, int access)
{
    const bool focus = flags.testFlag(SetFocusToProblem);
    const auto focusOn = [focus](QWidget *widget) {
        if (focus)
            widget->setFocus();
    };

    // Typed as " anna ", the name is checked as "ANNA"; the comparison, the pattern and the lookup
    // all use this form.
    const QString loginName = ui->leLoginName->text().trimmed().toUpper();
    // A name that the user can't edit here is only required to be present; its spelling and
    // uniqueness are left alone, and it never gets the focus.
    const bool loginEditable = ui->leLoginName->isEnabled() && isShown(ui->leLoginName);
    if (loginName.isEmpty()) {
        if (loginEditable)
            focusOn(ui->leLoginName);
        return tr("You must enter a user name!");
    }
    // An unchanged name skips the pattern, so a user whose existing name breaks it can still be
    // saved with other changes.
    if (loginEditable && loginName != originalLoginName && !isPlainLoginName(loginName)) {
        focusOn(ui->leLoginName);
        return tr("Please enter a different user name.\n\nA user name may hold only the letters A to Z, the digits "
                  "0 to 9 and the signs . _ - @, without spaces.");
    }
    // Comes after the pattern check, so the database is read only for a changed and well-formed
    // name.
    if (loginEditable && loginName != originalLoginName) {
        TTaskResult result;
        const bool inUse = TUser::loginNameInUse(result, database, loginName, userNum);
        // A name that could not be looked up is not taken to be free.
        if (!result.isOk())
            return tr("We couldn't read user details.") + QStringLiteral("\n\n") + result.fullMessage();
        if (inUse) {
            focusOn(ui->leLoginName);
            return tr("Please enter a different user name.\n\nThe user name that you have entered is already in use.");
        }
    }

    if (flags.testFlag(PreventEmptyNames)) {
        // The casts give the list a single element type. First name comes before last name, and a
        // name of spaces alone counts as empty.
        for (QLineEdit *field : {static_cast<QLineEdit *>(ui->leFirstName), static_cast<QLineEdit *>(ui->leLastName)}) {
            if (field->isEnabled() && isShown(field) && field->text().trimmed().isEmpty()) {
                focusOn(field);
                return ownWording ? tr("You must enter your name!") : tr("You must enter the user's name!");
            }
        }
    }

    // A change of one's own password: the current one first, and the new one must differ.
    if (isShown(ui->leCurPassword)) {
        const QString current = currentPasswordText();
        if (current.isEmpty()) {
            focusOn(ui->leCurPassword);
            return tr("You must enter your current password.");
        }
        // Both sides come from this form's fields, so this catches a retyped old password without
        // reading the stored one.
        if (isShown(ui->lePassword) && ui->lePassword->text().trimmed() == current) {
            focusOn(ui->lePassword);
            return tr("Your new password must be different to your old password.");
        }
    }

    if (isShown(ui->lePassword)) {
        const QString problem = checkPasswords(ownWording, access, ui->lePassword, ui->lePassword2);
        if (!problem.isEmpty())
            return problem;
    }

    // -1 means that no voice type is chosen. The type is set through the combo or the button
    // group, depending on the form, and the focus follows the one in use.
    if (currentVoiceType() == -1) {
        focusOn(isShown(ui->comboVoice) ? static_cast<QWidget *>(ui->comboVoice) : ui->grpVoice);
        return ownWording ? tr("You must specify your voice type!") : tr("You must specify the voice type!");
    }

    // readVoiceRange must come first, because the measurement uses lowNotes and highNotes. Both
    // lists are joined in a separate one, so lowNotes isn't extended. A span equal to the minimum
    // passes: with a minimum of 12 semitones, 12 is accepted and 11 refused.
    if (ui->rbVoiceRangeCustom->isChecked()) {
        readVoiceRange();
        TMidiPlayList span = lowNotes;
        span.appendList(highNotes);
        if (span.pitchSpan() < minimumVocalRangeSemitones())
            return tr("You must set a vocal range that is at least a %1 in size (aurally).")
                .arg(intervalName(minimumVocalRangeInterval()));
    }
    return QString();
}

// Returns an empty string when the pair is acceptable. Missing entries are reported first, then a
// mismatch, then weakness, so the strength rules only see a password that was entered twice alike.
// Outer spaces are ignored: "abc " and "abc" match.
QString TEditUser::checkPasswords(bool own, int access, QLineEdit *newField, QLineEdit *repeatField)
{
    const QString password = newField->text().trimmed();
    const QString repeated = repeatField->text().trimmed();
    const auto bothFields = [&] {
        repeatField->setFocus();
        return own ? tr("You must enter your password in BOTH password fields!")
                   : tr("You must enter the same password in BOTH password fields!");
    };

    if (password.isEmpty()) {
        if (repeated.isEmpty()) {
            newField->setFocus();
            return tr("You have not entered a password!  Remember to enter it in BOTH password fields.");
        }
        return bothFields();
    }
    if (repeated.isEmpty())
        return bothFields();
    if (password != repeated) {
        newField->setFocus();
        return own ? tr("Your password must be entered in both fields identically!")
                   : tr("The password must be entered in both fields identically!");
    }
    // The rules depend on the level being saved, not on the editor's. The broken ones are reported
    // together, one to a line.
    const QStringList broken =
        TUser::checkPassword(password, TUserAccessLevel(access), *TProgramSettings::instance(), true);
    if (!broken.isEmpty()) {
        newField->setFocus();
        return (own ? tr("Your password is not strong enough:\n\n") : tr("The password is not strong enough:\n\n"))
            + broken.join(QLatin1Char('\n'));
    }
    return QString();
}

void TEditUser::updateAccessChoices(int editorAccess, int shownAccess, bool onlySystemAdministrator)
{
    // Marks the combo changes below as the form's own. The flag ends as false whatever it was on
    // entry.
    showingData = true;
    const bool secured = TProgramSettings::instance()->mSecurityLevel == SecuredLevel;
    // The shown user's level counts too, so that the combo can still display it. When a Teacher
    // views an Admin, Admin stays in the list because shownAccess reaches it, and accessLocked
    // then guards the choice.
    const auto offered = [&](TUserAccessLevel level) {
        return !secured || editorAccess >= int(level) || shownAccess >= int(level);
    };
    bool changed = false;
    // The call stands before "|| changed" on purpose: the other way round, the first change would
    // short-circuit the rest and leave later levels unprocessed.
    for (const TUserAccessLevel level : {TUserAccessLevel::SysAdmin, TUserAccessLevel::Admin, TUserAccessLevel::Teacher})
        changed = TUser::offerAccessValue(accessLevels, offered(level), level) || changed;
    if (changed) {
        // Read before the refill, which would lose the selection; the combo is only rebuilt when
        // the list of levels has changed.
        const int selected = ui->comboAccess->currentValue(-1);
        fillAccessCombo();
        ui->comboAccess->setCurrentValueOrFirst(selected);
    }
    // Equal levels don't lock: an editor at 3 may change a user at 3 but not one at 4.
    accessLocked = secured && (editorAccess < shownAccess || onlySystemAdministrator);
    showingData = false;
}

// Works in two stages. The general rights apply to every form type; the own-details form must then
// also pass a field-by-field comparison against the settings.
QString TEditUser::checkWriteRights(const TUser &stored, const TUser &changed, int editorAccess, int editorUserNum,
                                    bool onlySystemAdministrator) const
{
    const TProgramSettings &settings = *TProgramSettings::instance();
    // Logins with passwords: the levels of the editor and the user mean something.
    const bool levelsApply = settings.mSecurityLevel == SecuredLevel || settings.isCloud();
    const TUserWriteRights rights(TUserAccessLevel(editorAccess), editorUserNum, levelsApply);
    // A new user has no stored record to compare with, so the rights check gets a null pointer
    // instead.
    const bool isNew = stored.userNum == 0 || stored.insertedFlag();
    const QString problem = rights.check(isNew ? nullptr : &stored, changed, onlySystemAdministrator);
    if (!problem.isEmpty() || mFormType != eufChangeOwnDetails)
        return problem;

    // What the own-details form opens follows the school's settings, not its controls.
    const bool lti = settings.mLtiSession;
    // In an LTI session names and e-mail stay closed whatever the settings say.
    const bool nameOpen = settings.mUserCanChangeName && !lti;
    const bool storedFrozen = stored.isFrozen(settings.isCloud());
    TUserWriteRights::TOwnDetails open;
    // A frozen record still lets a missing name be filled in, each name on its own: with "Ann" and
    // an empty last name stored, only the last name is open.
    open.firstName = nameOpen && (!storedFrozen || stored.firstName.isEmpty());
    open.lastName = nameOpen && (!storedFrozen || stored.lastName.isEmpty());
    open.email = settings.isCloud() && !lti && settings.mUserCanChangeEmail;
    // In an LTI session both the setting and the launch must allow class changes; otherwise the
    // setting alone decides.
    open.classes = settings.mUserChangeDetailsClass && (!lti || settings.mLtiLaunch.editClasses());
    open.voice = settings.mUserChangeDetails;
    open.instrument = settings.mUserCanChangeInstrument;
    return TUserWriteRights::checkOwnDetails(stored, changed, open);
}
