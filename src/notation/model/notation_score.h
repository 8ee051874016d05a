#pragma once

#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_symbol_list.h"

// The score model: parts, bars, measures and every display and editing setting. Drill
// records hold scores through shared pointers. Hosts such as the notation widget derive
// from it, so it is polymorphic.
class TNotationScore
{
public:
    TNotationScore() = default;
    TNotationScore(const TNotationScore &) = delete;
    TNotationScore &operator=(const TNotationScore &) = delete;
    virtual ~TNotationScore() = default;

    // Flips one symbol's highlight in the highlight colour, keeping the list of
    // highlighted symbols; a null symbol does nothing.
    virtual void HighlightToggle(TNotationSymbol *symbol, bool foreground)
    {
        if (!symbol)
            return;
        const QColor colour = highlightColor.isValid() ? highlightColor : notationNormalColor();
        symbol->HighlightSet(!symbol->highlighted, foreground, colour, &highlightedSymbols);
    }

    // Structure

    // Layout

    // Note indexes

    // The mouse mode the document was saved with (a TNotationMouseMode); element readers
    // highlight by it.
    int documentMouseMode = 0;
    // The least space kept above and below a staff unless a measure asks otherwise.
    int minimumAboveDefault = 0;
    int minimumBelowDefault = 0;
    // Invalid: the default highlight colour.
    QColor highlightColor;
    TNotationSymbolRefList highlightedSymbols;
};
