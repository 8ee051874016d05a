/*
 * Turns the status vector that a Firebird call fills into message text and a code, and packs such
 * a pair into a QSqlError.
 */
#include "database/ibase/ibase_status_p.h"

#include <QtCore/QCoreApplication>

namespace KdIBase {

bool interpretStatus(const ISC_STATUS *status, QString *message, int *code)
{
    // A vector that reports an error begins with 1 (isc_arg_gds) and a positive code; otherwise
    // both outputs stay untouched.
    if (status[0] != 1 || status[1] <= 0)
        return false;

    message->clear();
    *code = static_cast<int>(status[1]);

    const ISC_STATUS *cursor = status;
    char buffer[512];
    // Each call moves cursor on to the next message, and 0 ends the loop.
    while (fb_interpret(buffer, sizeof buffer, &cursor)) {
        if (!message->isEmpty())
            message->append(QLatin1String(" - "));
        message->append(QString::fromUtf8(buffer));
    }
    return true;
}

QSqlError makeSqlError(const char *context, const char *text, const QString &databaseText,
                       QSqlError::ErrorType type, int code)
{
    return QSqlError(QCoreApplication::translate(context, text), databaseText, type,
                     code == -1 ? QString() : QString::number(code));
}

} // namespace KdIBase
