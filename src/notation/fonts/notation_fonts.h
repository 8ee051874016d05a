#pragma once

#include <QtCore/QString>

// Registers the music and phonetic fonts and builds the glyph table and the built-in
// text fonts, once per process; later calls do nothing. Needs the application object.
void notationFontsLoad();
// The family under which the music font (Bravura) was registered; its own name when
// registration failed, so that the system's substitute is asked for.
QString notationMusicFontFamily();
// 96 / the primary screen's logical vertical DPI, fixed by the first notationFontsLoad.
double notationFontFactor();
// Debug output of a registered application font: its families and their styles.
void fontFamiliesDump(int fontId, const QString &label);
