#include "report/report_model_data_source.h"

TReportModelDataSource::TReportModelDataSource(QAbstractItemModel *model, QObject *parent)
    : TReportDataSource(parent)
    , mModel(model)
{
}

int TReportModelDataSource::columnCount() const
{
    return mOpen && mModel ? mModel->columnCount() : -1;
}

QString TReportModelDataSource::columnName(int column) const
{
    if (!isValidColumn(column))
        return QString();
    return mModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

bool TReportModelDataSource::next()
{
    if (!mOpen || !mModel || mRow + 1 >= mModel->rowCount())
        return false;
    ++mRow;
    return true;
}

bool TReportModelDataSource::open()
{
    mRow = -1;
    mOpen = mModel != nullptr;
    setErrorText(mOpen ? QString() : tr("The data source \"%1\" has no model.").arg(id()));
    return mOpen;
}

QVariant TReportModelDataSource::value(int column, bool *ok, int role) const
{
    const bool valid = mOpen && mModel && mRow >= 0 && mRow < mModel->rowCount() && isValidColumn(column);
    if (ok)
        *ok = valid;
    return valid ? mModel->index(mRow, column).data(role) : QVariant();
}
