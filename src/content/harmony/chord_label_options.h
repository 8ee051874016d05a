#pragma once

#include "content/harmony/figured_system.h"

// How a harmony chord is named: by name and inversion, by the scale degree of its root, or by
// its symbol; which of the chord's prepared texts the symbol comes from; and how a cadential
// six-four is written.
struct TChordLabelOptions
{
    enum LabelKind { lkNameInversion = 0, lkScaleDegree = 1, lkSymbol = 2 };
    enum Terminology { tmSymbols = 0, tmTextUpper = 1, tmTextByTonality = 2 };

    int labelKind = lkNameInversion;
    int terminology = tmSymbols;
    bool figuredBass = true;          // I, I6 rather than I, Ib
    bool germanInversionNames = false; // German figure names when the program speaks German
    FiguredSystemNS::FiguredSystem figuredSystem = FiguredSystemNS::FiguredSystem::I64;
};
