// The editing operations of the administration pages that a single record write cannot
// express: copying a course, deleting and moving entries, clearing results, and the checks
// before a course is offered in the browser or opened to question review.
#include "content/course/records/course.h"

#include "content/course/records/course_records_logging_p.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/translated/translated_field_context.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace {

// Translatable columns of the texts the finders report.
constexpr int CourseNameField = 50;
constexpr int TopicNameField = 73;

// The finders' kinds of finding.
constexpr int LibraryFinding = 0;
// The kind goes into each SELECT as a constant first column and is read back from the row to
// choose the text, so the writing and reading sides must use the same numbers.
constexpr int TopicFinding = 1;
constexpr int TestFinding = 2;

// Joins the numbers for an SQL IN list. A QSet has no fixed order, so sorting gives equal sets the
// same text: {7, 2, 5} becomes "2,5,7". An empty set gives an empty text, which IN () does not
// accept, so callers test for that first.
QString numberList(const QSet<int> &numbers)
{
    QList<int> sorted(numbers.cbegin(), numbers.cend());
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    texts.reserve(sorted.size());
    for (const int number : std::as_const(sorted))
        texts.append(QString::number(number));
    return texts.join(QLatin1Char(','));
}

int entryTypeNumber(TCourseTypeEnumNS::TCourseEntryType type)
{
    return int(type);
}

// A procedure name cannot be a bound parameter, so it is put into the statement text and must come
// from a literal in this code; the two numbers are bound. Whether the entry has a neighbour to
// change places with is not checked here.
bool runMove(TTaskResult &result, const QString &procedure, int courseNum, int entryNum, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("execute procedure %1(:COURSE_NUM,:ENTRY_NUM)").arg(procedure)))
        return false;
    query.bindInt(QStringLiteral(":COURSE_NUM"), courseNum);
    query.bindInt(QStringLiteral(":ENTRY_NUM"), entryNum);
    return query.exec(result);
}

} // namespace

// Works in three steps: take a key, let the procedure copy under it, then overwrite the names in
// the new row. A failed renaming returns -1 with the copy already made, so the caller has to roll
// back to get rid of it.
int TCourse::copyCourse(TTaskResult &result, int sourceNum, const QSqlDatabase &database,
                        const std::optional<QString> &newName, const std::optional<QString> &newGroupName)
{
    int newNum = 0;
    {
        // The inner block ends the key query before the copy statement runs.
        TSqlQuery keyQuery(database);
        newNum = keyQuery.nextTableKey(result, QStringLiteral("G_COURSE"));
    }
    qCDebug(lcCourse) << "copyCourse: result" << newNum;
    // Zero is passed on as well as negative values, so callers should take only a positive number
    // as success.
    if (newNum <= 0)
        return newNum;

    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("execute procedure PROC_COURSE_COPY(%1,%2)").arg(sourceNum).arg(newNum)))
        return -1;

    // No value counts as success and leaves the copied column alone, whereas an empty string is a
    // value and is written. Each call prepares the shared query anew, because the column name is
    // part of the statement text.
    const auto rename = [&](const QString &column, const std::optional<QString> &value) {
        if (!value)
            return true;
        if (!query.prepare(result, QStringLiteral("UPDATE G_COURSE SET %1 = :VALUE WHERE COURSE_NUM = :COURSE_NUM")
                                       .arg(column)))
            return false;
        query.bindString(QStringLiteral(":VALUE"), *value);
        query.bindInt(QStringLiteral(":COURSE_NUM"), newNum);
        return query.exec(result);
    };
    // The sort key follows the name, so it is replaced only when a new name is given; a new group
    // name alone leaves it as copied.
    const std::optional<QString> newSortKey =
        newName ? std::optional<QString>(sortKeyFor(*newName, database)) : std::nullopt;
    if (!rename(QStringLiteral("COURSE_NAME"), newName) || !rename(QStringLiteral("SORT_KEY"), newSortKey)
        || !rename(QStringLiteral("GROUP_NAME"), newGroupName))
        return -1;
    return newNum;
}

bool TCourse::deleteCourseEntries(TTaskResult &result, int courseNum, const QList<int> &entryNums, TSqlQuery &query)
{
    // The statement is prepared once and run for each entry. With an empty list nothing is run and
    // the result is true.
    if (!query.prepare(result, QStringLiteral("execute procedure COURSE_ENTRY_DELETE(:COURSE_NUM,:ENTRY_NUM)")))
        return false;
    query.bindInt(QStringLiteral(":COURSE_NUM"), courseNum);
    // Going backwards keeps the remaining numbers valid. To delete 2 and 4 of five entries, 4 goes
    // first and the old 5 becomes 4; entry 2 is still entry 2. Starting with 2 would move the old
    // 4 to 3, and the second call would then hit the old 5. A number listed twice would also
    // delete the entry that moved into its place.
    for (auto it = entryNums.crbegin(); it != entryNums.crend(); ++it) {
        query.bindInt(QStringLiteral(":ENTRY_NUM"), *it);
        if (!query.exec(result)) {
            // Names the entry that stopped the loop; the higher ones are already deleted until the
            // caller rolls back.
            result.wrapError(tr("Unable to delete entry number %1").arg(*it));
            return false;
        }
    }
    return true;
}

bool TCourse::moveCourseEntryUp(TTaskResult &result, int courseNum, int entryNum, const QSqlDatabase &database)
{
    return runMove(result, QStringLiteral("COURSE_ENTRY_MOVEUP"), courseNum, entryNum, database);
}

bool TCourse::moveCourseEntryDown(TTaskResult &result, int courseNum, int entryNum, const QSqlDatabase &database)
{
    return runMove(result, QStringLiteral("COURSE_ENTRY_MOVEDOWN"), courseNum, entryNum, database);
}

bool TCourse::clearCourseSingleResults(TTaskResult &result, int courseNum, const QSqlDatabase &database)
{
    // The number may stand in either column, since the record can be a course or a test; both
    // places use the same named parameter.
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("DELETE FROM G_COURSE_USER WHERE COURSE_NUM = :COURSE_NUM "
                                              "OR TEST_NUM = :COURSE_NUM")))
        return false;
    query.bindInt(QStringLiteral(":COURSE_NUM"), courseNum);
    if (!query.exec(result))
        return false;
    // The tasks are only read to find the resource links and stay in place. If this second
    // statement fails, the attempts are already deleted, so both belong in one transaction.
    if (!query.prepare(result, QStringLiteral("DELETE FROM G_LTI_RESULT WHERE LTI_RESOURCE_LINK_ID IN "
                                              "(SELECT t.LTI_RESOURCE_LINK_ID FROM G_LTI_TASK t "
                                              "WHERE t.COURSE_NUM = :COURSE_NUM OR t.TEST_NUM = :COURSE_NUM)")))
        return false;
    query.bindInt(QStringLiteral(":COURSE_NUM"), courseNum);
    return query.exec(result);
}

// Builds up to four SELECTs with the same three columns and runs them as one UNION. They read the
// stored rows, so unsaved changes in the loaded entries are not seen. True means that the search
// ran, not that nothing was found.
bool TCourse::findNonBrowserEntries(TTaskResult &result, const QSqlDatabase &database, TIntTextList &found,
                                    const QSet<int> &browserQuestionTypes, const QSet<int> &browserTopics) const
{
    using TCourseTypeEnumNS::TCourseEntryType;
    found.clear();
    const QString course = QString::number(COURSE_NUM);
    QStringList parts;
    // An empty set switches the check off; it does not mean that no type is allowed.
    if (!browserQuestionTypes.isEmpty()) {
        const QString types = numberList(browserQuestionTypes);
        // An entry with several questions of other types gives the same row for each, and UNION
        // merges them: two such questions in entry 3 make one finding.
        parts.append(QStringLiteral("SELECT %1 AS KIND, e.ENTRY_NUM, CAST('' AS VARCHAR(100)) AS FOUND_TEXT "
                                    "FROM G_COURSE_ENTRY e "
                                    "JOIN G_COURSE_ENTRY_QUESTION q ON q.COURSE_NUM = e.COURSE_NUM "
                                    "AND q.ENTRY_NUM = e.ENTRY_NUM "
                                    "JOIN C_CONTENT_QUESTION cq ON cq.QUESTION_NUM = q.QUESTION_NUM "
                                    "WHERE e.COURSE_NUM = %2 AND e.ENTRY_TYPE = %3 AND cq.QUESTION_TYPE NOT IN (%4)")
                         .arg(LibraryFinding)
                         .arg(course)
                         .arg(entryTypeNumber(TCourseEntryType::cetDrillLibrary))
                         .arg(types));
        // Level entries reach their questions through the level, but share the library kind and
        // are reported with the same text.
        parts.append(QStringLiteral("SELECT %1, e.ENTRY_NUM, CAST('' AS VARCHAR(100)) FROM G_COURSE_ENTRY e "
                                    "JOIN G_COURSE_ENTRY_DRILL d ON d.COURSE_NUM = e.COURSE_NUM "
                                    "AND d.ENTRY_NUM = e.ENTRY_NUM "
                                    "JOIN L_CONTENT_QUESTION lq ON lq.LEVEL_DEF_NUM = d.LEVEL_DEF_NUM "
                                    "JOIN C_CONTENT_QUESTION cq ON cq.QUESTION_NUM = lq.QUESTION_NUM "
                                    "WHERE e.COURSE_NUM = %2 AND e.ENTRY_TYPE = %3 AND cq.QUESTION_TYPE NOT IN (%4)")
                         .arg(LibraryFinding)
                         .arg(course)
                         .arg(entryTypeNumber(TCourseEntryType::cetDrillLevel))
                         .arg(types));
    }
    if (!browserTopics.isEmpty()) {
        // A level entry can be found here and by question type too; the kinds differ, so UNION
        // keeps both rows.
        parts.append(QStringLiteral("SELECT %1, e.ENTRY_NUM, CAST(t.TOPIC_NAME AS VARCHAR(100)) FROM G_COURSE_ENTRY e "
                                    "JOIN G_COURSE_ENTRY_DRILL d ON d.COURSE_NUM = e.COURSE_NUM "
                                    "AND d.ENTRY_NUM = e.ENTRY_NUM "
                                    "JOIN G_LEVEL l ON l.LEVEL_DEF_NUM = d.LEVEL_DEF_NUM "
                                    "JOIN G_TOPICS t ON t.TOPIC_NUM = l.TOPIC_NUM "
                                    "WHERE e.COURSE_NUM = %2 AND e.ENTRY_TYPE = %3 AND l.TOPIC_NUM NOT IN (%4)")
                         .arg(TopicFinding)
                         .arg(course)
                         .arg(entryTypeNumber(TCourseEntryType::cetDrillLevel))
                         .arg(numberList(browserTopics)));
    }
    // A test passes only with the platform Any, so one made for Browser alone is reported as well.
    if (COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctCourse) {
        parts.append(QStringLiteral("SELECT %1, e.ENTRY_NUM, CAST(tc.COURSE_NAME AS VARCHAR(100)) "
                                    "FROM G_COURSE_ENTRY e JOIN G_COURSE tc ON tc.COURSE_NUM = e.TEST_NUM "
                                    "WHERE e.COURSE_NUM = %2 AND e.ENTRY_TYPE = %3 AND tc.TARGET_PLATFORM <> %4")
                         .arg(TestFinding)
                         .arg(course)
                         .arg(entryTypeNumber(TCourseEntryType::cetTest))
                         .arg(int(TCourseTypeEnumNS::TCoursePlatform::Any)));
    }
    // Reached when both sets are empty and the record is not a course; the joined statement would
    // have no SELECT.
    if (parts.isEmpty())
        return true;

    TSqlQuery query(database);
    // Sorts by the second column, the entry number; findings of the same entry have no set order
    // among themselves.
    if (!query.exec(result, parts.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 2")))
        return false;
    while (query.next()) {
        const int kind = query.valueIntAt(0);
        const int entryNum = query.valueIntAt(1);
        const QString text = query.valueStringAt(2);
        if (kind == LibraryFinding)
            found.add(entryNum, tr("Library"));
        else if (kind == TopicFinding)
            found.add(entryNum, translateField(TopicNameField, text));
        else
            found.add(entryNum, translateField(CourseNameField, text));
    }
    // The loop also stops when a fetch fails, so the outcome is taken from fetchEnded instead of a
    // plain true.
    return query.fetchEnded(result);
}

bool TCourse::findNonReviewableEntries(TTaskResult &result, const QSqlDatabase &database, TIntTextList &found) const
{
    using TCourseTypeEnumNS::TCourseEntryType;
    found.clear();
    // For a course that targets the browser nothing is searched, and the cleared list is the
    // answer.
    if (TARGET_PLATFORM == TCourseTypeEnumNS::TCoursePlatform::Browser)
        return true;
    TSqlQuery query(database);
    // The inner joins drop entries without a drill row, level or topic, so only entries with a
    // topic to name can be reported.
    if (!query.prepare(result, QStringLiteral("SELECT e.ENTRY_NUM, t.TOPIC_NAME FROM G_COURSE_ENTRY e "
                                              "JOIN G_COURSE_ENTRY_DRILL d ON d.COURSE_NUM = e.COURSE_NUM "
                                              "AND d.ENTRY_NUM = e.ENTRY_NUM "
                                              "JOIN G_LEVEL l ON l.LEVEL_DEF_NUM = d.LEVEL_DEF_NUM "
                                              "JOIN G_TOPICS t ON t.TOPIC_NUM = l.TOPIC_NUM "
                                              "WHERE e.COURSE_NUM = :COURSE_NUM AND e.ENTRY_TYPE NOT IN (%1,%2) "
                                              "ORDER BY e.ENTRY_NUM")
                                   .arg(entryTypeNumber(TCourseEntryType::cetDisplay))
                                   .arg(entryTypeNumber(TCourseEntryType::cetDrillLibrary))))
        return false;
    query.bindInt(QStringLiteral(":COURSE_NUM"), COURSE_NUM);
    if (!query.exec(result))
        return false;
    while (query.next())
        found.add(query.valueIntAt(0), translateField(TopicNameField, query.valueStringAt(1)));
    return query.fetchEnded(result);
}

// Passes the key lookup's value on unchanged, as copyCourse does when it gets no usable key.
int nextCourseUserNum(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, QStringLiteral("G_COURSE_USER"));
}
