#pragma once

#include "database/translated/translated_field.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QSqlDatabase;
class TIntTextList;
class TTaskResult;

// One explanatory page of the program: its number, name and description (translated), the
// file name of its HTML page and whether choice lists leave it out. A name may hold tags
// between [[ and ]]; those that begin with duration name a note value.
class TLesson
{
public:
    int lessonNum = 0;
    TTranslatedField<59> name;
    TTranslatedField<60> description;
    QString fileName;
    bool hidden = false;
};

using TLessonPtr = QSharedPointer<TLesson>;

// The program's lessons, read once after sign-in, in lesson number order. Callers look a
// lesson up by searching the list in order.
class TLessonData
{
public:
    virtual ~TLessonData() = default;

    static QSharedPointer<TLessonData> instance();

    // Replaces the list by the lessons of the database; a failure leaves it empty.
    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    void retranslate();
    // The lessons for a choice list, sorted by their names with the tags expanded in the
    // note-value terminology; hidden lessons only when asked for.
    TIntTextList values(int terminology, bool includeHidden) const;

    QList<TLessonPtr> lessons;
};
