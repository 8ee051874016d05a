/*
 * Loads the lesson rows into one shared list and turns them into choice lists. readDB fills the
 * list, retranslate refreshes the texts in place, and values builds a fresh list from the texts as
 * they stand. After a change of language, retranslate therefore has to run before values is called
 * again.
 */
#include "content/topics/lesson.h"

#include "content/music/duration.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>

QSharedPointer<TLessonData> TLessonData::instance()
{
    static const QSharedPointer<TLessonData> data(new TLessonData);
    return data;
}

bool TLessonData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Cleared before the query runs, so a failed exec also leaves no lessons from an earlier read.
    lessons.clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * from g_lesson g order by lesson_num")))
        return false;
    // The column positions are looked up once, before the loop, so that rows are read by index.
    const QSqlRecord columns = query.record();
    const int number = columns.indexOf(QLatin1String("LESSON_NUM"));
    const int name = columns.indexOf(QLatin1String("LESSON_NAME"));
    const int description = columns.indexOf(QLatin1String("LESSON_DESC"));
    const int fileName = columns.indexOf(QLatin1String("LESSON_FILENAME"));
    const int hidden = columns.indexOf(QLatin1String("HIDDEN"));
    QList<TLessonPtr> read;
    while (query.next()) {
        auto lesson = TLessonPtr::create();
        lesson->lessonNum = query.valueIntAt(number);
        lesson->name.setSourceUtf8(query.valueByteArrayAt(name), true);
        lesson->description.setSourceUtf8(query.valueByteArrayAt(description), true);
        lesson->fileName = query.valueStringAt(fileName);
        lesson->hidden = query.valueBoolAt(hidden);
        read.append(lesson);
    }
    // A fetch error ends the rows early: the list stays empty rather than short.
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), query.lastQuery(), 0);
        return false;
    }
    lessons = read;
    return true;
}

void TLessonData::retranslate()
{
    // as_const keeps the loop from detaching the list; the lessons can still change, because the
    // pointers lead to non-const objects.
    for (const TLessonPtr &lesson : std::as_const(lessons)) {
        lesson->name.retranslate();
        lesson->description.retranslate();
    }
}

TIntTextList TLessonData::values(int terminology, bool includeHidden) const
{
    TIntTextList list(int(lessons.size()));
    for (const TLessonPtr &lesson : lessons) {
        if (includeHidden || !lesson->hidden)
            list.add(lesson->lessonNum, TDuration::expandTags(lesson->name.text(), terminology));
    }
    list.sortByText();
    return list;
}
