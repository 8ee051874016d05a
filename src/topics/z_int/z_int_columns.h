#pragma once

#include <QtCore/QString>

// The level-table columns that switch the interval topic's three question types on or off.
// Their placeholders are the names with a leading ":".
namespace TZIntColumns {

inline const QString Question1 = QStringLiteral("QUESTION_1");
inline const QString Question2 = QStringLiteral("QUESTION_2");
inline const QString Question3 = QStringLiteral("QUESTION_3");

} // namespace TZIntColumns
