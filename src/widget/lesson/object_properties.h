#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

// Sets the widget's Qt properties from the other attributes of its object element, in list
// order. An attribute names a property without regard to case; only the properties that
// the page vocabulary lets pages set for the object's type are set, and only writable ones.
// Every other name (inherited properties such as a style sheet or window title included)
// and the names "type", "width" and "height" are skipped. Values are given as text and
// converted to the property's type.
void applyObjectProperties(QWidget *widget, const QString &type, const QStringList &names,
                           const QStringList &values);
