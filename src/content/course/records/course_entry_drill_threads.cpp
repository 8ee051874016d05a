// What the entry editors and the course runner ask of an entry's drill settings beyond
// their row: the check before a course is saved, and the threads of library questions
// that a run draws as a whole.

#include "content/course/records/course_entry_drill.h"
#include "core/random/random.h"

#include <algorithm>

namespace {

// Gives the tag of the first row with that number. An unknown number and a question without a
// thread both give an empty string, which callers read as "no thread".
QString threadOf(const QList<TCourseEntryDrill::ContentQuestion> &questions, int questionNum)
{
    for (const TCourseEntryDrill::ContentQuestion &question : questions) {
        if (question.questionNum == questionNum)
            return question.threadTag;
    }
    return QString();
}

// Keeps list order and includes the question whose tag was looked up. Callers rule out an empty
// tag first, since it would match every unthreaded question and join them into one thread.
QList<int> threadQuestions(const QList<TCourseEntryDrill::ContentQuestion> &questions, const QString &tag)
{
    QList<int> numbers;
    for (const TCourseEntryDrill::ContentQuestion &question : questions) {
        if (question.threadTag.compare(tag, Qt::CaseInsensitive) == 0)
            numbers.append(question.questionNum);
    }
    return numbers;
}

} // namespace

QString TCourseEntryDrill::check(TCourseTypeEnumNS::TCourseEntryType type, bool libraryQuestionsRequired) const
{
    using Type = TCourseTypeEnumNS::TCourseEntryType;
    if (type == Type::cetDrillLevel) {
        if (SYLLABUS_NUM <= 0)
            return tr("You must select a syllabus for each drill entry!");
        if (TOPIC_NUM <= 0)
            return tr("You must select a topic for each drill entry!");
        if (LEVEL_DEF_NUM < 0)
            return tr("You must select a level for each drill entry!");
    }
    if (type == Type::cetDrillLibrary && libraryQuestionsRequired && contentQuestions.isEmpty())
        return tr("You must select one or more library questions!");
    if (QUESTIONS < 1)
        return tr("The number of questions must be 1 or greater");
    // The score bands are checked only when they are in use, so unused percentages never block a
    // save.
    if (!USE_ASSESSMENT_PERCENTAGES)
        return QString();
    return checkPercentages();
}

bool TCourseEntryDrill::takeThreadQuestions(int questionNum, QList<int> &pool, QList<int> &chosen) const
{
    const QString tag = threadOf(contentQuestions, questionNum);
    if (tag.isEmpty())
        return false;
    // With QUESTIONS 5, three numbers chosen and a thread of four, the first two are taken and the
    // other two stay in the pool. When chosen is already full nothing moves, yet the result is
    // still true because the question has a thread.
    for (const int number : threadQuestions(contentQuestions, tag)) {
        if (chosen.size() >= QUESTIONS)
            break;
        chosen.append(number);
        pool.removeAll(number);
    }
    return true;
}

bool TCourseEntryDrill::takeThreadQuestionsRandom(int questionNum, QList<int> &pool, QList<int> &chosen) const
{
    const QString tag = threadOf(contentQuestions, questionNum);
    if (tag.isEmpty())
        return false;
    const QList<int> thread = threadQuestions(contentQuestions, tag);
    // With QUESTIONS 5, three chosen and a thread of four, this is min(4, 2) = 2. It is 0 or less
    // once chosen is full.
    const qint64 count = std::min<qint64>(thread.size(), QUESTIONS - chosen.size());
    // A count of 0 would draw the whole thread.
    if (count <= 0)
        return true;
    for (const int number : TRandom::randomSequence(thread, count)) {
        chosen.append(number);
        pool.removeAll(number);
    }
    return true;
}

void TCourseEntryDrill::removeThreadQuestions(int questionNum, QList<int> &list) const
{
    // Without a thread the list stays as it is, even if it holds the question itself.
    const QString tag = threadOf(contentQuestions, questionNum);
    if (tag.isEmpty())
        return;
    for (const int number : threadQuestions(contentQuestions, tag))
        list.removeAll(number);
}

void TCourseEntryDrill::clearChildren()
{
    contentQuestions.clear();
    storedContentQuestions.clear();
    majorFiguredChords.clear();
    storedMajorFiguredChords.clear();
    minorFiguredChords.clear();
    storedMinorFiguredChords.clear();
    // The assignment replaces the whole object, its modified flag included, so the flag is cleared
    // afterwards.
    entryOptions = TLevelCourseEntryOptions();
    setOptionsModified(false);
}
