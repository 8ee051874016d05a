#include "cloud_peer_rights.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/user_access/access_level_codes.h"

#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlRecord>

Q_LOGGING_CATEGORY(lcCloudPeerRights, "kd.cloud_peer.rights")

namespace {

using Action = TCloudPeerRights::Action;
using Context = TCloudPeerRights::Context;
using Session = TCloudPeerSessions::Session;
using Write = TCloudPeerRights::Write;

const QList<Action> RowChanges{Action::Insert, Action::Update, Action::Delete, Action::Merge};

// The columns of a user's row that carry who the user is, what they may do and what the
// school has granted them: a user who changes their own row leaves them as they were.
const QStringList UserGrantColumns{
    QStringLiteral("USER_NUM"), QStringLiteral("LOGIN_NAME"), QStringLiteral("EXTERNAL_ID"),
    QStringLiteral("USER_ACCESS"), QStringLiteral("CLASS_NUM"), QStringLiteral("DISABLE_LOGIN"),
    QStringLiteral("DISABLE_LOGIN_CRM"), QStringLiteral("HIDDEN"), QStringLiteral("CRM_ENTITY_ID"),
    QStringLiteral("LMS_ID"), QStringLiteral("EMAIL_VERIFIED"), QStringLiteral("CREATED"), QStringLiteral("TOTP"),
    QStringLiteral("LICENSE_IP_ADDRESS"), QStringLiteral("ALLOWANCE_CHECKS"), QStringLiteral("ALLOWANCE_PLAYS"),
    QStringLiteral("ALLOWANCE_TIME_LIMITS")};

// When the user accepted the agreement. A user's own row may change it only in the write
// that records the acceptance: the one that clears SHOW_LICENSE.
const QString LicenceStampColumn = QStringLiteral("LICENSE_TIMESTAMP");
const QString ShowLicenceColumn = QStringLiteral("SHOW_LICENSE");

// Of the grant columns, the ones the program's own writer of a user's row leaves out of an
// update (the sign-in service and the database write them): the engine refuses a
// student's update that names them at all. The others it names with their values as
// they were.
const QStringList UnnamedUserColumns{QStringLiteral("CREATED"), QStringLiteral("TOTP"),
                                     QStringLiteral("LICENSE_IP_ADDRESS")};

bool refuse(TTaskResult &result, const QString &message)
{
    result.setError(message, TErrorTypeNS::etUnauthorized);
    return false;
}

bool isStaff(const Session &session)
{
    return int(session.accessLevel) >= int(TUserAccessLevel::Teacher);
}

int levelOf(const QVariant &code)
{
    return accessLevelFromDb(code.toInt());
}

bool isStudentOrGrader(const Session &session)
{
    return int(session.accessLevel) <= int(TUserAccessLevel::Grader);
}

// The columns of a user's row that the editors of users write and whose changes the
// level rules judge. The user's state that sign-in and the runners keep (first result,
// welcome and licence screens) is not among them.
const QStringList JudgedUserColumns{
    QStringLiteral("LOGIN_NAME"), QStringLiteral("FIRST_NAME"), QStringLiteral("LAST_NAME"), QStringLiteral("EMAIL"),
    QStringLiteral("EXTERNAL_ID"), QStringLiteral("USER_ACCESS"), QStringLiteral("VOICETYPE"),
    QStringLiteral("RANGE_CUSTOM"), QStringLiteral("RANGE_START"), QStringLiteral("RANGE_FINISH"),
    QStringLiteral("SHOW_CORRECT_FEEDBACK"), QStringLiteral("MUST_CHANGE_PASSWORD"),
    QStringLiteral("USE_INSTRUMENT_FOR_DRILLS"), QStringLiteral("INSTRUMENT1"), QStringLiteral("INSTRUMENT2"),
    QStringLiteral("DRILL_OPTIONS_NUM"), QStringLiteral("DISABLE_LOGIN"), QStringLiteral("HIDDEN"),
    QStringLiteral("LMS_ID"), QStringLiteral("OPTIONS"), QStringLiteral("ALLOWANCE_CHECKS"),
    QStringLiteral("ALLOWANCE_PLAYS"), QStringLiteral("ALLOWANCE_TIME_LIMITS")};

const QString AboveOwnLevel = QStringLiteral("You may not give an access level above your own.");
const QString ClassesOnly = QStringLiteral("You may change only the classes of a user whose access level is above yours.");

QString changeRefusal(const Write &write)
{
    if (write.action == Action::Call)
        return QStringLiteral("You may not run %1.").arg(write.table.left(64));
    return QStringLiteral("You may not change %1.").arg(write.table.left(64));
}

// The school's own tables (users, settings, the administration) and the procedures that
// write them are changed by staff.
bool staffWrite(TTaskResult &result, Context &context)
{
    return isStaff(context.session) || refuse(result, changeRefusal(context.write));
}

// A new password for one's own record (the forced change at sign-in, and the change of
// one's own details after its own check of the current password), or set by staff for a
// user whose access level is not above theirs. The levels are compared, not their stored
// codes.
bool passwordChange(TTaskResult &result, Context &context)
{
    const Session &session = context.session;
    if (context.write.userNum == session.userNum)
        return true;
    const QString refused = QStringLiteral("You may not change the password of this user.");
    if (!isStaff(session))
        return refuse(result, refused);
    TSqlQuery query(context.database);
    if (!query.prepare(result, QStringLiteral("SELECT USER_ACCESS FROM G_USER WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), context.write.userNum);
    if (!query.exec(result))
        return false;
    if (!query.next()) {
        if (query.hasError()) {
            result.setDatabaseError(query.lastError().text(), QString(), 0);
            return false;
        }
        result.setError(QStringLiteral("User not found"), TErrorTypeNS::etResourceNotFound);
        return false;
    }
    if (accessLevelFromDb(query.valueIntAt(0)) > int(session.accessLevel))
        return refuse(result, refused);
    return true;
}

// The grant columns of the user's row as they are, in the order of UserGrantColumns (the
// columns the table lacks are left out), followed by the agreement's stamp and switch.
bool userGrants(TTaskResult &result, const QSqlDatabase &database, int userNum, QVariantList &grants,
                QVariantList *licence = nullptr)
{
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT * FROM G_USER WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    if (!query.exec(result))
        return false;
    grants.clear();
    if (!query.next()) {
        if (query.hasError()) {
            result.setDatabaseError(query.lastError().text(), QString(), 0);
            return false;
        }
        return true;
    }
    const QSqlRecord row = query.record();
    for (const QString &column : UserGrantColumns) {
        if (row.indexOf(column) >= 0)
            grants.append(row.value(column));
    }
    if (licence)
        *licence = {row.value(LicenceStampColumn), row.value(ShowLicenceColumn)};
    return true;
}

// The agreement's stamp stays, or changes together with SHOW_LICENSE going from set to clear.
bool licenceKept(const QVariantList &before, const QVariantList &after)
{
    if (before.value(0) == after.value(0))
        return true;
    return before.value(1).toInt() != 0 && after.value(1).toInt() == 0 && !after.value(0).isNull();
}

// No client puts a password or a second factor's secret into a user's row, whatever the
// level and however the statement names the columns (an insert may name none): the rows
// this transaction wrote hold at most the mark of a stored password, and no secret.
bool userSecretsAfter(TTaskResult &result, Context &context)
{
    TSqlQuery query(context.database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM G_USER WHERE RDB$RECORD_VERSION = CURRENT_TRANSACTION")))
        return false;
    const QSqlRecord columns = query.record();
    const int password = columns.indexOf(QStringLiteral("PASS_WORD"));
    const int secret = columns.indexOf(QStringLiteral("TOTP"));
    while (query.next()) {
        const QString mark = password >= 0 ? query.value(password).toString() : QString();
        if ((!mark.isEmpty() && mark != QLatin1String("*"))
            || (secret >= 0 && !query.value(secret).toString().isEmpty()))
            return refuse(result, QStringLiteral("Passwords and second-factor secrets are set through the service alone."));
    }
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    return true;
}

bool judgedUserRows(TTaskResult &result, const QSqlDatabase &database, bool written, QVariantMap &rows);
bool ownClassesOpen(TTaskResult &result, const QSqlDatabase &database, bool &open);
bool staffUserRowsBefore(TTaskResult &result, Context &context);
bool staffUserRowsAfter(TTaskResult &result, Context &context);

// Staff change users' rows within their own level (see staffUserRowsBefore); others only
// their own, and not what the school grants in it but the default class where the school
// lets users choose their classes; a Student or Grader may clear its must-change flag but
// not set it. Which rows an update reaches is known once it has run: the rows this
// transaction last wrote.
bool userRowBefore(TTaskResult &result, Context &context)
{
    if (isStaff(context.session))
        return staffUserRowsBefore(result, context);
    QVariantList grants;
    QVariantList licence;
    if (!userGrants(result, context.database, context.session.userNum, grants, &licence))
        return false;
    QVariantMap own;
    if (!judgedUserRows(result, context.database, false, own))
        return false;
    context.kept = QVariantMap{{QStringLiteral("grants"), grants},
                               {QStringLiteral("licence"), licence},
                               {QStringLiteral("row"), own.value(QString::number(context.session.userNum))}};
    return true;
}

// Whether this transaction last wrote a row of the table (a rule's own name, never the
// client's text) that holds another user's USER_NUM than the session's.
bool othersRowsWritten(TTaskResult &result, const Context &context, const QString &table, bool &written)
{
    TSqlQuery query(context.database);
    if (!query.prepare(result, QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE RDB$RECORD_VERSION = CURRENT_TRANSACTION "
                                              "AND USER_NUM IS DISTINCT FROM :USER_NUM")
                                   .arg(table)))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), context.session.userNum);
    if (!query.exec(result))
        return false;
    written = query.next();
    if (!written && query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    return true;
}

bool userRowAfter(TTaskResult &result, Context &context)
{
    if (isStaff(context.session))
        return staffUserRowsAfter(result, context);
    if (!userSecretsAfter(result, context))
        return false;
    const QString refused = QStringLiteral("You may change only your own details.");
    bool othersWritten = false;
    if (!othersRowsWritten(result, context, QStringLiteral("G_USER"), othersWritten))
        return false;
    if (othersWritten)
        return refuse(result, refused);
    const QVariantMap kept = context.kept.toMap();
    QVariantList grants;
    QVariantList licence;
    if (!userGrants(result, context.database, context.session.userNum, grants, &licence))
        return false;
    QVariantList keptGrants = kept.value(QStringLiteral("grants")).toList();
    // The default class is the user's to choose where the school lets users choose classes.
    const qsizetype classColumn = UserGrantColumns.indexOf(QStringLiteral("CLASS_NUM"));
    if (grants.size() == keptGrants.size() && classColumn < grants.size() && grants.at(classColumn) != keptGrants.at(classColumn)) {
        bool open = false;
        if (!ownClassesOpen(result, context.database, open))
            return false;
        if (open)
            keptGrants[classColumn] = grants.at(classColumn);
    }
    if (grants != keptGrants || !licenceKept(kept.value(QStringLiteral("licence")).toList(), licence))
        return refuse(result, refused);
    if (isStudentOrGrader(context.session)) {
        // Asked to change its password, the user may only be done with it.
        QVariantMap now;
        if (!judgedUserRows(result, context.database, false, now))
            return false;
        const QString mustChange = QStringLiteral("MUST_CHANGE_PASSWORD");
        const QString own = QString::number(context.session.userNum);
        const bool was = kept.value(QStringLiteral("row")).toMap().value(mustChange).toInt() != 0;
        const bool is = now.value(own).toMap().value(mustChange).toInt() != 0;
        if (is && !was)
            return refuse(result, refused);
    }
    return true;
}

// Writes the program makes for a user of any level: the user's own rows of a table that
// holds them by USER_NUM (results, progress, agreements, messages marked viewed, the
// user's interests and favourites). Which rows a write reached is known once it has run:
// the rows this transaction last wrote; a row removed or moved to the session's user leaves
// no trace but in how many rows of others there are, which are counted before and after
// every write but an insert.
bool anyone(TTaskResult &, Context &)
{
    return true;
}

// The number of rows T of the table (a rule's own name, never the client's text) where the
// condition, with the session's user bound as :USER_NUM, holds; -1 with the failure in result.
int rowsOfOthers(TTaskResult &result, const Context &context, const QString &table, const QString &condition)
{
    TSqlQuery query(context.database);
    if (!query.prepare(result, QStringLiteral("SELECT COUNT(*) FROM %1 T WHERE %2").arg(table, condition)))
        return -1;
    query.bindInt(QStringLiteral(":USER_NUM"), context.session.userNum);
    if (!query.exec(result))
        return -1;
    if (!query.next()) {
        result.setDatabaseError(query.hasError() ? query.lastError().text()
                                                 : QStringLiteral("No count of the rows of %1").arg(table),
                                QString(), 0);
        return -1;
    }
    return query.valueIntAt(0);
}

// The number of rows of users other than the session's in the rule's table.
int othersRows(TTaskResult &result, const Context &context)
{
    return rowsOfOthers(result, context, context.write.table, QStringLiteral("T.USER_NUM IS DISTINCT FROM :USER_NUM"));
}

// A removal, an update or an upsert could reach other users' rows where no row it leaves
// names them any more (removed, or moved under the session's own user): the rows of others
// are counted before it and after it.
bool ownRowsBefore(TTaskResult &result, Context &context)
{
    if (isStaff(context.session) || context.write.action == Action::Insert)
        return true;
    const int others = othersRows(result, context);
    if (others < 0)
        return false;
    context.kept = others;
    return true;
}

bool ownRowsAfter(TTaskResult &result, Context &context)
{
    if (isStaff(context.session))
        return true;
    const QString refused = QStringLiteral("You may change only your own rows of %1.").arg(context.write.table);
    if (context.kept.isValid()) {
        const int others = othersRows(result, context);
        if (others < 0)
            return false;
        if (others != context.kept.toInt())
            return refuse(result, refused);
    }
    bool othersWritten = false;
    if (!othersRowsWritten(result, context, context.write.table, othersWritten))
        return false;
    return !othersWritten || refuse(result, refused);
}

// The tables of a user's attempts at courses and tests, which the runners write for the
// user who takes them. The course-user row names its user; the rows under it (the attempts
// with their runs and automatic grading, the entry and question results with their
// automatic marks) belong to the user of their COURSE_USER_NUM. Of the grading tables a
// user writes the automatic pass alone (GRADING_NUM 0), and of its status no more than
// that a question waits for a teacher; later passes are graders' work.
const QString CourseUserTable = QStringLiteral("G_COURSE_USER");
const QStringList AttemptTables{CourseUserTable,
                                QStringLiteral("G_COURSE_ATTEMPT"),
                                QStringLiteral("G_COURSE_ATTEMPT_TIME"),
                                QStringLiteral("G_COURSE_ATTEMPT_GRADING"),
                                QStringLiteral("G_COURSE_RESULT"),
                                QStringLiteral("G_COURSE_RESULT_QUESTION"),
                                QStringLiteral("G_COURSE_RESULT_Q_GRADE")};

// The rule's own table of AttemptTables (never the client's text); empty when it is none.
QString attemptTable(const Context &context)
{
    const qsizetype index = AttemptTables.indexOf(context.write.table);
    return index >= 0 ? AttemptTables.at(index) : QString();
}

// Where a row T of the attempt table belongs to another user than :USER_NUM.
QString othersAttemptRows(const QString &table)
{
    if (table == CourseUserTable)
        return QStringLiteral("T.USER_NUM IS DISTINCT FROM :USER_NUM");
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM G_COURSE_USER U WHERE U.COURSE_USER_NUM = T.COURSE_USER_NUM "
                          "AND U.USER_NUM = :USER_NUM)");
}

// Where a row T of the attempt table that the user wrote goes beyond its own automatic pass.
QString beyondOwnAttemptRows(const QString &table)
{
    QString condition = othersAttemptRows(table);
    if (table == QLatin1String("G_COURSE_ATTEMPT_GRADING"))
        condition += QStringLiteral(" OR T.GRADING_NUM <> 0 OR T.GRADING_STATUS IS DISTINCT FROM 0 "
                                    "AND T.GRADING_STATUS IS DISTINCT FROM 1");
    else if (table == QLatin1String("G_COURSE_RESULT_Q_GRADE"))
        condition += QStringLiteral(" OR T.GRADING_NUM <> 0");
    return condition;
}

// The number of rows of other users in the attempt table; -1 with the failure in result.
int othersAttemptRowCount(TTaskResult &result, const Context &context, const QString &table)
{
    return rowsOfOthers(result, context, table, othersAttemptRows(table));
}

// An update (or an upsert that matches other columns than the key) could move another
// user's rows under one's own: the rows of others are counted before it and after it.
bool ownAttemptRowsBefore(TTaskResult &result, Context &context)
{
    const QString table = attemptTable(context);
    if (isStaff(context.session) || context.write.action == Action::Insert || table.isEmpty())
        return true;
    const int others = othersAttemptRowCount(result, context, table);
    if (others < 0)
        return false;
    context.kept = others;
    return true;
}

bool ownAttemptRowsAfter(TTaskResult &result, Context &context)
{
    if (isStaff(context.session))
        return true;
    const QString table = attemptTable(context);
    const QString refused = QStringLiteral("You may write only your own attempts and results (%1).").arg(table);
    if (table.isEmpty())
        return refuse(result, refused);
    if (context.kept.isValid()) {
        const int others = othersAttemptRowCount(result, context, table);
        if (others < 0)
            return false;
        if (others < context.kept.toInt())
            return refuse(result, refused);
    }
    TSqlQuery query(context.database);
    if (!query.prepare(result, QStringLiteral("SELECT FIRST 1 1 FROM %1 T WHERE T.RDB$RECORD_VERSION = CURRENT_TRANSACTION "
                                              "AND (%2)")
                                   .arg(table, beyondOwnAttemptRows(table))))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), context.session.userNum);
    if (!query.exec(result))
        return false;
    if (query.next())
        return refuse(result, refused);
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    return true;
}

// The school's settings rows by APP_NUM, each as its columns' values.
bool settingsRows(TTaskResult &result, const QSqlDatabase &database, QVariantMap &rows)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM G_SETTINGS")))
        return false;
    rows.clear();
    while (query.next()) {
        const QSqlRecord row = query.record();
        QVariantMap values;
        for (int column = 0; column < row.count(); ++column)
            values.insert(row.fieldName(column), row.value(column));
        rows.insert(row.value(QStringLiteral("APP_NUM")).toString(), values);
    }
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    return true;
}

bool isUnset(const QVariant &value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// What the program fills from the computer's locale when the school's row leaves it unset:
// an empty text or NULL, and the choice of rhythm names while it is -1; the cadence style
// is chosen in the same fill.
bool isUnsetSetting(const QString &column, const QVariant &value)
{
    return isUnset(value) || (column == QLatin1String("LANG_RHYTHM") && value.toInt() == -1);
}

// The settings read at every sign-in fill what the school's row lacks and write the row
// back: anyone may fill an unset value, staff alone change one that is set.
bool settingsFillBefore(TTaskResult &result, Context &context)
{
    if (isStaff(context.session))
        return true;
    QVariantMap rows;
    if (!settingsRows(result, context.database, rows))
        return false;
    context.kept = rows;
    return true;
}

bool settingsFillAfter(TTaskResult &result, Context &context)
{
    if (isStaff(context.session))
        return true;
    QVariantMap rows;
    if (!settingsRows(result, context.database, rows))
        return false;
    const QVariantMap before = context.kept.toMap();
    for (auto row = before.cbegin(); row != before.cend(); ++row) {
        const QVariantMap was = row.value().toMap();
        const QVariantMap now = rows.value(row.key()).toMap();
        const QString rhythm = QStringLiteral("LANG_RHYTHM");
        const bool rhythmFilled = was.contains(rhythm) && isUnsetSetting(rhythm, was.value(rhythm))
                                  && !isUnsetSetting(rhythm, now.value(rhythm));
        for (auto column = was.cbegin(); column != was.cend(); ++column) {
            if (rhythmFilled && column.key() == QLatin1String("LANG_CADENCE"))
                continue;
            if (!isUnsetSetting(column.key(), column.value()) && now.value(column.key()) != column.value())
                return refuse(result, QStringLiteral("You may not change G_SETTINGS."));
        }
    }
    return true;
}

// The judged columns of users' rows (and the default class), by USER_NUM: of every user, or
// of the rows this transaction last wrote.
bool judgedUserRows(TTaskResult &result, const QSqlDatabase &database, bool written, QVariantMap &rows)
{
    TSqlQuery query(database);
    QString sql = QStringLiteral("SELECT * FROM G_USER");
    if (written)
        sql += QStringLiteral(" WHERE RDB$RECORD_VERSION = CURRENT_TRANSACTION");
    if (!query.exec(result, sql))
        return false;
    rows.clear();
    while (query.next()) {
        const QSqlRecord row = query.record();
        QVariantMap values;
        for (const QString &column : JudgedUserColumns) {
            if (row.indexOf(column) >= 0)
                values.insert(column, row.value(column));
        }
        values.insert(QStringLiteral("CLASS_NUM"), row.value(QStringLiteral("CLASS_NUM")));
        rows.insert(row.value(QStringLiteral("USER_NUM")).toString(), values);
    }
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    return true;
}

// Whether the user is, for one of its programs (or of the school, without any), the only
// System Administrator beside the users other than it.
bool onlySystemAdministrator(TTaskResult &result, const QSqlDatabase &database, int userNum, bool &only)
{
    const int sysAdmin = accessLevelToDb(int(TUserAccessLevel::SysAdmin));
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral(
                                   "SELECT (SELECT COUNT(*) FROM G_USER_APP A WHERE A.USER_NUM = :USER_NUM), "
                                   "(SELECT COUNT(*) FROM G_USER_APP A WHERE A.USER_NUM = :USER_NUM AND NOT EXISTS "
                                   "(SELECT 1 FROM G_USER_APP B JOIN G_USER U ON U.USER_NUM = B.USER_NUM "
                                   "WHERE B.APP_NUM = A.APP_NUM AND U.USER_NUM <> :USER_NUM AND U.USER_ACCESS = :CODE)), "
                                   "(SELECT COUNT(*) FROM G_USER U WHERE U.USER_NUM <> :USER_NUM AND U.USER_ACCESS = :CODE) "
                                   "FROM RDB$DATABASE")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    query.bindInt(QStringLiteral(":CODE"), sysAdmin);
    if (!query.exec(result))
        return false;
    if (!query.next()) {
        result.setDatabaseError(query.hasError() ? query.lastError().text() : QStringLiteral("No count of the administrators"),
                                QString(), 0);
        return false;
    }
    const int programs = query.valueIntAt(0);
    only = programs > 0 ? query.valueIntAt(1) > 0 : query.valueIntAt(2) == 0;
    return true;
}

// A value as a writer that reads a row and writes it back leaves it: a missing text and an
// empty one are the same.
bool sameValue(const QVariant &was, const QVariant &now)
{
    if (isUnset(was) || isUnset(now))
        return isUnset(was) && isUnset(now);
    return was == now || was.toString() == now.toString();
}

// Staff write users' rows within their own level: no row they insert or change carries an
// access level above theirs, the access level of a user above them stays, the only System
// Administrator keeps that level, and of a user above them only the default class changes.
// The rows are judged by the columns whose values the write changed.
bool staffUserRowsBefore(TTaskResult &result, Context &context)
{
    if (!staffWrite(result, context))
        return false;
    QVariantMap rows;
    if (!judgedUserRows(result, context.database, false, rows))
        return false;
    context.kept = rows;
    return true;
}

bool staffUserRowsAfter(TTaskResult &result, Context &context)
{
    if (!userSecretsAfter(result, context))
        return false;
    QVariantMap written;
    if (!judgedUserRows(result, context.database, true, written))
        return false;
    const QVariantMap before = context.kept.toMap();
    const QString accessColumn = QStringLiteral("USER_ACCESS");
    const int session = int(context.session.accessLevel);
    for (auto row = written.cbegin(); row != written.cend(); ++row) {
        const QVariantMap now = row.value().toMap();
        const int level = levelOf(now.value(accessColumn));
        if (!before.contains(row.key())) {
            if (level > session)
                return refuse(result, AboveOwnLevel);
            continue;
        }
        const QVariantMap was = before.value(row.key()).toMap();
        const int stored = levelOf(was.value(accessColumn));
        if (stored > session) {
            for (const QString &column : JudgedUserColumns) {
                if (!sameValue(was.value(column), now.value(column)))
                    return refuse(result, ClassesOnly);
            }
        }
        if (level == stored)
            continue;
        if (level > session)
            return refuse(result, AboveOwnLevel);
        if (stored == int(TUserAccessLevel::SysAdmin)) {
            bool only = false;
            if (!onlySystemAdministrator(result, context.database, row.key().toInt(), only))
                return false;
            if (only)
                return refuse(result, QStringLiteral("The only System Administrator keeps that access level."));
        }
    }
    return true;
}

// Whether the school lets users choose their own classes (USER_CHANGE_DETAILS_CLASS of a
// settings row).
bool ownClassesOpen(TTaskResult &result, const QSqlDatabase &database, bool &open)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT COUNT(*) FROM G_SETTINGS WHERE USER_CHANGE_DETAILS_CLASS = 1")))
        return false;
    if (!query.next()) {
        result.setDatabaseError(query.hasError() ? query.lastError().text() : QStringLiteral("No settings count"),
                                QString(), 0);
        return false;
    }
    open = query.valueIntAt(0) > 0;
    return true;
}

// The classes of users: staff change anyone's (a class removed moves its users whatever
// their level); others only their own, and only where the school lets them choose.
bool userClassesBefore(TTaskResult &result, Context &context)
{
    if (isStaff(context.session))
        return true;
    bool open = false;
    if (!ownClassesOpen(result, context.database, open))
        return false;
    if (!open)
        return refuse(result, changeRefusal(context.write));
    return ownRowsBefore(result, context);
}

// The programs of users above the session's level, each as "user:program".
bool higherUsersPrograms(TTaskResult &result, const Context &context, QStringList &programs)
{
    TSqlQuery query(context.database);
    if (!query.exec(result, QStringLiteral("SELECT A.USER_NUM, A.APP_NUM, U.USER_ACCESS FROM G_USER_APP A "
                                           "JOIN G_USER U ON U.USER_NUM = A.USER_NUM ORDER BY A.USER_NUM, A.APP_NUM")))
        return false;
    programs.clear();
    while (query.next()) {
        if (levelOf(query.value(2)) > int(context.session.accessLevel))
            programs << query.value(0).toString() + QLatin1Char(':') + query.value(1).toString();
    }
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    return true;
}

bool userProgramsBefore(TTaskResult &result, Context &context)
{
    if (!staffWrite(result, context))
        return false;
    QStringList programs;
    if (!higherUsersPrograms(result, context, programs))
        return false;
    context.kept = programs;
    return true;
}

bool userProgramsAfter(TTaskResult &result, Context &context)
{
    QStringList programs;
    if (!higherUsersPrograms(result, context, programs))
        return false;
    return programs == context.kept.toStringList() || refuse(result, ClassesOnly);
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

TCloudPeerRights::TCloudPeerRights(const QList<Rule> &rules)
    : mRules(rules)
{
}

const QList<TCloudPeerRights::Rule> &TCloudPeerRights::rules()
{
    constexpr TUserAccessLevel Teacher = TUserAccessLevel::Teacher;
    static const QList<Rule> table{
        {QStringLiteral("G_USER"), {Action::ChangePassword}, passwordChange},
        {QStringLiteral("G_USER"), {Action::Update}, userRowBefore, userRowAfter, TUserAccessLevel::Student,
         UnnamedUserColumns},
        {QStringLiteral("G_USER"), {Action::Insert, Action::Merge}, staffUserRowsBefore, staffUserRowsAfter, Teacher},
        // The classes of users, and their programs, which of a user above staff's level stay.
        {QStringLiteral("G_USER_CLASS"), RowChanges, userClassesBefore, ownRowsAfter},
        {QStringLiteral("G_USER_APP"), RowChanges, userProgramsBefore, userProgramsAfter, Teacher},
        {QStringLiteral("G_SETTINGS"), {Action::Merge}, settingsFillBefore, settingsFillAfter},
        {QStringLiteral("G_USER_MESSAGE"), {Action::Update}, ownRowsBefore, ownRowsAfter},
        {QStringLiteral("G_STATS"), {Action::Insert, Action::Update, Action::Merge}, ownRowsBefore, ownRowsAfter},
        // The rows of a user's attempts made from a learning platform, replaced when a launch
        // starts over.
        {QStringLiteral("G_LTI_RESULT"), RowChanges, ownRowsBefore, ownRowsAfter},
        // The level last practised, kept by the runners, and the agreements accepted at sign-in.
        {QStringLiteral("G_PROGRESS"), {Action::Insert, Action::Update, Action::Merge}, ownRowsBefore, ownRowsAfter},
        {QStringLiteral("G_USER_AGREEMENT"), {Action::Insert}, anyone, ownRowsAfter},
        // The time a student spent on each lesson page, one new row per page left.
        {QStringLiteral("G_LESSON_STATS"), {Action::Insert}, anyone, ownRowsAfter},
        // What a user sets in their own details and marks in the library, replaced as a whole.
        {QStringLiteral("G_USER_INSTRUMENT_KEY_RANGE"), {Action::Insert, Action::Delete}, ownRowsBefore, ownRowsAfter},
        {QStringLiteral("L_USER_INTEREST"), {Action::Insert, Action::Delete}, ownRowsBefore, ownRowsAfter},
        {QStringLiteral("L_USER_QUESTION_FAVOURITE"), {Action::Insert, Action::Delete}, ownRowsBefore, ownRowsAfter},
        // The library questions a user was asked in practice, one row a level, day and question.
        {QStringLiteral("G_STATS_QUESTION"), {Action::Insert, Action::Merge}, ownRowsBefore, ownRowsAfter},
        // A user's own attempts at courses and tests with their results, written as they run.
        {QStringLiteral("G_COURSE_USER"), {Action::Insert, Action::Update}, ownAttemptRowsBefore, ownAttemptRowsAfter},
        {QStringLiteral("G_COURSE_ATTEMPT"), {Action::Update, Action::Merge}, ownAttemptRowsBefore, ownAttemptRowsAfter},
        {QStringLiteral("G_COURSE_ATTEMPT_TIME"), {Action::Merge}, ownAttemptRowsBefore, ownAttemptRowsAfter},
        {QStringLiteral("G_COURSE_ATTEMPT_GRADING"), {Action::Update, Action::Merge}, ownAttemptRowsBefore,
         ownAttemptRowsAfter},
        {QStringLiteral("G_COURSE_RESULT"), {Action::Merge}, ownAttemptRowsBefore, ownAttemptRowsAfter},
        {QStringLiteral("G_COURSE_RESULT_QUESTION"), {Action::Merge}, ownAttemptRowsBefore, ownAttemptRowsAfter},
        {QStringLiteral("G_COURSE_RESULT_Q_GRADE"), {Action::Merge}, ownAttemptRowsBefore, ownAttemptRowsAfter},
        {QStringLiteral("G_*"), RowChanges, staffWrite, nullptr, Teacher},
        {QStringLiteral("PROC_LEVEL_COPY"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("PROC_LEVEL_COPY_TO_SYLLABUS"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("LEVEL_MOVEUP"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("LEVEL_MOVEDOWN"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("PROC_SYLLABUS_COPY"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("PROC_CLASS_COPY"), {Action::Call}, staffWrite, nullptr, Teacher},
        // The content editors' copies of a library question and of a harmony preset.
        {QStringLiteral("PROC_CONTENT_QUESTION_COPY"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("PROC_HARMONY_PRESET_COPY"), {Action::Call}, staffWrite, nullptr, Teacher},
        // Every other table: the supplied content and its level tables, the content the
        // school adds and tables the school makes are edited by staff.
        {QStringLiteral("*"), RowChanges, staffWrite, nullptr, Teacher},
    };
    return table;
}

const TCloudPeerRights::Rule *TCloudPeerRights::decidingRule(const Write &write) const
{
    for (const bool prefix : {false, true}) {
        for (const Rule &rule : mRules) {
            if (covers(rule, write, prefix))
                return &rule;
        }
    }
    return nullptr;
}

bool TCloudPeerRights::admits(TTaskResult &result, const QSqlDatabase &database, const Write &write,
                              const Session &session, Admitted *admitted) const
{
    if (admitted)
        *admitted = Admitted();
    const Rule *rule = decidingRule(write);
    if (!rule)
        return true;
    Context context{database, write, session, QVariant()};
    if (!rule->before(result, context)) {
        qCDebug(lcCloudPeerRights) << "user" << session.userNum << "refused a write of" << write.table;
        return false;
    }
    if (admitted)
        *admitted = Admitted{rule, context};
    return true;
}

TCloudPeerRights::Reach TCloudPeerRights::reach(const QString &table, Action action, TUserAccessLevel level) const
{
    const Rule *rule = decidingRule(Write{table, action});
    // A table of rules without one for every table leaves what it does not cover open.
    if (!rule)
        return Reach{true, {}};
    if (int(level) < int(rule->least))
        return Reach{false, {}};
    return Reach{true, int(level) < int(TUserAccessLevel::Teacher) ? rule->unnamed : QStringList()};
}

bool TCloudPeerRights::confirms(TTaskResult &result, Admitted &admitted)
{
    if (!admitted.rule || !admitted.rule->after || admitted.rule->after(result, admitted.context))
        return true;
    qCDebug(lcCloudPeerRights) << "user" << admitted.context.session.userNum << "wrote beyond its rights in"
                               << admitted.context.write.table;
    return false;
}
