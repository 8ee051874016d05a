#pragma once

#include "report/report_data_source.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>

// Rows of an item model: one row per model row, columns named by the horizontal headers.
class TReportModelDataSource : public TReportDataSource
{
    Q_OBJECT

public:
    explicit TReportModelDataSource(QAbstractItemModel *model = nullptr, QObject *parent = nullptr);

    QAbstractItemModel *model() const { return mModel; }
    void setModel(QAbstractItemModel *model) { mModel = model; }

    bool open() override;
    bool next() override;
    int columnCount() const override;
    QString columnName(int column) const override;
    using TReportDataSource::value;
    QVariant value(int column, bool *ok = nullptr, int role = Qt::DisplayRole) const override;

private:
    QPointer<QAbstractItemModel> mModel;
    int mRow = -1;
    bool mOpen = false;
};
