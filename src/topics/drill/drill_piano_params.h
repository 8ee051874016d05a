/*
 * Holds two display settings that Qt can read and write by name; a fresh object hides the names on
 * the keys.
 */
#pragma once

#include "sound/instruments/controller_options.h"
#include "topics/drill/drill.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// Settings of the on-screen keyboard of a question.
class TDrill::PianoParams
{
    Q_GADGET
    Q_PROPERTY(int octaveAdjustDisplay MEMBER octaveAdjustDisplay)
    Q_PROPERTY(ControllerOptions::NamesOnKeys keyboardNamesOnWhite MEMBER keyboardNamesOnWhite)

public:
    friend bool operator==(const PianoParams &a, const PianoParams &b) = default;

    ControllerOptions::NamesOnKeys keyboardNamesOnWhite = ControllerOptions::NamesOnKeys::Hide;
    // Starts at -1 rather than 0, so readers must be ready for a negative value.
    int octaveAdjustDisplay = -1;
};

Q_DECLARE_METATYPE(TDrill::PianoParams)
