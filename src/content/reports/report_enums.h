#pragma once

#include <QtCore/QObject>

// Choices of the reports: which attempts of a course or test a report counts, and what
// a score of an incomplete attempt is measured against.
namespace Reports {
Q_NAMESPACE

enum class AttemptType { Last, All, Combined, Single, BestScore, WorstScore };
Q_ENUM_NS(AttemptType)

enum class IncompleteTotal { UseAttempted, UseTotal };
Q_ENUM_NS(IncompleteTotal)

} // namespace Reports
