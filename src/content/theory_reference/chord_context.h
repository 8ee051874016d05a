#pragma once

#include "content/music/sca_deg.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

// A place where chords are used: a scale degree with its accidental in a tonality (1 major,
// 2 minor). The library holds each context once; chords link to them.
struct TChordContext
{
    int contextNum = 0;
    TScaDeg degree;
    int tonality = 1;

    // The degree number followed by " #", " ##", " b" or " bb" for its accidental.
    QString degreeText() const;
};

// A chord's link to one of its contexts; nonStandard when the chord is borrowed or
// chromatic there.
struct TChordContextEntry
{
    QSharedPointer<TChordContext> context;
    bool nonStandard = false;

    int contextNum() const { return context ? context->contextNum : 0; }
};

using TChordContextEntries = QList<TChordContextEntry>;
