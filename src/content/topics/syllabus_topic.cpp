/*
 * Selects, looks up and renumbers the levels of a topic within a syllabus. The methods work on
 * shared level records, in which levelNum identifies a level and levelSeqNum gives its place, so a
 * change made here is seen by each holder of the same record. Deletion only marks a record and
 * leaves it in the list, which is why the name searches pass over marked levels.
 */
#include "content/topics/syllabus_topic.h"

#include "core/int_text_list.h"

#include <algorithm>

int TSyllabusTopic::levelsFrom(QList<QSharedPointer<TLevel>> &out, int fromLevelNum, int currentLevelNum) const
{
    out.clear();
    int start = 1;
    // The starting level is turned into its place first. A test-only level can therefore set the
    // start although it is left out of the result.
    for (const QSharedPointer<TLevel> &level : levels) {
        if (level->levelNum == fromLevelNum) {
            start = level->levelSeqNum;
            break;
        }
    }
    for (const QSharedPointer<TLevel> &level : levels) {
        if (level->levelSeqNum >= start && !level->testOnly)
            out.append(level);
    }
    // The index counts within out, after the filter. With levels 11, 12 and 13 at places 1 to 3,
    // none test-only, a start of 12 and a current level of 13 put 12 and 13 in out and return 1.
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out.at(i)->levelNum == currentLevelNum)
            return int(i);
    }
    return 0;
}

TIntTextList TSyllabusTopic::values(const QList<QSharedPointer<TLevel>> &levels)
{
    TIntTextList list(int(levels.size()));
    for (const QSharedPointer<TLevel> &level : levels)
        list.add(level->levelNum, level->name.text());
    return list;
}

int TSyllabusTopic::maxLevelSeq() const
{
    int highest = 0;
    for (const QSharedPointer<TLevel> &level : levels)
        highest = std::max(highest, level->levelSeqNum);
    return highest;
}

void TSyllabusTopic::deleteLevel(qint64 index)
{
    if (index < 0 || index >= levels.size())
        return;
    levels.at(index)->setDeleted();
    // The later levels move up a place; marking them makes the syllabus write store it, so
    // the places in the database stay without a gap as they are in memory.
    for (qsizetype i = index + 1; i < levels.size(); ++i) {
        // Deleting index 1 of four levels at places 1, 2, 3, 4 turns the last two places into 2
        // and 3.
        --levels.at(i)->levelSeqNum;
        levels.at(i)->setModified();
    }
}

qint64 TSyllabusTopic::duplicateNameIndex(int index) const
{
    if (index < 0 || index >= levels.size())
        return -1;
    const QString name = levels.at(index)->name.text();
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const QSharedPointer<TLevel> &level = levels.at(i);
        if (i != index && !level->deletedFlag() && level->name.text().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qint64 TSyllabusTopic::indexOfName(const QString &name) const
{
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const QSharedPointer<TLevel> &level = levels.at(i);
        if (!level->deletedFlag() && level->name.text().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TSyllabusTopic::retranslate()
{
    for (const QSharedPointer<TLevel> &level : std::as_const(levels)) {
        level->name.retranslate();
        level->description.retranslate();
    }
}
