#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

class TCloudPeerRights;
class TTaskResult;

// What each client statement wrote of the tables whose rules look at the rows a write
// leaves: a trigger on each such table adds a line for every row it inserts, updates or
// deletes to the service's table of written rows (a global temporary table, emptied at
// every commit or rollback), under the number of the statement that the service marks in
// the transaction before the statement runs. The rights then read the lines of that
// statement alone, instead of every row of the table.
class TCloudPeerWrittenRows
{
public:
    // What a table's trigger keeps of a written row, besides the action (I, U or D).
    struct Recorded
    {
        QString key = {};    // an integer column: OLD_KEY and NEW_KEY (the owner, or the row's key)
        QString value = {};  // an integer column: OLD_VALUE and NEW_VALUE; none when empty
        QStringList changed = {}; // FLAG is 1 for an update that changes one of them (a text unset or empty alike)
        QString beyond = {}; // or FLAG is 1 where this condition holds of NEW (not for a removal)
        // or, where changed and beyond are empty, FLAG is 1 for an update that changes any
        // column of the table but these (when given), and 2 for one that changes only these
        QStringList changedBut = {};
        // instead of value: an integer expression of the row %1 (OLD or NEW), for OLD_VALUE and NEW_VALUE
        QString valueOf = {};
        // for a removal, FLAG is 1 where this condition holds of OLD (the row as it stood)
        QString removedWhere = {};

        bool isEmpty() const { return key.isEmpty(); }
    };

    // The table of written rows: STATEMENT_NUM, TABLE_NAME, ACTION, OLD_KEY, NEW_KEY,
    // OLD_VALUE, NEW_VALUE, FLAG.
    static QString table();
    // The statements that make the table and its index, in their order.
    static QStringList tableStatements();
    // Brings the triggers of the database to those the rules ask for, in one transaction:
    // a table's trigger is made where it is missing or differs, and the service's triggers
    // of tables no rule records any more are dropped. Applied by the owner of the database.
    static bool install(TTaskResult &result, const QSqlDatabase &owner, const TCloudPeerRights &rights);
    // Gives the transaction of the connection a new statement number, under which the
    // triggers record what the next statement writes.
    static bool mark(TTaskResult &result, const QSqlDatabase &database, int &statementNum);
};
