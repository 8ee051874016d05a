#pragma once

#include "report/report_definition.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>

// A source of rows for a report. Rows are walked once, in order: open, then next until it
// returns false, reading each row through value. The column and value operations are
// virtual so that a program can rewrite values on their way into the report.
class TReportDataSource : public QObject
{
    Q_OBJECT

public:
    explicit TReportDataSource(QObject *parent = nullptr);

    QString errorText() const { return mErrorText; }
    QString id() const { return mSettings.id; }
    void setId(const QString &id) { mSettings.id = id; }
    const TReportDataSourceSettings &settings() const { return mSettings; }
    void setSettings(const TReportDataSourceSettings &settings) { mSettings = settings; }

    virtual bool open() = 0;
    virtual bool next() = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual int columnIndexByName(const QString &name) const;
    bool hasColumn(const QString &name) const { return columnIndexByName(name) >= 0; }
    bool isValidColumn(int column) const { return column >= 0 && column < columnCount(); }
    // The value of a column in the current row; ok (when given) tells whether there was one.
    virtual QVariant value(int column, bool *ok = nullptr, int role = Qt::DisplayRole) const = 0;
    virtual QVariant value(const QString &column, bool *ok = nullptr, int role = Qt::DisplayRole) const;

protected:
    void setErrorText(const QString &text) { mErrorText = text; }

private:
    TReportDataSourceSettings mSettings;
    QString mErrorText;
};
