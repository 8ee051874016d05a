#include "database/dbupgrade/db_upgrade.h"

#include "core/file/file_helpers.h"
#include "core/task_result.h"
#include "database/dbupgrade/db_upgrade_logging_p.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QCoreApplication>

namespace {

QStringList wordsOf(const QString &statement)
{
    return statement.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool isSkippedLine(const QString &trimmed)
{
    return trimmed.isEmpty() || trimmed.endsWith(QLatin1String("*/")) || trimmed.startsWith(QLatin1String("--"));
}

} // namespace

// ALTER TABLE t ADD|DROP [CONSTRAINT] name ..., ALTER TABLE t ALTER [COLUMN] a TO b.
bool TDBUpgrade::guardAlterTable(const QStringList &words)
{
    if (words.size() < 5)
        return true;
    const QString table = checkedName(words.at(2).toUpper());
    const QString action = words.at(3).toUpper();
    const QString object = words.at(4).toUpper();
    const QString columnLookup = QStringLiteral("select 1 from RDB$RELATION_FIELDS rf "
                                                "where rf.RDB$RELATION_NAME = :name and rf.RDB$FIELD_NAME = :second");

    if (action == QLatin1String("ADD") || action == QLatin1String("DROP")) {
        bool exists = false;
        if (words.size() >= 6 && object == QLatin1String("CONSTRAINT")) {
            exists = lookup(QStringLiteral("select 1 from RDB$RELATION_CONSTRAINTS rc "
                                           "where rc.RDB$RELATION_NAME = :name and rc.RDB$CONSTRAINT_NAME = :second"),
                            table, checkedName(words.at(5).toUpper()));
        } else {
            exists = lookup(columnLookup, table, checkedName(object));
        }
        return action == QLatin1String("ADD") ? !exists : exists;
    }
    if (action == QLatin1String("ALTER")) {
        if (object == QLatin1String("COLUMN") && words.size() >= 8 && words.at(6) == QLatin1String("TO"))
            return lookup(columnLookup, table, checkedName(words.at(5).toUpper()));
        if (words.size() >= 7 && words.at(5) == QLatin1String("TO")) {
            return lookup(columnLookup, table, checkedName(object))
                && !lookup(columnLookup, table, checkedName(words.at(6).toUpper()));
        }
    }
    return true;
}

// CREATE|DROP|ALTER kind name ...: CREATE runs when the object is missing, DROP and ALTER
// when it is there.
bool TDBUpgrade::guardObject(const QStringList &words)
{
    if (words.size() < 3)
        return true;
    const QString verb = words.at(0);
    const QString kind = words.at(1).toUpper();
    QString name = words.at(2).toUpper();
    const qsizetype bracket = name.indexOf(QLatin1Char('('));
    if (bracket > 0)
        name = name.left(bracket);
    name = name.trimmed();

    QString sql;
    if (kind == QLatin1String("TABLE") || kind == QLatin1String("VIEW"))
        sql = QStringLiteral("select 1 from RDB$RELATIONS r where r.RDB$RELATION_NAME = :name");
    else if (kind == QLatin1String("PROCEDURE"))
        sql = QStringLiteral("select 1 from RDB$PROCEDURES r where r.RDB$PROCEDURE_NAME = :name");
    else if (kind == QLatin1String("TRIGGER"))
        sql = QStringLiteral("select 1 from RDB$TRIGGERS r where r.RDB$TRIGGER_NAME = :name");
    else if (kind == QLatin1String("DOMAIN"))
        sql = QStringLiteral("select 1 from RDB$FIELDS r where r.RDB$FIELD_NAME = :name");
    else if (kind == QLatin1String("GENERATOR") || kind == QLatin1String("SEQUENCE"))
        sql = QStringLiteral("select 1 from RDB$GENERATORS r where r.RDB$GENERATOR_NAME = :name");
    else if (kind == QLatin1String("EXCEPTION"))
        sql = QStringLiteral("select 1 from RDB$EXCEPTIONS r where r.RDB$EXCEPTION_NAME = :name");

    if (sql.isEmpty() && words.contains(QLatin1String("INDEX"))) {
        int at = 1;
        if (words.at(at) == QLatin1String("UNIQUE"))
            ++at;
        if (at < words.size()
            && (QStringLiteral("ASCENDING").startsWith(words.at(at)) || QStringLiteral("DESCENDING").startsWith(words.at(at))))
            ++at;
        if (at + 1 < words.size() && words.at(at) == QLatin1String("INDEX")) {
            // Unquoted names are kept in upper case, so that is what a rerun finds.
            name = words.at(at + 1).toUpper();
            sql = QStringLiteral("select 1 from RDB$INDICES r where r.RDB$INDEX_NAME = :name");
        }
    }
    if (sql.isEmpty())
        return true;

    const bool exists = lookup(sql, checkedName(name));
    if (verb == QLatin1String("CREATE"))
        return !exists;
    if (verb == QLatin1String("DROP") || verb == QLatin1String("ALTER"))
        return exists;
    return false;
}

bool TDBUpgrade::guardStatement()
{
    if (mStatement.startsWith(QLatin1String("INSERT INTO"))) {
        if (mInsertModeUpdate)
            mStatement.prepend(QLatin1String("UPDATE OR "));
        return true;
    }
    if (mStatement.startsWith(QLatin1String("CREATE PROCEDURE")) || mStatement.startsWith(QLatin1String("ALTER PROCEDURE"))) {
        mStatement.replace(0, mStatement.indexOf(QLatin1String("PROCEDURE")), QStringLiteral("CREATE OR ALTER "));
        return true;
    }
    if (mStatement.startsWith(QLatin1String("ALTER TABLE")))
        return guardAlterTable(wordsOf(mStatement));
    if (mStatement.startsWith(QLatin1String("CREATE")) || mStatement.startsWith(QLatin1String("DROP"))
        || mStatement.startsWith(QLatin1String("ALTER")))
        return guardObject(wordsOf(mStatement));
    if (mStatement.startsWith(QLatin1String("SET INSERT ONLY"))) {
        mInsertModeUpdate = false;
        return false;
    }
    if (mStatement.startsWith(QLatin1String("SET INSERT UPDATE"))) {
        mInsertModeUpdate = true;
        return false;
    }
    return true;
}

// Whether the system tables hold the object; the names are bound, never spliced in.
bool TDBUpgrade::lookup(const QString &sql, const QString &name, const QString &secondName)
{
    prepareSql(sql);
    mQuery->bindValue(QStringLiteral(":name"), name);
    if (!secondName.isNull())
        mQuery->bindValue(QStringLiteral(":second"), secondName);
    executePreparedSql();
    return mQuery->next();
}

QString TDBUpgrade::runSqlFile()
{
    qCDebug(lcDbUpgrade) << "Running" << mScriptPath;
    QStringList lines;
    const QString error = readUtf8File(mScriptPath, lines, false);
    if (!error.isEmpty())
        return error;
    if (lines.isEmpty())
        return tr("Sql file %1 is empty").arg(mScriptPath);

    mInsertModeUpdate = true;
    QString terminator = QStringLiteral(";");
    const int count = int(lines.size());
    int next = 0;
    while (next < count) {
        QCoreApplication::processEvents();
        if (next % 500 == 0)
            Q_EMIT upgradeProgress(next, count);

        QString line = lines.at(next++).trimmed();
        // Blank lines and comment blocks, then blank lines and line comments.
        bool inBlock = false;
        while (next < count) {
            if (inBlock) {
                inBlock = !line.endsWith(QLatin1String("*/"));
            } else if (line.startsWith(QLatin1String("/*"))) {
                inBlock = !line.endsWith(QLatin1String("*/"));
            } else if (!line.isEmpty()) {
                break;
            }
            line = lines.at(next++).trimmed();
        }
        while (next < count && (line.isEmpty() || line.startsWith(QLatin1String("--"))))
            line = lines.at(next++).trimmed();
        if (next >= count && isSkippedLine(line))
            break;

        mStatementLine = next;
        QString statement;
        while (next < count && !line.endsWith(terminator)) {
            const QString &raw = lines.at(next - 1);
            statement += raw;
            if (!raw.endsWith(QLatin1Char('\n')))
                statement += QLatin1Char('\n');
            line = lines.at(next++).trimmed();
        }
        statement += lines.at(next - 1);
        statement = statement.trimmed();
        if (statement.endsWith(terminator))
            statement.chop(terminator.size());
        mStatement = statement;

        bool commitAfter = false;
        if (mStatement.startsWith(QLatin1String("SET TERM "))) {
            if (mStatement.size() > 9)
                terminator = mStatement.at(9);
            commitAfter = true;
        } else if (mStatement.startsWith(QLatin1String("COMMIT"))) {
            commitAfter = true;
        } else if (mStatement.isEmpty() || mStatement.startsWith(QLatin1String("CONNECT"))) {
        } else if (!guardStatement()) {
        } else if (mStatement.startsWith(QLatin1String("RECONNECT"))) {
            reconnect();
        } else {
            executeSql(mStatement);
            commitAfter = mStatement.startsWith(QLatin1String("ALTER TRIGGER")) || mStatement.startsWith(QLatin1String("DROP VIEW"));
        }

        if (commitAfter && mTransaction) {
            const QString text = commitTransaction();
            if (!text.isEmpty())
                return text;
            beginTransaction();
        }
    }
    mStatementLine = 0;
    return QString();
}
