#pragma once

#include <QtCore/QVariant>
#include <QtSql/QtSql>

// Integer and scaled (NUMERIC, DECIMAL) values in both directions.
namespace KdIBase {

// A column value of an integer column: unchanged at scale 0 or above (as int, or as qlonglong
// when wide), otherwise by the precision policy: exact decimal text for high precision,
// the value truncated toward zero for the integer policies, the nearest double for
// low-precision double.
QVariant scaledValue(qint64 value, int scale, QSql::NumericalPrecisionPolicy policy, bool wide);

// The low-precision double of an integer of negative scale, as scaledValue gives it.
double scaledDouble(qint64 value, int scale);

// The exact integer of a bound value for an integer parameter; false when the value is not a
// number or does not fit [minimum, maximum].
bool integerParameter(const QVariant &value, qint64 minimum, qint64 maximum, qint64 *result);

// The stored integer of a bound value for a parameter of negative scale: floor(x * 10^-scale
// + 0.5). Texts and integers are scaled exactly in decimal; doubles through double
// arithmetic. False when the value is not a number or the result does not fit.
bool scaledParameter(const QVariant &value, int scale, qint64 minimum, qint64 maximum, qint64 *result);

} // namespace KdIBase
