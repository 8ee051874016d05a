/*
 * Adds removal and text output to a list of pitches. Removal compares the fields itself because
 * the pitch's own equality includes courtesyAcc and would miss a pitch differing only there.
 */
#include "content/music/pitch_list.h"

#include <QtCore/QStringList>

TPitchList::TPitchList(const QList<TPitch> &pitches)
    : QList<TPitch>(pitches)
{
}

bool TPitchList::removePitch(const TPitch &pitch)
{
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i).noteName == pitch.noteName && at(i).octave == pitch.octave) {
            removeAt(i);
            return true;
        }
    }
    return false;
}

QString TPitchList::toString() const
{
    QStringList texts;
    texts.reserve(size());
    for (const TPitch &pitch : *this)
        texts.append(pitch.toString());
    return texts.join(QLatin1Char(','));
}
