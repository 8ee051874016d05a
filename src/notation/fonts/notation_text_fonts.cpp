/*
 * Serves text fonts from two lists under one role number: built-in fonts count from 0, user fonts
 * from FontUser. Measuring a text looks up its role, takes the size from the scaled metrics and
 * anchors a rectangle of that size at the origin. notationTextFontsBuild has to run first, since
 * it fills the built-in list and sets the factor for user fonts added later; user fonts already
 * there keep theirs.
 */
#include "notation/fonts/notation_text_fonts.h"

#include <memory>
#include <vector>

namespace {

using FontList = std::vector<std::unique_ptr<TNotationTextFont>>;

FontList &builtInFonts()
{
    static FontList fonts;
    return fonts;
}

// Fonts are held by pointer, so a font's address survives the growth of the list.
FontList &userFonts()
{
    static FontList fonts;
    return fonts;
}

double &userFontFactor()
{
    static double factor = 1.0;
    return factor;
}

} // namespace

// The anchor point is (0, 0). A box of 30 by 11 anchored centre and middle runs from x -15 to 15
// and from y -5 to 6, as the halves round towards zero.
TNotationRect anchorRect(int width, int height, TNotationAlignNS::TNotationAlign horizontalAnchor,
                         TNotationVAlignNS::TNotationVAlign verticalAnchor, bool baseline, TNotationPoint &drawOffset)
{
    TNotationRect rect;
    switch (horizontalAnchor) {
    case TNotationAlignNS::AlignLeft:
        rect.x1 = 0;
        break;
    case TNotationAlignNS::AlignCenter:
        rect.x1 = -width / 2;
        break;
    case TNotationAlignNS::AlignRight:
        rect.x1 = -width;
        break;
    }
    rect.x2 = rect.x1 + width;
    switch (verticalAnchor) {
    case TNotationVAlignNS::VAlignTop:
        rect.y1 = 0;
        break;
    case TNotationVAlignNS::VAlignMiddle:
        rect.y1 = -height / 2;
        break;
    case TNotationVAlignNS::VAlignBottom:
        rect.y1 = -height;
        break;
    }
    rect.y2 = rect.y1 + height;
    drawOffset.x = rect.x1;
    // Baseline text is drawn from the bottom left of the box, other text from its top left.
    drawOffset.y = baseline ? rect.y2 : rect.y1;
    return rect;
}

void notationTextFontsBuild(double fontFactor)
{
    using namespace TNotationAlignNS;
    using namespace TNotationVAlignNS;
    userFontFactor() = fontFactor;
    const auto add = [fontFactor](const char *family, int pointSize, int weight, bool italic, TNotationAlign h,
                                  TNotationVAlign v, Qt::Alignment box, bool baseline) {
        const QFont font(QString::fromLatin1(family), pointSize, weight, italic);
        builtInFonts().push_back(std::make_unique<TNotationTextFont>(font, QColor(), h, v, box, baseline, fontFactor));
    };
    // Starting from an empty list keeps the roles right, since a role is a font's place in the
    // list: a font inserted between others renumbers those after it. Pointers to the old built-in
    // fonts end here.
    FontList().swap(builtInFonts());
    // In role order: clef octave above and below, part name and label, tuplet numbers.
    add("Times New Roman", 14, 700, true, AlignCenter, VAlignBottom, Qt::AlignLeft, true);
    add("Times New Roman", 14, 700, true, AlignCenter, VAlignTop, Qt::AlignLeft, true);
    add("Times New Roman", 14, 700, false, AlignRight, VAlignMiddle, Qt::AlignRight, false);
    add("Roboto", 12, 400, false, AlignRight, VAlignMiddle, Qt::AlignRight, false);
    add("Times New Roman", 14, 700, true, AlignCenter, VAlignBottom, Qt::AlignLeft, true);
    add("Times New Roman", 14, 700, true, AlignCenter, VAlignTop, Qt::AlignLeft, true);
    add("Times New Roman", 14, 700, true, AlignLeft, VAlignTop, Qt::AlignLeft, true);
}

const TNotationTextFont *notationTextFont(int role)
{
    if (role >= TNotationFontRoleNS::FontUser) {
        // FontUser + 2 is the third user font; a role past the end gives null.
        const std::size_t index = std::size_t(role - TNotationFontRoleNS::FontUser);
        return index < userFonts().size() ? userFonts()[index].get() : nullptr;
    }
    // Before the build the list is empty, so each built-in role gives null.
    if (role < 0 || std::size_t(role) >= builtInFonts().size())
        return nullptr;
    return builtInFonts()[std::size_t(role)].get();
}

TNotationRect textBoundingRect(const QString &text, int role, TNotationPoint &drawOffset)
{
    const TNotationTextFont *font = notationTextFont(role);
    // An unknown role gives an empty rectangle and leaves drawOffset as it was.
    if (!font)
        return {};
    // The large box keeps long lines from wrapping, while line breaks in the text still count. Of
    // either measurement only the size is used.
    const QRect measured = font->baselineText
        ? font->metrics.tightBoundingRect(text)
        : font->metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, text);
    return anchorRect(measured.width(), measured.height(), font->horizontalAnchor, font->verticalAnchor,
                      font->baselineText, drawOffset);
}

int userFontCount()
{
    return int(userFonts().size());
}

// Returns the place in the user list, not a role: FontUser has to be added before notationTextFont
// can find it. Asking again for an equal font gives the same index and adds nothing.
int userFontIndex(const QFont &font, const QColor &colour, Qt::Alignment boxAlignment,
                  TNotationVAlignNS::TNotationVAlign verticalAnchor)
{
    auto candidate = std::make_unique<TNotationTextFont>(font, colour, TNotationAlignNS::AlignCenter, verticalAnchor,
                                                         boxAlignment, false, userFontFactor());
    FontList &fonts = userFonts();
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i]->SameAs(*candidate))
            return int(i);
    }
    fonts.push_back(std::move(candidate));
    return int(fonts.size()) - 1;
}

void userFontsClear()
{
    // Indices start again at 0, so user roles and font pointers handed out before no longer hold.
    FontList().swap(userFonts());
}
