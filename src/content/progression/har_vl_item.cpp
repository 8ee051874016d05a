/*
 * Searches a list of voice-leading items by effective voice and degree; an item on the sought
 * voice must have its note set, as it is dereferenced.
 */
#include "content/progression/har_vl_item.h"

bool THar_VLItem::listHasVoiceDegree(const QList<THar_VLItem *> &items, int voice, const TScaDeg &degree)
{
    for (const THar_VLItem *item : items) {
        if (item->effectiveVoice() == voice && *item->note == degree)
            return true;
    }
    return false;
}
