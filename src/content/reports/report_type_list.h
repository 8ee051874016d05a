#pragma once

#include "content/reports/report_type.h"
#include "database/records/owned_pointer_list.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

class QSqlDatabase;
class TTaskResult;

// The report types of the database in report order (sort key, title, number).
class TReportTypeList : public TOwnedPointerList<TReportType>
{
public:
    TReportTypeList()
        : TOwnedPointerList<TReportType>(true)
    {
    }
    ~TReportTypeList() override = default;

    void clear() override { TOwnedPointerList<TReportType>::clear(); }
    // Titles and descriptions follow the current language again.
    void retranslate();
    // The first type with the number; null when the type is not defined.
    TReportType *findType(int num) const;
};

// The program's report types, read after login.
extern TReportTypeList reportTypes;

// The reader of reportTypes and the names of the report groups.
class TReportData
{
    Q_DECLARE_TR_FUNCTIONS(TReportData)

public:
    // Replaces reportTypes with the types that have an "en_US" definition; on failure the
    // list stays empty and the error is in result.
    static bool readDB(TTaskResult &result, const QSqlDatabase &database);
    // The translated name of report group 0 to 8; empty for any other number.
    static QString groupText(int group);
};
