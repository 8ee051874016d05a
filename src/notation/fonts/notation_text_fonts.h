#pragma once

#include "notation/fonts/notation_text_font.h"
#include "notation/model/notation_rect.h"

#include <QtCore/QString>

// The score's text fonts: the built-in roles (TNotationFontRole) made by
// notationFontsLoad, and user fonts registered while the program runs, role 100 + n.

// Null for a role that is not defined.
const TNotationTextFont *notationTextFont(int role);
// The rectangle of a text in a role's font, anchored at (0, 0), and where the text is
// drawn relative to the anchor; the empty rectangle for an undefined role.
TNotationRect textBoundingRect(const QString &text, int role, TNotationPoint &drawOffset);
// A width and height anchored at (0, 0). Baseline text is drawn at its bottom edge.
TNotationRect anchorRect(int width, int height, TNotationAlignNS::TNotationAlign horizontalAnchor,
                         TNotationVAlignNS::TNotationVAlign verticalAnchor, bool baseline, TNotationPoint &drawOffset);
// The index of the user font with these settings, added when there is none yet; the
// caller adds 100 for the role. User fonts are centred and drawn into a box.
int userFontIndex(const QFont &font, const QColor &colour, Qt::Alignment boxAlignment,
                  TNotationVAlignNS::TNotationVAlign verticalAnchor);
int userFontCount();
void userFontsClear();

// Made by notationFontsLoad.
void notationTextFontsBuild(double fontFactor);
