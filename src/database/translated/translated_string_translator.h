#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Where translated texts get their translations. The program has one translator for the
// whole run (the Qt wrapper below); the seam keeps the texts independent of how
// translations are looked up.
class TTranslatedStringTranslator
{
public:
    virtual ~TTranslatedStringTranslator() = default;

    // Puts into text the translation of source (UTF-8) in context; sourceText is the same
    // source already decoded, for translators that need it.
    virtual void translate(QString &text, const char *context, const QByteArray &source,
                           const QString &sourceText) const = 0;
};

// The translator every translated text uses; set when the program loads, never changed.
const TTranslatedStringTranslator *translatedStringTranslator();
