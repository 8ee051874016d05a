#include "content/course/records/course_list.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QStringList>

namespace {

// Firebird takes at most 1,500 members in one IN list.
constexpr qsizetype questionsPerStatement = 1000;

// The tests whose entries hold one of the questions, or whose drill entries use a level
// that holds one; numbers only go into the text. "+ 0" keeps the optimizer from starting at
// the drill entries and sifting every question of their levels: the few rows of the asked
// questions come first.
QString testsUsingQuestionsSql(const QString &questionList)
{
    return QStringLiteral("SELECT C.COURSE_NUM, EQ.QUESTION_NUM FROM G_COURSE_ENTRY_QUESTION EQ"
                          " JOIN G_COURSE C ON C.COURSE_NUM = EQ.COURSE_NUM"
                          " WHERE C.COURSE_TYPE = 1 AND EQ.QUESTION_NUM IN (%1)"
                          " UNION SELECT C.COURSE_NUM, LQ.QUESTION_NUM FROM L_CONTENT_QUESTION LQ"
                          " JOIN G_COURSE_ENTRY_DRILL D ON D.LEVEL_DEF_NUM = LQ.LEVEL_DEF_NUM + 0"
                          " JOIN G_COURSE C ON C.COURSE_NUM = D.COURSE_NUM"
                          " WHERE C.COURSE_TYPE = 1 AND LQ.QUESTION_NUM IN (%1)"
                          " ORDER BY 1, 2")
        .arg(questionList);
}

} // namespace

bool TCourseList::testsNeedingGrading(TTaskResult &result, const QSqlDatabase &database,
                                      const QSet<int> &questionNums, QSet<int> &testNums)
{
    testNums.clear();
    QStringList numbers;
    numbers.reserve(questionNums.size());
    for (const int questionNum : questionNums)
        numbers << QString::number(questionNum);

    for (qsizetype first = 0; first < numbers.size(); first += questionsPerStatement) {
        TSqlQuery query(database);
        const QString list = numbers.mid(first, questionsPerStatement).join(QLatin1Char(','));
        if (!query.exec(result, testsUsingQuestionsSql(list)))
            return false;
        while (query.next())
            testNums.insert(query.valueIntAt(0));
        if (!query.fetchEnded(result))
            return false;
    }
    return true;
}
