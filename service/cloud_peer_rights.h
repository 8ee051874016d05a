#pragma once

#include "cloud_peer_sessions.h"
#include "cloud_peer_written_rows.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

class TTaskResult;

// Who may write what: a table of rules, each for a table (or every table of a prefix) and
// the actions it covers. Every client write is put to it before it runs: the changes of
// rows and procedure calls of a statement (alone or in a transaction document) and the
// password changes. The rule for the exact table comes before a rule for its prefix; the
// first rule that covers the table and the action decides. The service's table ends with a
// rule for every table, so that a change of rows that no rule names is left to staff; a
// table without such a rule (as tests make to reach the engine's privileges) lets a write
// it does not cover run, for the engine to decide.
// A rule that admits a write only for the rows it leaves may look at them once the write
// has run, inside the request's transaction, which is rolled back when it refuses. It
// looks at the rows the statement wrote as the triggers of TCloudPeerWrittenRows recorded
// them, never at the whole table.
//
// The same table tells the engine what each access level may write at all (see
// TCloudPeerGrants): the tables, procedures and columns of the rules that admit the level,
// so that a write a rule misses is still refused.
class TCloudPeerRights
{
public:
    enum class Action {
        Insert,
        Update,
        Delete,
        Merge,          // UPDATE OR INSERT, MERGE
        Call,           // EXECUTE PROCEDURE; the table is the procedure
        ChangePassword, // a new password for the user of userNum, kept in the service's own table
    };

    struct Write
    {
        QString table;
        Action action = Action::Update;
        int userNum = -2; // ChangePassword: whose password
    };

    // What a rule is given, and what it keeps between the check before the write and the
    // one after it.
    struct Context
    {
        QSqlDatabase database;
        Write write;
        TCloudPeerSessions::Session session;
        QVariant kept;
        // Under which the rows the statement writes are recorded, for a rule with a check after it.
        int statementNum = 0;
        // The school lets staff delete frozen students (its start value delete_frozen_users).
        bool frozenStudentsDeletable = false;
    };
    using Check = bool (*)(TTaskResult &result, Context &context);

    // An action of a rule that needs a higher level than the rule's least: below it the write
    // is refused, before the rule's own check, with the refusal given (or the rule table's
    // plain one), and the engine's privileges leave the action out.
    struct Raise
    {
        Action action = Action::Update;
        TUserAccessLevel level = TUserAccessLevel::Admin;
        QString refusal = {};
    };

    struct Rule
    {
        QString table; // a name, or a prefix followed by '*'
        QList<Action> actions;
        // Null: the rule admits none of its writes, at any level (the service's own rows).
        Check before;
        Check after = nullptr; // once the write has run
        // Below this level the rule admits none of its writes.
        TUserAccessLevel least = TUserAccessLevel::Student;
        // Columns an update by a level below the teacher's never names.
        QStringList unnamed = {};
        // What the check after the write reads of the rows the statement wrote.
        TCloudPeerWrittenRows::Recorded recorded = {};
        // Actions of the rule that need a higher level than least.
        QList<Raise> raised = {};
    };

    // What a level may write of a table (or call of a procedure) by one action, for the
    // engine's privileges.
    struct Reach
    {
        bool admitted = false;
        QStringList unnamed; // columns an update may not name
    };

    // A write that was admitted, for the check after it.
    struct Admitted
    {
        const Rule *rule = nullptr;
        Context context;
    };

    explicit TCloudPeerRights(const QList<Rule> &rules = TCloudPeerRights::rules());

    static const QList<Rule> &rules();
    // Whether the school lets staff delete frozen students; by default it does not.
    void setFrozenStudentsDeletable(bool deletable) { mFrozenStudentsDeletable = deletable; }
    // Whether the session may make the write on the database it runs on (whose lookups the
    // rules make there, inside its transaction); false with the refusal (or the failure of
    // a lookup) in result.
    bool admits(TTaskResult &result, const QSqlDatabase &database, const Write &write,
                const TCloudPeerSessions::Session &session, Admitted *admitted = nullptr) const;
    // After the admitted write has run: whether what it did stays within the rule.
    static bool confirms(TTaskResult &result, Admitted &admitted);
    // What the rule deciding the table and action (or their absence) leaves to the level.
    Reach reach(const QString &table, Action action, TUserAccessLevel level) const;
    // The tables whose written rows the rules read, with what they read of them.
    QMap<QString, TCloudPeerWrittenRows::Recorded> recordedTables() const;

private:
    const Rule *decidingRule(const Write &write) const;
    // The raise of the rule for the action, if it has one.
    static const Raise *raiseOf(const Rule &rule, Action action);

    QList<Rule> mRules;
    bool mFrozenStudentsDeletable = false;
};
