#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One chord of a tonality's chord table: the name a chord list shows (a Roman-numeral symbol
// text that the chord delegate draws) and the chord's number in the harmony data.
struct THarChordTableEntry
{
    QString name;
    int chordNum = 0;

    friend bool operator==(const THarChordTableEntry &a, const THarChordTableEntry &b) = default;
};

using THarChordTable = QList<THarChordTableEntry>;
