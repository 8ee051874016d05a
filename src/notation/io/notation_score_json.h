#pragma once

#include "core/json/json_converters.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>

class TNotationScore;

// Scores inside the program's JSON records: the "notation" element of the native document
// as a JSON object, written and read by the score's own document writer and reader.

// JSON null for no score and for a score with nothing in it (no bars and neither of the
// two palette texts that a score without bars may carry).
QJsonValue scoreToJson(const QSharedPointer<TNotationScore> &score);
// Null for JSON null, for anything that is not a non-empty object and for a document that
// does not read (the error is logged).
QSharedPointer<TNotationScore> scoreFromJson(const QJsonValue &value);

template<>
struct TJsonCustomConverter<QSharedPointer<TNotationScore>>
{
    static QJsonValue toJson(const QSharedPointer<TNotationScore> &score) { return scoreToJson(score); }
    static QSharedPointer<TNotationScore> fromJson(const QJsonValue &value) { return scoreFromJson(value); }
};

// Reports a refused registration of a type's converters (the result of
// registerJsonConverters): values of that type would otherwise become JSON null in every
// record without a word. Logs the type at critical level and returns false when refused.
bool jsonRegistrationCheck(bool registered, const char *typeName);
