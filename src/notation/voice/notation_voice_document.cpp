#include "notation/voice/notation_voice.h"

#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_enum_names.h"
#include "notation/symbols/notation_event.h"
#include "sound/midi/midi_play_list.h"

using namespace TNotationTupletPositionNS;

namespace {

// The octaves of the MIDI notes: a play string's note beyond them has no sound and no
// place a staff can draw (its ledger lines alone would fill the memory).
constexpr int kPlayStringLowestOctave = 0;
constexpr int kPlayStringHighestOctave = 10;

// What a play string may hold of what an "event" element's attributes limit: the note
// octaves, and the tuplets' base and counts within the bounds of those attributes (beyond
// them the events' lengths and offsets pass what an int holds). The error names the first
// entry beyond them; empty when there is none.
QString playListCheck(const TMidiPlayList &list)
{
    for (const TMidiPlayNote &entry : list) {
        if (entry.isNote() && (entry.octave < kPlayStringLowestOctave || entry.octave > kPlayStringHighestOctave))
            return QStringLiteral("Unexpected voice midiplay octave %1").arg(entry.octave);
        if (entry.isTuplet() && !TNotationEvent::TupletCountsValid(entry.tupletBase, entry.tupletLeft, entry.tupletRight))
            return QStringLiteral("Unexpected voice midiplay tuplet %1:%2:%3")
                .arg(entry.tupletBase)
                .arg(entry.tupletLeft)
                .arg(entry.tupletRight);
    }
    return QString();
}

} // namespace

QString TNotationVoice::AttributeRead(INotationReader &reader, QString &midiplay)
{
    const int count = reader.AttributeCount();
    for (int i = 0; i < count; ++i) {
        QString name;
        QString value;
        reader.Attribute(i, name, value);
        if (name == QLatin1String("midiplay")) {
            midiplay = value;
        } else if (name == QLatin1String("event-color")) {
            if (!attributeColorParse(value, eventColor))
                return QStringLiteral("Unrecognised voice event-color %1").arg(value);
        } else if (name == QLatin1String("last-event-not-editable")) {
            lastEventNotEditable = attributeYesNo(value);
        } else if (name == QLatin1String("percussive")) {
            percussive = attributeYesNo(value);
        } else if (name == QLatin1String("stem-dir")) {
            TNotationStemDirectionNS::TNotationStemDirection direction;
            if (!stemDirectionParse(value, direction))
                return QStringLiteral("Unrecognised voice stem-dir %1").arg(value);
            stemDirection = direction;
        } else {
            return QStringLiteral("Unrecognised voice attribute name=%1 value=%2").arg(name, value);
        }
    }
    return QString();
}

bool TNotationVoice::PlayStringFits() const
{
    // What is left of the open tuplet group, at nominal lengths.
    int remainder = 0;
    for (int i = 0; i < Count(); ++i) {
        const TNotationEvent *event = Event(i);
        if (!event->rest && event->NoteCount() == 0)
            return false;
        // The play string has no form for a note without a pitch: it would be lost.
        for (int n = 0; !event->rest && n < event->NoteCount(); ++n) {
            if (event->NoteAt(n)->noteName == TNoteNameNS::nnNone)
                return false;
        }
        if (event->barOffsetMin > 0 && event->gapBefore > 0)
            return false;
        const int position = event->tupletPosition;
        if (position == TupletOnly)
            return false;
        if ((position == TupletNone || position == TupletStart) && remainder != 0)
            return false;
        if (position == TupletStart)
            remainder = event->TupletLength();
        if (position != TupletNone) {
            const int length = event->Duration(false);
            if (length > remainder)
                return false;
            remainder -= length;
        }
    }
    return remainder == 0;
}

QString TNotationVoice::Read(INotationReader &reader, TNotationScore *score)
{
    QString midiplay;
    QString error = AttributeRead(reader, midiplay);
    if (!error.isEmpty())
        return error;
    // Loading the play string ends by computing the gaps: with no child after it, they
    // stand as computed.
    const bool gapsComputed = !midiplay.isEmpty();
    if (gapsComputed) {
        const TMidiPlayList list = PlayStringList(midiplay);
        error = playListCheck(list);
        if (!error.isEmpty())
            return error;
        PlayNotesLoadAll(list, stemDirection);
    }
    // Children update the events the play string made, one by one, then append.
    QString name;
    int index = 0;
    while (reader.NextStartElement(name)) {
        if (name != QLatin1String("event"))
            return QStringLiteral("Unexpected voice element name %1").arg(name);
        if (index == Count())
            Append(new TNotationEvent);
        TNotationEvent *event = Event(index);
        error = event->Read(reader, score);
        if (!error.isEmpty())
            return error;
        if (index > 0) {
            TNotationEvent *previous = Event(index - 1);
            for (TNotationBeam &beam : previous->beams[1]) {
                if (beam.style == TNotationBeamStyleNS::BeamFull)
                    beam.partner = event;
            }
        }
        ++index;
    }
    if (!gapsComputed || index > 0)
        GapsCompute();
    return QString();
}

void TNotationVoice::Write(INotationWriter &writer, bool beamsManual, bool tupletsManual) const
{
    const bool playString = PlayStringFits();
    bool eventsWritten = !playString || beamsManual || tupletsManual;
    for (int i = 0; !eventsWritten && i < Count(); ++i)
        eventsWritten = Event(i)->HasExtras();

    writer.ElementStart(QStringLiteral("voice"));
    if (playString) {
        const QString text = PlayStringGet();
        if (!text.isEmpty())
            writer.Attribute(QStringLiteral("midiplay"), text);
    }
    if (eventColor != QColorConstants::Black)
        writer.Attribute(QStringLiteral("event-color"), eventColor.name());
    writer.AttributeBool(QStringLiteral("last-event-not-editable"), lastEventNotEditable, false);
    writer.AttributeBool(QStringLiteral("percussive"), percussive, false);
    if (stemDirection != TNotationStemDirectionNS::StemEither)
        writer.Attribute(QStringLiteral("stem-dir"), stemDirectionName(stemDirection));
    if (eventsWritten) {
        for (int i = 0; i < Count(); ++i) {
            writer.eventIndex = i;
            Event(i)->Write(writer, beamsManual, tupletsManual, !playString);
        }
    }
    writer.ElementEnd(true);
}
