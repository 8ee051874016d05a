/*
 * Decides whether an edited user record may be written, by comparing it with the stored one and
 * returning a translated reason for refusal, or an empty string. The general check first applies
 * access-level limits, if they are switched on, then the limits on a low-level editor's own
 * record. The own-details check is separate: it needs no editor, only the set of fields that were
 * open. Nothing here alters a record, so the caller must act on the returned text.
 */
#include "content/users/user_write_rights.h"

#include "content/users/user.h"

namespace {

// Leaves out classes and classNum, so two records that differ only there count as equal. A field
// missing from this list can be changed on a higher-level user without being noticed.
bool sameDetails(const TUser &a, const TUser &b)
{
    return a.loginName == b.loginName && a.firstName == b.firstName && a.lastName == b.lastName && a.email == b.email
        && a.externalId == b.externalId && a.access == b.access && a.voiceType == b.voiceType
        && a.rangeCustom == b.rangeCustom && a.rangeStart == b.rangeStart && a.rangeFinish == b.rangeFinish
        && a.showCorrectFeedback == b.showCorrectFeedback && a.mustChangePassword == b.mustChangePassword
        && a.useInstrumentForDrills == b.useInstrumentForDrills
        && a.instrumentKeyRangeNum == b.instrumentKeyRangeNum && a.applications == b.applications
        && a.disableLogin == b.disableLogin && a.hidden == b.hidden;
}

bool sameRange(const TUser &a, const TUser &b)
{
    return a.voiceType == b.voiceType && a.rangeCustom == b.rangeCustom && a.rangeStart == b.rangeStart
        && a.rangeFinish == b.rangeFinish;
}

} // namespace

TUserWriteRights::TUserWriteRights(TUserAccessLevel editorAccess, int editorUserNum, bool levelsApply)
    : mEditorAccess(editorAccess)
    , mEditorUserNum(editorUserNum)
    , mLevelsApply(levelsApply)
{
}

// A new password counts as a change by itself, even when every compared field is equal.
bool TUserWriteRights::changedBeyondClasses(const TUser &stored, const TUser &changed)
{
    return !sameDetails(stored, changed) || !changed.newPassword().isEmpty();
}

QString TUserWriteRights::check(const TUser *stored, const TUser &changed, bool onlySystemAdministrator) const
{
    const int editor = int(mEditorAccess);
    if (mLevelsApply) {
        // Without a stored record there is nothing to compare, so only the level being given is
        // limited.
        if (!stored) {
            if (int(changed.access) > editor)
                return tr("You may not give an access level above your own.");
        } else {
            // The access level is among the compared details, so lowering a higher user is refused
            // here too. With an editor at 2 and a stored user at 3, a new email is refused but a
            // new class passes. Past this point a level change can only concern a user at or below
            // the editor's level.
            if (int(stored->access) > editor && changedBeyondClasses(*stored, changed))
                return tr("You may change only the classes of a user whose access level is above yours.");
            if (changed.access != stored->access) {
                if (int(changed.access) > editor)
                    return tr("You may not give an access level above your own.");
                if (onlySystemAdministrator && stored->access == TUserAccessLevel::SysAdmin)
                    return tr("The only System Administrator keeps that access level.");
            }
        }
    }
    // A new user has no stored record and so is never the editor's own.
    const bool ownRecord = stored && stored->userNum == mEditorUserNum;
    // Applies even when mLevelsApply is false.
    if (ownRecord && editor <= int(TUserAccessLevel::Grader)) {
        if (changed.loginName != stored->loginName || changed.access != stored->access
            || changed.applications != stored->applications)
            return tr("You may not change your own user name, access level or programs.");
        // Only switching the flag on is refused; clearing it, or leaving it set, passes.
        if (changed.mustChangePassword && !stored->mustChangePassword)
            return tr("You may not ask yourself to change your password.");
    }
    return QString();
}

QString TUserWriteRights::checkOwnDetails(const TUser &stored, const TUser &changed, const TOwnDetails &open)
{
    // The first comparisons have no open flag, so those fields are refused in every form. The rest
    // are refused only when the field is closed and its value really differs, so an unchanged
    // closed field does no harm.
    const bool beyond = changed.loginName != stored.loginName || changed.access != stored.access
        || changed.externalId != stored.externalId || changed.applications != stored.applications
        || changed.mustChangePassword != stored.mustChangePassword
        || changed.useInstrumentForDrills != stored.useInstrumentForDrills || !changed.newPassword().isEmpty()
        || (!open.firstName && changed.firstName != stored.firstName)
        || (!open.lastName && changed.lastName != stored.lastName)
        || (!open.email && changed.email != stored.email)
        || (!open.classes && (changed.classes != stored.classes || changed.classNum != stored.classNum))
        || (!open.voice && !sameRange(stored, changed))
        || (!open.instrument && changed.instrumentKeyRangeNum != stored.instrumentKeyRangeNum);
    return beyond ? tr("Your details hold a change that you may not make here.") : QString();
}
