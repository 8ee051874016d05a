#pragma once

#include "content/melody/mel_note_set.h"

#include <QtCore/QList>

#include <memory>
#include <vector>

// The melody note sets of the content database. One list for the process, filled after
// sign-in on the GUI thread and only read between loads.
class TMel_NoteSetList : public std::vector<std::unique_ptr<TMel_NoteSet>>
{
public:
    static TMel_NoteSetList &instance();

    // The set of that number; null when none is loaded.
    const TMel_NoteSet *find(int noteSetNum) const;
};

// The sets of the tonality whose degree numbers are exactly the given ones.
QList<const TMel_NoteSet *> noteSetsWith(const TMel_NoteSetList &list, int tonality, const QList<int> &degrees);
// The sets of the tonality whose degree numbers all lie among the given ones.
QList<const TMel_NoteSet *> noteSetsWithin(const TMel_NoteSetList &list, int tonality, const QList<int> &degrees);
// The number of a set drawn at random; -1 for an empty list.
int randomNoteSetNumber(const QList<const TMel_NoteSet *> &sets);
