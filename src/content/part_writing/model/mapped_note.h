#pragma once

#include <QtCore/QString>

class TNotationNote;

namespace TPartWriting {

class ScoreIndex;

// A notation note as the analysis sees it, with the index of the score that holds it.
class MappedNote
{
public:
    MappedNote(TNotationNote *notationNote = nullptr, const ScoreIndex *scoreIndex = nullptr)
        : notationNote(notationNote), scoreIndex(scoreIndex)
    {
    }

    TNotationNote *notationNote = nullptr;
    const ScoreIndex *scoreIndex = nullptr;
};

// "C4" for middle C; a note without a notation note prints "nn-2".
QString mappedNoteText(const MappedNote *note);

} // namespace TPartWriting
