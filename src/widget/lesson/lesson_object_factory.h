#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QWidget;

// What a creator of an embedded lesson object is given: the element's type and data, the
// page it is on (empty for text pages), its other attributes, the rhythm terminology of the
// lesson widget and the parent to give the widget.
struct TLessonObjectRequest {
    QString type;
    QString data;
    QString pageUrl;
    QStringList names;
    QStringList values;
    int terminology = 0;
    QWidget *parent = nullptr;
};

// Makes the widget of one object type, or null when it cannot.
using TLessonObjectCreator = std::function<QWidget *(const TLessonObjectRequest &request)>;

// The creators of the embedded lesson objects, keyed by the object's type name (compared
// exactly). A type without a creator has no widget: its object keeps an empty space.
namespace TLessonObjectFactory {
// Replaces any creator the type had; an empty creator removes it.
void registerCreator(const QString &type, TLessonObjectCreator creator);
void unregisterCreator(const QString &type);
bool hasCreator(const QString &type);
QWidget *create(const TLessonObjectRequest &request);

// Every object type a lesson page may name, in the order of the page vocabulary.
const QStringList &objectTypes();
// The properties a page attribute may set on the widget of the type: those of the
// widget's own class, never inherited ones such as a style sheet or a window title.
// Empty for a type without settable properties and for an unknown type.
QStringList settableProperties(const QString &type);
} // namespace TLessonObjectFactory
