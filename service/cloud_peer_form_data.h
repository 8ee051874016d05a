#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>

// The parts of a multipart/form-data body as the service's upload addresses read them.
namespace TCloudPeerFormData {

// One part: its Content-Disposition value and its bytes.
struct Part
{
    QByteArray disposition;
    QByteArray body;
};

// The parts in the order they came, up to the closing delimiter; empty when the content
// type names no boundary. A part whose headers do not end before the next delimiter ends
// the list.
QList<Part> parts(const QByteArray &contentType, const QByteArray &body);
// The quoted value of a parameter of a Content-Disposition ("name", "filename"); empty
// when it has none.
QByteArray dispositionValue(const QByteArray &disposition, const QByteArray &name);

} // namespace TCloudPeerFormData
