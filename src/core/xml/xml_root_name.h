#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QIODevice;

// Recognises an XML document by the local name of its root element, before a reader is
// chosen. ok tells whether the XML read up to there was free of errors.

// Leaves ok unset when the in-memory buffer cannot be opened.
QString xmlRootName(const QByteArray &data, bool &ok);

// The device must be open for reading.
QString xmlRootNameOf(QIODevice *device, bool &ok);
