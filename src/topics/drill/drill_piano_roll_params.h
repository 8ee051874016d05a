/*
 * Holds the bar count and two key display settings, readable and writable by name through Qt; a
 * fresh object has one bar and hides the names on the keys.
 */
#pragma once

#include "sound/instruments/controller_options.h"
#include "topics/drill/drill.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// Settings of the piano-roll controller of a question.
class TDrill::PianoRollParams
{
    Q_GADGET
    Q_PROPERTY(int numBars MEMBER numBars)
    Q_PROPERTY(int octaveAdjustDisplay MEMBER octaveAdjustDisplay)
    Q_PROPERTY(ControllerOptions::NamesOnKeys keyboardNamesOnWhite MEMBER keyboardNamesOnWhite)

public:
    friend bool operator==(const PianoRollParams &a, const PianoRollParams &b) = default;

    ControllerOptions::NamesOnKeys keyboardNamesOnWhite = ControllerOptions::NamesOnKeys::Hide;
    int numBars = 1;
    // Starts at -1, so an untouched value differs from an explicit 0.
    int octaveAdjustDisplay = -1;
};

Q_DECLARE_METATYPE(TDrill::PianoRollParams)
