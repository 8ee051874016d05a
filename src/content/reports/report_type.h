#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One stored report definition (a row of g_report_xml): the report XML that lays out one
// sub-type of a report type.
struct TReportXml
{
    int typeNum = 0;
    // The Reports::SubType the definition lays out (0 Normal).
    int index = 0;
    QString languageCode;
    QString xml;
    QString fileName;
};

// One report type (a row of g_report_type) with its definitions. A plain value: the
// reports page keeps a copy of the selected type.
class TReportType
{
public:
    // The xml of the first definition with this index; empty when there is none. Only
    // "en_US" definitions are read, so the language is not compared.
    QString reportXml(int index, const QString &languageCode = QStringLiteral("en_US")) const;
    bool hasReportXml(int index) const;
    // The title and description in the current language, from the stored texts.
    void retranslate();

    int num = 0; // a Reports::Type
    QString title;
    QString titleSource;
    QString description;
    QString descriptionSource;
    int group = 0;
    // Which choices the reports page offers for the type.
    bool selectDates = false;
    bool selectUsers = false;
    bool selectClasses = false;
    bool selectCourses = false;
    bool selectPercentage = false;
    bool selectSyllabus = false;
    bool selectTests = false;
    bool selectTopics = false;
    QList<TReportXml> reportXmls;
};
