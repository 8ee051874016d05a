#pragma once

#include <QtGui/QColor>

// Default highlight colours of notation symbols from the skin, read once a run (until
// the skin gives a valid colour).

// The skin's colour of the role, read into cache while cache holds no valid colour.
QColor cachedSkinColor(QColor &cache, int role);

// The colour of a highlighted event.
QColor notationNormalColor();
// The background behind highlighted symbols.
QColor notationHighlightColor();
// The signs of a measure whose voice is not enabled.
QColor notationDisabledColor();
// The play-position line and the events being played.
QColor notationPlayColor();
