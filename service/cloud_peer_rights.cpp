#include "cloud_peer_rights.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/user_access/access_level_codes.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcCloudPeerRights, "kd.cloud_peer.rights")

namespace {

using Action = TCloudPeerRights::Action;
using Session = TCloudPeerSessions::Session;
using Write = TCloudPeerRights::Write;

const QList<Action> RowChanges{Action::Insert, Action::Update, Action::Delete, Action::Merge};

bool refuse(TTaskResult &result, const QString &message)
{
    result.setError(message, TErrorTypeNS::etUnauthorized);
    return false;
}

bool isStaff(const Session &session)
{
    return int(session.accessLevel) >= int(TUserAccessLevel::Teacher);
}

// The school's own tables (users, settings, the administration) and the procedures that
// write them are changed by staff.
bool staffWrite(TTaskResult &result, const QSqlDatabase &, const Write &write, const Session &session)
{
    if (isStaff(session))
        return true;
    if (write.action == Action::Call)
        return refuse(result, QStringLiteral("You may not run %1.").arg(write.table.left(64)));
    return refuse(result, QStringLiteral("You may not change %1.").arg(write.table.left(64)));
}

// A new password for one's own record (the forced change at sign-in, and the change of
// one's own details after its own check of the current password), or set by staff for a
// user whose access level is not above theirs. The levels are compared, not their stored
// codes.
bool passwordChange(TTaskResult &result, const QSqlDatabase &database, const Write &write, const Session &session)
{
    if (write.userNum == session.userNum)
        return true;
    const QString refused = QStringLiteral("You may not change the password of this user.");
    if (!isStaff(session))
        return refuse(result, refused);
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT USER_ACCESS FROM G_USER WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), write.userNum);
    if (!query.exec(result))
        return false;
    if (!query.next()) {
        if (!query.hasError()) {
            result.setError(QStringLiteral("User not found"), TErrorTypeNS::etResourceNotFound);
            return false;
        }
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    if (accessLevelFromDb(query.valueIntAt(0)) > int(session.accessLevel))
        return refuse(result, refused);
    return true;
}

bool covers(const TCloudPeerRights::Rule &rule, const Write &write, bool prefix)
{
    if (!rule.actions.contains(write.action))
        return false;
    if (rule.table.endsWith(QLatin1Char('*')) != prefix)
        return false;
    return prefix ? write.table.startsWith(rule.table.chopped(1)) : write.table == rule.table;
}

} // namespace

TCloudPeerRights::TCloudPeerRights(const QSqlDatabase &database)
    : mDatabase(database)
{
}

const QList<TCloudPeerRights::Rule> &TCloudPeerRights::rules()
{
    static const QList<Rule> table{
        {QStringLiteral("G_USER"), {Action::ChangePassword}, passwordChange},
        {QStringLiteral("G_*"), RowChanges, staffWrite},
        {QStringLiteral("PROC_LEVEL_COPY"), {Action::Call}, staffWrite},
        {QStringLiteral("PROC_LEVEL_COPY_TO_SYLLABUS"), {Action::Call}, staffWrite},
        {QStringLiteral("LEVEL_MOVEUP"), {Action::Call}, staffWrite},
        {QStringLiteral("LEVEL_MOVEDOWN"), {Action::Call}, staffWrite},
        {QStringLiteral("PROC_SYLLABUS_COPY"), {Action::Call}, staffWrite},
        {QStringLiteral("PROC_CLASS_COPY"), {Action::Call}, staffWrite},
    };
    return table;
}

bool TCloudPeerRights::admits(TTaskResult &result, const Write &write, const Session &session) const
{
    for (const bool prefix : {false, true}) {
        for (const Rule &rule : rules()) {
            if (!covers(rule, write, prefix))
                continue;
            const bool admitted = rule.admits(result, mDatabase, write, session);
            if (!admitted)
                qCDebug(lcCloudPeerRights) << "user" << session.userNum << "refused a write of" << write.table;
            return admitted;
        }
    }
    return true;
}
