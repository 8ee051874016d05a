// The checks and choice lists around a user record: what must be filled before a save,
// the password rules of the school, the access levels and voice types the editors offer,
// the singing range and the display name.

#include "content/users/user.h"
#include "content/users/user_access.h"

#include "application/settings/program_settings.h"
#include "content/music/pitch_range.h"
#include "core/frozen_student.h"
#include "core/int_text_list.h"
#include "database/sql/sql_schema.h"
#include "sound/midi/pitch_play_string.h"

#include <QtCore/QStringView>

namespace {

const QString rulesUserTable = QStringLiteral("G_USER");

// The limits come from the database's own schema, so the editors follow the width of the column
// instead of a number kept in the code.
int textLength(const QSqlDatabase &database, const char *column)
{
    return TSqlSchema::fieldLength(database, rulesUserTable, QLatin1String(column), true);
}

// The choices in the order the editors list them, with their untranslated names.
struct TAccessName
{
    TUserAccessLevel level;
    const char *name;
};

// The macro only marks the names for translation, and the table holds the source text.
// accessValues lists the levels in this order, and a level missing here has no name in accessName.
constexpr TAccessName accessNames[] = {
    {TUserAccessLevel::Student, QT_TRANSLATE_NOOP("g_access.access_name", "Student")},
    {TUserAccessLevel::Grader, QT_TRANSLATE_NOOP("g_access.access_name", "Grader")},
    {TUserAccessLevel::Assistant, QT_TRANSLATE_NOOP("g_access.access_name", "Assistant")},
    {TUserAccessLevel::Teacher, QT_TRANSLATE_NOOP("g_access.access_name", "Teacher")},
    {TUserAccessLevel::Admin, QT_TRANSLATE_NOOP("g_access.access_name", "Administrator")},
    {TUserAccessLevel::SysAdmin, QT_TRANSLATE_NOOP("g_access.access_name", "System Administrator")},
};

QString accessName(TUserAccessLevel level)
{
    for (const TAccessName &entry : accessNames) {
        if (entry.level == level)
            return QString::fromLatin1(entry.name);
    }
    // A level that is not in the table gives a null string.
    return QString();
}

} // namespace

// Returns the message of the first rule broken, in the order name, password, class, or a null
// string when the record may be saved. A name of only blanks counts as missing.
QString TUser::check() const
{
    if (loginName.trimmed().isEmpty())
        return tr("Each user must have a name!");
    // Users who come in through an LMS launch sign in there, not with a password.
    if (!havePassword && !TProgramSettings::instance()->mLtiSession && lmsId.isEmpty())
        return tr("Each user must have a password!");
    if (classNum <= 0)
        return tr("Each user must belong to a class!");
    return QString();
}

// Collects each broken rule rather than stopping at the first, so the user can be shown all of
// them at once. An empty list means the password is accepted.
QStringList TUser::checkPassword(const QString &password, TUserAccessLevel accessLevel,
                                 const TProgramSettings &settings, bool bulleted)
{
    // There are two sets of rules: one for students and one for every other access level.
    const bool student = accessLevel == TUserAccessLevel::Student;
    const int minLength = student ? settings.mPwsLength : settings.mPwsLengthStaff;
    const bool upperLower = student ? settings.mPwsUpperLower : settings.mPwsUpperLowerStaff;
    const bool numbers = student ? settings.mPwsNumbers : settings.mPwsNumbersStaff;
    const bool punctuation = student ? settings.mPwsPunctuation : settings.mPwsPunctuationStaff;

    // Characters are code points, so a letter outside the basic plane counts once.
    const QList<uint> characters = password.toUcs4();
    bool blank = false;
    bool nonPrintable = false;
    bool digit = false;
    bool lower = false;
    bool upper = false;
    bool nonAlphanumeric = false;
    for (const uint c : characters) {
        const char32_t ch = c;
        // Only the plain space counts as a blank. A tab is a control character and is reported as
        // non-printable instead.
        if (ch == U' ')
            blank = true;
        const bool printable = QChar::isPrint(ch);
        if (!printable)
            nonPrintable = true;
        if (QChar::isDigit(ch))
            digit = true;
        // Letters of scripts without case set neither lower nor upper, so they do not help to meet
        // the rule for mixed case.
        if (QChar::isLower(ch))
            lower = true;
        if (QChar::isUpper(ch))
            upper = true;
        // Whatever is printable and neither letter nor digit counts, also a space. So "a b" meets
        // the rule for punctuation and still breaks the one for spaces.
        if (printable && !QChar::isLetter(ch) && !QChar::isDigit(ch))
            nonAlphanumeric = true;
    }

    const QString prefix = bulleted ? QStringLiteral("- ") : QString();
    QStringList broken;
    // With a minimum of 8, "abc 1" gives two entries when no other rule is on: too short, and
    // contains a space.
    if (characters.size() < minLength)
        broken << prefix + tr("must be at least %1 characters").arg(minLength);
    if (blank)
        broken << prefix + tr("must not contain spaces");
    if (nonPrintable)
        broken << prefix + tr("contains non-printable characters");
    if (numbers && !digit)
        broken << prefix + tr("must contain at least one digit");
    // Mixed case is asked for only in the cloud. Elsewhere the setting has no effect here.
    if (settings.isCloud() && upperLower && (!lower || !upper))
        broken << prefix + tr("must contain both uppercase and lowercase characters");
    if (punctuation && !nonAlphanumeric)
        broken << prefix + tr("must contain at least one non-alphanumeric character");
    return broken;
}

int TUser::emailMaxLength(const QSqlDatabase &database)
{
    return textLength(database, "EMAIL");
}

int TUser::externalIdMaxLength(const QSqlDatabase &database)
{
    return textLength(database, "EXTERNAL_ID");
}

int TUser::firstNameMaxLength(const QSqlDatabase &database)
{
    return textLength(database, "FIRST_NAME");
}

int TUser::lastNameMaxLength(const QSqlDatabase &database)
{
    return textLength(database, "LAST_NAME");
}

int TUser::loginNameMaxLength(const QSqlDatabase &database)
{
    return textLength(database, "LOGIN_NAME");
}

void TUser::accessValues(TUserAccessList &list)
{
    list.clear();
    for (const TAccessName &entry : accessNames)
        list.append(TUserAccessPtr::create(entry.level, QString::fromLatin1(entry.name)));
    // The list is filled with the source text, and this second pass brings the names into the
    // current language.
    for (const TUserAccessPtr &access : std::as_const(list))
        access->name.retranslate();
}

TIntTextList TUser::accessTextList(const TUserAccessList &list)
{
    // Each entry pairs the number of the level with its name as it stands, so the list has to be
    // built again after a change of language.
    TIntTextList texts(int(list.size()));
    for (const TUserAccessPtr &access : list)
        texts.add(int(access->level), access->name.text());
    return texts;
}

// Adds or removes one level so that the list matches offered, and returns true only if the list
// changed. An editor can use that to see whether its choices need refreshing.
bool TUser::offerAccessValue(TUserAccessList &list, bool offered, TUserAccessLevel level)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [level](const TUserAccessPtr &access) { return access->level == level; });
    const bool present = found != list.end();
    if (offered == present)
        return false;
    if (present) {
        list.erase(found);
        return true;
    }
    // Only these three levels can be added. Any other level can be taken out of the list, but
    // asking to add it returns false and leaves the list as it is.
    if (level != TUserAccessLevel::Teacher && level != TUserAccessLevel::Admin && level != TUserAccessLevel::SysAdmin)
        return false;
    // The level goes to the end of the list, not to its place in the table above.
    list.append(TUserAccessPtr::create(level, accessName(level)));
    return true;
}

TIntTextList TUser::voiceTypeValues(bool highFirst)
{
    // The numbers belong to the voices, not to the positions: reversed, the list starts with
    // Soprano, which is still 3.
    TIntTextList values{{0, tr("Bass")}, {1, tr("Tenor")}, {2, tr("Alto")}, {3, tr("Soprano")}};
    if (highFirst)
        std::reverse(values.begin(), values.end());
    return values;
}

TPitchRange TUser::vocalRange() const
{
    TPitchRange range;
    if (rangeCustom) {
        range.low = TPitchPlayString::fromPlayString(rangeStart);
        range.high = TPitchPlayString::fromPlayString(rangeFinish);
    }
    // A custom range whose ends do not form a valid range gives way to the preset of the voice
    // type, so a bad entry does not leave the user with an unusable range.
    if (!range.isValid())
        range.setPreset(voiceType);
    return range;
}

QString TUser::formattedName(bool loginOnly, bool withoutLogin) const
{
    // Without a first and a last name the login name is all there is, so it is returned even when
    // withoutLogin is set.
    if (loginOnly || (firstName.isEmpty() && lastName.isEmpty()))
        return loginName;
    // Last name Doe, first name Ann and login ann1 give "Doe, Ann (ann1)", or "Doe, Ann" with
    // withoutLogin.
    QString name = lastName + QStringLiteral(", ") + firstName;
    if (!withoutLogin)
        name += QStringLiteral(" (") + loginName + QLatin1Char(')');
    return name;
}

bool TUser::hasHigherAccess(TUserAccessLevel level) const
{
    // Holds only at security level 2. The comparison is strict, so an equal level is not higher,
    // and it relies on the enum values rising with the rights.
    return TProgramSettings::instance()->mSecurityLevel == 2 && int(access) > int(level);
}

bool TUser::isSelfSecured(int otherUserNum) const
{
    return TProgramSettings::instance()->mSecurityLevel == 2 && otherUserNum == userNum;
}

bool TUser::isFrozen(bool cloud) const
{
    return isFrozen(cloud, QDateTime::currentDateTime());
}

// Only students in the cloud can be frozen, and only after a first result: without a valid time
// the answer is false. The limit itself is not included, so a first result exactly
// FrozenStudentAfterDays before now is not frozen yet. Passing the time in lets one moment serve
// for many users.
bool TUser::isFrozen(bool cloud, const QDateTime &now) const
{
    return cloud && access == TUserAccessLevel::Student && firstResultTime.isValid()
        && firstResultTime < now.addDays(-FrozenStudentAfterDays);
}

bool TUser::isActiveStudent() const
{
    return !deletedFlag() && access == TUserAccessLevel::Student;
}
