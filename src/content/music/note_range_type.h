#pragma once

#include <QtCore/QString>

// How a topic's default note range is chosen: 0 Unused, 1 Default, 2 Vocal, 3 Custom,
// stored as the one-letter codes "U", "D", "V" and "C".

// True and the type set when the text is exactly one of the codes; false and the type
// unchanged otherwise.
bool rangeTypeFromText(const QString &text, int &rangeType);
// The code, or an empty text for a number that is no range type.
QString rangeTypeText(int rangeType);
// The English name ("Vocal"), or an empty text for a number that is no range type.
QString rangeTypeName(int rangeType);
