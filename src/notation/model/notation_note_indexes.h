#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class INotationReader;
class INotationWriter;
class TNotationBar;
class TNotationEvent;
class TNotationMeasure;
class TNotationNote;
class TNotationPart;
class TNotationStaff;
class TNotationSystem;
class TNotationVoice;

// The address of one note of a score: part, measure, voice, event and note index, all
// counted from 0. Nothing checks an address against a score until it is resolved.
struct TNotationNoteIndexes
{
    friend bool operator==(const TNotationNoteIndexes &, const TNotationNoteIndexes &) = default;

    // Orders by part, measure, voice, event and note: the difference of the first fields
    // that differ, this minus other.
    int Compare(const TNotationNoteIndexes &other) const;
    // Reads the element the reader stands on; name is how messages call it. Fields read
    // before a failure keep their values.
    QString Parse(INotationReader &reader, const QString &elementName, const QString &name);
    QString ToString() const;
    // An empty element holding the non-zero indexes.
    void Write(INotationWriter &writer, const QString &elementName) const;

    qint32 partIndex = 0;
    qint32 measureIndex = 0;
    qint32 voiceIndex = 0;
    qint32 eventIndex = 0;
    qint32 noteIndex = 0;
};

// What an address resolves to in a score; each pointer is null unless resolved, and
// resolution stops at the first index out of range. Nothing is owned.
struct TNotationNoteRefs
{
    TNotationSystem *system = nullptr;
    TNotationStaff *staff = nullptr;
    TNotationPart *part = nullptr;
    TNotationBar *bar = nullptr;
    TNotationMeasure *measure = nullptr;
    TNotationVoice *voice = nullptr;
    TNotationEvent *event = nullptr;
    TNotationNote *note = nullptr;
};
