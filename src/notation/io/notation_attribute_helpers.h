#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

class INotationWriter;

// Readers and writers of attribute values of notation documents.

// True exactly for "yes"; anything else is false, never an error.
bool attributeYesNo(const QString &text);
// A number in the C locale rounded half away from zero (2.5 reads as 3, 1e2 as 100),
// stored when min equals max (no range) or it lies in [min, max]. False, with value
// untouched, for no number, a value beyond the int range or one outside the range.
bool attributeIntParse(const QString &text, int &value, int min, int max);
// For fields whose document range is wider than layout can bear: any finite number is
// accepted, rounded as above and brought into [min, max]. False, value untouched, for
// no number or an infinite one.
bool attributeIntClampedParse(const QString &text, int &value, int min, int max);
// A Qt colour name (#rrggbb as written, other hex forms, SVG names); false and colour
// untouched when it names no colour.
bool attributeColorParse(QStringView text, QColor &colour);
// A colour as documents write it: #rrggbb.
QString attributeColorText(const QColor &colour);
// A meter code as "time-sig-type": "common", "cut-common" or "none" for those codes,
// otherwise "meter" with "meter-count" and "meter-unit".
void attributeMeterWrite(INotationWriter &writer, int code);
// The meter code the meter attributes of an element name: "meter-count" with "meter-unit"
// when both are set, else "time-sig-type"; code is left alone when neither is given. The
// error text names the element ("Unrecognised bar meter values 5 and 3"); empty on success.
QString attributeMeterResolve(int meterCount, int meterUnit, const QString &timeSigType, const QString &element,
                              int &code);
