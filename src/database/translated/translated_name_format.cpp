/*
 * Joins a name's currently shown text and a plain text through a single two-argument arg() call.
 */
#include "database/translated/translated_name_format.h"

#include "database/translated/translated_string_base.h"

QString formatWithTranslatedName(const QString &format, const TTranslatedStringBase &name, const QString &second)
{
    return format.arg(name.text(), second);
}
