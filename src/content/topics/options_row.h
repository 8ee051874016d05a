#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <atomic>
#include <optional>
#include <utility>

class QSqlDatabase;
class TTaskResult;

// The one row of an options table (OPTIONS, and OPTIONS_BLOB for a text longer than the
// column) that holds a record's options as JSON text, keyed by the record's key columns.
struct TOptionsRow
{
    // The caller's translated messages, so that each names what it writes.
    struct Texts
    {
        QString deleteFailed;
        QString prepareFailed;
        QString writeFailed;
    };

    QString table;
    QList<std::pair<QString, int>> keys;
    // Caches the OPTIONS column's length of the table for the program's run.
    std::atomic<int> *maxLength = nullptr;

    // Stores the text, or deletes the row when the text is empty (default options are not
    // stored).
    bool write(TTaskResult &result, const QSqlDatabase &database, const QString &json, const Texts &texts) const;
};
