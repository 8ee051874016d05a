/*
 * Loads the grades of one test attempt, derives their grading state and stores a new grading.
 * readDB numbers the grading to come and fills nested maps: entry, entry attempt, question,
 * grading. QMap keeps its keys ascending, so last() on a question's map is its current grade; the
 * status methods and the totals of writeDB rely on this. Between readDB and writeDB the caller
 * fills in the grading's user, time, status and grades and sets modified. writeDB then checks who
 * owns the stored grading, writes the grading row, the grade rows and the entry totals, and
 * commits.
 */
#include "content/course/course_grading.h"

#include "content/course/course_enums.h"
#include "core/task_result.h"
#include "database/sql/sql_columns.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

namespace TCourseGrading {

namespace {

Q_LOGGING_CATEGORY(lcCourse, "kd.content.course")

const QString latestGradingSql = QStringLiteral(
    "SELECT GM.MAX_GRADING, CAG.GRADING_STATUS"
    " FROM (SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, MAX(GRADING_NUM) AS MAX_GRADING"
    " FROM G_COURSE_ATTEMPT_GRADING"
    " WHERE COURSE_USER_NUM = :COURSE_USER_NUM AND COURSE_ATTEMPT_NUM = :COURSE_ATTEMPT_NUM"
    " GROUP BY COURSE_USER_NUM, COURSE_ATTEMPT_NUM) GM"
    " JOIN G_COURSE_ATTEMPT_GRADING CAG ON CAG.COURSE_USER_NUM = GM.COURSE_USER_NUM"
    " AND CAG.COURSE_ATTEMPT_NUM = GM.COURSE_ATTEMPT_NUM AND CAG.GRADING_NUM = GM.MAX_GRADING");

// %1 is the place of an optional column: readDB puts in ", CQG.PRIVATE_REMARKS" or nothing, and
// the select list is valid either way. The joins are inner, so a grade whose question, grading or
// attempt row is absent is not returned. A grading without a time shows the time the test was
// submitted.
const QString gradesSql = QStringLiteral(
    "SELECT CA.USE_STORED_MARKS, COALESCE(CAG.GRADING_TIME, CA.TEST_SUBMITTED) AS TSTAMP, CAG.GRADING_NUM,"
    " CAG.GRADING_USER_NUM, CQG.ENTRY_NUM, CQG.ENTRY_ATTEMPT_NUM, CQG.DRILL_QUESTION_NUM, CQG.COMPLEX_EXPECTED,"
    " CQG.COMPLEX_CORRECT, CQG.COMPLEX_INCORRECT, CQG.COMPLEX_MARKS, CQG.GRADING_REMARKS%1, CRQ.QUESTION_ACTION"
    " FROM G_COURSE_RESULT_Q_GRADE CQG"
    " JOIN G_COURSE_RESULT_QUESTION CRQ ON CRQ.COURSE_USER_NUM = CQG.COURSE_USER_NUM"
    " AND CRQ.COURSE_ATTEMPT_NUM = CQG.COURSE_ATTEMPT_NUM AND CRQ.ENTRY_NUM = CQG.ENTRY_NUM"
    " AND CRQ.ENTRY_ATTEMPT_NUM = CQG.ENTRY_ATTEMPT_NUM AND CRQ.DRILL_QUESTION_NUM = CQG.DRILL_QUESTION_NUM"
    " JOIN G_COURSE_ATTEMPT_GRADING CAG ON CAG.COURSE_USER_NUM = CQG.COURSE_USER_NUM"
    " AND CAG.COURSE_ATTEMPT_NUM = CQG.COURSE_ATTEMPT_NUM AND CAG.GRADING_NUM = CQG.GRADING_NUM"
    " JOIN G_COURSE_ATTEMPT CA ON CA.COURSE_USER_NUM = CQG.COURSE_USER_NUM"
    " AND CA.COURSE_ATTEMPT_NUM = CQG.COURSE_ATTEMPT_NUM"
    " JOIN G_COURSE_USER CU ON CU.COURSE_USER_NUM = CQG.COURSE_USER_NUM"
    " WHERE CA.COURSE_USER_NUM = :COURSE_USER_NUM AND CA.COURSE_ATTEMPT_NUM = :COURSE_ATTEMPT_NUM"
    " ORDER BY CQG.ENTRY_NUM, CQG.ENTRY_ATTEMPT_NUM, CQG.DRILL_QUESTION_NUM, CAG.GRADING_NUM");

// checkGradingOwner reads these columns by position, 0 for the user and 1 for the time, so their
// order matters.
const QString storedGradingSql = QStringLiteral(
    "SELECT GRADING_USER_NUM, GRADING_TIME FROM G_COURSE_ATTEMPT_GRADING"
    " WHERE COURSE_USER_NUM = :COURSE_USER_NUM AND COURSE_ATTEMPT_NUM = :COURSE_ATTEMPT_NUM"
    " AND GRADING_NUM = :GRADING_NUM");

// MATCHING names the key: the first save of a grading inserts its row, and a further save under
// the same GRADING_NUM updates it.
const QString gradingRowSql = QStringLiteral(
    "UPDATE OR INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM,"
    " GRADING_USER_NUM, GRADING_TIME, GRADING_STATUS)"
    " VALUES (:COURSE_USER_NUM, :COURSE_ATTEMPT_NUM, :GRADING_NUM, :GRADING_USER_NUM, :GRADING_TIME,"
    " :GRADING_STATUS)"
    " MATCHING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM)");

// GRADING_NUM is part of the key, so the grades of earlier gradings stay as they are and only a
// repeated save of the same grading replaces a row.
const QString gradeRowSql = QStringLiteral(
    "UPDATE OR INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM,"
    " ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_EXPECTED, COMPLEX_CORRECT, COMPLEX_INCORRECT,"
    " COMPLEX_MARKS, GRADING_REMARKS, PRIVATE_REMARKS)"
    " VALUES (:COURSE_USER_NUM, :COURSE_ATTEMPT_NUM, :ENTRY_NUM, :ENTRY_ATTEMPT_NUM, :DRILL_QUESTION_NUM,"
    " :GRADING_NUM, :COMPLEX_EXPECTED, :COMPLEX_CORRECT, :COMPLEX_INCORRECT, :COMPLEX_MARKS, :GRADING_REMARKS,"
    " :PRIVATE_REMARKS)"
    " MATCHING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM,"
    " GRADING_NUM)");

// A plain UPDATE: for an entry attempt without a result row it changes nothing and raises no SQL
// error.
const QString resultRowSql = QStringLiteral(
    "UPDATE G_COURSE_RESULT SET COMPLEX_EXPECTED = :COMPLEX_EXPECTED, COMPLEX_CORRECT = :COMPLEX_CORRECT,"
    " COMPLEX_INCORRECT = :COMPLEX_INCORRECT, COMPLEX_MARKS = :COMPLEX_MARKS,"
    " DRILL_ATTEMPTED = :DRILL_ATTEMPTED, DRILL_CORRECT = :DRILL_CORRECT"
    " WHERE COURSE_USER_NUM = :COURSE_USER_NUM AND COURSE_ATTEMPT_NUM = :COURSE_ATTEMPT_NUM"
    " AND ENTRY_NUM = :ENTRY_NUM AND ENTRY_ATTEMPT_NUM = :ENTRY_ATTEMPT_NUM");

// An unanswered question does not count as unmarked, whatever its counts. An answered one with 0
// correct and 0 incorrect still waits for a mark; with 0 correct and 1 incorrect it has one.
bool isUnmarked(const TCourseQuestionGrade &grade)
{
    return grade.answered && grade.complex_correct == 0 && grade.complex_incorrect == 0;
}

// The questions of the entry's last attempt; null when there are none.
const QuestionGrades *lastAttemptQuestions(const Grades &grades, int entryNum)
{
    // constFind, unlike operator[], adds no empty entry for a number that is not there.
    const auto entry = grades.grades.constFind(entryNum);
    if (entry == grades.grades.cend())
        return nullptr;
    const auto attempt = entry->constFind(grades.lastEntryAttempts.value(entryNum));
    // The pointer leads into the map held by grades, so it may be used only until that map
    // changes.
    return attempt == entry->cend() ? nullptr : &*attempt;
}

// Two times of one grading agree when they name the same second; null agrees with null only.
bool sameSecond(const QDateTime &a, const QDateTime &b)
{
    // Settled first, because an invalid time has no meaningful second to compare.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    // Milliseconds are dropped, not rounded: 10:00:05.100 and 10:00:05.900 agree, while
    // 10:00:05.900 and 10:00:06.000 do not, though they lie closer together.
    return a.toSecsSinceEpoch() == b.toSecsSinceEpoch();
}

// Fails when the stored row of the grading was written by another grader or for another
// start of grading than this object's: saving over it would replace that grader's work.
bool checkGradingOwner(TTaskResult &result, const QSqlDatabase &database, const Grades &grades)
{
    TSqlQuery query(database);
    if (!query.prepare(result, storedGradingSql))
        return false;
    query.bindInt(QStringLiteral(":COURSE_USER_NUM"), grades.courseUserNum);
    query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), grades.courseAttemptNum);
    query.bindInt(QStringLiteral(":GRADING_NUM"), grades.gradingNum);
    if (!query.exec(result))
        return false;
    // Without a row nobody has stored this grading number yet and the save may go on; fetchEnded
    // tells that normal end from a failed fetch.
    if (!query.next())
        return query.fetchEnded(result);
    const int storedUser = query.valueIntAt(0);
    const QDateTime storedTime = query.isNull(1) ? QDateTime() : query.valueDateTimeAt(1);
    // This lets a grader save the same grading repeatedly. It depends on gradingTime staying
    // unchanged between the saves: with a new time the grader's own row would be taken for
    // another's.
    if (storedUser == grades.gradingUserNum && sameSecond(storedTime, grades.gradingTime))
        return true;
    result.setError(QCoreApplication::translate("TCourseGrading", "Another grader has saved grading %1 of this "
                                                                  "attempt. Reload the attempt to go on.")
                        .arg(grades.gradingNum),
                    TErrorTypeNS::etGeneralError);
    return false;
}

void logBound(const char *what, const TSqlQuery &query)
{
    // Tested first, so that the list of values is not built when nobody will see it.
    if (!lcCourse().isDebugEnabled())
        return;
    // Nulls are spelled out, so that the log tells them from empty strings.
    QStringList bound;
    for (const QVariant &value : query.boundValues())
        bound << (value.isNull() ? QStringLiteral("NULL") : value.toString());
    qCDebug(lcCourse).noquote() << what << bound.join(QStringLiteral(", "));
}

} // namespace

bool Grades::readDB(TTaskResult &result, const QSqlDatabase &database, int courseUserNum, int courseAttemptNum,
                    bool withPrivateRemarks)
{
    // Emptied before the first query, so that grades of an attempt read earlier cannot mix with
    // the new ones.
    grades.clear();
    lastEntryAttempts.clear();
    gradingNum = -1;
    modified = false;
    // The parameters hide the members of the same name, hence this->.
    this->courseUserNum = courseUserNum;
    this->courseAttemptNum = courseAttemptNum;

    TSqlQuery latest(database);
    if (!latest.prepare(result, latestGradingSql))
        return false;
    latest.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
    latest.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), courseAttemptNum);
    if (!latest.exec(result))
        return false;
    if (latest.next()) {
        // With gradings 0 and 1 stored, the next is 2. The number is not reserved: a second grader
        // who reads the attempt now gets 2 as well, which is the case checkGradingOwner looks for
        // when writing.
        gradingNum = latest.valueIntAt(0) + 1;
        gradingStatus = latest.valueIntAt(1);
    } else if (!latest.fetchEnded(result)) {
        return false;
    }

    TSqlQuery query(database);
    if (!query.prepare(result, gradesSql.arg(withPrivateRemarks ? QStringLiteral(", CQG.PRIVATE_REMARKS") : QString())))
        return false;
    query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
    query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), courseAttemptNum);
    if (!query.exec(result))
        return false;

    // Positions are looked up once here rather than by name in each row.
    const TSqlColumns c(query);
    const int useStoredMarksAt = c["USE_STORED_MARKS"];
    const int timeAt = c["TSTAMP"];
    const int gradingNumAt = c["GRADING_NUM"];
    const int gradingUserAt = c["GRADING_USER_NUM"];
    const int entryAt = c["ENTRY_NUM"];
    const int entryAttemptAt = c["ENTRY_ATTEMPT_NUM"];
    const int questionAt = c["DRILL_QUESTION_NUM"];
    const int expectedAt = c["COMPLEX_EXPECTED"];
    const int correctAt = c["COMPLEX_CORRECT"];
    const int incorrectAt = c["COMPLEX_INCORRECT"];
    const int marksAt = c["COMPLEX_MARKS"];
    const int remarksAt = c["GRADING_REMARKS"];
    // The column is looked up only when the select contains it; -1 makes the loop leave
    // private_remarks empty.
    const int privateRemarksAt = withPrivateRemarks ? c["PRIVATE_REMARKS"] : -1;
    const int actionAt = c["QUESTION_ACTION"];

    while (query.next()) {
        const int entryNum = query.valueIntAt(entryAt);
        const int entryAttemptNum = query.valueIntAt(entryAttemptAt);
        const int rowGradingNum = query.valueIntAt(gradingNumAt);
        // operator[] creates the levels that are missing, so the first row of an entry builds its
        // whole path. Later gradings of the same question join it in the innermost map: a question
        // graded automatically and then in grading 2 has the keys 0 and 2 there.
        TCourseQuestionGrade &grade =
            grades[entryNum][entryAttemptNum][query.valueIntAt(questionAt)][rowGradingNum];
        grade.date = query.valueDateTimeAt(timeAt);
        grade.user_num = query.valueIntAt(gradingUserAt);
        grade.answered = query.valueIntAt(actionAt) != 0;
        grade.complex_correct = query.valueIntAt(correctAt);
        grade.complex_incorrect = query.valueIntAt(incorrectAt);
        grade.complex_expected = query.valueIntAt(expectedAt);
        // The flag belongs to the attempt but is repeated in each row, and it must be read before
        // the marks. When it is off, complex_marks keeps its 0.
        useStoredMarks = query.valueBoolAt(useStoredMarksAt);
        if (useStoredMarks)
            grade.complex_marks = query.valueIntAt(marksAt);
        grade.grading_num = rowGradingNum;
        grade.remarks = query.valueStringAt(remarksAt);
        if (privateRemarksAt >= 0)
            grade.private_remarks = query.valueStringAt(privateRemarksAt);
        // A new entry starts at 0 and rises to the highest number seen: attempts 1 and 2 give 2.
        // Using max keeps this independent of the row order.
        int &last = lastEntryAttempts[entryNum];
        last = std::max(last, entryAttemptNum);
    }
    return query.fetchEnded(result);
}

bool Grades::writeDB(TTaskResult &result, const QSqlDatabase &database)
{
    // An unchanged object counts as success, so callers may save without asking first.
    if (!modified)
        return true;

    // Opened before the owner check, so that the check and the writes belong to the same
    // transaction. The early returns below leave without reaching the commit.
    TSqlTransaction transaction(database);
    if (!checkGradingOwner(result, database, *this))
        return false;

    // Written even if no question has a grade of this grading, so a change of the status alone is
    // stored too. The grade rows need it: readDB joins them to it and would not return them
    // otherwise.
    TSqlQuery gradingRow(database);
    if (!gradingRow.prepare(result, gradingRowSql))
        return false;
    gradingRow.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
    gradingRow.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), courseAttemptNum);
    gradingRow.bindInt(QStringLiteral(":GRADING_NUM"), gradingNum);
    gradingRow.bindInt(QStringLiteral(":GRADING_USER_NUM"), gradingUserNum);
    gradingRow.bindDateTime(QStringLiteral(":GRADING_TIME"), gradingTime);
    gradingRow.bindInt(QStringLiteral(":GRADING_STATUS"), gradingStatus);
    if (!gradingRow.exec(result))
        return false;

    // Both statements are prepared once and then bound anew for each question or entry.
    TSqlQuery gradeRow(database);
    TSqlQuery resultRow(database);
    if (!gradeRow.prepare(result, gradeRowSql) || !resultRow.prepare(result, resultRowSql))
        return false;

    for (auto entry = grades.cbegin(); entry != grades.cend(); ++entry) {
        const int entryAttemptNum = lastEntryAttempts.value(entry.key());
        // value() yields an empty map if the attempt is not there; the loop then does nothing and
        // the entry is skipped.
        const QuestionGrades questions = entry->value(entryAttemptNum);
        int expected = 0;
        int correct = 0;
        int incorrect = 0;
        int marks = 0;
        int attempted = 0;
        int fullyCorrect = 0;
        bool written = false;
        for (auto question = questions.cbegin(); question != questions.cend(); ++question) {
            if (question->isEmpty())
                continue;
            // The totals cover the current grades of all gradings, so they are summed before the
            // test for new ones. Say grading 1 is being saved: question 1 keeps 2 correct from
            // grading 0, and question 2 now gets 1 correct, neither with any incorrect. The totals
            // are 3 correct and 2 fully correct questions, but only question 2 gets a grade row.
            const TCourseQuestionGrade &grade = question->last();
            expected += grade.complex_expected;
            correct += grade.complex_correct;
            incorrect += grade.complex_incorrect;
            marks += grade.complex_marks;
            // Counts questions that have a grade, whether or not they were answered.
            ++attempted;
            // A single incorrect part is enough to fail: 3 correct and 1 incorrect does not count,
            // nor does 0 and 0. complex_expected plays no part here.
            if (grade.complex_correct >= 1 && grade.complex_incorrect == 0)
                ++fullyCorrect;
            // Compares the field, not the map key, so a new grade must carry its number in
            // grading_num as well. Left at 0, it would enter the totals of grading 1 but never be
            // stored.
            if (grade.grading_num != gradingNum)
                continue;
            gradeRow.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
            gradeRow.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), courseAttemptNum);
            gradeRow.bindInt(QStringLiteral(":ENTRY_NUM"), entry.key());
            gradeRow.bindInt(QStringLiteral(":ENTRY_ATTEMPT_NUM"), entryAttemptNum);
            gradeRow.bindInt(QStringLiteral(":DRILL_QUESTION_NUM"), question.key());
            gradeRow.bindInt(QStringLiteral(":GRADING_NUM"), gradingNum);
            gradeRow.bindInt(QStringLiteral(":COMPLEX_EXPECTED"), grade.complex_expected);
            gradeRow.bindInt(QStringLiteral(":COMPLEX_CORRECT"), grade.complex_correct);
            gradeRow.bindInt(QStringLiteral(":COMPLEX_INCORRECT"), grade.complex_incorrect);
            gradeRow.bindInt(QStringLiteral(":COMPLEX_MARKS"), grade.complex_marks);
            gradeRow.bindString(QStringLiteral(":GRADING_REMARKS"), grade.remarks, TSqlQuery::nmEmptyIsNull);
            gradeRow.bindString(QStringLiteral(":PRIVATE_REMARKS"), grade.private_remarks, TSqlQuery::nmEmptyIsNull);
            logBound("writing grade", gradeRow);
            if (!gradeRow.exec(result))
                return false;
            written = true;
        }
        // Without a new grade in the entry, its stored totals are left untouched.
        if (!written)
            continue;
        resultRow.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
        resultRow.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), courseAttemptNum);
        resultRow.bindInt(QStringLiteral(":ENTRY_NUM"), entry.key());
        resultRow.bindInt(QStringLiteral(":ENTRY_ATTEMPT_NUM"), entryAttemptNum);
        resultRow.bindInt(QStringLiteral(":COMPLEX_EXPECTED"), expected);
        resultRow.bindInt(QStringLiteral(":COMPLEX_CORRECT"), correct);
        resultRow.bindInt(QStringLiteral(":COMPLEX_INCORRECT"), incorrect);
        resultRow.bindInt(QStringLiteral(":COMPLEX_MARKS"), marks);
        resultRow.bindInt(QStringLiteral(":DRILL_ATTEMPTED"), attempted);
        resultRow.bindInt(QStringLiteral(":DRILL_CORRECT"), fullyCorrect);
        logBound("writing result", resultRow);
        if (!resultRow.exec(result))
            return false;
    }

    if (!transaction.commit(result)) {
        result.wrapError(QStringLiteral("commit insert/update on grading"));
        return false;
    }
    // Cleared only after the commit, so that a failed save can be repeated. gradingNum is kept, so
    // the next save updates this grading instead of starting another.
    modified = false;
    return true;
}

// Pending outranks graded, and graded outranks automatic. If question 1 was marked in grading 2
// and question 2 is answered with no counts, the status first becomes cgsGraded and the method
// then returns cgsPending.
int Grades::questionsGradingStatus(const QuestionGrades &questions)
{
    int status = TCourseEnumsNS::cgsAuto;
    for (const GradingGrades &gradings : questions) {
        if (gradings.isEmpty())
            continue;
        const TCourseQuestionGrade &grade = gradings.last();
        if (isUnmarked(grade))
            return TCourseEnumsNS::cgsPending;
        if (grade.grading_num > 0)
            status = TCourseEnumsNS::cgsGraded;
    }
    return status;
}

int Grades::entryGradingStatus(int entryNum) const
{
    const QuestionGrades *questions = lastAttemptQuestions(*this, entryNum);
    // An entry without a last attempt has nothing to wait for and counts as automatic.
    return questions ? questionsGradingStatus(*questions) : int(TCourseEnumsNS::cgsAuto);
}

int Grades::computedGradingStatus() const
{
    // Applies the same ranking across the entries. The result is only returned: writeDB stores the
    // gradingStatus member, which the caller has to set.
    int status = TCourseEnumsNS::cgsAuto;
    for (auto entry = grades.cbegin(); entry != grades.cend(); ++entry) {
        const int entryStatus = entryGradingStatus(entry.key());
        if (entryStatus == TCourseEnumsNS::cgsPending)
            return entryStatus;
        if (entryStatus == TCourseEnumsNS::cgsGraded)
            status = entryStatus;
    }
    return status;
}

// Looks only for unmarked answers, so it is also true for an attempt without grades and for one
// marked purely automatically.
bool Grades::allGraded() const
{
    for (auto entry = grades.cbegin(); entry != grades.cend(); ++entry) {
        const QuestionGrades *questions = lastAttemptQuestions(*this, entry.key());
        if (!questions)
            continue;
        for (const GradingGrades &gradings : *questions) {
            if (!gradings.isEmpty() && isUnmarked(gradings.last()))
                return false;
        }
    }
    return true;
}

void Grades::dumpToLog() const
{
    if (!lcCourse().isDebugEnabled())
        return;
    for (auto entry = grades.cbegin(); entry != grades.cend(); ++entry) {
        qCDebug(lcCourse).nospace() << "entry " << entry.key() << " last attempt "
                                    << lastEntryAttempts.value(entry.key());
        // Unlike the status methods, this walks all attempts of the entry, not just the last.
        for (auto attempt = entry->cbegin(); attempt != entry->cend(); ++attempt) {
            qCDebug(lcCourse).nospace() << "  attempt " << attempt.key();
            for (auto question = attempt->cbegin(); question != attempt->cend(); ++question) {
                qCDebug(lcCourse).nospace() << "    question " << question.key();
                for (auto grade = question->cbegin(); grade != question->cend(); ++grade) {
                    qCDebug(lcCourse).nospace().noquote()
                        << "      grade num:" << grade.key() << " date:" << grade->date.toString(Qt::TextDate)
                        << " marks:" << grade->complex_marks;
                }
            }
        }
    }
}

} // namespace TCourseGrading
