#include "application/i18n/mock_translator.h"

bool TMockTranslator::isEmpty() const
{
    return false;
}

QString TMockTranslator::translate(const char *context, const char *sourceText, const char *disambiguation,
                                   int n) const
{
    // Sources are UTF-8 (as every tr() text and stored text is): letters outside ASCII
    // must show unchanged, not as the bytes of their encoding.
    QString text = QString::fromUtf8(sourceText);
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(u - u'a' + u'A');
        else if (u >= u'A' && u <= u'Z')
            c = QChar(u - u'A' + u'a');
    }
    return text;
}
