/*
 * Gives access by index to the layers of a score, from the score down to single notes, and builds
 * the note and division queries on top of it. A null parent counts 0 children and yields a null
 * child, so lookups can be nested without a test between them. The list queries flatten one layer
 * after another, using the casts to narrow symbols to event divisions on the way.
 */
#include "content/part_writing/model/cross_index.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"

namespace TPartWriting {

namespace {

// With a count of 3 the indexes 0, 1 and 2 pass while -1 and 3 fail. A count of 0 rejects every
// index, which is what turns a null parent into a null child.
bool inRange(int n, int count)
{
    return n >= 0 && n < count;
}

} // namespace

template<> int safeChildCount<TNotationPart>(const TNotationScore *score)
{
    return score ? score->PartCount() : 0;
}

template<> TNotationPart *safeChild<TNotationPart>(const TNotationScore *score, int n)
{
    // The score needs no null test of its own here: its count would be 0, so the range test fails
    // and Part is not called.
    return inRange(n, safeChildCount<TNotationPart>(score)) ? score->Part(n) : nullptr;
}

template<> int safeChildCount<TNotationSystem>(const TNotationScore *score)
{
    return score ? score->SystemCount() : 0;
}

template<> TNotationSystem *safeChild<TNotationSystem>(const TNotationScore *score, int n)
{
    return inRange(n, safeChildCount<TNotationSystem>(score)) ? score->System(n) : nullptr;
}

template<> int safeChildCount<TNotationMeasure>(const TNotationPart *part)
{
    return part ? part->MeasureCount() : 0;
}

template<> TNotationMeasure *safeChild<TNotationMeasure>(const TNotationPart *part, int n)
{
    return inRange(n, safeChildCount<TNotationMeasure>(part)) ? part->MeasureAt(n) : nullptr;
}

template<> int safeChildCount<TNotationVoice>(const TNotationMeasure *measure)
{
    return measure ? measure->VoiceCount() : 0;
}

template<> TNotationVoice *safeChild<TNotationVoice>(const TNotationMeasure *measure, int n)
{
    return inRange(n, safeChildCount<TNotationVoice>(measure)) ? measure->VoiceAt(n) : nullptr;
}

template<> int safeChildCount<TNotationEvent>(const TNotationVoice *voice)
{
    return voice ? voice->Count() : 0;
}

template<> TNotationEvent *safeChild<TNotationEvent>(const TNotationVoice *voice, int n)
{
    return inRange(n, safeChildCount<TNotationEvent>(voice)) ? voice->Event(n) : nullptr;
}

template<> int safeChildCount<TNotationNote>(const TNotationEvent *event)
{
    return event ? event->NoteCount() : 0;
}

template<> TNotationNote *safeChild<TNotationNote>(const TNotationEvent *event, int n)
{
    // The event arrives as const but Note is called through a non-const pointer, hence the cast.
    // The count is still taken first, so a null event does not get that far.
    return inRange(n, safeChildCount<TNotationNote>(event)) ? const_cast<TNotationEvent *>(event)->Note(n) : nullptr;
}

template<> int safeChildCount<TNotationBar>(const TNotationSystem *system)
{
    return system ? system->BarCount() : 0;
}

template<> TNotationBar *safeChild<TNotationBar>(const TNotationSystem *system, int n)
{
    return inRange(n, safeChildCount<TNotationBar>(system)) ? system->BarAt(n) : nullptr;
}

template<> int safeChildCount<TNotationDivision>(const TNotationBar *bar)
{
    return bar ? bar->DivisionCount() : 0;
}

template<> TNotationDivision *safeChild<TNotationDivision>(const TNotationBar *bar, int n)
{
    return inRange(n, safeChildCount<TNotationDivision>(bar)) ? bar->Division(n) : nullptr;
}

template<> int safeChildCount<TNotationBarWidget>(const TNotationBar *bar)
{
    return bar ? bar->WidgetCount() : 0;
}

template<> TNotationBarWidget *safeChild<TNotationBarWidget>(const TNotationBar *bar, int n)
{
    return inRange(n, safeChildCount<TNotationBarWidget>(bar)) ? bar->Widget(n) : nullptr;
}

template<> int safeChildCount<TNotationSymbol>(const TNotationDivision *division)
{
    return division ? division->Count() : 0;
}

template<> TNotationSymbol *safeChild<TNotationSymbol>(const TNotationDivision *division, int n)
{
    return division ? division->At(n) : nullptr;
}

template<> int safeChildCount<TNotationEvent>(const TNotationEventDivision *division)
{
    return division ? division->Count() : 0;
}

template<> TNotationEvent *safeChild<TNotationEvent>(const TNotationEventDivision *division, int n)
{
    return inRange(n, safeChildCount<TNotationEvent>(division)) ? division->Event(n) : nullptr;
}

TNotationEventDivision *castEventDivision(TNotationSymbol *symbol)
{
    // A dynamic_cast of null is null, so the result of a failed lookup can be passed straight in,
    // as eventAtSystemPath does.
    return dynamic_cast<TNotationEventDivision *>(symbol);
}

TNotationBarChord *castBarChord(TNotationBarWidget *widget)
{
    return dynamic_cast<TNotationBarChord *>(widget);
}

QList<TNotationEventDivision *> eventDivisionsOf(const QList<TNotationSymbol *> &symbols)
{
    QList<TNotationEventDivision *> kept;
    for (TNotationSymbol *symbol : symbols) {
        // Null symbols and symbols of other types drop out, so a position in the result is not a
        // position in the input.
        if (TNotationEventDivision *division = castEventDivision(symbol))
            kept.append(division);
    }
    return kept;
}

QList<TNotationNote *> notesOfMeasures(const QList<TNotationDivision *> &divisions)
{
    // The symbols are narrowed to event divisions before the next step because safeChildCount for
    // events has a specialisation for those and none for plain symbols. The notes come out ordered
    // by division, then symbol, event and note.
    const QList<TNotationEventDivision *> eventDivisions =
        eventDivisionsOf(flattenChildren<TNotationSymbol>(divisions));
    return flattenChildren<TNotationNote>(flattenChildren<TNotationEvent>(eventDivisions));
}

bool divisionStartsNotes(const TNotationDivision *division)
{
    // The cast only serves to fit the list's element type; the flattening reads the division
    // through a const pointer. A null division gives no notes and so answers false.
    return !notesOfMeasures({const_cast<TNotationDivision *>(division)}).isEmpty();
}

QList<TNotationDivision *> filterDivisions(const QList<TNotationDivision *> &divisions)
{
    QList<TNotationDivision *> kept;
    for (TNotationDivision *division : divisions) {
        // This test also removes null divisions; the kept ones stay in their order.
        if (divisionStartsNotes(division))
            kept.append(division);
    }
    return kept;
}

QList<TNotationBarChord *> scoreBarChords(TNotationScore *score)
{
    return score ? score->BarChordList(false, -1) : QList<TNotationBarChord *>();
}

TNotationEvent *eventAtSystemPath(const TNotationScore *score, int system, int bar, int division, int symbol,
                                  int item)
{
    // A miss at one level travels down as null. For example, system 5 of a score with 2 systems
    // gives a null system, then a null bar, division, symbol and event.
    const TNotationBar *barAt = safeChild<TNotationBar>(safeChild<TNotationSystem>(score, system), bar);
    const TNotationDivision *divisionAt = safeChild<TNotationDivision>(barAt, division);
    return safeChild<TNotationEvent>(castEventDivision(safeChild<TNotationSymbol>(divisionAt, symbol)), item);
}

} // namespace TPartWriting
