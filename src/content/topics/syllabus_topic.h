#pragma once

#include "content/topics/level.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TIntTextList;

// The levels of one topic in one syllabus, in place order as read. The syllabus shares the
// level records with the editors and the drills.
class TSyllabusTopic
{
public:
    // The practice levels from the level fromLevelNum on (from place 1 when it is not in
    // the topic), test-only levels left out; returns the index of currentLevelNum among
    // them, 0 when it is not there.
    int levelsFrom(QList<QSharedPointer<TLevel>> &out, int fromLevelNum, int currentLevelNum) const;
    static TIntTextList values(const QList<QSharedPointer<TLevel>> &levels);
    int maxLevelSeq() const;
    // Marks the level deleted and closes the gap in the places behind it; its row goes when
    // the syllabus's levels are written.
    void deleteLevel(qint64 index);
    // Another level, not deleted, with the same name as the level at index (letter case
    // ignored), or -1.
    qint64 duplicateNameIndex(int index) const;
    qint64 indexOfName(const QString &name) const;
    void retranslate();

    QList<QSharedPointer<TLevel>> levels;
    int syllabusNum = 0;
    int topicNum = 0;
};
