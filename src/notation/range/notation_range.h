#pragma once

#include "notation/symbols/notation_symbol.h"

#include <QtCore/QObject>

namespace Notation {
Q_NAMESPACE

// The kinds of phrase mark; the key names are those of the document.
enum class RangeType {
    Phrase = 0,
    Crescendo = 1,
    Decrescendo = 2
};
Q_ENUM_NS(RangeType)

// A slur or hairpin drawn above or below one part between two bar positions. The score's
// range list keeps copies and draws them; a range on its own draws nothing.
class Range : public TNotationSymbol
{
public:
    Range() = default;

    // The list draws ranges, from geometry worked out afresh at every layout.
    void Draw(TCanvas *canvas, int dx, int dy) override;

    // Same part, ends, side and kind; the flags kept for copying do not count.
    bool SamePlace(const Range &other) const;

    qint32 partIndex = 0;
    qint32 startBar = 0;
    // Ticks from the start of the bar.
    qint32 startOffset = 0;
    qint32 endBar = 0;
    qint32 endOffset = 0;
    bool above = false;
    RangeType rangeType = RangeType::Phrase;
    // Carried along by copies for the editors; the score itself does not read them.
    bool erasable = true;
    qint32 reserved = 0;
};

} // namespace Notation
