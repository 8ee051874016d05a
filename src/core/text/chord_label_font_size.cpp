/*
 * Gives the chord label size from an installed reader function, or the default while there is
 * none; installing null brings the default back.
 */
#include "core/text/chord_label_font_size.h"

namespace {

constexpr double defaultPointSize = 12.0;

TChordFontSizeReader &reader()
{
    static TChordFontSizeReader installed = nullptr;
    return installed;
}

} // namespace

void setChordLabelFontSizeReader(TChordFontSizeReader newReader)
{
    reader() = newReader;
}

double chordLabelFontPointSize()
{
    return reader() ? reader()() : defaultPointSize;
}
