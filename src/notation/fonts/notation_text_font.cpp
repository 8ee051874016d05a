/*
 * Keeps a text font as it was requested beside a scaled copy for measuring, and compares fonts by
 * the request alone.
 */
#include "notation/fonts/notation_text_font.h"

namespace {

QFont scaled(const QFont &font, double factor)
{
    QFont copy = font;
    // A font sized in pixels reports a point size of -1 and stays unscaled. 14 points at factor
    // 0.8 become 11.2.
    if (factor != 1.0 && font.pointSizeF() > 0)
        copy.setPointSizeF(font.pointSizeF() * factor);
    return copy;
}

} // namespace

// metrics is built from scaledFont, so scaledFont must stay declared before it.
TNotationTextFont::TNotationTextFont(const QFont &font, const QColor &colour,
                                     TNotationAlignNS::TNotationAlign horizontalAnchor,
                                     TNotationVAlignNS::TNotationVAlign verticalAnchor, Qt::Alignment boxAlignment,
                                     bool baselineText, double fontFactor)
    : font(font)
    , colour(colour)
    , horizontalAnchor(horizontalAnchor)
    , verticalAnchor(verticalAnchor)
    , boxAlignment(boxAlignment)
    , baselineText(baselineText)
    , scaledFont(scaled(font, fontFactor))
    , metrics(scaledFont)
{
}

bool TNotationTextFont::SameAs(const TNotationTextFont &other) const
{
    // The scaled font and its metrics are left out, so fonts built with different factors can
    // still be equal.
    return font == other.font && colour == other.colour && horizontalAnchor == other.horizontalAnchor
        && verticalAnchor == other.verticalAnchor && boxAlignment == other.boxAlignment
        && baselineText == other.baselineText;
}
