/*
 * Builds an entry from both its parts, copying the text.
 */
#include "core/int_text.h"

TIntText::TIntText(int value, const QString &text)
    : value(value)
    , text(text)
{
}
