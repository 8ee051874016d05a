#include "cloud_peer_settings_guard.h"

#include "cloud_peer_grants.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcCloudPeerSettingsGuard, "kd.cloud_peer.settings_guard")

namespace {

const QString SettingsTable = QStringLiteral("G_SETTINGS");
const QString TriggerName = QStringLiteral("SERVICE_SETTINGS_GUARD");

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool fetchError(TTaskResult &result, const TSqlQuery &query)
{
    if (!query.hasError())
        return false;
    result.setDatabaseError(query.lastError().text(), QString(), 0);
    return true;
}

// The trigger's source for the table's columns: for the users of the levels below the
// teacher's, no new row, no removal, and of a row's columns only the fill's, from unset.
QString triggerSource(const QStringList &columns)
{
    auto column = [](const char *row, const QString &name) -> QString { return QLatin1String(row) + quoted(name); };
    const QStringList fill = TCloudPeerSettingsGuard::localeFillColumns();
    const QString rhythm = TCloudPeerSettingsGuard::rhythmColumn();
    const QString cadence = TCloudPeerSettingsGuard::cadenceColumn();
    QStringList changes;
    for (const QString &name : columns) {
        if (fill.contains(name)) {
            changes << QStringLiteral("(COALESCE(%1, '') <> '' AND %2 IS DISTINCT FROM %1)")
                           .arg(column("OLD.", name), column("NEW.", name));
        } else if (name != rhythm && name != cadence) {
            changes << QStringLiteral("%1 IS DISTINCT FROM %2").arg(column("NEW.", name), column("OLD.", name));
        }
    }
    if (columns.contains(rhythm) && columns.contains(cadence)) {
        const QString wasSet = QStringLiteral("COALESCE(%1, -1) <> -1").arg(column("OLD.", rhythm));
        const QString nowSet = QStringLiteral("COALESCE(%1, -1) <> -1").arg(column("NEW.", rhythm));
        const QString rhythmChanged = QStringLiteral("%1 IS DISTINCT FROM %2").arg(column("NEW.", rhythm), column("OLD.", rhythm));
        const QString cadenceChanged =
            QStringLiteral("%1 IS DISTINCT FROM %2").arg(column("NEW.", cadence), column("OLD.", cadence));
        changes << QStringLiteral("(%1 AND (%2 OR %3))").arg(wasSet, rhythmChanged, cadenceChanged)
                << QStringLiteral("(NOT %1 AND NOT %2 AND (%3 OR %4))").arg(wasSet, nowSet, rhythmChanged, cadenceChanged);
    }
    QStringList users;
    for (const TUserAccessLevel level : {TUserAccessLevel::Student, TUserAccessLevel::Grader, TUserAccessLevel::Assistant})
        users << QLatin1Char('\'') + TCloudPeerGrants::userName(level) + QLatin1Char('\'');
    return QStringLiteral("AS\n"
                          "BEGIN\n"
                          "  IF (CURRENT_USER IN (%1)) THEN\n"
                          "  BEGIN\n"
                          "    IF (NOT UPDATING) THEN EXCEPTION %2;\n"
                          "    IF (%3) THEN EXCEPTION %2;\n"
                          "  END\n"
                          "END")
        .arg(users.join(QStringLiteral(", ")), TCloudPeerSettingsGuard::exceptionName(),
             changes.isEmpty() ? QStringLiteral("FALSE") : changes.join(QStringLiteral("\n      OR ")));
}

} // namespace

QStringList TCloudPeerSettingsGuard::localeFillColumns()
{
    return {QStringLiteral("LANG_CURRENT"), QStringLiteral("REPORT_PAPER")};
}

QString TCloudPeerSettingsGuard::rhythmColumn()
{
    return QStringLiteral("LANG_RHYTHM");
}

QString TCloudPeerSettingsGuard::cadenceColumn()
{
    return QStringLiteral("LANG_CADENCE");
}

QString TCloudPeerSettingsGuard::exceptionName()
{
    return QStringLiteral("SERVICE_REFUSED");
}

QString TCloudPeerSettingsGuard::refusal()
{
    return QStringLiteral("You may not change G_SETTINGS.");
}

bool TCloudPeerSettingsGuard::install(TTaskResult &result, const QSqlDatabase &owner)
{
    TSqlQuery query(owner);
    if (!query.prepare(result, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                              "WHERE RDB$RELATION_NAME = :TABLE_NAME ORDER BY RDB$FIELD_POSITION")))
        return false;
    query.bindString(QStringLiteral(":TABLE_NAME"), SettingsTable);
    if (!query.exec(result))
        return false;
    QStringList columns;
    while (query.next())
        columns << query.valueStringAt(0);
    if (fetchError(result, query))
        return false;
    if (columns.isEmpty())
        return true;
    const QString source = triggerSource(columns);

    bool hasException = false;
    QString heldSource;
    if (!query.exec(result, QStringLiteral("SELECT (SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = '%1'), "
                                           "(SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%2') "
                                           "FROM RDB$DATABASE")
                                .arg(exceptionName(), TriggerName)))
        return false;
    if (query.next()) {
        hasException = query.valueIntAt(0) > 0;
        heldSource = query.valueStringAt(1);
    }
    if (fetchError(result, query))
        return false;
    if (hasException && heldSource == source)
        return true;
    // The trigger names the exception: it is committed first.
    if (!hasException) {
        TSqlTransaction transaction(owner);
        if (!query.exec(result, QStringLiteral("CREATE EXCEPTION %1 '%2'").arg(exceptionName(), refusal()))
            || !transaction.commit(result))
            return false;
    }
    TSqlTransaction transaction(owner);
    if (!query.exec(result, QStringLiteral("CREATE OR ALTER TRIGGER %1 FOR %2 ACTIVE BEFORE INSERT OR UPDATE OR DELETE "
                                           "POSITION 0\n%3")
                                .arg(TriggerName, SettingsTable, source))
        || !transaction.commit(result))
        return false;
    qCInfo(lcCloudPeerSettingsGuard) << "the guard of the school's settings was made for" << columns.size() << "columns";
    return true;
}
