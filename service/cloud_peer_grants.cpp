/*
 * Compares the privileges the access levels and the database's routines should have with those the
 * engine's catalog records, and issues the GRANT and REVOKE statements that close the gap. The
 * entry point, apply, first reads the tables, procedures, routine dependencies and held
 * privileges, then adds what the rights give each level. Wanted and held privileges take the same
 * form, Grant, and are matched by its key, so both sides must fill its fields alike. Nothing is
 * written until all the reading has succeeded, and the statements then run in one transaction.
 */
#include "cloud_peer_grants.h"

#include "cloud_peer_passwords.h"
#include "database/sql/sql_identifier.h"
#include "cloud_peer_statement_gate.h"
#include "cloud_peer_written_rows.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QSet>

Q_LOGGING_CATEGORY(lcCloudPeerGrants, "kd.cloud_peer.grants")

namespace {

using Action = TCloudPeerRights::Action;

// The kinds of grantees and objects as the engine numbers them in its privileges table.
enum ObjectType {
    RelationObject = 0,
    TriggerObject = 2,
    ProcedureObject = 5,
    ExceptionObject = 7,
    UserObject = 8,
    GeneratorObject = 14,
    FunctionObject = 15,
};

// Columns of client tables that only the service writes: the mark of a stored password and
// the place of a second factor's secret, both kept in the service's own tables.
const QHash<QString, QStringList> ServiceColumns{
    {QStringLiteral("G_USER"), {QStringLiteral("PASS_WORD"), QStringLiteral("TOTP")}}};

// One privilege of one grantee on one object or column. Wanted grants are built from the rights
// and dependencies, held ones from catalog rows, and both must spell names exactly as the catalog
// does, without quotes or padding.
struct Grant
{
    QChar privilege; // as the engine stores it: S, I, U, D, X (execute) or G (usage)
    int objectType = RelationObject;
    QString object;
    QString column; // an update of one column, else empty
    int granteeType = UserObject;
    QString grantee;

    // Identity of a grant for comparing and removing duplicates. Reading the table G_USER as
    // KD_STUDENT gives S|0|G_USER||8|KD_STUDENT; the gap is the empty column, which keeps a
    // privilege on a whole table apart from one on a single column.
    QString key() const
    {
        return QStringList{privilege, QString::number(objectType), object, column, QString::number(granteeType), grantee}
            .join(QLatin1Char('|'));
    }
};

// The text also serves as the grouping key in apply, so the same object must always give the same
// text. Any type without a case is written as a table.
QString objectSql(int type, const QString &name)
{
    switch (type) {
    case ProcedureObject: return QStringLiteral("PROCEDURE ") + quotedSqlName(name);
    case FunctionObject: return QStringLiteral("FUNCTION ") + quotedSqlName(name);
    case GeneratorObject: return QStringLiteral("SEQUENCE ") + quotedSqlName(name);
    case ExceptionObject: return QStringLiteral("EXCEPTION ") + quotedSqlName(name);
    default: return QStringLiteral("TABLE ") + quotedSqlName(name);
    }
}

// Any type without a case is written as a database user, which is how the levels' grantees are
// named.
QString granteeSql(int type, const QString &name)
{
    switch (type) {
    case TriggerObject: return QStringLiteral("TRIGGER ") + quotedSqlName(name);
    case ProcedureObject: return QStringLiteral("PROCEDURE ") + quotedSqlName(name);
    case FunctionObject: return QStringLiteral("FUNCTION ") + quotedSqlName(name);
    default: return QStringLiteral("USER ") + quotedSqlName(name);
    }
}

// Gives the word for a whole object; an update limited to columns is put together in apply.
// Letters without a case, G among them, become USAGE.
QString privilegeSql(QChar privilege)
{
    switch (privilege.unicode()) {
    case 'S': return QStringLiteral("SELECT");
    case 'I': return QStringLiteral("INSERT");
    case 'U': return QStringLiteral("UPDATE");
    case 'D': return QStringLiteral("DELETE");
    case 'X': return QStringLiteral("EXECUTE");
    default: return QStringLiteral("USAGE");
    }
}

// Casts each number from 0 to the highest level, so the levels must stay numbered from 0 without
// gaps.
QList<TUserAccessLevel> levels()
{
    QList<TUserAccessLevel> all;
    for (int level = 0; level <= int(TUserAccessLevel::MAX_USER_ACCESS_LEVEL); ++level)
        all.append(TUserAccessLevel(level));
    return all;
}

// Reading rows ends the same way at the last row and on a failure, so the loops here ask this
// afterwards. True means the reading failed, the opposite of the other functions' result.
bool fetchError(TTaskResult &result, const TSqlQuery &query)
{
    if (!query.hasError())
        return false;
    result.setDatabaseError(query.lastError().text(), QString(), 0);
    return true;
}

// The tables of the school with the columns an update may name, and the supplied
// procedures, as the database has them.
bool readObjects(TTaskResult &result, const QSqlDatabase &database, QMap<QString, QStringList> &tables,
                 QStringList &procedures)
{
    TSqlQuery query(database);
    // Computed columns are left out because they cannot be updated and so must not appear in an
    // update grant.
    if (!query.exec(result, QStringLiteral("SELECT TRIM(R.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATIONS R "
                                           "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
                                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                           "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$COMPUTED_BLR IS NULL "
                                           "ORDER BY 1, RF.RDB$FIELD_POSITION")))
        return false;
    // Leaving the service's tables out here means no level gets a privilege on them through the
    // rights, and one that a level's user already holds is revoked by apply unless it is added
    // explicitly.
    const QStringList serviceTables = TCloudPeerStatementGate::serviceTables();
    while (query.next()) {
        const QString table = query.valueStringAt(0);
        if (!serviceTables.contains(table))
            tables[table] << query.valueStringAt(1);
    }
    if (fetchError(result, query))
        return false;
    // Procedures inside a package are skipped; of the others only the supplied and report
    // procedures are kept, so a level gets no execute privilege on any other through this list.
    if (!query.exec(result, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
                                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL")))
        return false;
    while (query.next()) {
        const QString name = query.valueStringAt(0);
        if (TCloudPeerStatementGate::isSuppliedProcedure(name) || TCloudPeerStatementGate::isReportProcedure(name))
            procedures << name;
    }
    return !fetchError(result, query);
}

// What each level's user may do: read the school's tables, write what the rights admit,
// call the supplied procedures the rights admit and store passwords through the service's
// procedure (which wants the service's key).
void levelGrants(const TCloudPeerRights &rights, const QMap<QString, QStringList> &tables,
                 const QStringList &procedures, QList<Grant> &grants)
{
    // Each level is worked out on its own and gets its full set; no level inherits from a lower
    // one.
    for (const TUserAccessLevel level : levels()) {
        const QString user = TCloudPeerGrants::userName(level);
        auto add = [&](QChar privilege, int objectType, const QString &object, const QString &column = QString()) {
            grants.append(Grant{privilege, objectType, object, column, UserObject, user});
        };
        for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
            const QString &name = table.key();
            add(QLatin1Char('S'), RelationObject, name);
            // A merge may either insert or update, so admitting it calls for both privileges even
            // where the plain insert or update is refused.
            const TCloudPeerRights::Reach insert = rights.reach(name, Action::Insert, level);
            const TCloudPeerRights::Reach update = rights.reach(name, Action::Update, level);
            const TCloudPeerRights::Reach merge = rights.reach(name, Action::Merge, level);
            if (insert.admitted || merge.admitted)
                add(QLatin1Char('I'), RelationObject, name);
            if (rights.reach(name, Action::Delete, level).admitted)
                add(QLatin1Char('D'), RelationObject, name);
            if (!update.admitted && !merge.admitted)
                continue;
            // The engine cannot tell whether an update came from a merge, so the columns withheld
            // by either admitted action are withheld from both, together with those only the
            // service writes. An action that is not admitted adds nothing to the list.
            QStringList unnamed = ServiceColumns.value(name);
            for (const TCloudPeerRights::Reach &reach : {update, merge}) {
                if (reach.admitted)
                    unnamed += reach.unnamed;
            }
            // With nothing withheld, one privilege covers the whole table, including columns added
            // to it later.
            if (unnamed.isEmpty()) {
                add(QLatin1Char('U'), RelationObject, name);
                continue;
            }
            // With columns A, B and C and B withheld, the level gets an update of A and one of C.
            // A column added later is not covered until the grants are applied again, and if every
            // column is withheld no update is granted.
            for (const QString &column : table.value()) {
                if (!unnamed.contains(column))
                    add(QLatin1Char('U'), RelationObject, name, column);
            }
        }
        for (const QString &procedure : procedures) {
            // The report procedures only read: every level may select from them.
            if (TCloudPeerStatementGate::isReportProcedure(procedure)
                || rights.reach(procedure, Action::Call, level).admitted)
                add(QLatin1Char('X'), ProcedureObject, procedure);
        }
        // Granted to every level without asking the rights.
        add(QLatin1Char('X'), ProcedureObject, TCloudPeerPasswords::storeProcedure());
        // The rights read, on the level's connection, what its statements wrote.
        add(QLatin1Char('S'), RelationObject, TCloudPeerWrittenRows::table());
    }
}

// The triggers, procedures and functions get what they use: the engine checks the
// statements of a routine against the routine's own privileges.
bool routineGrants(TTaskResult &result, const QSqlDatabase &database, QList<Grant> &grants)
{
    TSqlQuery query(database);
    // The numbers are those of ObjectType: triggers, procedures and functions as dependents;
    // tables, procedures, exceptions, sequences and functions as what they use. The catalog has a
    // row for each column used, so DISTINCT reduces them to one for each object.
    if (!query.exec(result, QStringLiteral("SELECT DISTINCT D.RDB$DEPENDENT_TYPE, TRIM(D.RDB$DEPENDENT_NAME), "
                                           "D.RDB$DEPENDED_ON_TYPE, TRIM(D.RDB$DEPENDED_ON_NAME) FROM RDB$DEPENDENCIES D "
                                           "WHERE D.RDB$DEPENDENT_TYPE IN (2, 5, 15) "
                                           "AND D.RDB$DEPENDED_ON_TYPE IN (0, 5, 7, 14, 15)")))
        return false;
    while (query.next()) {
        const int granteeType = query.valueIntAt(0);
        const QString grantee = query.valueStringAt(1);
        const int objectType = query.valueIntAt(2);
        const QString object = query.valueStringAt(3);
        auto add = [&](QChar privilege) {
            grants.append(Grant{privilege, objectType, object, QString(), granteeType, grantee});
        };
        // A dependency tells that a table is used but not how, so the routine gets all four
        // privileges. The service's tables are not filtered out here, so a routine can work on
        // tables that the level calling it cannot touch.
        if (objectType == RelationObject) {
            for (const QChar privilege : {QLatin1Char('S'), QLatin1Char('I'), QLatin1Char('U'), QLatin1Char('D')})
                add(privilege);
        } else if (objectType == ProcedureObject || objectType == FunctionObject) {
            add(QLatin1Char('X'));
        } else {
            // Exceptions and sequences are what remains, and both take USAGE.
            add(QLatin1Char('G'));
        }
    }
    return !fetchError(result, query);
}

// The privileges held now by the levels' users and the routines.
bool heldGrants(TTaskResult &result, const QSqlDatabase &database, QHash<QString, Grant> &held)
{
    QStringList users;
    for (const TUserAccessLevel level : levels())
        users << QLatin1Char('\'') + TCloudPeerGrants::userName(level) + QLatin1Char('\'');
    TSqlQuery query(database);
    // Catalog names are padded with blanks, so they are trimmed to match the names in the wanted
    // grants. A privilege on a whole table has no field name and must read as an empty column for
    // its key to match.
    if (!query.exec(result, QStringLiteral("SELECT TRIM(RDB$PRIVILEGE), RDB$OBJECT_TYPE, TRIM(RDB$RELATION_NAME), "
                                           "TRIM(RDB$FIELD_NAME), RDB$USER_TYPE, TRIM(RDB$USER) FROM RDB$USER_PRIVILEGES "
                                           "WHERE (RDB$USER_TYPE = 8 AND RDB$USER IN (%1)) OR RDB$USER_TYPE IN (2, 5, 15)")
                                .arg(users.join(QStringLiteral(", ")))))
        return false;
    while (query.next()) {
        const Grant grant{query.valueStringAt(0).at(0), query.valueIntAt(1), query.valueStringAt(2),
                          query.valueStringAt(3), query.valueIntAt(4), query.valueStringAt(5)};
        // Rows that differ only in who granted them share a key and count as one.
        held.insert(grant.key(), grant);
    }
    return !fetchError(result, query);
}

} // namespace

// Both the grants and the search for held privileges use these names. If one is changed, the
// privileges of the user with the old name are no longer looked at and stay as they are.
QString TCloudPeerGrants::userName(TUserAccessLevel level)
{
    switch (level) {
    case TUserAccessLevel::Student: return QStringLiteral("KD_STUDENT");
    case TUserAccessLevel::Grader: return QStringLiteral("KD_GRADER");
    case TUserAccessLevel::Assistant: return QStringLiteral("KD_ASSISTANT");
    case TUserAccessLevel::Teacher: return QStringLiteral("KD_TEACHER");
    case TUserAccessLevel::Admin: return QStringLiteral("KD_ADMIN");
    case TUserAccessLevel::SysAdmin: break;
    }
    return QStringLiteral("KD_SYSADMIN");
}

bool TCloudPeerGrants::apply(TTaskResult &result, const QSqlDatabase &owner, const TCloudPeerRights &rights)
{
    QMap<QString, QStringList> tables;
    QStringList procedures;
    QList<Grant> wanted;
    QHash<QString, Grant> held;
    // The routines' grants go into wanted before those of the levels; the order does not matter,
    // as duplicates are dropped by key below.
    if (!readObjects(result, owner, tables, procedures) || !routineGrants(result, owner, wanted)
        || !heldGrants(result, owner, held))
        return false;
    levelGrants(rights, tables, procedures, wanted);

    // The missing privileges, one statement for each object and set of privileges, given to
    // every grantee that lacks just those.
    QSet<QString> wantedKeys;
    QMap<QString, QMap<QString, QStringList>> missing; // object, grantee: privileges
    for (const Grant &grant : std::as_const(wanted)) {
        const QString key = grant.key();
        if (wantedKeys.contains(key))
            continue;
        // Recorded before the check of what is held, since the revoking loop below needs the keys
        // of all wanted grants, not just the missing ones.
        wantedKeys.insert(key);
        if (held.contains(key))
            continue;
        // An update of one column is stored as the quoted column name alone. Its leading quote is
        // what later tells it from a privilege word.
        missing[objectSql(grant.objectType, grant.object)][granteeSql(grant.granteeType, grant.grantee)]
            << (grant.column.isEmpty() ? privilegeSql(grant.privilege) : quotedSqlName(grant.column));
    }
    QStringList statements;
    for (auto object = missing.cbegin(); object != missing.cend(); ++object) {
        // Grantees that lack the same privileges on the object share a statement. If graders and
        // students both lack the insert and the update of A and C on T, the result is GRANT
        // INSERT, UPDATE ("A", "C") ON TABLE "T" TO USER "KD_GRADER", USER "KD_STUDENT". The sets
        // are compared as text, so they match only when listed in the same order, which holds
        // because levelGrants adds them alike for each level.
        QMap<QString, QStringList> byPrivileges;
        for (auto grantee = object->cbegin(); grantee != object->cend(); ++grantee) {
            QStringList privileges;
            QStringList columns;
            for (const QString &item : grantee.value())
                (item.startsWith(QLatin1Char('"')) ? columns : privileges) << item;
            if (!columns.isEmpty())
                privileges << QStringLiteral("UPDATE (%1)").arg(columns.join(QStringLiteral(", ")));
            byPrivileges[privileges.join(QStringLiteral(", "))] << grantee.key();
        }
        for (auto group = byPrivileges.cbegin(); group != byPrivileges.cend(); ++group) {
            statements << QStringLiteral("GRANT %1 ON %2 TO %3")
                              .arg(group.key(), object.key(), group.value().join(QStringLiteral(", ")));
        }
    }
    // The routines are the database's own: what else they were granted stays.
    for (auto grant = held.cbegin(); grant != held.cend(); ++grant) {
        if (wantedKeys.contains(grant.key()) || grant->granteeType != UserObject)
            continue;
        const Grant &extra = grant.value();
        const QString privilege = extra.column.isEmpty() ? privilegeSql(extra.privilege)
                                                         : QStringLiteral("UPDATE (%1)").arg(quotedSqlName(extra.column));
        statements << QStringLiteral("REVOKE %1 ON %2 FROM %3")
                          .arg(privilege, objectSql(extra.objectType, extra.object),
                               granteeSql(extra.granteeType, extra.grantee));
    }
    // When nothing differs, no transaction is opened and nothing is logged.
    if (statements.isEmpty())
        return true;

    TSqlTransaction transaction(owner);
    TSqlQuery query(owner);
    for (const QString &statement : std::as_const(statements)) {
        // Returning here skips the commit, so a failed statement does not leave the earlier ones
        // committed on their own.
        if (!query.exec(result, statement))
            return false;
    }
    if (!transaction.commit(result))
        return false;
    qCInfo(lcCloudPeerGrants) << statements.size() << "changes of the privileges of the access levels";
    return true;
}
