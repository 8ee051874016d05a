#pragma once

#include <QString>

class TTranslatedStringBase;

// The format with %1 replaced by the field's current text and %2 by second, in one
// substitution, so that a "%2" inside the name stays as it is.
QString formatWithTranslatedName(const QString &format, const TTranslatedStringBase &name, const QString &second);
