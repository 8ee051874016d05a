#include "cloud_peer_statement_gate.h"

#include "cloud_peer_written_rows.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlResult>

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <optional>

namespace {

// The supplied procedures clients may call: the key procedures of the tables and of drill
// options, the copies of a harmony preset, of a library question, of a syllabus, of a
// class and of a course, the removal and moves of a course's entry, the copies and moves of
// levels, and the replacing of a course or a syllabus by its imported copy.
const QString KeyProcedurePrefix = QStringLiteral("ID_");
const QStringList CopyProcedures{QStringLiteral("PROC_HARMONY_PRESET_COPY"), QStringLiteral("PROC_CONTENT_QUESTION_COPY"),
                                 QStringLiteral("PROC_LEVEL_COPY"), QStringLiteral("PROC_LEVEL_COPY_TO_SYLLABUS"),
                                 QStringLiteral("LEVEL_MOVEUP"), QStringLiteral("LEVEL_MOVEDOWN"),
                                 QStringLiteral("PROC_NEW_DRILL_OPTIONS"), QStringLiteral("PROC_SYLLABUS_COPY"),
                                 QStringLiteral("PROC_CLASS_COPY"), QStringLiteral("PROC_COURSE_COPY"),
                                 QStringLiteral("COURSE_ENTRY_DELETE"), QStringLiteral("COURSE_ENTRY_MOVEUP"),
                                 QStringLiteral("COURSE_ENTRY_MOVEDOWN"), QStringLiteral("PROC_REPLACE_COURSE"),
                                 QStringLiteral("PROC_REPLACE_SYLLABUS")};
// The selectable procedures that the report statements read from; their helpers stay closed.
const QStringList ReportProcedures{
    QStringLiteral("FORMAT_NAME"), QStringLiteral("RES_COURSE_ENTRY"), QStringLiteral("RES_COURSE_OVERALL"),
    QStringLiteral("RES_COURSE_STATUS"), QStringLiteral("PROC_COURSE_VIEW"), QStringLiteral("PROC_TEST_VIEW"),
    QStringLiteral("PROC_TEST_ENTRIES_VIEW"), QStringLiteral("LIST_SYLLABUSLEVELS"),
    QStringLiteral("LIST_SYLLABUSLEVELS_ALL"), QStringLiteral("RES_CLASS_ACTIVITY_BY_DATE"),
    QStringLiteral("RES_USER_ACTIVITY_BY_DATE"), QStringLiteral("RES_USER_LATEST_ACTIVITY"),
    QStringLiteral("RES_CLASS_ACTIVITY_SUMMARY"), QStringLiteral("RES_USER_ACTIVITY_SUMMARY"),
    QStringLiteral("RES_PRAC_OVERALL"), QStringLiteral("RES_PRAC_SYLLABUS"), QStringLiteral("RES_PRAC_TOPIC"),
    QStringLiteral("RES_PRAC_DETAILED"), QStringLiteral("REP_INACTIVE_STUDENTS"), QStringLiteral("RES_TEST_ENTRY"),
    QStringLiteral("RES_TEST_OVERALL"), QStringLiteral("RES_TEST_STATUS")};

// The engine's tables that show the work of other sessions: monitoring (every session of a
// database user, which all users of an access level share), the security database's users,
// and the system tables of transactions in limbo, backups and mappings. The program reads
// none of them at any access level.
const QStringList OthersWorkPrefixes{QStringLiteral("MON$"), QStringLiteral("SEC$")};
const QStringList OthersWorkTables{QStringLiteral("RDB$TRANSACTIONS"), QStringLiteral("RDB$BACKUP_HISTORY"),
                                   QStringLiteral("RDB$AUTH_MAPPING"), QStringLiteral("RDB$DB_CREATORS"),
                                   QStringLiteral("RDB$CONFIG")};

bool showsOthersWork(const QString &name)
{
    return std::any_of(OthersWorkPrefixes.cbegin(), OthersWorkPrefixes.cend(),
                       [&name](const QString &prefix) { return name.startsWith(prefix); });
}

// Statement types of isc_info_sql_stmt_type that clients may run. DML with RETURNING is
// typed as a procedure call.
enum StatementType {
    SelectType = isc_info_sql_stmt_select,
    InsertType = isc_info_sql_stmt_insert,
    UpdateType = isc_info_sql_stmt_update,
    DeleteType = isc_info_sql_stmt_delete,
    ProcedureType = isc_info_sql_stmt_exec_procedure,
    SelectForUpdateType = isc_info_sql_stmt_select_for_upd
};

struct Token
{
    QString text;     // upper case for a plain word, as written for a quoted name or a string literal
    bool word = false; // a plain word or a quoted name
    bool quoted = false;
    bool literal = false; // a string literal
};

bool isWordStart(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isWordPart(QChar c)
{
    return isWordStart(c) || c.isDigit() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

QChar closingDelimiter(QChar open)
{
    switch (open.unicode()) {
    case '(': return QLatin1Char(')');
    case '[': return QLatin1Char(']');
    case '{': return QLatin1Char('}');
    case '<': return QLatin1Char('>');
    default: return open;
    }
}

// The words, names and string literals of a statement, read the way the engine reads them:
// comments and numbers are passed over, a literal's doubled quotes read as one and the
// Q'…' form as its text. Nothing when the statement ends inside a comment, a literal or a
// quoted name.
std::optional<QList<Token>> tokens(const QString &statement)
{
    QList<Token> result;
    const qsizetype size = statement.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = statement[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < size && statement[i + 1] == QLatin1Char('-')) {
            while (i < size && statement[i] != QLatin1Char('\n') && statement[i] != QLatin1Char('\r'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < size && statement[i + 1] == QLatin1Char('*')) {
            const qsizetype end = statement.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return std::nullopt;
            i = end + 2;
        } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && i + 2 < size
                   && statement[i + 1] == QLatin1Char('\'')) {
            const QChar close = closingDelimiter(statement[i + 2]);
            const qsizetype end = statement.indexOf(QString(close) + QLatin1Char('\''), i + 3);
            if (end < 0)
                return std::nullopt;
            result.append(Token{statement.mid(i + 3, end - i - 3), false, false, true});
            i = end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString text;
            ++i;
            for (;;) {
                if (i >= size)
                    return std::nullopt;
                if (statement[i] == c) {
                    if (i + 1 < size && statement[i + 1] == c) {
                        text += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += statement[i++];
            }
            result.append(c == QLatin1Char('"') ? Token{text, true, true} : Token{text, false, false, true});
        } else if (isWordStart(c)) {
            const qsizetype start = i;
            while (i < size && isWordPart(statement[i]))
                ++i;
            result.append(Token{statement.mid(start, i - start).toUpper(), true, false});
        } else if (c.isDigit()) {
            while (i < size && (statement[i].isLetterOrNumber() || statement[i] == QLatin1Char('.')))
                ++i;
        } else {
            result.append(Token{QString(c), false, false});
            ++i;
        }
    }
    return result;
}

bool isKeyword(const QList<Token> &words, qsizetype index, const char *keyword)
{
    return index < words.size() && words[index].word && !words[index].quoted
        && words[index].text == QLatin1String(keyword);
}

// The table an INSERT, UPDATE, DELETE or MERGE writes, the name after its leading words,
// and how it writes it.
TCloudPeerRights::Write writtenTable(const QList<Token> &words)
{
    using Action = TCloudPeerRights::Action;
    qsizetype index = -1;
    Action action = Action::Update;
    if (isKeyword(words, 0, "INSERT")) {
        index = 2; // INSERT INTO t
        action = Action::Insert;
    } else if (isKeyword(words, 0, "DELETE")) {
        index = 2; // DELETE FROM t
        action = Action::Delete;
    } else if (isKeyword(words, 0, "MERGE")) {
        index = 2; // MERGE INTO t
        action = Action::Merge;
    } else if (isKeyword(words, 0, "UPDATE") && isKeyword(words, 1, "OR") && isKeyword(words, 2, "INSERT")) {
        index = 4; // UPDATE OR INSERT INTO t
        action = Action::Merge;
    } else if (isKeyword(words, 0, "UPDATE")) {
        index = 1;
    }
    TCloudPeerRights::Write write;
    write.action = action;
    if (index >= 0 && index < words.size() && words[index].word)
        write.table = words[index].text;
    return write;
}

// The engine's statement type of a prepared statement; -1 when it could not be read. The
// driver's statement handle is the statement of the client's object interface.
int statementType(const TSqlQuery &query)
{
    const QSqlResult *result = query.result();
    if (!result)
        return -1;
    auto *statement = static_cast<Firebird::IStatement *>(result->handle().value<void *>());
    if (!statement)
        return -1;
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::CheckStatusWrapper status(master->getStatus());
    const unsigned type = statement->getType(&status);
    const bool failed = (status.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
    status.dispose();
    return failed ? -1 : int(type);
}

// Whether the token at index calls the engine's context function on its SYSTEM namespace,
// whose values (the database's file, the engine's version, the client's address) are the
// server's. Only a namespace written as one literal is known to be another: one made up as
// the statement runs could be SYSTEM.
bool readsSystemContext(const QList<Token> &words, qsizetype index)
{
    const Token &name = words[index];
    if (!name.word || name.quoted || name.text != QLatin1String("RDB$GET_CONTEXT"))
        return false;
    const auto symbol = [&words](qsizetype at, QLatin1Char c) {
        return at < words.size() && !words[at].word && !words[at].literal && words[at].text == QString(c);
    };
    if (!symbol(index + 1, QLatin1Char('(')))
        return false;
    const bool named = index + 2 < words.size() && words[index + 2].literal && symbol(index + 3, QLatin1Char(','));
    // The engine's namespaces are named in capitals, and compared as written.
    return !named || words[index + 2].text == QLatin1String("SYSTEM");
}

bool refuseStatement(TTaskResult &result, const QString &message)
{
    result.setError(message, TErrorTypeNS::etUnauthorized);
    return false;
}

} // namespace

QStringList TCloudPeerStatementGate::serviceTables()
{
    return {QStringLiteral("SERVICE_PASSWORD"), QStringLiteral("SERVICE_SESSION"), QStringLiteral("SERVICE_TOTP"),
            QStringLiteral("SERVICE_KEY"), TCloudPeerWrittenRows::table(), QStringLiteral("SERVICE_SIGN_IN_FAILURE")};
}

bool TCloudPeerStatementGate::isSuppliedProcedure(const QString &name)
{
    return name.startsWith(KeyProcedurePrefix) || CopyProcedures.contains(name);
}

bool TCloudPeerStatementGate::isReportProcedure(const QString &name)
{
    return ReportProcedures.contains(name);
}

bool TCloudPeerStatementGate::load(TTaskResult &result, const QSqlDatabase &database)
{
    mClosedNames.clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
                                           "UNION SELECT TRIM(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS "
                                           "UNION SELECT TRIM(RDB$PACKAGE_NAME) FROM RDB$PACKAGES")))
        return false;
    while (query.next()) {
        const QString name = query.valueStringAt(0);
        if (!isSuppliedProcedure(name) && !isReportProcedure(name))
            mClosedNames.insert(name);
    }
    for (const QString &table : serviceTables())
        mClosedNames.insert(table);
    // The number under which the triggers record what a statement writes is the service's
    // to set: a statement that set it could hide its rows from the rights.
    mClosedNames.insert(QStringLiteral("RDB$SET_CONTEXT"));
    for (const QString &table : OthersWorkTables)
        mClosedNames.insert(table);
    return true;
}

bool TCloudPeerStatementGate::admits(TTaskResult &result, const QString &statement, const TSqlQuery &prepared,
                                     std::optional<TCloudPeerRights::Write> &write) const
{
    write.reset();
    const std::optional<QList<Token>> read = tokens(statement);
    if (!read || read->isEmpty() || !read->first().word)
        return refuseStatement(result, QStringLiteral("The statement is not served here."));
    const QList<Token> &words = *read;
    const bool select = isKeyword(words, 0, "SELECT") || isKeyword(words, 0, "WITH");
    const bool change = isKeyword(words, 0, "INSERT") || isKeyword(words, 0, "UPDATE")
        || isKeyword(words, 0, "DELETE") || isKeyword(words, 0, "MERGE");
    const bool call = isKeyword(words, 0, "EXECUTE") && isKeyword(words, 1, "PROCEDURE") && words.size() > 2
        && words[2].word && isSuppliedProcedure(words[2].text);
    const int type = statementType(prepared);
    // The engine's type must agree with the leading words: an EXECUTE BLOCK, DDL or any
    // statement of another kind is refused whatever it is made to look like.
    bool agrees = false;
    if (select)
        agrees = type == SelectType || type == SelectForUpdateType;
    else if (change)
        agrees = type == InsertType || type == UpdateType || type == DeleteType || type == ProcedureType;
    else if (call)
        agrees = type == ProcedureType;
    if (!agrees)
        return refuseStatement(result, QStringLiteral("Only queries, changes of rows and the supplied procedures are served."));
    for (qsizetype index = 0; index < words.size(); ++index) {
        const Token &token = words[index];
        if (token.word && (mClosedNames.contains(token.text) || showsOthersWork(token.text) || readsSystemContext(words, index)))
            return refuseStatement(result, QStringLiteral("%1 is not open to clients.").arg(token.text.left(64)));
    }
    if (change)
        write = writtenTable(words);
    else if (call)
        write = TCloudPeerRights::Write{words[2].text, TCloudPeerRights::Action::Call};
    return true;
}
