/*
 * Sets only the duration and the tag; the other members keep their in-class defaults.
 */
#include "content/melody/mel_note.h"

TMel_Note::TMel_Note(const TDuration &duration, int tag)
    : duration(duration)
    , tag(tag)
{
}
