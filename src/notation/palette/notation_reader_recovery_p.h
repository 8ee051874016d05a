#pragma once

#include <QtCore/QString>

class INotationReader;

// Getting a reader back in step after an element failed part-way, so that the elements
// after it are read as usual.

// The reader stands at the element name, whose own reading failed (after its attributes,
// or on a child where none may be): consumes the rest of it, children included.
void elementRestSkip(INotationReader &reader, const QString &name);
// The reader stands somewhere inside the element name, at any depth (a nested reader
// failed): consumes everything up to and including that element's end.
void elementSkipTo(INotationReader &reader, const QString &name);
