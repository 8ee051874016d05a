#pragma once

#include "database/ibase/ibase_api.h"

#include <QtCore/QString>
#include <QtSql/QSqlError>

namespace KdIBase {

// Reads a Firebird status vector. Without an error it returns false. Otherwise the message is
// every text of the vector joined by " - " and the code is the first status code: callers
// recognise errors (a lock conflict is 335544336) by that code alone.
bool interpretStatus(const ISC_STATUS *status, QString *message, int *code);

// The QSqlError of a failed Firebird call: the driver text translated in the given context,
// the Firebird messages as database text and the first status code as native code.
QSqlError makeSqlError(const char *context, const char *text, const QString &databaseText,
                       QSqlError::ErrorType type, int code);

} // namespace KdIBase
