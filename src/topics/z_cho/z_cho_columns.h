#pragma once

#include <QtCore/QString>

// The level-table columns that switch the chord topics' two question types on or off.
// Their placeholders are the names with a leading ":".
namespace TZChoColumns {

inline const QString Question1 = QStringLiteral("QUESTION_1");
inline const QString Question2 = QStringLiteral("QUESTION_2");

} // namespace TZChoColumns
