#pragma once

#include "notation/model/notation_rect.h"
#include "notation/symbols/notation_accidental.h"

#include <QtCore/QString>

class INotationReader;
class INotationWriter;

// One note of an event: its pitch and accidental, tie, editability and the layout data
// the event draws with it.
class TNotationNote : public TNotationAccidental
{
public:
    TNotationNote() = default;

    // Called before each layout: clears what the last layout linked and resolved.
    void StaffPositionSet(int clef, bool unpitched) override;

    QString AttributeRead(INotationReader &reader);
    // Pitch, courtesy, editability and tie; no layout data.
    TNotationNote *Clone() const;
    // Colours, editability and highlight; the tie does not count.
    bool HasExtras() const;
    // Widened by 2 on each side when the note needs ledger lines.
    TNotationRect HeadRect() const;
    int LeftEdge() const;
    // Reads the attributes of a "note" element and its end; empty or the first problem.
    QString Read(INotationReader &reader);
    int RightEdge() const;
    // The "note" element; in full with its pitch, and then a note showing a courtesy
    // accidental is listed in the writer's courtesyNotes at the writer's indexes.
    void Write(INotationWriter &writer, bool full) const;

    bool editable = true;
    // 0 not tied; otherwise tied to the same pitch in the next event. The layout makes it
    // 1 (partner in the same row) or 2 (partner in a later row); 3 is never resolved.
    qint32 tieState = 0;
    qint32 dotCount = 0;
    TNotationRect dotsRect;
    TNotationPoint dotsAnchor;
    TNotationGlyphItem head;
    qint32 tieBelow = 0;
    bool tieIncoming = false;
    TNotationNote *tiePartner = nullptr;
};

class TNotationNoteList : public TNotationAccidentalList
{
public:
    TNotationNoteList() = default;

    // Where a chord holds the same letter twice in one octave, both show their accidental.
    void AccidentalClashResolve();
    void Append(TNotationNote *note) { TNotationSymbolList::Append(note); }
    TNotationNote *Item(int n) const { return static_cast<TNotationNote *>(At(n)); }
    // Item n; at n = count a new default note is appended.
    TNotationNote *Note(int n);
    TNotationNote *NoteAdd(int noteName, int octave, bool tied, bool courtesy);
};

// The note-name texts of notation documents: "Cbb", "Cb", "C", "C#", "C##" ... "B##".
QString notationNoteNameText(int noteName);
// The empty text is no note (35); anything but the 35 texts fails.
bool notationNoteNameParse(const QString &text, int &noteName);
