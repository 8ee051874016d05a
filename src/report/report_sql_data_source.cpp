/*
 * Runs the settings' query on a named, already open connection and steps through its rows. open
 * must succeed before next yields a row, and value reads from the row that next last reached.
 * Column names and count come from a record copied at open, so they don't depend on the current
 * row.
 */
#include "report/report_sql_data_source.h"

#include "report/report_log_p.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

TReportSqlDataSource::TReportSqlDataSource(QObject *parent)
    : TReportDataSource(parent)
{
}

TReportSqlDataSource::~TReportSqlDataSource() = default;

// Gives -1, not 0, while no query has been opened successfully.
int TReportSqlDataSource::columnCount() const
{
    return mRecord.isEmpty() ? -1 : mRecord.count();
}

int TReportSqlDataSource::columnIndexByName(const QString &name) const
{
    return mRecord.indexOf(name);
}

QString TReportSqlDataSource::columnName(int column) const
{
    return isValidColumn(column) ? mRecord.fieldName(column) : QString();
}

bool TReportSqlDataSource::next()
{
    if (!mQuery || !mQuery->isActive())
        return false;
    if (mQuery->next())
        return true;
    // The end of the rows also returns false; the error text, cleared by a successful open, tells
    // a failure from it.
    if (mQuery->lastError().isValid()) {
        setErrorText(mQuery->lastError().text());
        qCWarning(lcReport).noquote() << "TReportSqlDataSource.next:" << id() << errorText();
    }
    return false;
}

bool TReportSqlDataSource::open()
{
    // Old rows and columns go first, so a failed open can't leave those of the previous query
    // readable.
    mQuery.reset();
    mRecord = QSqlRecord();
    const QString connection = settings().connectionId;
    if (connection.isEmpty() || !QSqlDatabase::contains(connection)) {
        setErrorText(tr("The data source \"%1\" names the unknown database connection \"%2\".").arg(id(), connection));
        qCWarning(lcReport).noquote() << "TReportSqlDataSource.open:" << errorText();
        return false;
    }
    // The false keeps Qt from opening a closed connection by itself, so the check below sees its
    // real state.
    const QSqlDatabase database = QSqlDatabase::database(connection, false);
    if (!database.isOpen()) {
        setErrorText(tr("The database connection \"%1\" of the data source \"%2\" is not open.").arg(connection, id()));
        qCWarning(lcReport).noquote() << "TReportSqlDataSource.open:" << errorText();
        return false;
    }
    mQuery = std::make_unique<QSqlQuery>(database);
    // Has to be set before exec to take effect on the result.
    mQuery->setForwardOnly(true);
    // The blank test comes first, so an empty query never reaches the driver and gets its own
    // message.
    if (settings().queryText.trimmed().isEmpty() || !mQuery->exec(settings().queryText)) {
        setErrorText(settings().queryText.trimmed().isEmpty()
                         ? tr("The data source \"%1\" has no query.").arg(id())
                         : mQuery->lastError().text());
        qCWarning(lcReport).noquote() << "TReportSqlDataSource.open:" << id() << errorText();
        return false;
    }
    mRecord = mQuery->record();
    setErrorText(QString());
    return true;
}

// Before the first next and after the last row the query is not on a valid row, so the result is a
// null QVariant and ok is false.
QVariant TReportSqlDataSource::value(int column, bool *ok, int role) const
{
    Q_UNUSED(role)
    const bool valid = mQuery && mQuery->isValid() && isValidColumn(column);
    if (ok)
        *ok = valid;
    return valid ? mQuery->value(column) : QVariant();
}
