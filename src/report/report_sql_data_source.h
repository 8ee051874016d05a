#pragma once

#include "report/report_data_source.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <memory>

// Rows of an SQL query run on a database connection that the program has opened already,
// named by the settings' connection id. The query is forward-only: each row is read once.
class TReportSqlDataSource : public TReportDataSource
{
    Q_OBJECT

public:
    explicit TReportSqlDataSource(QObject *parent = nullptr);
    ~TReportSqlDataSource() override;

    // The query of the last open; null before it.
    QSqlQuery *query() const { return mQuery.get(); }
    QSqlRecord queryRecord() const { return mQuery ? mQuery->record() : QSqlRecord(); }

    bool open() override;
    bool next() override;
    int columnCount() const override;
    QString columnName(int column) const override;
    int columnIndexByName(const QString &name) const override;
    using TReportDataSource::value;
    QVariant value(int column, bool *ok = nullptr, int role = Qt::DisplayRole) const override;

private:
    std::unique_ptr<QSqlQuery> mQuery;
    QSqlRecord mRecord;
};
