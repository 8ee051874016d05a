#pragma once

#include "content/theory_reference/chord_symbol_options.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

// A syllabus as far as the chord library needs it: its drill options row and the chord
// symbols its drills use.
struct TSyllabus
{
    int syllabusNum = 0;
    int drillOptionsNum = 0;
    TChordSymbolOptions chordSymbolOptions;
};

class TSyllabusList : public QList<QSharedPointer<TSyllabus>>
{
public:
    using QList<QSharedPointer<TSyllabus>>::QList;
};
