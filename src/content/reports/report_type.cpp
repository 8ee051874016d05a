/*
 * Finds the layouts of a report type by index and refreshes its displayed texts from the stored
 * ones.
 */
#include "content/reports/report_type.h"

#include "database/translated/translated_field_context.h"

namespace {

// Translated-field numbers of g_report_type.report_title and g_report_type.report_desc.
constexpr int ReportTitleField = 66;
constexpr int ReportDescField = 67;

} // namespace

QString TReportType::reportXml(int index, const QString &languageCode) const
{
    Q_UNUSED(languageCode)
    for (const TReportXml &definition : reportXmls) {
        if (definition.index == index)
            return definition.xml;
    }
    return QString();
}

// Tells an absent definition from one whose xml is empty, which reportXml answers alike.
bool TReportType::hasReportXml(int index) const
{
    for (const TReportXml &definition : reportXmls) {
        if (definition.index == index)
            return true;
    }
    return false;
}

void TReportType::retranslate()
{
    // Starting from the source text keeps repeated language changes from translating a
    // translation.
    title = translateField(ReportTitleField, titleSource);
    description = translateField(ReportDescField, descriptionSource);
}
