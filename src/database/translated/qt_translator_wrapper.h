#pragma once

#include "database/translated/translated_string_translator.h"

// Translates through the translators the application has installed, so the translation
// system's catalogues (program, content and Qt's own) decide; without a translation the
// source itself comes back.
class QtTranslatorWrapper : public TTranslatedStringTranslator
{
public:
    void translate(QString &text, const char *context, const QByteArray &source,
                   const QString &sourceText) const override;
};
