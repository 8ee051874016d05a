#pragma once

#include "report/report_sql_data_source.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtSql/QSqlRecord>

class TReportParams;

// The program's SQL data source of reports: runs the statement of a report parameters
// object on one of the program's named connections and rewrites values on their way out:
// dates in a per-column format, listed database texts translated into the program
// language, and note-value tags expanded into American or British names. Other readers use
// it as a plain query runner: setId, setSession, open, then next and value.
class NCReportSQLDataSourceKD : public TReportSqlDataSource
{
    Q_OBJECT

public:
    explicit NCReportSQLDataSourceKD(QObject *parent = nullptr);
    ~NCReportSQLDataSourceKD() override;

    // A new source with the kit source's parent and settings, bound to params and the main
    // connection. The caller owns it.
    static NCReportSQLDataSourceKD *fromKitDataSource(const TReportSqlDataSource *source, TReportParams *params);
    // Runs params' statement on the named connection; empty names the main connection.
    void setSession(TReportParams *params, const QString &connectionName);
    TReportParams *params() const;

    bool open() override;
    int columnCount() const override;
    QString columnName(int column) const override;
    int columnIndexByName(const QString &name) const override;
    QVariant value(int column, bool *ok = nullptr, int role = Qt::DisplayRole) const override;
    // Looks the name up and reads by index with the default role.
    QVariant value(const QString &column, bool *ok = nullptr, int role = Qt::DisplayRole) const override;
    // The column's own value in the current row, not rewritten, as an integer.
    bool intValue(int column, int &value) const;
    // The naming in force: non-zero for American note-value names.
    int americanRhythmNames() const { return mAmericanRhythmNames; }

private:
    void reset();

    QPointer<TReportParams> reportParams;
    QSqlRecord record;
    QMap<int, QString> dateFormatsByColumn;
    QList<int> durationColumnIndexes;
    QMap<int, int> translatedFieldsByColumn;
    int classNameColumn = -1;
    int courseNumColumn = -1;
    int testNumColumn = -1;
    int entryTypeDescColumn = -1;
    int rhythmUsColumn = -1;
    int syllabusNumColumn = -1;
    int syllabusNameColumn = -1;
    int topicNameColumn = -1;
    int levelNameColumn = -1;
    mutable int mAmericanRhythmNames = 1;
};
