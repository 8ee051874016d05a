#include "database/translated/translated_string_base.h"

#include <QtCore/QCoreApplication>

TTranslatedStringBase::TTranslatedStringBase()
    : d(new Data)
{
}

TTranslatedStringBase::TTranslatedStringBase(const TTranslatedStringBase &other) = default;

TTranslatedStringBase &TTranslatedStringBase::operator=(const TTranslatedStringBase &other) = default;

TTranslatedStringBase::~TTranslatedStringBase() = default;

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

QString TTranslatedStringBase::translatedSource() const
{
    return QCoreApplication::translate(context(), d->source.constData(), nullptr, -1);
}
