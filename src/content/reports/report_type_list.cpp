/*
 * Loads the report types with their layouts from the database into the global reportTypes and
 * names the groups they belong to. A joined query returns one row per layout, and consecutive rows
 * with the same type number are folded into one TReportType. The types are collected in a local
 * list and handed over only after the whole read has succeeded.
 */
#include "content/reports/report_type_list.h"

#include "core/compressed_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

TReportTypeList reportTypes;

void TReportTypeList::retranslate()
{
    for (TReportType *type : std::as_const(*this))
        type->retranslate();
}

// Compares numbers from the front, so a caller must be ready for null, for instance before readDB
// has filled the list.
TReportType *TReportTypeList::findType(int num) const
{
    for (TReportType *type : *this) {
        if (type->num == num)
            return type;
    }
    return nullptr;
}

bool TReportData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Emptied before the query runs, so that both failure returns below leave no types of an
    // earlier read behind.
    reportTypes.clear();
    // The condition on the joined table leaves out types without an English definition;
    // the ordering keeps the rows of one type together.
    static const QString statement = QStringLiteral(
        "SELECT   rt.report_type_num, rt.report_title, rt.report_desc, rt.report_group, rt.select_classes,  "
        "rt.select_users, rt.select_tests, rt.select_syllabus, rt.select_topics, rt.select_dates,  "
        "rt.select_courses, rt.select_percentage,  rx.report_type_index, rx.language_code, rx.report_xml, "
        "rx.report_filename FROM  g_report_type rt left join g_report_xml rx on rt.report_type_num = "
        "rx.report_type_num WHERE rx.language_code = 'en_US' ORDER BY  rt.sort_key, upper(rt.report_title), "
        "rt.report_type_num, rx.report_type_index, rx.language_code");
    TSqlQuery query(database);
    if (!query.exec(result, statement))
        return false;

    TReportTypeList types;
    TReportType *current = nullptr;
    while (query.next()) {
        const int num = query.value(0).toInt();
        // A change of number starts a new type. Rows with type and index 4/0, 4/1 and 7/0 give two
        // types, the first with two definitions. This works only while the ordering keeps equal
        // numbers adjacent.
        if (!current || current->num != num) {
            current = new TReportType;
            types.append(current);
            current->num = num;
            current->titleSource = query.value(1).toString();
            current->title = current->titleSource;
            current->descriptionSource = query.value(2).toString();
            current->description = current->descriptionSource;
            current->group = query.value(3).toInt();
            current->selectClasses = query.value(4).toInt() != 0;
            current->selectUsers = query.value(5).toInt() != 0;
            current->selectTests = query.value(6).toInt() != 0;
            current->selectSyllabus = query.value(7).toInt() != 0;
            current->selectTopics = query.value(8).toInt() != 0;
            current->selectDates = query.value(9).toInt() != 0;
            current->selectCourses = query.value(10).toInt() != 0;
            current->selectPercentage = query.value(11).toInt() != 0;
        }
        // Runs for every row, including the one that has just created its type.
        TReportXml definition;
        definition.typeNum = num;
        definition.index = query.value(12).toInt();
        definition.languageCode = query.value(13).toString();
        definition.xml = QString::fromUtf8(uncompressIfCompressed(query.value(14).toByteArray()));
        definition.fileName = query.value(15).toString();
        current->reportXmls.append(definition);
    }
    // A read that broke off would leave a shortened list that looks complete.
    if (!query.fetchEnded(result))
        return false;

    // The loop set the titles to the stored texts; this puts them into the current language before
    // the types are published.
    types.retranslate();
    // From here reportTypes is to own the objects. If the local list kept ownership, it would
    // delete them on return and leave reportTypes with dangling pointers.
    types.setOwnsItems(false);
    for (TReportType *type : std::as_const(types))
        reportTypes.append(type);
    return true;
}

QString TReportData::groupText(int group)
{
    // The numbers are those stored in report_group, so the cases must keep their values. The text
    // is translated on each call and follows a change of language.
    switch (group) {
    case 0:
        return tr("Student Information");
    case 1:
        return tr("Practice Results");
    case 2:
        return tr("Test Results");
    case 3:
        return tr("Course Results");
    case 4:
        return tr("Curriculum");
    case 5:
        return tr("Course Information");
    case 6:
        return tr("Test Information");
    case 7:
        return tr("Practice Settings");
    case 8:
        return tr("Miscellaneous");
    default:
        return QString();
    }
}
