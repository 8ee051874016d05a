/*
 * Turns a laid-out score into an ordered list of text lines that tests can compare entry by entry.
 * The functions read the score through a const reference and do not run the layout, so the caller
 * has to lay it out first. layoutStateFull extends the lines of layoutState, while
 * layoutModelState stands alone and holds bar line, meter, clef and key data instead of
 * coordinates. Rectangles go through rectText so that they share one format.
 */
#pragma once

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_rect.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

// A laid-out score's results as lines of text, for tests that compare two layouts: a
// mismatch then shows the field that differs.
inline QString rectText(const TNotationRect &r)
{
    // Each arg call fills the lowest-numbered marker left, so the values must follow the order of
    // the markers. The corners 0,10 and 50,30 become "0,10,50,30".
    return QStringLiteral("%1,%2,%3,%4").arg(r.x1).arg(r.y1).arg(r.x2).arg(r.y2);
}

// What the layout placed: lines, bar columns, measure columns and their events.
inline QStringList layoutState(const TNotationScore &score)
{
    // The indent gives the nesting depth: none for systems and bars, two spaces for bar columns
    // and measures, four for measure columns, six for events.
    QStringList state;
    for (int s = 0; s < score.SystemCount(); ++s)
        state << QStringLiteral("system %1: %2 bars").arg(s).arg(score.System(s)->BarCount());
    // Bars are numbered through the whole score and do not restart in each system, so the bar
    // counts in the system lines show where the score was broken.
    for (int i = 0; i < score.BarCount(); ++i) {
        const TNotationBar *bar = score.BarAt(i);
        state << QStringLiteral("bar %1: events from %2, end %3").arg(i).arg(bar->eventsStartX).arg(bar->barEndX);
        for (int n = 0; n < bar->DivisionCount(); ++n) {
            const TNotationDivision *column = bar->Division(n);
            state << QStringLiteral("  column %1@%2 x %3 stretch %4 bounds %5")
                         .arg(column->kind)
                         .arg(column->offset)
                         .arg(column->x)
                         .arg(column->stretch)
                         .arg(rectText(column->bounds));
        }
        // Events are reached through the measure's columns here, so an event that sits in no
        // column gets no line. layoutStateFull walks the voices instead.
        for (int m = 0; m < bar->MeasureCount(); ++m) {
            const TNotationMeasure *measure = bar->Measure(m);
            state << QStringLiteral("  measure %1 width %2 bounds %3").arg(m).arg(measure->width).arg(rectText(measure->bounds));
            for (int d = 0; d < measure->divisions.Count(); ++d) {
                const TNotationEventDivision *column = measure->divisions.EventDivision(d);
                state << QStringLiteral("    column @%1 x %2 bounds %3").arg(column->offset).arg(column->x).arg(rectText(column->bounds));
                // An event line carries no index. Its place under the column line identifies it,
                // so the order of events within a column matters to the comparison.
                for (int e = 0; e < column->Count(); ++e) {
                    const TNotationEvent *event = column->Event(e);
                    state << QStringLiteral("      event %1,%2 bounds %3").arg(event->x).arg(event->y).arg(rectText(event->bounds));
                }
            }
        }
    }
    return state;
}

// layoutState and, for every event, what the part layout settles: stems, flags, beams,
// colours, and each note's staff position, accidental and tie.
inline QStringList layoutStateFull(const TNotationScore &score)
{
    // Starting from this list keeps the placement lines first, so a comparison meets a difference
    // in placement before the details that may follow from it.
    QStringList state = layoutState(score);
    for (int s = 0; s < score.SystemCount(); ++s)
        state << QStringLiteral("system %1 at %2 bounds %3").arg(s).arg(score.System(s)->y).arg(rectText(score.System(s)->bounds));
    for (int i = 0; i < score.BarCount(); ++i) {
        const TNotationBar *bar = score.BarAt(i);
        state << QStringLiteral("bar %1 x %2 clef %3 key %4 time %5")
                     .arg(i)
                     .arg(bar->x)
                     .arg(bar->clefShown)
                     .arg(bar->keyShown)
                     .arg(bar->timeShown);
    }
    for (int j = 0; j < score.PartCount(); ++j) {
        const TNotationPart *part = score.Part(j);
        // j and i together name the measure. The event and note lines below carry only voice,
        // event and note numbers, so they have to stay under this line to be traceable.
        for (int i = 0; i < part->MeasureCount(); ++i) {
            const TNotationMeasure *measure = part->MeasureAt(i);
            state << QStringLiteral("part %1 measure %2 at %3,%4 rest %5 extent %6,%7")
                         .arg(j)
                         .arg(i)
                         .arg(measure->x)
                         .arg(measure->y)
                         .arg(measure->barRestDraw)
                         .arg(measure->contentAbove)
                         .arg(measure->contentBelow);
            for (int v = 0; v < measure->VoiceCount(); ++v) {
                const TNotationVoice *voice = measure->VoiceAt(v);
                for (int e = 0; e < voice->Count(); ++e) {
                    const TNotationEvent *event = voice->Event(e);
                    // The third event of the second voice starts with "event 1.2". Qt reads %10 as
                    // marker ten, not as marker one and a zero, which makes room for the colour.
                    // HexArgb includes the alpha, so a difference in opacity alone shows too.
                    state << QStringLiteral("  event %1.%2 stem %3 %4 end %5,%6 tail %7 beam %8 %9 colour %10")
                                 .arg(v)
                                 .arg(e)
                                 .arg(event->stemDirection)
                                 .arg(event->stemLength)
                                 .arg(event->stemEnd.x)
                                 .arg(event->stemEnd.y)
                                 .arg(event->tailDraw)
                                 .arg(event->beams[0][0].style)
                                 .arg(event->beams[1][0].style)
                                 .arg(event->color.name(QColor::HexArgb));
                    for (int n = 0; n < event->NoteCount(); ++n) {
                        const TNotationNote *note = event->NoteAt(n);
                        // The tie partner is written as 1 or 0 for present or absent. Its address
                        // would differ between two scores and make equal layouts compare as
                        // different.
                        state << QStringLiteral("    note %1 position %2 accidental %3 glyph %4 at %5 tie %6 %7 in %8")
                                     .arg(n)
                                     .arg(note->staffPosition)
                                     .arg(note->accidentalType)
                                     .arg(note->glyph.glyph)
                                     .arg(rectText(note->glyph.rect))
                                     .arg(note->tieState)
                                     .arg(note->tiePartner != nullptr)
                                     .arg(note->tieIncoming);
                    }
                }
            }
        }
    }
    return state;
}

// What the score's layout settles in the model, which readers other than drawing use:
// the automatic bar lines, the line joining the staves, and the meters, groupings, clefs
// and keys that bars and measures copy from the ones before.
inline QStringList layoutModelState(const TNotationScore &score)
{
    // The list begins with a score-wide line, so even a score without bars or parts gives one
    // entry.
    QStringList state{QStringLiteral("system line %1").arg(score.systemLineDraw)};
    for (int i = 0; i < score.BarCount(); ++i) {
        const TNotationBar *bar = score.BarAt(i);
        state << QStringLiteral("bar %1 line %2 meter %3 beats %4 beams %5")
                     .arg(i)
                     .arg(bar->barLineType)
                     .arg(bar->meterCode)
                     .arg(bar->beatGrouping, bar->beamGrouping);
    }
    // Meter code and beat grouping are written for the bar above and again for each part's measure
    // here, so a value that differs in only one of the two places can be told apart.
    for (int j = 0; j < score.PartCount(); ++j) {
        const TNotationPart *part = score.Part(j);
        for (int i = 0; i < part->MeasureCount(); ++i) {
            const TNotationMeasure *measure = part->MeasureAt(i);
            state << QStringLiteral("part %1 measure %2 clef %3 %4 key %5 %6 meter %7 %8 beats %9")
                         .arg(j)
                         .arg(i)
                         .arg(measure->clefType)
                         .arg(measure->clefShift)
                         .arg(measure->keySigCount)
                         .arg(measure->keySigFlats)
                         .arg(measure->meterCode)
                         .arg(measure->irregularBarLength)
                         .arg(measure->beatGrouping);
        }
    }
    return state;
}
