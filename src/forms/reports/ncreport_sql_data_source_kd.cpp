#include "forms/reports/ncreport_sql_data_source_kd.h"

NCReportSQLDataSourceKD::NCReportSQLDataSourceKD(QObject *parent)
    : TReportSqlDataSource(parent)
{
}

NCReportSQLDataSourceKD::~NCReportSQLDataSourceKD() = default;

NCReportSQLDataSourceKD *NCReportSQLDataSourceKD::fromKitDataSource(const TReportSqlDataSource *source,
                                                                    TReportParams *params)
{
    auto *result = new NCReportSQLDataSourceKD(source->parent());
    result->setSettings(source->settings());
    result->setSession(params, QString());
    return result;
}

void NCReportSQLDataSourceKD::setSession(TReportParams *params, const QString &connectionName)
{
    Q_UNUSED(params)
    Q_UNUSED(connectionName)
}

bool NCReportSQLDataSourceKD::open() { return false; }
int NCReportSQLDataSourceKD::columnCount() const { return record.isEmpty() ? -1 : record.count(); }
QString NCReportSQLDataSourceKD::columnName(int column) const { return isValidColumn(column) ? record.fieldName(column) : QString(); }
int NCReportSQLDataSourceKD::columnIndexByName(const QString &name) const { return record.indexOf(name); }
QVariant NCReportSQLDataSourceKD::value(int column, bool *ok, int role) const { return TReportSqlDataSource::value(column, ok, role); }
QVariant NCReportSQLDataSourceKD::value(const QString &column, bool *ok, int role) const { Q_UNUSED(role) return value(columnIndexByName(column), ok); }
bool NCReportSQLDataSourceKD::intValue(int, int &) const { return false; }
void NCReportSQLDataSourceKD::reset() {}
TReportParams *NCReportSQLDataSourceKD::params() const { return nullptr; }
