/*
 * Binds a class level's numbers to named SQL placeholders, supplies its key text and table name,
 * and finds a level in a list by walking it from the front.
 */
#include "content/topics/class_level.h"
#include "content/topics/class_level_list.h"

#include "database/sql/sql_query.h"

TClassLevel::TClassLevel(int classNum, int topicNum, int syllabusNum, int levelDefNum)
    : classNum(classNum)
    , topicNum(topicNum)
    , syllabusNum(syllabusNum)
    , levelDefNum(levelDefNum)
{
}

TClassLevel::~TClassLevel() = default;

void TClassLevel::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":CLASS_NUM"), classNum);
    query.bindInt(QStringLiteral(":TOPIC_NUM"), topicNum);
    query.bindInt(QStringLiteral(":SYLLABUS_NUM"), syllabusNum);
    // Class, topic and syllabus identify the row, as in keyString, so a key-only statement stops
    // here; the level is the single value outside the key.
    if (keyOnly)
        return;
    query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), levelDefNum);
}

QString TClassLevel::keyString() const
{
    return QStringLiteral("%1,%2,%3").arg(classNum).arg(topicNum).arg(syllabusNum);
}

QString TClassLevel::tableName() const
{
    return QStringLiteral("G_CLASSLEVELS");
}

TClassLevelPtr TClassLevelList::find(int classNum, int topicNum, int syllabusNum) const
{
    // Compares all three key numbers, because one list can hold the same topic under several
    // syllabi.
    for (const TClassLevelPtr &level : *this) {
        if (level->classNum == classNum && level->topicNum == topicNum && level->syllabusNum == syllabusNum)
            return level;
    }
    return TClassLevelPtr();
}
