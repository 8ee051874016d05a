#pragma once

#include "notation/model/notation_enums.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>

// A text font of the score, addressed by font role: how texts in it are anchored at
// their position and measured.
struct TNotationTextFont
{
    TNotationTextFont(const QFont &font, const QColor &colour, TNotationAlignNS::TNotationAlign horizontalAnchor,
                      TNotationVAlignNS::TNotationVAlign verticalAnchor, Qt::Alignment boxAlignment,
                      bool baselineText, double fontFactor);

    // Equal font, colour, anchors, box alignment and baseline flag.
    bool SameAs(const TNotationTextFont &other) const;

    QFont font;
    // Only run-time (user) fonts have a colour of their own.
    QColor colour;
    TNotationAlignNS::TNotationAlign horizontalAnchor;
    TNotationVAlignNS::TNotationVAlign verticalAnchor;
    Qt::Alignment boxAlignment;
    // Measured by its tight rectangle and drawn at a point on the baseline, not into a box.
    bool baselineText;
    // The font as texts are measured: its point size multiplied by the font factor.
    QFont scaledFont;
    QFontMetrics metrics;
};
