#pragma once

#include "content/harmony/figured_chords_selection_type.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>

// How a question prepares figured chords: which modulations are allowed, what the
// student may edit and which chords are offered in major and minor keys. The first two
// fields belong to the moment of use, not to the stored question: whether the first chord
// is given by the question, and whether earlier answers are cleared.
class PrepareFiguredParams
{
    Q_GADGET
    Q_PROPERTY(bool allowDirect MEMBER allowDirect)
    Q_PROPERTY(bool allowPivot MEMBER allowPivot)
    Q_PROPERTY(bool symbolsEdit MEMBER symbolsEdit)
    Q_PROPERTY(bool assessInversions MEMBER assessInversions)
    Q_PROPERTY(TFiguredChordsSelectionTypeNS::FiguredKeyAction startKeyAction MEMBER startKeyAction)
    Q_PROPERTY(TFiguredChordsSelectionTypeNS::FiguredKeyAction modsAction MEMBER modsAction)
    Q_PROPERTY(QList<int> majorChords MEMBER majorChords)
    Q_PROPERTY(QList<int> minorChords MEMBER minorChords)

public:
    friend bool operator==(const PrepareFiguredParams &a, const PrepareFiguredParams &b) = default;

    bool firstChordGiven = false;
    bool clearAnswers = false;
    bool allowDirect = false;
    bool allowPivot = false;
    bool symbolsEdit = true;
    bool assessInversions = true;
    TFiguredChordsSelectionTypeNS::FiguredKeyAction startKeyAction = TFiguredChordsSelectionTypeNS::Show;
    TFiguredChordsSelectionTypeNS::FiguredKeyAction modsAction = TFiguredChordsSelectionTypeNS::Show;
    QList<int> majorChords;
    QList<int> minorChords;
};

Q_DECLARE_METATYPE(PrepareFiguredParams)
