#pragma once

#include <QtSql/private/qsqlcachedresult_p.h>

namespace KdIBase {

class QIBaseDriver;
class QIBaseResultPrivate;

// The statement object of the Firebird driver: prepares, binds positional parameters,
// executes and delivers rows through Qt's row cache. Outside an explicit driver transaction
// each statement runs in a transaction of its own: committed at the end of execute for
// statements that are not selects, and when the result is prepared again or destroyed for
// selects.
class QIBaseResult : public QSqlCachedResult
{
    Q_DECLARE_PRIVATE(QIBaseResult)
    friend class QIBaseResultPrivate;

public:
    explicit QIBaseResult(const QIBaseDriver *db);
    ~QIBaseResult() override;

    // The prepared statement as a void pointer to its Firebird::IStatement (the client's
    // object interface), or null; it belongs to the result.
    QVariant handle() const override;

    // Reads of the current forward-only row straight from the fetched message, for the
    // program's query class: a whole library read takes a million column values, and a
    // variant for each, or a text decoded from UTF-8 only to be encoded again, costs more than
    // the value. Each gives what data(i) would convert to (toInt(), toByteArray()); false when
    // no row is held or the column is not of a kind read this way (an integer without a
    // negative scale; a text of ASCII alone), and the caller then reads data(i).
    bool heldInteger(int i, int *value) const;
    bool heldTextBytes(int i, QByteArray *bytes) const;

protected:
    QVariant data(int i) override;
    bool exec() override;
    bool gotoNext(QSqlCachedResult::ValueCache &row, int rowIdx) override;
    bool isNull(int i) override;
    int numRowsAffected() override;
    bool prepare(const QString &query) override;
    QSqlRecord record() const override;
    bool reset(const QString &query) override;
    int size() override;
};

} // namespace KdIBase
