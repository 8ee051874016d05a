/*
 * Runs a report's SQL statement and rewrites its values as they are read. setSession() puts the
 * connection and statement into the base class settings, open() runs them and resolves column
 * names to indexes once, and value() then uses those indexes for each read. Session and parameters
 * therefore have to be set before open(), and parameter changes to the column lists take effect at
 * the next open(). Rewriting goes in a fixed order: date format, translation, note-value tags.
 */
#include "forms/reports/ncreport_sql_data_source_kd.h"

#include "application/settings/program_settings.h"
#include "content/music/duration.h"
#include "content/reports/report_params.h"
#include "database/translated/translated_field_context.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtSql/QSqlQuery>

namespace {

// The session's main database connection.
const QString mainConnectionName = QStringLiteral("koldar5");

int settingRhythmNames()
{
    return TProgramSettings::instance()->mLangRhythm;
}

} // namespace

NCReportSQLDataSourceKD::NCReportSQLDataSourceKD(QObject *parent)
    : TReportSqlDataSource(parent)
    , mAmericanRhythmNames(settingRhythmNames())
{
}

NCReportSQLDataSourceKD::~NCReportSQLDataSourceKD() = default;

int NCReportSQLDataSourceKD::columnCount() const
{
    // The record is empty before open() and after a failed one, so -1 means "no result yet" rather
    // than a result without columns.
    return record.isEmpty() ? -1 : record.count();
}

int NCReportSQLDataSourceKD::columnIndexByName(const QString &name) const
{
    return record.indexOf(name);
}

QString NCReportSQLDataSourceKD::columnName(int column) const
{
    return isValidColumn(column) ? record.fieldName(column) : QString();
}

NCReportSQLDataSourceKD *NCReportSQLDataSourceKD::fromKitDataSource(const TReportSqlDataSource *source,
                                                                    TReportParams *params)
{
    // The copied settings go in first because setSession() then replaces just their connection and
    // statement. In the reverse order the kit source's own connection and statement would win.
    auto *result = new NCReportSQLDataSourceKD(source->parent());
    result->setSettings(source->settings());
    result->setSession(params, QString());
    return result;
}

bool NCReportSQLDataSourceKD::intValue(int column, int &value) const
{
    if (column < 0)
        return false;
    // The base class is named explicitly to get the raw number. value() calls this method while it
    // decides how to rewrite a column, so the virtual call would lead back into the rewriting.
    const QVariant raw = TReportSqlDataSource::value(column);
    bool ok = false;
    value = raw.toInt(&ok);
    return ok;
}

bool NCReportSQLDataSourceKD::open()
{
    // Reading the setting again picks up a change made since construction and drops a naming that
    // value() took over from a row of an earlier run.
    mAmericanRhythmNames = settingRhythmNames();
    reset();
    if (!TReportSqlDataSource::open() || !query())
        return false;

    record = query()->record();
    if (TReportParams *params = reportParams.data()) {
        // A name the result lacks gives index -1, so it is stored under a key that matches no real
        // column. Parameters may thus list columns that a given statement does not select.
        for (auto it = params->dateFormats.cbegin(); it != params->dateFormats.cend(); ++it)
            dateFormatsByColumn.insert(record.indexOf(it.key()), it.value());
        for (const QString &name : std::as_const(params->durationColumns))
            durationColumnIndexes.append(record.indexOf(name));
        for (auto it = params->translatedColumns.cbegin(); it != params->translatedColumns.cend(); ++it)
            translatedFieldsByColumn.insert(record.indexOf(it.key()), it.value());
    }
    classNameColumn = record.indexOf(QStringLiteral("CLASS_NAME"));
    courseNumColumn = record.indexOf(QStringLiteral("COURSE_NUM"));
    testNumColumn = record.indexOf(QStringLiteral("TEST_NUM"));
    entryTypeDescColumn = record.indexOf(QStringLiteral("ENTRY_TYPE_DESC"));
    rhythmUsColumn = record.indexOf(QStringLiteral("RHYTHM_US"));
    syllabusNumColumn = record.indexOf(QStringLiteral("SYLLABUS_NUM"));
    syllabusNameColumn = record.indexOf(QStringLiteral("SYLLABUS_NAME"));
    topicNameColumn = record.indexOf(QStringLiteral("TOPIC_NAME"));
    levelNameColumn = record.indexOf(QStringLiteral("LEVEL_NAME"));
    return true;
}

TReportParams *NCReportSQLDataSourceKD::params() const
{
    return reportParams.data();
}

void NCReportSQLDataSourceKD::reset()
{
    record = QSqlRecord();
    dateFormatsByColumn.clear();
    durationColumnIndexes.clear();
    translatedFieldsByColumn.clear();
    classNameColumn = courseNumColumn = testNumColumn = entryTypeDescColumn = rhythmUsColumn = -1;
    syllabusNumColumn = syllabusNameColumn = topicNameColumn = levelNameColumn = -1;
}

void NCReportSQLDataSourceKD::setSession(TReportParams *params, const QString &connectionName)
{
    // This just stores the choice; the statement runs in open(). Null params leave an empty
    // statement.
    reportParams = params;
    TReportDataSourceSettings settings = this->settings();
    settings.connectionId = connectionName.isEmpty() ? mainConnectionName : connectionName;
    settings.queryText = params ? params->sql : QString();
    setSettings(settings);
}

QVariant NCReportSQLDataSourceKD::value(int column, bool *ok, int role) const
{
    QVariant result = TReportSqlDataSource::value(column, ok, role);
    if (!result.isValid())
        return result;
    const TReportParams *params = reportParams.data();

    const auto format = dateFormatsByColumn.constFind(column);
    // Formatting turns the value into a string. Values of other types, such as a date delivered as
    // text, pass unchanged.
    if (format != dateFormatsByColumn.cend()) {
        if (result.typeId() == QMetaType::QDate)
            result = result.toDate().toString(format.value());
        else if (result.typeId() == QMetaType::QDateTime)
            result = result.toDateTime().toString(format.value());
    }

    const auto field = translatedFieldsByColumn.constFind(column);
    if (field != translatedFieldsByColumn.cend()) {
        bool translate = false;
        // Five name columns are translated whenever they are listed. Others need a non-negative
        // field if the result has no TEST_NUM, COURSE_NUM or SYLLABUS_NAME; otherwise the row's
        // own number decides. With COURSE_NUM 12 in the row, the text is translated if
        // translatedCourseNums contains 12.
        if (column == classNameColumn || column == topicNameColumn || column == entryTypeDescColumn
            || column == syllabusNameColumn || column == levelNameColumn) {
            translate = true;
        } else if (testNumColumn < 0 && courseNumColumn < 0 && syllabusNameColumn < 0) {
            translate = field.value() >= 0;
        } else if (params) {
            int number = 0;
            translate = (testNumColumn >= 0 && intValue(testNumColumn, number)
                         && params->translatedCourseNums.contains(number))
                        || (courseNumColumn >= 0 && intValue(courseNumColumn, number)
                            && params->translatedCourseNums.contains(number))
                        || (syllabusNumColumn >= 0 && intValue(syllabusNumColumn, number)
                            && params->translatedSyllabusNums.contains(number));
        }
        if (translate)
            result = translateField(field.value(), result.toString());
    }

    if (durationColumnIndexes.contains(column)) {
        int number = 0;
        // A syllabus column takes precedence over RHYTHM_US. If the map gives true for the row's
        // syllabus, the naming becomes 1 and American names are used; a syllabus absent from the
        // map leaves the naming in force unchanged.
        if (syllabusNumColumn >= 0) {
            if (params && intValue(syllabusNumColumn, number) && params->syllabusRhythmUs.contains(number))
                mAmericanRhythmNames = params->syllabusRhythmUs.value(number) ? 1 : 0;
        } else if (rhythmUsColumn >= 0 && intValue(rhythmUsColumn, number)) {
            mAmericanRhythmNames = number != 0 ? 1 : 0;
        }
        result = TDuration::expandTags(result.toString(),
                                       mAmericanRhythmNames != 0 ? TDuration::American : TDuration::British);
    }
    return result;
}

QVariant NCReportSQLDataSourceKD::value(const QString &column, bool *ok, int role) const
{
    Q_UNUSED(role)
    return value(columnIndexByName(column), ok);
}
