/*
 * Supplies a default metre name, translated anew at each call.
 */
#include "content/music/meter_item.h"

QString TMeterItem::defaultName()
{
    return tr("Simple Quadruple");
}
