/*
 * Keeps a UTF-8 source, the shown text and a translate flag in copy-on-write data. The setters
 * store the source before the text, because translatedSource() reads it back from there. The shown
 * text is computed once and kept, so a language change shows only after retranslate().
 */
#include "database/translated/translated_string_base.h"

#include "database/translated/translated_string_translator.h"

TTranslatedStringBase::TTranslatedStringBase()
    : d(new Data)
{
}

TTranslatedStringBase::TTranslatedStringBase(const TTranslatedStringBase &other) = default;

TTranslatedStringBase &TTranslatedStringBase::operator=(const TTranslatedStringBase &other) = default;

TTranslatedStringBase::~TTranslatedStringBase() = default;

void TTranslatedStringBase::clear()
{
    d->source.clear();
    d->text.clear();
}

void TTranslatedStringBase::retranslate()
{
    d.detach();
    if (d->translate)
        d->text = translatedSource();
}

void TTranslatedStringBase::setSource(const QString &source, bool translate)
{
    d->source = source.toUtf8();
    d->translate = translate;
    d->text = translate ? translatedSource() : source;
}

void TTranslatedStringBase::setSourceUtf8(const QByteArray &source, bool translate)
{
    d->source = source;
    d->translate = translate;
    d->text = translate ? translatedSource() : QString::fromUtf8(source);
}

// The flag stays untouched, so the text is not translated now even when the flag is set.
void TTranslatedStringBase::setText(const QString &text)
{
    d->source = text.toUtf8();
    d->text = text;
}

// Calls the subclass's context(), so it must not be used from this class's constructors or
// destructor.
QString TTranslatedStringBase::translatedSource() const
{
    QString text;
    translatedStringTranslator()->translate(text, context(), d->source, QString::fromUtf8(d->source));
    return text;
}
