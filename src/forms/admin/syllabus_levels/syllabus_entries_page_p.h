#pragma once

#include <QtCore/QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSyllabusEntriesPage)

// The five four-bit fields of a level's chord-selection value; bits from 20 up are cleared
// whenever one field is written.
inline constexpr int FieldMask = 0xF;
inline constexpr int StartingKeyShift = 4;
inline constexpr int ModulationsShift = 8;
inline constexpr int DirectShift = 12;
inline constexpr int PivotShift = 16;
inline constexpr int LowFieldsMask = 0xFFFFF;
