#pragma once

#include "database/translated/translated_field.h"

#include <QtCore/QString>

// A language the application offers: its code as the database stores it (de_DE) and its
// name, translated like every stored language name.
struct Ti18nLanguage
{
    QString code;
    TTranslatedField<58> name;
};
