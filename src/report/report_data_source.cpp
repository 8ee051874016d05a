/*
 * Finds a column by name, the first match winning, and reads its value through the overload that
 * takes an index; an unknown name gives -1 and from that an invalid QVariant with ok set to false.
 */
#include "report/report_data_source.h"

TReportDataSource::TReportDataSource(QObject *parent)
    : QObject(parent)
{
}

int TReportDataSource::columnIndexByName(const QString &name) const
{
    const int count = columnCount();
    for (int column = 0; column < count; ++column) {
        if (columnName(column) == name)
            return column;
    }
    return -1;
}

QVariant TReportDataSource::value(const QString &column, bool *ok, int role) const
{
    const int index = columnIndexByName(column);
    if (index < 0) {
        if (ok)
            *ok = false;
        return QVariant();
    }
    return value(index, ok, role);
}
