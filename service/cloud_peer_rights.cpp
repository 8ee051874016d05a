#include "cloud_peer_rights.h"

#include "cloud_peer_first_row.h"
#include "cloud_peer_settings_guard.h"

#include "core/frozen_student.h"
#include "core/record_numbers.h"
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

// From the Assistant up, staff edit the existing users not above their own level: their
// details, classes, programs and passwords, and the classes' details, syllabi, levels and
// topics. Adding and removing users and classes stays with the teacher.
bool editsPeople(const Session &session)
{
    return int(session.accessLevel) >= int(TUserAccessLevel::Assistant);
}

// Graders and above grade any student's attempt.
bool isGrader(const Session &session)
{
    return int(session.accessLevel) >= int(TUserAccessLevel::Grader);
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

// Whether the row OLD of G_USER is a frozen student's.
QString frozenStudent()
{
    return QStringLiteral("OLD.USER_ACCESS = %1 AND OLD.FIRST_RESULT_TIME < DATEADD(-%2 DAY TO CURRENT_TIMESTAMP)")
        .arg(accessLevelToDb(int(TUserAccessLevel::Student)))
        .arg(FrozenStudentAfterDays);
}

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

// The school's scoring bands, the Scoring menu's: an administrator's.
bool scoringBandsWrite(TTaskResult &result, Context &context)
{
    return int(context.session.accessLevel) >= int(TUserAccessLevel::Admin)
        || refuse(result, QStringLiteral("Changing the scoring bands needs the access of an administrator."));
}

// The writes of People's editors (see editsPeople).
bool peopleWrite(TTaskResult &result, Context &context)
{
    return editsPeople(context.session) || refuse(result, changeRefusal(context.write));
}

// A new password for one's own record (the forced change at sign-in, and the change of
// one's own details after its own check of the current password), or set by People's
// editors for a user whose access level is not above theirs. The levels are compared, not
// their stored codes.
bool passwordChange(TTaskResult &result, Context &context)
{
    const Session &session = context.session;
    if (context.write.userNum == session.userNum)
        return true;
    const QString refused = QStringLiteral("You may not change the password of this user.");
    if (!editsPeople(session))
        return refuse(result, refused);
    TSqlQuery query(context.database);
    if (!query.prepare(result, QStringLiteral("SELECT USER_ACCESS FROM G_USER WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), context.write.userNum);
    bool found = false;
    if (!query.exec(result) || !cloudPeerReadsRow(result, query, found))
        return false;
    if (!found) {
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
    bool found = false;
    if (!cloudPeerReadsRow(result, query, found))
        return false;
    if (!found)
        return true;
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

// The table of written rows, for the statement of the context and a rule's own table
// (never the client's text): lines W where the condition holds, the owner's condition %1
// given the key of the row before (an update or removal) and after it (an insert or
// update), and :USER_NUM bound to the session's user.
QString writtenLines(const QString &ownerOfOthers, const QString &beyond = QString())
{
    QString condition = QStringLiteral("(W.ACTION <> 'D' AND (%1)) OR (W.ACTION <> 'I' AND (%2))")
                            .arg(ownerOfOthers.arg(QStringLiteral("W.NEW_KEY")), ownerOfOthers.arg(QStringLiteral("W.OLD_KEY")));
    if (!beyond.isEmpty())
        condition += QStringLiteral(" OR ") + beyond;
    return QStringLiteral("SELECT FIRST 1 1 FROM %1 W WHERE W.STATEMENT_NUM = :STATEMENT_NUM AND W.TABLE_NAME = :TABLE_NAME "
                          "AND (%2)")
        .arg(TCloudPeerWrittenRows::table(), condition);
}

// Whether the statement wrote a line of the table that the query (of writtenLines) finds.
bool anyWritten(TTaskResult &result, const Context &context, const QString &table, const QString &sql, bool &found)
{
    TSqlQuery query(context.database);
    if (!query.prepare(result, sql))
        return false;
    query.bindInt(QStringLiteral(":STATEMENT_NUM"), context.statementNum);
    query.bindString(QStringLiteral(":TABLE_NAME"), table);
    query.bindInt(QStringLiteral(":USER_NUM"), context.session.userNum);
    return query.exec(result) && cloudPeerReadsRow(result, query, found);
}

// Whether the statement wrote a row of the table (a rule's own name) that held, before or
// after, another user's USER_NUM than the session's: written, removed, or taken over.
bool othersRowsWritten(TTaskResult &result, const Context &context, const QString &table, bool &written)
{
    return anyWritten(result, context, table, writtenLines(QStringLiteral("%1 IS DISTINCT FROM :USER_NUM")), written);
}

// No client puts a password or a second factor's secret into a user's row, whatever the
// level and however the statement names the columns (an insert may name none): the rows
// the statement wrote hold at most the mark of a stored password, and no secret.
bool userSecretsAfter(TTaskResult &result, Context &context)
{
    TSqlQuery query(context.database);
    if (!query.prepare(result, QStringLiteral("SELECT U.* FROM %1 W JOIN G_USER U ON U.USER_NUM = W.NEW_KEY "
                                              "WHERE W.STATEMENT_NUM = :STATEMENT_NUM AND W.TABLE_NAME = 'G_USER' "
                                              "AND W.ACTION <> 'D'")
                                   .arg(TCloudPeerWrittenRows::table())))
        return false;
    query.bindInt(QStringLiteral(":STATEMENT_NUM"), context.statementNum);
    if (!query.exec(result))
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
    return cloudPeerReadToEnd(result, query);
}

bool judgedUserRow(TTaskResult &result, const QSqlDatabase &database, int userNum, QVariantMap &row);
bool ownClassesOpen(TTaskResult &result, const QSqlDatabase &database, bool &open);
bool staffUserRowsBefore(TTaskResult &result, Context &context);
bool staffUserRowsAfter(TTaskResult &result, Context &context);

// People's editors change users' rows within their own level (see staffUserRowsAfter);
// others only their own, and not what the school grants in it but the default class where
// the school lets users choose their classes; a Student or Grader may clear its must-change flag but
// not set it. Which rows an update reaches is known once it has run: the rows the
// statement wrote.
bool userRowBefore(TTaskResult &result, Context &context)
{
    if (editsPeople(context.session))
        return true;
    QVariantList grants;
    QVariantList licence;
    if (!userGrants(result, context.database, context.session.userNum, grants, &licence))
        return false;
    QVariantMap own;
    if (!judgedUserRow(result, context.database, context.session.userNum, own))
        return false;
    context.kept = QVariantMap{{QStringLiteral("grants"), grants},
                               {QStringLiteral("licence"), licence},
                               {QStringLiteral("row"), own}};
    return true;
}

bool userRowAfter(TTaskResult &result, Context &context)
{
    if (editsPeople(context.session))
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
        if (!judgedUserRow(result, context.database, context.session.userNum, now))
            return false;
        const QString mustChange = QStringLiteral("MUST_CHANGE_PASSWORD");
        const bool was = kept.value(QStringLiteral("row")).toMap().value(mustChange).toInt() != 0;
        const bool is = now.value(mustChange).toInt() != 0;
        if (is && !was)
            return refuse(result, refused);
    }
    return true;
}

// The favourites of users: each user marks and clears their own, whatever the level.
bool ownRowsOnlyAfter(TTaskResult &result, Context &context)
{
    bool othersWritten = false;
    if (!othersRowsWritten(result, context, context.write.table, othersWritten))
        return false;
    return !othersWritten
        || refuse(result, QStringLiteral("You may change only your own rows of %1.").arg(context.write.table));
}

// Writes the program makes for a user of any level: the user's own rows of a table that
// holds them by USER_NUM (results, progress, agreements, messages marked viewed, the
// user's interests and favourites). Which rows a write reached is known once it has run:
// the rows the statement wrote, with whose they were before and are after.
bool anyone(TTaskResult &, Context &)
{
    return true;
}

bool ownRowsAfter(TTaskResult &result, Context &context)
{
    if (isStaff(context.session))
        return true;
    bool othersWritten = false;
    if (!othersRowsWritten(result, context, context.write.table, othersWritten))
        return false;
    return !othersWritten
        || refuse(result, QStringLiteral("You may change only your own rows of %1.").arg(context.write.table));
}

// Removing another user's rows of a table that holds them by USER_NUM needs the access of an
// administrator; below it a removal takes the session's own rows alone, whatever the level.
// Only the rows the client's own statement removed from the rule's table are judged, never
// those that a removal from another table takes along through its keys.
bool othersRemovedByAdministratorsAfter(TTaskResult &result, const Context &context)
{
    if (context.write.action != Action::Delete || int(context.session.accessLevel) >= int(TUserAccessLevel::Admin))
        return true;
    bool othersRemoved = false;
    if (!othersRowsWritten(result, context, context.write.table, othersRemoved))
        return false;
    return !othersRemoved
        || refuse(result, QStringLiteral("Removing other users' rows of %1 needs the access of an administrator.")
                              .arg(context.write.table));
}

// A learning platform's results: each user writes their own, staff anyone's, and only
// administrators remove another user's.
bool ltiResultRowsAfter(TTaskResult &result, Context &context)
{
    return othersRemovedByAdministratorsAfter(result, context) && ownRowsAfter(result, context);
}

// The rule sets the program supplies (numbered below 1000000) and those marked not editable
// stay as delivered, whatever a client's widgets allowed: staff change and remove the
// school's own editable rule sets only. Inserts stay open to staff, for the import of rule
// sets the school does not have yet. EDITABLE is never null where the table has it; an
// older table without it (the trigger records null) is judged by the number alone.
const QString RulesetTable = QStringLiteral("C_PARWRI_RULESET");
constexpr int FirstSchoolRulesetNum = 1000000;

bool schoolRulesetsAfter(TTaskResult &result, Context &context)
{
    const QString fixedRows = QStringLiteral("SELECT FIRST 1 1 FROM %1 W WHERE W.STATEMENT_NUM = :STATEMENT_NUM "
                                             "AND W.TABLE_NAME = :TABLE_NAME AND W.ACTION <> 'I' "
                                             "AND (W.OLD_KEY < %2 OR COALESCE(W.OLD_VALUE, 1) <> 1)")
                                  .arg(TCloudPeerWrittenRows::table())
                                  .arg(FirstSchoolRulesetNum);
    bool fixedWritten = false;
    if (!anyWritten(result, context, RulesetTable, fixedRows, fixedWritten))
        return false;
    return !fixedWritten
        || refuse(result, QStringLiteral("Supplied rule sets and rule sets that are not editable may not be changed."));
}

// The tables of a user's attempts at courses and tests, which the runners write for the
// user who takes them. The course-user row names its user; the rows under it (the attempts
// with their runs and automatic grading, the entry and question results with their
// automatic marks) belong to the user of their COURSE_USER_NUM. Of the grading tables a
// user writes the automatic pass alone (GRADING_NUM 0), and of its status no more than
// that a question waits for a teacher; later passes are graders' work (the FLAG of their
// written rows).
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

// Where the key %1 of a written row of the attempt table is that of another user than :USER_NUM.
QString othersAttemptKey(const QString &table)
{
    if (table == CourseUserTable)
        return QStringLiteral("%1 IS DISTINCT FROM :USER_NUM");
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM G_COURSE_USER U WHERE U.COURSE_USER_NUM = %1 "
                          "AND U.USER_NUM = :USER_NUM)");
}

// What an attempt's allowances and attempt limit may be when its user writes it: as the
// runner writes them when the attempt starts, from the user's row (no more than the user's
// allowance, or the normal 1.0) and from the course's earlier attempts (the values staff
// gave an attempt, which the runner carries on), or unchanged. A row beyond that has FLAG 1.
QString attemptAllowancesBeyond()
{
    const auto others = [](const QString &column) {
        return QStringLiteral("EXISTS (SELECT 1 FROM G_COURSE_ATTEMPT A WHERE A.COURSE_USER_NUM = NEW.COURSE_USER_NUM "
                              "AND A.COURSE_ATTEMPT_NUM <> NEW.COURSE_ATTEMPT_NUM AND A.%1 = NEW.%1)")
            .arg(column);
    };
    QStringList beyond;
    for (const QString &column : {QStringLiteral("ALLOWANCE_CHECKS"), QStringLiteral("ALLOWANCE_PLAYS"),
                                  QStringLiteral("ALLOWANCE_TIME_LIMITS")}) {
        beyond << QStringLiteral("NOT (NEW.%1 IS NULL OR NEW.%1 IS NOT DISTINCT FROM OLD.%1 OR NEW.%1 <= "
                                 "(SELECT MAXVALUE(1, COALESCE(U.%1, 1)) FROM G_COURSE_USER C JOIN G_USER U ON "
                                 "U.USER_NUM = C.USER_NUM WHERE C.COURSE_USER_NUM = NEW.COURSE_USER_NUM) OR %2)")
                      .arg(column, others(column));
    }
    const QString limit = QStringLiteral("MAX_ATTEMPTS_OVERRIDE");
    beyond << QStringLiteral("NOT (COALESCE(NEW.%1, 0) = 0 OR NEW.%1 IS NOT DISTINCT FROM OLD.%1 OR %2)")
                  .arg(limit, others(limit));
    return beyond.join(QStringLiteral(" OR "));
}

bool ownAttemptRowsAfter(TTaskResult &result, Context &context)
{
    if (isStaff(context.session))
        return true;
    const QString table = attemptTable(context);
    const QString refused = QStringLiteral("You may write only your own attempts and results (%1).").arg(table);
    if (table.isEmpty())
        return refuse(result, refused);
    bool beyond = false;
    if (!anyWritten(result, context, table, writtenLines(othersAttemptKey(table), QStringLiteral("W.FLAG = 1")), beyond))
        return false;
    return !beyond || refuse(result, refused);
}

// A grader's work on any student's attempt: updates of the totals of its results and of
// its result and submission, and the marks of its questions written as a whole (update or
// insert); below the grader's level, and for other writes, one's own attempts.
bool gradersUpdateRowsAfter(TTaskResult &result, Context &context)
{
    return (context.write.action == Action::Update && isGrader(context.session))
        || ownAttemptRowsAfter(result, context);
}

// The course-user rows: a user writes their own attempts, staff remove attempts, and only
// administrators remove another user's.
bool courseUserRowsAfter(TTaskResult &result, Context &context)
{
    return othersRemovedByAdministratorsAfter(result, context) && ownAttemptRowsAfter(result, context);
}

// Practice results: one's own written as practice runs; staff remove their own, and only an
// administrator removes another user's.
bool practiceRowsAfter(TTaskResult &result, Context &context)
{
    return othersRemovedByAdministratorsAfter(result, context) && ownRowsAfter(result, context);
}

bool gradersMarksRowsAfter(TTaskResult &result, Context &context)
{
    return isGrader(context.session) || ownAttemptRowsAfter(result, context);
}

// A grading pass of any attempt by a grader, which names the grader who made it (the
// recorded value is GRADING_USER_NUM; FLAG marks the rows beyond the automatic pass);
// below the grader's level, the automatic pass of one's own attempts.
bool gradingRowsAfter(TTaskResult &result, Context &context)
{
    if (!isGrader(context.session))
        return ownAttemptRowsAfter(result, context);
    TSqlQuery query(context.database);
    if (!query.prepare(result, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE STATEMENT_NUM = :STATEMENT_NUM AND "
                                              "TABLE_NAME = 'G_COURSE_ATTEMPT_GRADING' AND ACTION <> 'D' AND FLAG = 1 "
                                              "AND NEW_VALUE IS DISTINCT FROM :USER_NUM")
                                   .arg(TCloudPeerWrittenRows::table())))
        return false;
    query.bindInt(QStringLiteral(":STATEMENT_NUM"), context.statementNum);
    query.bindInt(QStringLiteral(":USER_NUM"), context.session.userNum);
    if (!query.exec(result))
        return false;
    if (!cloudPeerReadsOneRow(result, query, QStringLiteral("No count of gradings")))
        return false;
    return query.valueIntAt(0) == 0
        || refuse(result, QStringLiteral("A grading names the grader who makes it (G_COURSE_ATTEMPT_GRADING)."));
}

// The notice of a graded test, which the grader's session writes for the student.
bool graderWrite(TTaskResult &result, Context &context)
{
    return isGrader(context.session) || refuse(result, changeRefusal(context.write));
}

// The messages of users: a grader sends the notice of a graded test to the student; each
// user marks their own messages viewed; the messages page removes recipients (its rule
// raises removals to the assistant's level).
bool userMessagesBefore(TTaskResult &result, Context &context)
{
    return context.write.action != Action::Insert || graderWrite(result, context);
}

bool userMessagesAfter(TTaskResult &result, Context &context)
{
    return (context.write.action == Action::Insert && isGrader(context.session))
        || (context.write.action == Action::Delete && int(context.session.accessLevel) >= int(TUserAccessLevel::Assistant))
        || ownRowsAfter(result, context);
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
    return cloudPeerReadToEnd(result, query);
}

// What a trigger recorded of a row the statement wrote in a rule's table.
struct WrittenLine
{
    QChar action; // I, U or D
    QVariant oldKey;
    QVariant newKey;
    QVariant oldValue;
    QVariant newValue;
    bool flag = false;

    bool isNew() const { return action == QLatin1Char('I') || (action == QLatin1Char('U') && oldKey != newKey); }
};

bool writtenLinesOf(TTaskResult &result, const Context &context, const QString &table, QList<WrittenLine> &lines)
{
    TSqlQuery query(context.database);
    if (!query.prepare(result, QStringLiteral("SELECT ACTION, OLD_KEY, NEW_KEY, OLD_VALUE, NEW_VALUE, FLAG FROM %1 "
                                              "WHERE STATEMENT_NUM = :STATEMENT_NUM AND TABLE_NAME = :TABLE_NAME")
                                   .arg(TCloudPeerWrittenRows::table())))
        return false;
    query.bindInt(QStringLiteral(":STATEMENT_NUM"), context.statementNum);
    query.bindString(QStringLiteral(":TABLE_NAME"), table);
    if (!query.exec(result))
        return false;
    lines.clear();
    while (query.next()) {
        lines.append(WrittenLine{query.valueStringAt(0).at(0), query.value(1), query.value(2), query.value(3),
                                 query.value(4), query.valueIntAt(5) != 0});
    }
    return cloudPeerReadToEnd(result, query);
}

// Refuses with the message the first line the statement wrote of the table that breaks
// the table's rule.
template <typename Breaks>
bool noWrittenLineBreaks(TTaskResult &result, const Context &context, const QString &table, const QString &refusal,
                         Breaks breaks)
{
    QList<WrittenLine> lines;
    if (!writtenLinesOf(result, context, table, lines))
        return false;
    for (const WrittenLine &line : std::as_const(lines)) {
        if (breaks(line))
            return refuse(result, refusal);
    }
    return true;
}

QString suppliedRowsRefusal(const Context &context)
{
    return QStringLiteral("You may not change supplied rows of %1.").arg(context.write.table);
}

// The school's settings, judged column by column at every level (TCloudPeerSettingsGuard,
// whose trigger the engine checks beneath this rule): the locale's fill at the program's
// start is anyone's, and each other change needs the level its column asks for.
bool settingsRowsBefore(TTaskResult &result, Context &context)
{
    QVariantMap rows;
    if (!settingsRows(result, context.database, rows))
        return false;
    context.kept = rows;
    return true;
}

bool settingsRowsAfter(TTaskResult &result, Context &context)
{
    QList<WrittenLine> lines;
    if (!writtenLinesOf(result, context, QStringLiteral("G_SETTINGS"), lines))
        return false;
    if (lines.isEmpty())
        return true;
    QVariantMap rows;
    if (!settingsRows(result, context.database, rows))
        return false;
    const QVariantMap before = context.kept.toMap();
    const TUserAccessLevel level = context.session.accessLevel;
    for (const WrittenLine &line : std::as_const(lines)) {
        const bool rowChange = line.action == QLatin1Char('D') || line.isNew();
        if (rowChange && !TCloudPeerSettingsGuard::admitsRowChange(level))
            return refuse(result, TCloudPeerSettingsGuard::refusal());
        if (line.action == QLatin1Char('D'))
            continue;
        const QVariantMap was = line.isNew() ? QVariantMap() : before.value(line.oldKey.toString()).toMap();
        QString column;
        if (!TCloudPeerSettingsGuard::admits(was, rows.value(line.newKey.toString()).toMap(), level, &column)) {
            qCDebug(lcCloudPeerRights) << "user" << context.session.userNum << "may not change G_SETTINGS" << column;
            return refuse(result, TCloudPeerSettingsGuard::refusal());
        }
    }
    return true;
}

// The judged columns of a user's row (and the default class); empty when there is no such user.
bool judgedUserRow(TTaskResult &result, const QSqlDatabase &database, int userNum, QVariantMap &values)
{
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT * FROM G_USER WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    if (!query.exec(result))
        return false;
    values.clear();
    if (query.next()) {
        const QSqlRecord row = query.record();
        for (const QString &column : JudgedUserColumns) {
            if (row.indexOf(column) >= 0)
                values.insert(column, row.value(column));
        }
        values.insert(QStringLiteral("CLASS_NUM"), row.value(QStringLiteral("CLASS_NUM")));
    }
    return cloudPeerReadToEnd(result, query);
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
    if (!cloudPeerReadsOneRow(result, query, QStringLiteral("No count of the administrators")))
        return false;
    const int programs = query.valueIntAt(0);
    only = programs > 0 ? query.valueIntAt(1) > 0 : query.valueIntAt(2) == 0;
    return true;
}

// Staff write users' rows within their own level: they delete neither their own row, nor
// that of a user above them, nor (unless the school lets them) that of a frozen student; no
// row they insert or change carries an access level above theirs, the access level of a
// user above them stays, the only System Administrator keeps that level, and of a user
// above them only the default class changes. Below the teacher, People's editors change
// existing rows only. The rows are judged by what the statement wrote: the access level
// before and after, whether a judged column changed (as a writer that reads a row and
// writes it back leaves it, a missing text and an empty one alike), and of a removed row
// whether it was a frozen student's as it stood.
bool staffUserRowsBefore(TTaskResult &result, Context &context)
{
    return staffWrite(result, context);
}

bool staffUserRowsAfter(TTaskResult &result, Context &context)
{
    if (!userSecretsAfter(result, context))
        return false;
    QList<WrittenLine> lines;
    if (!writtenLinesOf(result, context, QStringLiteral("G_USER"), lines))
        return false;
    const int session = int(context.session.accessLevel);
    for (const WrittenLine &line : std::as_const(lines)) {
        if (line.action == QLatin1Char('D')) {
            // No one deletes their own account, nor a user above their level.
            if (line.oldKey.toInt() == context.session.userNum)
                return refuse(result, QStringLiteral("You may not delete your own account."));
            if (levelOf(line.oldValue) > session)
                return refuse(result, QStringLiteral("You may not delete a user whose access level is above yours."));
            if (line.flag && !context.frozenStudentsDeletable)
                return refuse(result, QStringLiteral("You may not delete a student who has stored results."));
            continue;
        }
        const int level = levelOf(line.newValue);
        if (line.isNew()) {
            if (!isStaff(context.session))
                return refuse(result, QStringLiteral("Adding users needs the access of a teacher."));
            if (level > session)
                return refuse(result, AboveOwnLevel);
            continue;
        }
        const int stored = levelOf(line.oldValue);
        if (stored > session && line.flag)
            return refuse(result, ClassesOnly);
        if (level == stored)
            continue;
        if (level > session)
            return refuse(result, AboveOwnLevel);
        if (stored == int(TUserAccessLevel::SysAdmin)) {
            bool only = false;
            if (!onlySystemAdministrator(result, context.database, line.newKey.toInt(), only))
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
    if (!cloudPeerReadsOneRow(result, query, QStringLiteral("No settings count")))
        return false;
    open = query.valueIntAt(0) > 0;
    return true;
}

// The classes of users: staff change anyone's (a class removed moves its users whatever
// their level); others only their own, and only where the school lets them choose.
bool userClassesBefore(TTaskResult &result, Context &context)
{
    if (editsPeople(context.session))
        return true;
    bool open = false;
    if (!ownClassesOpen(result, context.database, open))
        return false;
    return open || refuse(result, changeRefusal(context.write));
}

bool userClassesAfter(TTaskResult &result, Context &context)
{
    return editsPeople(context.session) || ownRowsAfter(result, context);
}

// Whether the user's access level is above the session's; false for no such user.
bool aboveSession(TTaskResult &result, const Context &context, const QVariant &userNum, bool &above)
{
    TSqlQuery query(context.database);
    if (!query.prepare(result, QStringLiteral("SELECT USER_ACCESS FROM G_USER WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum.toInt());
    bool found = false;
    if (!query.exec(result) || !cloudPeerReadsRow(result, query, found))
        return false;
    above = found && levelOf(query.value(0)) > int(context.session.accessLevel);
    return true;
}

// Whether a line the statement wrote in the table (a rule's own name) names, before or after,
// a user above the session's level.
bool aboveUsersWritten(TTaskResult &result, const Context &context, const QString &table, bool &written)
{
    QList<WrittenLine> lines;
    if (!writtenLinesOf(result, context, table, lines))
        return false;
    written = false;
    for (const WrittenLine &line : std::as_const(lines)) {
        for (const QVariant &userNum : {line.oldKey, line.newKey}) {
            if (userNum.isNull())
                continue;
            if (!aboveSession(result, context, userNum, written))
                return false;
            if (written)
                return true;
        }
    }
    return true;
}

// The instrument's key range of a user: the user's own, set in their details, and that of
// users not above the level of People's editors, who change the instrument on the users
// page.
bool keyRangeRowsAfter(TTaskResult &result, Context &context)
{
    if (!editsPeople(context.session))
        return ownRowsAfter(result, context);
    bool above = false;
    if (!aboveUsersWritten(result, context, context.write.table, above))
        return false;
    return !above || refuse(result, ClassesOnly);
}

// The programs of users above the session's level stay: no row of theirs is added, removed
// or moved to another user or program.
bool userProgramsAfter(TTaskResult &result, Context &context)
{
    QList<WrittenLine> lines;
    if (!writtenLinesOf(result, context, QStringLiteral("G_USER_APP"), lines))
        return false;
    for (const WrittenLine &line : std::as_const(lines)) {
        if (line.action == QLatin1Char('U') && !line.flag)
            continue;
        for (const QVariant &userNum : {line.oldKey, line.newKey}) {
            bool above = false;
            if (!userNum.isNull() && !aboveSession(result, context, userNum, above))
                return false;
            if (above)
                return refuse(result, ClassesOnly);
        }
    }
    return true;
}

// The tables of the topic administration, whose supplied rows (numbered below 1000000)
// keep their names and, for topics, their groups, and are never removed: a supplied group
// still moves and a supplied topic still takes new marks and mixer options.
const QString TopicGroupsTable = QStringLiteral("G_TOPIC_GROUPS");

bool suppliedTopicRowsAfter(TTaskResult &result, Context &context)
{
    // Of a topic's place in a group, its group (OLD_VALUE and NEW_VALUE) and application (FLAG).
    const bool places = context.write.table == TopicGroupsTable;
    return noWrittenLineBreaks(result, context, context.write.table, suppliedRowsRefusal(context),
                               [places](const WrittenLine &line) {
        const bool oldSupplied = !line.oldKey.isNull() && isBuiltInNum(line.oldKey.toInt());
        const bool newSupplied = !line.newKey.isNull() && isBuiltInNum(line.newKey.toInt());
        if (line.action == QLatin1Char('D'))
            return oldSupplied;
        if (line.action == QLatin1Char('I'))
            return places && newSupplied;
        return (oldSupplied || newSupplied)
               && (line.flag || line.oldKey != line.newKey || (places && line.oldValue != line.newValue));
    });
}

// The reference libraries the school edits (chords with their voicings and symbols, scales,
// concepts, terms): a supplied row (EDITABLE off, the recorded value; a symbol by its number)
// is never removed and keeps its musical content. The program's writers update every column
// of a row, so only the columns whose value changes are judged (the FLAG of the written row):
// the names, enabled flags, answers and ratings the editors leave open stay open.
bool suppliedReferenceRowsAfter(TTaskResult &result, Context &context)
{
    return noWrittenLineBreaks(result, context, context.write.table, suppliedRowsRefusal(context),
                               [](const WrittenLine &line) {
        if (line.action == QLatin1Char('I'))
            return false;
        const bool supplied = line.oldValue.isNull() ? !line.oldKey.isNull() && isBuiltInNum(line.oldKey.toInt())
                                                     : line.oldValue.toInt() == 0;
        return supplied && (line.action == QLatin1Char('D') || line.flag || line.oldKey != line.newKey);
    });
}

// A syllabus without EDITABLE (every supplied one, and any the school's import made so)
// keeps its number, name, description, copyright, country and import lock, and stays
// without EDITABLE, whatever a client's widgets allowed. Its drill options, its hiding and
// its levels stay the staff's: the language settings' change of terminology rewrites the
// levels of supplied syllabi.
const QString SyllabusTable = QStringLiteral("G_SYLLABUS");
const QStringList FixedSyllabusColumns{QStringLiteral("SYLLABUS_NAME"), QStringLiteral("SYLLABUS_DESC"),
                                       QStringLiteral("COPYRIGHT_MESSAGE"), QStringLiteral("SYLLABUS_COUNTRY"),
                                       QStringLiteral("LOCK_WHEN_IMPORTED"), QStringLiteral("EDITABLE")};

bool fixedSyllabiKeptAfter(TTaskResult &result, Context &context)
{
    return noWrittenLineBreaks(result, context, SyllabusTable,
                               QStringLiteral("The name, description, copyright, country and lock of a syllabus "
                                              "that is not editable may not be changed."),
                               [](const WrittenLine &line) {
        return line.action == QLatin1Char('U') && !line.oldValue.isNull() && line.oldValue.toInt() == 0
               && (line.flag || line.oldKey != line.newKey);
    });
}

// The content files and extracts of the library: a read-only one (EDITABLE off, the recorded
// value) is never removed. Its rows are still written: a locked notation item is stored on
// purpose, and the library marks and renames what it shows.
bool readOnlyContentKeptAfter(TTaskResult &result, Context &context)
{
    return noWrittenLineBreaks(result, context, context.write.table,
                               QStringLiteral("You may not remove read-only rows of %1.").arg(context.write.table),
                               [](const WrittenLine &line) {
        return line.action == QLatin1Char('D') && !line.oldValue.isNull() && line.oldValue.toInt() == 0;
    });
}

// The chord presets: a supplied one (EDITABLE off, the recorded value) is neither changed
// nor removed, and its chord rows (owned by their PRESET_NUM) stay as they are.
const QString PresetTable = QStringLiteral("C_CHOPRO_PRESET");
const QString PresetChordTable = QStringLiteral("C_CHOPRO_PRESET_CHORD");

bool suppliedPresetsKeptAfter(TTaskResult &result, Context &context)
{
    bool written = false;
    if (context.write.table == PresetTable) {
        const QString sql = QStringLiteral("SELECT FIRST 1 1 FROM %1 W WHERE W.STATEMENT_NUM = :STATEMENT_NUM "
                                           "AND W.TABLE_NAME = :TABLE_NAME AND W.ACTION <> 'I' AND W.OLD_VALUE = 0")
                                .arg(TCloudPeerWrittenRows::table());
        if (!anyWritten(result, context, PresetTable, sql, written))
            return false;
    } else if (!anyWritten(result, context, PresetChordTable,
                           writtenLines(QStringLiteral("EXISTS (SELECT 1 FROM %1 P WHERE P.PRESET_NUM = %2 AND P.EDITABLE = 0)")
                                            .arg(PresetTable, QStringLiteral("%1"))),
                           written)) {
        return false;
    }
    return !written || refuse(result, suppliedRowsRefusal(context));
}

// The library questions that are not editable (EDITABLE 0, the supplied ones) keep their
// content: of such a question only the school's own tags (USER_TAGS) change, and its
// choices, ratings and extract links (owned by their QUESTION_NUM) are neither added,
// changed nor removed. A question is judged as it was before the transaction: the first
// line the transaction's statements recorded of its number tells (a question inserted in
// the transaction, as an import writes it with its choices and links, was none before),
// else the row as it stands. A write is judged by the rows its own statement wrote, not by
// those a removal's cascade takes along; an update that changes nothing of a row (the
// FLAG of its written line) changes nothing of the question.
const QString QuestionTable = QStringLiteral("C_CONTENT_QUESTION");

// Whether the question of the number %1 was not editable before the transaction.
QString lockedBefore()
{
    // The lines of the transaction that name the number, under the alias given.
    const auto mentions = [](const QString &alias) {
        return QStringLiteral("FROM %1 %2 WHERE %2.TABLE_NAME = '%3' AND ((%2.ACTION <> 'I' AND %2.OLD_KEY = %4) "
                              "OR (%2.ACTION <> 'D' AND %2.NEW_KEY = %4))")
            .arg(TCloudPeerWrittenRows::table(), alias, QuestionTable, QStringLiteral("%1"));
    };
    return QStringLiteral("(CASE WHEN EXISTS (SELECT 1 %1) THEN (SELECT COUNT(*) %2 AND F.ACTION <> 'I' "
                          "AND F.OLD_KEY = %4 AND F.OLD_VALUE = 0 AND F.STATEMENT_NUM = (SELECT MIN(M.STATEMENT_NUM) %3)) "
                          "ELSE (SELECT COUNT(*) FROM %5 C WHERE C.QUESTION_NUM = %4 AND C.EDITABLE = 0) END) > 0")
        .arg(mentions(QStringLiteral("Q")), mentions(QStringLiteral("F")), mentions(QStringLiteral("M")),
             QStringLiteral("%1"), QuestionTable);
}

bool lockedQuestionsKeptAfter(TTaskResult &result, Context &context)
{
    const QString locked = lockedBefore();
    const QString sql = QStringLiteral("SELECT FIRST 1 1 FROM %1 W WHERE W.STATEMENT_NUM = :STATEMENT_NUM "
                                       "AND W.TABLE_NAME = :TABLE_NAME "
                                       "AND (W.ACTION <> 'U' OR W.FLAG = 1 OR W.OLD_KEY IS DISTINCT FROM W.NEW_KEY) "
                                       "AND ((W.ACTION <> 'I' AND %2) OR (W.ACTION <> 'D' AND %3))")
                            .arg(TCloudPeerWrittenRows::table(), locked.arg(QStringLiteral("W.OLD_KEY")),
                                 locked.arg(QStringLiteral("W.NEW_KEY")));
    bool written = false;
    if (!anyWritten(result, context, context.write.table, sql, written))
        return false;
    return !written
        || refuse(result, QStringLiteral("You may change only the tags of a question that is not editable (%1).")
                              .arg(context.write.table));
}

// The entries of a course with the tables of their drills, whose rows name their course by
// COURSE_NUM (the recorded key). Of an imported course that is locked no entry is changed
// or removed; of a course that may not be deleted none is removed, and of its entries only
// the time limits change (the courses page's timer editor writes them for any course it
// edits). New entries are added to either, as a copy of entries to another course appends
// them, and the procedures that remove and move entries are refused there (judged by the
// entries they wrote). A course is judged as it stood before the transaction: the first line
// the transaction's statements recorded of its number tells (a course inserted in the
// transaction, as an import writes it with its entries, was none before), else the row as
// it stands. The results of a course do not count here.
const QString CourseTable = QStringLiteral("G_COURSE");
const QString CourseEntryTable = QStringLiteral("G_COURSE_ENTRY");
const QStringList CourseEntryTables{CourseEntryTable,
                                    QStringLiteral("G_COURSE_ENTRY_DRILL"),
                                    QStringLiteral("G_COURSE_ENTRY_OPTIONS"),
                                    QStringLiteral("G_COURSE_ENTRY_QUESTION"),
                                    QStringLiteral("G_COURSE_ENTRY_FIGURED_CHORD"),
                                    QStringLiteral("G_COURSE_ENTRY_GROUP"),
                                    QStringLiteral("L_COURSE_ENTRY_GROUP_ENTRY")};
const QStringList EntryTimerColumns{QStringLiteral("TIME_LIMIT_SECS"), QStringLiteral("WARNING_TIME_SECS"),
                                    QStringLiteral("TIMER_ALERT_TYPE")};
// The recorded value of a course's row: its flags that close its entries.
constexpr int CourseLockedFlag = 2;
constexpr int CourseUndeletableFlag = 1;
const QString CourseFlags = QStringLiteral("IIF(%1.IMPORTED = 1 AND %1.LOCK_WHEN_IMPORTED = 1, 2, 0) "
                                           "+ IIF(%1.CAN_DELETE = 0, 1, 0)");

// Whether the course of the number key had the flag before the transaction.
QString courseFlagBefore(const QString &key, int flag)
{
    // The lines of the transaction that name the course, under the alias given.
    const auto mentions = [&key](const QString &alias) {
        return QStringLiteral("FROM %1 %2 WHERE %2.TABLE_NAME = '%3' AND ((%2.ACTION <> 'I' AND %2.OLD_KEY = %4) "
                              "OR (%2.ACTION <> 'D' AND %2.NEW_KEY = %4))")
            .arg(TCloudPeerWrittenRows::table(), alias, CourseTable, key);
    };
    const QString stands = flag == CourseLockedFlag ? QStringLiteral("G.IMPORTED = 1 AND G.LOCK_WHEN_IMPORTED = 1")
                                                    : QStringLiteral("G.CAN_DELETE = 0");
    return QStringLiteral("((CASE WHEN EXISTS (SELECT 1 %1) THEN (SELECT COUNT(*) %2 AND F.ACTION <> 'I' "
                          "AND F.OLD_KEY = %4 AND BIN_AND(F.OLD_VALUE, %5) <> 0 "
                          "AND F.STATEMENT_NUM = (SELECT MIN(M.STATEMENT_NUM) %3)) "
                          "ELSE (SELECT COUNT(*) FROM %6 G WHERE G.COURSE_NUM = %4 AND %7) END) > 0)")
        .arg(mentions(QStringLiteral("C")), mentions(QStringLiteral("F")), mentions(QStringLiteral("M")), key,
             QString::number(flag), CourseTable, stands);
}

bool courseEntryRowsAfter(TTaskResult &result, Context &context)
{
    // A procedure is judged by the entries it wrote; a table by its own rows (the rule's name).
    const bool call = context.write.action == Action::Call;
    const qsizetype index = CourseEntryTables.indexOf(context.write.table);
    const QString table = call ? CourseEntryTable : index >= 0 ? CourseEntryTables.at(index) : QString();
    const QString shown = context.write.table.left(64);
    if (table.isEmpty())
        return refuse(result, changeRefusal(context.write));
    // Lines of changes and removals (and, but for the time limits, of changes) whose course
    // had the flag, before or after.
    const auto closed = [&](int flag, const QString &changed) {
        return QStringLiteral("SELECT FIRST 1 1 FROM %1 W WHERE W.STATEMENT_NUM = :STATEMENT_NUM "
                              "AND W.TABLE_NAME = :TABLE_NAME AND W.ACTION <> 'I' "
                              "AND (W.ACTION = 'D' OR %2 OR W.OLD_KEY IS DISTINCT FROM W.NEW_KEY) "
                              "AND (%3 OR (W.ACTION = 'U' AND %4))")
            .arg(TCloudPeerWrittenRows::table(), changed, courseFlagBefore(QStringLiteral("W.OLD_KEY"), flag),
                 courseFlagBefore(QStringLiteral("W.NEW_KEY"), flag));
    };
    bool written = false;
    if (!anyWritten(result, context, table, closed(CourseLockedFlag, QStringLiteral("W.FLAG <> 0")), written))
        return false;
    if (written)
        return refuse(result, QStringLiteral("The entries of an imported course that is locked may not be changed (%1).")
                                  .arg(shown));
    if (!anyWritten(result, context, table, closed(CourseUndeletableFlag, QStringLiteral("W.FLAG = 1")), written))
        return false;
    return !written
        || refuse(result, QStringLiteral("Of the entries of a course that may not be deleted only the time limits may be "
                                         "changed (%1).")
                              .arg(shown));
}

// The contexts of a supplied chord (its number the program's own) are the chord's content:
// none is added to it, changed or removed.
bool suppliedChordContextsAfter(TTaskResult &result, Context &context)
{
    return noWrittenLineBreaks(result, context, context.write.table, suppliedRowsRefusal(context),
                               [](const WrittenLine &line) {
        return (line.action != QLatin1Char('I') && isBuiltInNum(line.oldKey.toInt()))
               || (line.action != QLatin1Char('D') && isBuiltInNum(line.newKey.toInt()));
    });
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
    constexpr TUserAccessLevel Admin = TUserAccessLevel::Admin;
    constexpr TUserAccessLevel Student = TUserAccessLevel::Student;
    constexpr TUserAccessLevel Grader = TUserAccessLevel::Grader;
    constexpr TUserAccessLevel Assistant = TUserAccessLevel::Assistant;
    const QString ClassesAddedByTeachers = QStringLiteral("Adding and removing classes needs the access of a teacher.");
    using Recorded = TCloudPeerWrittenRows::Recorded;
    // What the checks after a write read of the rows it wrote: whose they are, and for
    // users' rows their access level and whether a judged column changed.
    const Recorded byUser{QStringLiteral("USER_NUM")};
    // A removed user's row is flagged where it was a frozen student's.
    const Recorded users{QStringLiteral("USER_NUM"), QStringLiteral("USER_ACCESS"), JudgedUserColumns, {}, {}, {},
                         frozenStudent()};
    const Recorded userPrograms{QStringLiteral("USER_NUM"), QString(), {QStringLiteral("USER_NUM"), QStringLiteral("APP_NUM")}};
    const Recorded byCourseUser{QStringLiteral("COURSE_USER_NUM")};
    const Recorded courseEntries{QStringLiteral("COURSE_NUM"), {}, {}, {}, EntryTimerColumns};
    static const QList<Rule> table{
        {QStringLiteral("G_USER"), {Action::ChangePassword}, passwordChange},
        {QStringLiteral("G_USER"), {Action::Update}, userRowBefore, userRowAfter, Student, UnnamedUserColumns, users},
        {QStringLiteral("G_USER"), {Action::Insert, Action::Merge, Action::Delete}, staffUserRowsBefore,
         staffUserRowsAfter, Teacher, {}, users},
        // The classes of users, and their programs, which of a user above staff's level stay.
        {QStringLiteral("G_USER_CLASS"), RowChanges, userClassesBefore, userClassesAfter, Student, {}, byUser},
        {QStringLiteral("G_USER_APP"), RowChanges, peopleWrite, userProgramsAfter, Assistant, {}, userPrograms},
        // Classes: People's editors change them, with their syllabi, levels and topics;
        // teachers add and remove them.
        {QStringLiteral("G_CLASS"), RowChanges, peopleWrite, nullptr, Assistant, {}, {},
         {{Action::Insert, Teacher, ClassesAddedByTeachers}, {Action::Merge, Teacher, ClassesAddedByTeachers},
          {Action::Delete, Teacher, ClassesAddedByTeachers}}},
        {QStringLiteral("G_CLASS_SYLLABUS"), RowChanges, peopleWrite, nullptr, Assistant},
        {QStringLiteral("G_CLASSLEVELS"), RowChanges, peopleWrite, nullptr, Assistant},
        {QStringLiteral("G_CLASSTOPIC"), RowChanges, peopleWrite, nullptr, Assistant},
        // The school's settings, each changed column at the level it needs.
        {QStringLiteral("G_SETTINGS"), RowChanges, settingsRowsBefore, settingsRowsAfter, Student, {},
         Recorded{QStringLiteral("APP_NUM")}},
        // A grader sends the notice of a graded test to the student, each user marks their
        // own messages viewed, and the messages page removes recipients at the assistant's level.
        {QStringLiteral("G_USER_MESSAGE"), {Action::Insert, Action::Update, Action::Delete}, userMessagesBefore,
         userMessagesAfter, Student, {}, byUser, {{Action::Delete, Assistant}}},
        // The notice of a graded test, sent from the grader's session; the messages page
        // changes and removes messages at the assistant's level.
        {QStringLiteral("G_SCHOOL_MESSAGE"), {Action::Insert, Action::Update, Action::Delete}, graderWrite, nullptr,
         Grader, {}, {}, {{Action::Update, Assistant}, {Action::Delete, Assistant}}},
        {QStringLiteral("G_SCHOOL_MESSAGE_APP"), {Action::Insert, Action::Update, Action::Delete}, graderWrite, nullptr,
         Grader, {}, {}, {{Action::Update, Assistant}, {Action::Delete, Assistant}}},
        // The record of each sign-in is the service's own, written at its sign-in: no
        // client writes it, at any level.
        {QStringLiteral("G_USER_LOGIN"), RowChanges, nullptr},
        {QStringLiteral("G_STATS"), {Action::Insert, Action::Update, Action::Merge, Action::Delete}, anyone,
         practiceRowsAfter, Student, {}, byUser, {{Action::Delete, Teacher}}},
        // The rows of a user's attempts made from a learning platform, replaced when a launch
        // starts over.
        {QStringLiteral("G_LTI_RESULT"), RowChanges, anyone, ltiResultRowsAfter, Student, {}, byUser},
        // The level last practised, kept by the runners, and the agreements accepted at sign-in.
        {QStringLiteral("G_PROGRESS"), {Action::Insert, Action::Update, Action::Merge}, anyone, ownRowsAfter, Student, {},
         byUser},
        {QStringLiteral("G_USER_AGREEMENT"), {Action::Insert}, anyone, ownRowsAfter, Student, {}, byUser},
        // The time a student spent on each lesson page, one new row per page left.
        {QStringLiteral("G_LESSON_STATS"), {Action::Insert}, anyone, ownRowsAfter, Student, {}, byUser},
        // What a user sets in their own details (and People's editors set of users not above
        // them) and marks in the library, replaced as a whole.
        {QStringLiteral("G_USER_INSTRUMENT_KEY_RANGE"), {Action::Insert, Action::Delete}, anyone, keyRangeRowsAfter,
         Student, {}, byUser},
        {QStringLiteral("L_USER_INTEREST"), {Action::Insert, Action::Delete}, anyone, ownRowsAfter, Student, {}, byUser},
        {QStringLiteral("L_USER_QUESTION_FAVOURITE"), {Action::Insert, Action::Delete}, anyone, ownRowsOnlyAfter, Student,
         {}, byUser},
        // The library questions a user was asked in practice, one row a level, day and question.
        {QStringLiteral("G_STATS_QUESTION"), {Action::Insert, Action::Merge}, anyone, ownRowsAfter, Student, {}, byUser},
        // A user's own attempts at courses and tests with their results, written as they run;
        // staff remove attempts.
        {QStringLiteral("G_COURSE_USER"), {Action::Insert, Action::Update, Action::Delete}, anyone, courseUserRowsAfter,
         Student, {}, byUser, {{Action::Delete, Teacher}}},
        {QStringLiteral("G_COURSE_ATTEMPT"), {Action::Update, Action::Merge}, anyone, gradersUpdateRowsAfter, Student, {},
         Recorded{QStringLiteral("COURSE_USER_NUM"), {}, {}, attemptAllowancesBeyond()}},
        {QStringLiteral("G_COURSE_ATTEMPT_TIME"), {Action::Merge}, anyone, ownAttemptRowsAfter, Student, {}, byCourseUser},
        {QStringLiteral("G_COURSE_ATTEMPT_GRADING"), {Action::Insert, Action::Update, Action::Merge}, anyone,
         gradingRowsAfter, Student, {},
         Recorded{QStringLiteral("COURSE_USER_NUM"), QStringLiteral("GRADING_USER_NUM"), {},
                  QStringLiteral("NEW.GRADING_NUM <> 0 OR NEW.GRADING_STATUS IS DISTINCT FROM 0 "
                                 "AND NEW.GRADING_STATUS IS DISTINCT FROM 1")}},
        {QStringLiteral("G_COURSE_RESULT"), {Action::Update, Action::Merge}, anyone, gradersUpdateRowsAfter, Student, {},
         byCourseUser},
        {QStringLiteral("G_COURSE_RESULT_QUESTION"), {Action::Merge}, anyone, ownAttemptRowsAfter, Student, {},
         byCourseUser},
        {QStringLiteral("G_COURSE_RESULT_Q_GRADE"), {Action::Merge}, anyone, gradersMarksRowsAfter, Student, {},
         Recorded{QStringLiteral("COURSE_USER_NUM"), QString(), {}, QStringLiteral("NEW.GRADING_NUM <> 0")}},
        // The topic administration: staff's, but supplied groups and topics keep what the
        // program's content gives them.
        {QStringLiteral("G_GROUPS"), RowChanges, staffWrite, suppliedTopicRowsAfter, Teacher, {},
         Recorded{QStringLiteral("GROUP_NUM"), QString(),
                  {QStringLiteral("APP_NUM"), QStringLiteral("GROUP_NAME"), QStringLiteral("GROUP_NAME_FORMATTED")}}},
        {QStringLiteral("G_TOPICS"), RowChanges, staffWrite, suppliedTopicRowsAfter, Teacher, {},
         Recorded{QStringLiteral("TOPIC_NUM"), QString(),
                  {QStringLiteral("TOPIC_NAME"), QStringLiteral("TOPIC_NAME_FORMATTED"), QStringLiteral("CUSTOM_TOPIC")}}},
        {TopicGroupsTable, RowChanges, staffWrite, suppliedTopicRowsAfter, Teacher, {},
         Recorded{QStringLiteral("TOPIC_NUM"), QStringLiteral("GROUP_NUM"), {QStringLiteral("APP_NUM")}}},
        // Courses are staff's; what their writes leave of their flags is read by the rules of
        // their entries. The entries' tables each keep a row of their own, alike as they are:
        // the rows name the tables judged, and a table they do not name falls to later rows.
        {QStringLiteral("G_COURSE"), RowChanges, staffWrite, anyone, Teacher, {},
         Recorded{QStringLiteral("COURSE_NUM"), {}, {}, {}, {}, CourseFlags}},
        {QStringLiteral("G_COURSE_ENTRY"), RowChanges, staffWrite, courseEntryRowsAfter, Teacher, {},
         courseEntries},
        {QStringLiteral("G_COURSE_ENTRY_DRILL"), RowChanges, staffWrite, courseEntryRowsAfter, Teacher, {},
         courseEntries},
        {QStringLiteral("G_COURSE_ENTRY_OPTIONS"), RowChanges, staffWrite, courseEntryRowsAfter, Teacher, {},
         courseEntries},
        {QStringLiteral("G_COURSE_ENTRY_QUESTION"), RowChanges, staffWrite, courseEntryRowsAfter, Teacher, {},
         courseEntries},
        {QStringLiteral("G_COURSE_ENTRY_FIGURED_CHORD"), RowChanges, staffWrite, courseEntryRowsAfter, Teacher, {},
         courseEntries},
        {QStringLiteral("G_COURSE_ENTRY_GROUP"), RowChanges, staffWrite, courseEntryRowsAfter, Teacher, {},
         courseEntries},
        {QStringLiteral("L_COURSE_ENTRY_GROUP_ENTRY"), RowChanges, staffWrite, courseEntryRowsAfter, Teacher, {},
         courseEntries},
        {SyllabusTable, RowChanges, staffWrite, fixedSyllabiKeptAfter, Teacher, {},
         Recorded{QStringLiteral("SYLLABUS_NUM"), QStringLiteral("EDITABLE"), FixedSyllabusColumns}},
        {QStringLiteral("G_SCORING_BAND"), RowChanges, scoringBandsWrite, nullptr, Admin},
        {QStringLiteral("G_*"), RowChanges, staffWrite, nullptr, Teacher},
        {QStringLiteral("PROC_LEVEL_COPY"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("PROC_LEVEL_COPY_TO_SYLLABUS"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("LEVEL_MOVEUP"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("LEVEL_MOVEDOWN"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("PROC_SYLLABUS_COPY"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("PROC_CLASS_COPY"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("PROC_COURSE_COPY"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("COURSE_ENTRY_DELETE"), {Action::Call}, staffWrite, courseEntryRowsAfter, Teacher},
        {QStringLiteral("COURSE_ENTRY_MOVEUP"), {Action::Call}, staffWrite, courseEntryRowsAfter, Teacher},
        {QStringLiteral("COURSE_ENTRY_MOVEDOWN"), {Action::Call}, staffWrite, courseEntryRowsAfter, Teacher},
        // An imported course or syllabus taking the place of the one it copies.
        {QStringLiteral("PROC_REPLACE_COURSE"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("PROC_REPLACE_SYLLABUS"), {Action::Call}, staffWrite, nullptr, Teacher},
        // The content editors' copies of a library question and of a harmony preset.
        {QStringLiteral("PROC_CONTENT_QUESTION_COPY"), {Action::Call}, staffWrite, nullptr, Teacher},
        {QStringLiteral("PROC_HARMONY_PRESET_COPY"), {Action::Call}, staffWrite, nullptr, Teacher},
        {RulesetTable, RowChanges, staffWrite, schoolRulesetsAfter, Teacher, {},
         Recorded{QStringLiteral("RULESET_NUM"), QStringLiteral("EDITABLE")}},
        // The reference libraries: supplied rows keep what the program's content gives them.
        {QStringLiteral("C_CHORD"), RowChanges, staffWrite, suppliedReferenceRowsAfter, Teacher, {},
         Recorded{QStringLiteral("CHORD_NUM"), QStringLiteral("EDITABLE"),
                  {QStringLiteral("CHORD_NAME"), QStringLiteral("NOTES_MP"), QStringLiteral("JAZZ_TONALITY"),
                   QStringLiteral("JAZZ_EXTENSION"), QStringLiteral("JAZZ_UI_GROUP"),
                   QStringLiteral("JAZZ_TONALITY_ALTER_GROUP"), QStringLiteral("CHORD_DESC"), QStringLiteral("EDITABLE"),
                   QStringLiteral("CHOREC"), QStringLiteral("DEFAULT_CONTEXT_MAJOR"),
                   QStringLiteral("DEFAULT_CONTEXT_MINOR"), QStringLiteral("MUSICXML_CHORD_KIND")}}},
        {QStringLiteral("C_CHORD_VOICING"), RowChanges, staffWrite, suppliedReferenceRowsAfter, Teacher, {},
         Recorded{QStringLiteral("VOICING_NUM"), QStringLiteral("EDITABLE"),
                  {QStringLiteral("CHORD_NUM"), QStringLiteral("NOTES_MP_T"), QStringLiteral("NOTES_MP_B"),
                   QStringLiteral("EDITABLE")}}},
        {QStringLiteral("C_CHORD_SYMBOL"), RowChanges, staffWrite, suppliedReferenceRowsAfter, Teacher, {},
         Recorded{QStringLiteral("SYMBOL_NUM"), QString(), {QStringLiteral("CHORD_NUM"), QStringLiteral("SYMBOL")}}},
        {QStringLiteral("C_CHORD_CONTEXT_L"), RowChanges, staffWrite, suppliedChordContextsAfter, Teacher, {},
         Recorded{QStringLiteral("CHORD_NUM")}},
        {QStringLiteral("C_SCALE"), RowChanges, staffWrite, suppliedReferenceRowsAfter, Teacher, {},
         Recorded{QStringLiteral("SCALE_NUM"), QStringLiteral("EDITABLE"),
                  {QStringLiteral("SCALE_NAME"), QStringLiteral("NOTES_MP"), QStringLiteral("SCALE_DESC"),
                   QStringLiteral("EDITABLE"), QStringLiteral("ENHARMONIC_NOTE_ENTRY"),
                   QStringLiteral("SOLFEGE_BASE_DEGREE"), QStringLiteral("TONALITY")}}},
        {QStringLiteral("C_CONCEPT"), RowChanges, staffWrite, suppliedReferenceRowsAfter, Teacher, {},
         Recorded{QStringLiteral("CONCEPT_NUM"), QStringLiteral("EDITABLE"),
                  {QStringLiteral("QUESTION"), QStringLiteral("QUESTION_LANGUAGE"), QStringLiteral("EDITABLE")}}},
        {QStringLiteral("C_TERM"), RowChanges, staffWrite, suppliedReferenceRowsAfter, Teacher, {},
         Recorded{QStringLiteral("TERM_NUM"), QStringLiteral("EDITABLE"),
                  {QStringLiteral("QUESTION"), QStringLiteral("EDITABLE")}}},
        {QStringLiteral("C_COMPOSER"), RowChanges, staffWrite, suppliedReferenceRowsAfter, Teacher, {},
         Recorded{QStringLiteral("COMPOSER_NUM"), QStringLiteral("EDITABLE"),
                  {QStringLiteral("NAME_FIRST"), QStringLiteral("NAME_LAST"), QStringLiteral("DATE_BIRTH"),
                   QStringLiteral("DATE_DEATH"), QStringLiteral("MUSIC_PERIOD"), QStringLiteral("EDITABLE"),
                   QStringLiteral("URL"), QStringLiteral("COUNTRY_BIRTH"), QStringLiteral("UUID")}}},
        // The library's files and extracts: written by staff, removed by administrators.
        {QStringLiteral("C_CONTENT_FILE"), RowChanges, staffWrite, readOnlyContentKeptAfter, Teacher, {},
         Recorded{QStringLiteral("FILE_NUM"), QStringLiteral("EDITABLE")}, {{Action::Delete, Admin}}},
        {QStringLiteral("C_CONTENT_EXTRACT"), RowChanges, staffWrite, readOnlyContentKeptAfter, Teacher, {},
         Recorded{QStringLiteral("EXTRACT_NUM"), QStringLiteral("EDITABLE")}, {{Action::Delete, Admin}}},
        // The library's questions with their choices, ratings and extract links: a question
        // that is not editable keeps all but its tags, and only administrators remove questions.
        {QuestionTable, RowChanges, staffWrite, lockedQuestionsKeptAfter, Teacher, {},
         Recorded{QStringLiteral("QUESTION_NUM"), QStringLiteral("EDITABLE"), {}, {}, {QStringLiteral("USER_TAGS")}},
         {{Action::Delete, Admin, QStringLiteral("Removing library questions needs the access of an administrator.")}}},
        {QStringLiteral("C_QUESTION_CHOICE"), RowChanges, staffWrite, lockedQuestionsKeptAfter, Teacher, {},
         Recorded{QStringLiteral("QUESTION_NUM"), QString(), {}, {}, {QStringLiteral("QUESTION_NUM")}}},
        {QStringLiteral("C_QUESTION_RATING"), RowChanges, staffWrite, lockedQuestionsKeptAfter, Teacher, {},
         Recorded{QStringLiteral("QUESTION_NUM"), QString(), {}, {}, {QStringLiteral("QUESTION_NUM")}}},
        {QStringLiteral("C_QUESTION_EXTRACT"), RowChanges, staffWrite, lockedQuestionsKeptAfter, Teacher, {},
         Recorded{QStringLiteral("QUESTION_NUM"), QString(), {}, {}, {QStringLiteral("QUESTION_NUM")}}},
        {PresetTable, RowChanges, staffWrite, suppliedPresetsKeptAfter, Teacher, {},
         Recorded{QStringLiteral("PRESET_NUM"), QStringLiteral("EDITABLE")}},
        {PresetChordTable, RowChanges, staffWrite, suppliedPresetsKeptAfter, Teacher, {},
         Recorded{QStringLiteral("PRESET_NUM")}},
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

const TCloudPeerRights::Raise *TCloudPeerRights::raiseOf(const Rule &rule, Action action)
{
    for (const Raise &raise : rule.raised) {
        if (raise.action == action)
            return &raise;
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
    if (!rule->before) {
        qCDebug(lcCloudPeerRights) << "user" << session.userNum << "may not write" << write.table;
        return refuse(result, changeRefusal(write));
    }
    const Raise *raise = raiseOf(*rule, write.action);
    if (raise && int(session.accessLevel) < int(raise->level)) {
        qCDebug(lcCloudPeerRights) << "user" << session.userNum << "is below the level of a write of" << write.table;
        return refuse(result, raise->refusal.isEmpty() ? changeRefusal(write) : raise->refusal);
    }
    Context context{database, write, session, QVariant(), 0, mFrozenStudentsDeletable};
    if (!rule->before(result, context)) {
        qCDebug(lcCloudPeerRights) << "user" << session.userNum << "refused a write of" << write.table;
        return false;
    }
    if (rule->after && !TCloudPeerWrittenRows::mark(result, database, context.statementNum))
        return false;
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
    if (!rule->before)
        return Reach{false, {}};
    TUserAccessLevel least = rule->least;
    if (const Raise *raise = raiseOf(*rule, action); raise && int(raise->level) > int(least))
        least = raise->level;
    if (int(level) < int(least))
        return Reach{false, {}};
    return Reach{true, int(level) < int(TUserAccessLevel::Teacher) ? rule->unnamed : QStringList()};
}

QMap<QString, TCloudPeerWrittenRows::Recorded> TCloudPeerRights::recordedTables() const
{
    QMap<QString, TCloudPeerWrittenRows::Recorded> tables;
    for (const Rule &rule : mRules) {
        if (rule.after && !rule.recorded.isEmpty() && !rule.table.endsWith(QLatin1Char('*')))
            tables.insert(rule.table, rule.recorded);
    }
    return tables;
}

bool TCloudPeerRights::confirms(TTaskResult &result, Admitted &admitted)
{
    if (!admitted.rule || !admitted.rule->after || admitted.rule->after(result, admitted.context))
        return true;
    qCDebug(lcCloudPeerRights) << "user" << admitted.context.session.userNum << "wrote beyond its rights in"
                               << admitted.context.write.table;
    return false;
}
