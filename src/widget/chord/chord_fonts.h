#pragma once

#include <QtGui/QFont>

#include <array>

// The four text fonts of chord symbols, one table per process:
// 0 text ("Arial" 12): jazz root, bass and the unraised part of the quality;
// 1 raised ("Arial" 8): the raised part of a jazz quality;
// 2 numeral ("Times New Roman" 12): key prefix, numeral, bracket, slash, applied part;
// 3 figure ("Times New Roman" 8): figures and the sign after the numeral.
enum TChordFontKind { ChordFontText = 0, ChordFontRaised = 1, ChordFontNumeral = 2, ChordFontFigure = 3 };
using TChordFontTable = std::array<QFont, 4>;

// The table, built on the first call with every size times the chord font factor.
const TChordFontTable &chordFonts();
// Sets the chord font factor: a simulated DPI divided by the primary screen's logical DPI;
// 0 or less gives 1. Only a table built afterwards takes the factor.
void setChordFontDpi(int dpi);
double chordFontFactor();
// The point size of the numeral font, which chord labels written as rich text take.
double chordFontPointSize();
