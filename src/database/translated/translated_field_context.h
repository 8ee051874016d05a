#pragma once

#include <QtCore/QString>

// Stored texts of supplied content are translated with one translation context per
// column: the lower-case table name, a full stop and the column name. Each translatable
// column has a fixed number; the last number is the context of texts inside notation XML.
inline constexpr int TRANSLATED_FIELD_COUNT = 77;

// Null for a number without a context.
const char *translatedFieldContext(int fieldNumber);

// The stored text's translation in the column's context (the text itself when there is
// none); empty for a number without a context.
QString translateField(int fieldNumber, const QString &text);
