#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtXml/QDomElement>

// Helpers that the parts of THttpIBase::RequestBase share; not for other code.
namespace THttpIBase::Private {

// Whether values of the type travel under a protocol type name of their own (a float
// travels as a double and is not one of them).
bool isProtocolType(int typeId);

// A value's text: the attribute "v", or the element's text when "v" is missing or empty.
QString valueText(const QDomElement &element);

// Reads a value's text as the type. An empty text leaves the value as it was. Returns
// why the text could not be read, or an empty text when it could.
QString readValueText(const QString &text, QMetaType type, QVariant &value);

} // namespace THttpIBase::Private
