/*
 * Keeps one set of rules for changes to G_SETTINGS in two forms: admits() and admitsRowChange()
 * judge a change in the program, and the trigger that install() makes judges it in the database.
 * admitsColumn() and triggerSource() state the same rules, one over QVariants and one as SQL, so a
 * change to either calls for the matching change in the other. install() reads the table's
 * columns, composes the trigger's text from them and compares it with the text the database holds.
 * A new column or a changed rule therefore reaches the trigger with the next install(), and an
 * unchanged one costs only the reads.
 */
#include "cloud_peer_settings_guard.h"

#include "cloud_peer_grants.h"
#include "database/sql/sql_identifier.h"

#include "core/settings_column_rights.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcCloudPeerSettingsGuard, "kd.cloud_peer.settings_guard")

namespace {

const QString SettingsTable = QStringLiteral("G_SETTINGS");
const QString TriggerName = QStringLiteral("SERVICE_SETTINGS_GUARD");

// Tells a result that ended from one that broke off: next() returns false for both, so this is
// asked after the last next(). True means that a fetch failed and that result now holds the error.
bool guardFetchError(TTaskResult &result, const TSqlQuery &query)
{
    if (!query.hasError())
        return false;
    result.setDatabaseError(query.lastError().text(), QString(), 0);
    return true;
}

const QString SecurityLevelColumn = QStringLiteral("SECURITY_LEVEL");
// User logins: the only security level a write may set.
constexpr int OnlySecurityLevel = 2;
// These columns take no new value at any level: an Administrator may empty them, and nobody may
// fill or replace them.
const QStringList ClearOnlyColumns{QStringLiteral("ADMIN_PASSWORD_ENC"), QStringLiteral("USER_AUTO_PASSWORD_ENC")};

// Lists the levels whose database users the trigger judges. The order decides the order of the
// names in the trigger's text, so a reordering alone makes install() write the trigger again.
const QList<TUserAccessLevel> Levels{TUserAccessLevel::Student,   TUserAccessLevel::Grader,
                                     TUserAccessLevel::Assistant, TUserAccessLevel::Teacher,
                                     TUserAccessLevel::Admin,     TUserAccessLevel::SysAdmin};

// Compares the enum's numbers, so the rules hold only while TUserAccessLevel runs from the least
// right to the greatest.
bool isBelow(TUserAccessLevel level, TUserAccessLevel least)
{
    return int(level) < int(least);
}

bool isNullValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// An empty text counts as unset only when the value is a string; a number 0 is a set value.
bool isUnset(const QVariant &value)
{
    return isNullValue(value) || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

bool isRhythmUnset(const QVariant &value)
{
    // The test for unset comes first because toInt() gives 0 for a null, which would pass for a
    // chosen rhythm.
    return isUnset(value) || value.toInt() == -1;
}

bool sameValue(const QVariant &was, const QVariant &now)
{
    // A null equals only another null, as IS DISTINCT FROM has it in the trigger. A null turned
    // into an empty text is thus a change and is judged.
    if (isNullValue(was) || isNullValue(now))
        return isNullValue(was) && isNullValue(now);
    return was == now;
}

// Whether a user of the level may give the column the value now where it held was.
bool admitsColumn(const QString &column, const QVariant &was, const QVariant &now, bool rhythmFilled,
                  TUserAccessLevel level)
{
    // Only the step from unset to set is free for everyone. Replacing or clearing a text that is
    // there goes on to the column's ordinary right below.
    if (TCloudPeerSettingsGuard::localeFillColumns().contains(column) && isUnset(was) && !isUnset(now))
        return true;
    // The cadence follows the rhythm's fill and has no free fill of its own. With the rhythm going
    // from -1 to 3, any level may set both; with the rhythm going from 2 to 3, or the cadence
    // changing alone, an Administrator is needed.
    if (column == TCloudPeerSettingsGuard::rhythmColumn() || column == TCloudPeerSettingsGuard::cadenceColumn())
        return rhythmFilled || !isBelow(level, TUserAccessLevel::Admin);
    if (column == SecurityLevelColumn)
        return !isNullValue(now) && now.toInt() == OnlySecurityLevel && !isBelow(level, TUserAccessLevel::Admin);
    if (ClearOnlyColumns.contains(column))
        return isUnset(now) && !isBelow(level, TUserAccessLevel::Admin);
    return !isBelow(level, TSettingsColumnRights::required(column, was, now));
}

// The trigger's source for the table's columns: for the levels' users, the same judgement
// of each column as admits() makes, and no new row or removal below the administrator.
QString triggerSource(const QStringList &columns)
{
    auto column = [](const char *row, const QString &name) -> QString {
        return QLatin1String(row) + quotedSqlName(name);
    };
    auto usersOf = [](const QList<TUserAccessLevel> &levels) {
        QStringList users;
        // The names go between apostrophes as they are, so a user name must not contain one.
        for (const TUserAccessLevel level : levels)
            users << QLatin1Char('\'') + TCloudPeerGrants::userName(level) + QLatin1Char('\'');
        return users.join(QStringLiteral(", "));
    };
    auto below = [&usersOf](TUserAccessLevel least) -> QString {
        QList<TUserAccessLevel> levels;
        for (const TUserAccessLevel level : Levels) {
            if (isBelow(level, least))
                levels << level;
        }
        // With Student as the least level nobody is below, and an empty IN () is not valid SQL;
        // FALSE stands in and makes the condition refuse no one.
        return levels.isEmpty() ? QStringLiteral("FALSE") : QStringLiteral("CURRENT_USER IN (%1)").arg(usersOf(levels));
    };
    auto changed = [&column](const QString &name) {
        // IS DISTINCT FROM yields true or false for nulls too. With <> a change from or to null
        // would be unknown, and the IF would let it through.
        return QStringLiteral("%1 IS DISTINCT FROM %2").arg(column("NEW.", name), column("OLD.", name));
    };
    const QStringList fill = TCloudPeerSettingsGuard::localeFillColumns();
    const QString rhythm = TCloudPeerSettingsGuard::rhythmColumn();
    const QString cadence = TCloudPeerSettingsGuard::cadenceColumn();
    QStringList changes;
    for (const QString &name : columns) {
        // These two are judged together after the loop, because the right to either depends on
        // what happens to the rhythm.
        if (name == rhythm || name == cadence)
            continue;
        if (fill.contains(name)) {
            // Refuses only where the old text was filled: REPORT_PAPER from empty to A4 passes for
            // a Student, while A4 to another paper is left to the column's level.
            changes << QStringLiteral("(COALESCE(%1, '') <> '' AND %2 AND %3)")
                           .arg(column("OLD.", name), changed(name),
                                below(TSettingsColumnRights::columnLevel(name)));
        } else if (name == SecurityLevelColumn) {
            // The change is asked first, so a row that already holds another level can still have
            // its other columns written. A write from 1 to 2 passes for an Administrator; one from
            // 2 to 1 is refused even for a System Administrator.
            changes << QStringLiteral("(%1 AND (%2 IS DISTINCT FROM %3 OR %4))")
                           .arg(changed(name), column("NEW.", name))
                           .arg(OnlySecurityLevel)
                           .arg(below(TUserAccessLevel::Admin));
        } else if (ClearOnlyColumns.contains(name)) {
            changes << QStringLiteral("(%1 AND (COALESCE(%2, '') <> '' OR %3))")
                           .arg(changed(name), column("NEW.", name), below(TUserAccessLevel::Admin));
        } else if (TSettingsColumnRights::isRaisableLength(name)) {
            // The arg() with four texts fills %1 to %4 in one pass and leaves both places of %5 to
            // the number. A null old length counts as 0, so it may be raised to the least length
            // at any level.
            changes << QStringLiteral("(%1 AND %2 AND NOT (%3 = %5 AND COALESCE(%4, 0) < %5))")
                           .arg(changed(name), below(TSettingsColumnRights::columnLevel(name)), column("NEW.", name),
                                column("OLD.", name))
                           .arg(TSettingsColumnRights::LeastPasswordLength);
        } else {
            changes << QStringLiteral("(%1 AND %2)").arg(changed(name), below(TSettingsColumnRights::columnLevel(name)));
        }
    }
    if (columns.contains(rhythm) && columns.contains(cadence)) {
        const QString wasSet = QStringLiteral("COALESCE(%1, -1) <> -1").arg(column("OLD.", rhythm));
        const QString nowSet = QStringLiteral("COALESCE(%1, -1) <> -1").arg(column("NEW.", rhythm));
        const QString either = QStringLiteral("(%1 OR %2)").arg(changed(rhythm), changed(cadence));
        // Refuses whatever is not a fill. For a rhythm from -1 to 3, wasSet is false and nowSet
        // true, so the first part is false and the write passes; for a cadence changed while the
        // rhythm stays -1, NOT nowSet is true and levels below Administrator are refused.
        changes << QStringLiteral("((%1 OR NOT %2) AND %3 AND %4)")
                       .arg(wasSet, nowSet, either, below(TUserAccessLevel::Admin));
    }
    // Database users outside the levels pass unjudged. The column conditions skip a removal
    // because NEW is null there: SECURITY_LEVEL would seem to turn from 2 into null, and an
    // Administrator's removal would be refused. For a new row OLD is null, so its filled columns
    // count as changed.
    return QStringLiteral("AS\n"
                          "BEGIN\n"
                          "  IF (CURRENT_USER IN (%1)) THEN\n"
                          "  BEGIN\n"
                          "    IF (NOT UPDATING AND %2) THEN EXCEPTION %3;\n"
                          "    IF (NOT DELETING AND (%4)) THEN EXCEPTION %3;\n"
                          "  END\n"
                          "END")
        .arg(usersOf(Levels), below(TUserAccessLevel::Admin), TCloudPeerSettingsGuard::exceptionName(),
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

bool TCloudPeerSettingsGuard::admits(const QVariantMap &was, const QVariantMap &now, TUserAccessLevel level,
                                     QString *column)
{
    // Worked out once from both rows, since the judgement of the cadence column needs the rhythm's
    // change.
    const bool rhythmFilled = isRhythmUnset(was.value(rhythmColumn())) && !isRhythmUnset(now.value(rhythmColumn()));
    // A column missing from one map reads as null there, so leaving a filled column out of now
    // counts as clearing it.
    QStringList columns = was.keys() + now.keys();
    columns.removeDuplicates();
    for (const QString &name : std::as_const(columns)) {
        const QVariant before = was.value(name);
        const QVariant after = now.value(name);
        if (sameValue(before, after) || admitsColumn(name, before, after, rhythmFilled, level))
            continue;
        if (column)
            *column = name;
        return false;
    }
    return true;
}

// To be asked beside admits(), which judges columns only and does not itself refuse an empty was.
bool TCloudPeerSettingsGuard::admitsRowChange(TUserAccessLevel level)
{
    return !isBelow(level, TUserAccessLevel::Admin);
}

QString TCloudPeerSettingsGuard::exceptionName()
{
    return QStringLiteral("SERVICE_REFUSED");
}

QString TCloudPeerSettingsGuard::refusal()
{
    // install() puts this text between apostrophes in CREATE EXCEPTION, so it must not contain
    // one.
    return QStringLiteral("You may not change G_SETTINGS.");
}

bool TCloudPeerSettingsGuard::install(TTaskResult &result, const QSqlDatabase &owner)
{
    TSqlQuery query(owner);
    // The fixed order by position keeps the composed source equal from one run to the next.
    if (!query.prepare(result, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                              "WHERE RDB$RELATION_NAME = :TABLE_NAME ORDER BY RDB$FIELD_POSITION")))
        return false;
    query.bindString(QStringLiteral(":TABLE_NAME"), SettingsTable);
    if (!query.exec(result))
        return false;
    QStringList columns;
    while (query.next())
        columns << query.valueStringAt(0);
    // A list cut short by an error would give a trigger that leaves the missing columns unguarded.
    if (guardFetchError(result, query))
        return false;
    // No columns means that the table does not exist: there is nothing to guard, and this is a
    // success.
    if (columns.isEmpty())
        return true;
    const QString source = triggerSource(columns);

    bool hasException = false;
    QString heldSource;
    // RDB$DATABASE has exactly one row, so both answers come in one row even when neither the
    // exception nor the trigger exists. The exception is looked up by name only; one that exists
    // keeps its text.
    if (!query.exec(result, QStringLiteral("SELECT (SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = '%1'), "
                                           "(SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%2') "
                                           "FROM RDB$DATABASE")
                                .arg(exceptionName(), TriggerName)))
        return false;
    if (query.next()) {
        hasException = query.valueIntAt(0) > 0;
        heldSource = query.valueStringAt(1);
    }
    if (guardFetchError(result, query))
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
