#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>

// The binary JSON document form (Qt 5's raw JSON data) in which course-result questions
// and library choice options are stored.

// Bytes that are not a valid binary JSON document give a null document.
QJsonDocument binaryJsonToDocument(const QByteArray &bytes);
QByteArray documentToBinaryJson(const QJsonDocument &document);
