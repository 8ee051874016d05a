#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

// The rows of the driver cross-check: one table with a column of every scalar type, the
// values written into it, and each value in a canonical text that both readers must produce.
// The canonical texts are written out by hand from the values, not taken from either driver.
namespace PeerValues {

QString createTableSql();

// Writes the rows with ids firstId, firstId + 1, ... through the given connection.
bool writeRows(const QSqlDatabase &db, int firstId, QString *error);

// Reads the rows with ids from firstId on, one canonical line per row, in id order.
QStringList readRows(const QSqlDatabase &db, int firstId, QString *error);

// The lines that readRows must give for the rows that writeRows wrote.
QStringList expectedLines(int firstId);

} // namespace PeerValues
