#include "content/music/pitch_list.h"

TPitchList::TPitchList(const QList<TPitch> &pitches)
    : QList<TPitch>(pitches)
{
}
