/*
 * Supplies the program's single string translator, a stateless object that passes each lookup on
 * to QCoreApplication.
 */
#include "database/translated/qt_translator_wrapper.h"

#include <QtCore/QCoreApplication>

namespace {

const QtTranslatorWrapper qtTranslatorWrapper;

} // namespace

void QtTranslatorWrapper::translate(QString &text, const char *context, const QByteArray &source,
                                    const QString &sourceText) const
{
    // The count of -1 means no plural handling. Qt takes the UTF-8 source directly, so sourceText
    // is not needed.
    text = QCoreApplication::translate(context, source.constData(), nullptr, -1);
}

const TTranslatedStringTranslator *translatedStringTranslator()
{
    return &qtTranslatorWrapper;
}
