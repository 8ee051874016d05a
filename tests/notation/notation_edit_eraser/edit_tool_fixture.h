#pragma once

#include "../notation_event_widgets/notation_widget_fixture.h"

#include "notation/model/notation_enums.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"

#include <QtCore/QPoint>
#include <QtCore/QStringList>

// Shown notation widgets for the edit-tool tests, and points of their laid-out symbols in
// score units.

// One editable part in note entry, its bars written as voice texts (see voice_text.h).
inline void editableNotationFill(TNotation &notation, const QStringList &bars)
{
    notationFill(notation, {bars});
    notation.Part(0)->editable = true;
    notation.MouseModeSet(TNotationMouseModeNS::EditingNotes, false);
}

// Where the measure of part in bar lies: the score position of its origin.
inline QPoint measureOrigin(const TNotation &notation, int part, int bar)
{
    const TNotationBar *b = notation.BarAt(bar);
    const TNotationSystem *system = b->System();
    const TNotationMeasure *measure = b->Measure(part);
    return QPoint(system->x + b->x + measure->x, system->y + b->y + measure->y);
}

// The centre of a notehead (the rest glyph for a rest) in score units.
inline QPoint headPoint(const TNotation &notation, int part, int bar, int voice, int event, int note = 0)
{
    const TNotationEvent *e = eventOf(notation, part, bar, voice, event);
    const TNotationRect rect = e->rest ? e->restGlyph.rect : e->NoteAt(note)->HeadRect();
    return measureOrigin(notation, part, bar)
           + QPoint(e->division->x + e->x + (rect.x1 + rect.x2) / 2, e->division->y + e->y + (rect.y1 + rect.y2) / 2);
}

// A hit test at a point in score units, with the hover of the mode or the active tool.
inline void hover(TNotation &notation, const QPoint &point)
{
    notation.CursorUpdate(point.x(), point.y());
}

// The events of a voice as "value[dots]" followed by "r" for a rest or the letters of the
// notes, lowest first, e.g. "4C 4r 8.EG".
inline QString voiceSummary(const TNotationVoice &voice)
{
    static const QString letters = QStringLiteral("CDEFGAB");
    QStringList events;
    for (int i = 0; i < voice.Count(); ++i) {
        const TNotationEvent *event = voice.Event(i);
        QString text = QString::number(event->duration) + QString(event->dotCount, QLatin1Char('.'));
        if (event->rest)
            text += QLatin1Char('r');
        for (int n = 0; !event->rest && n < event->NoteCount(); ++n)
            text += letters.at(event->NoteAt(n)->noteName / 5);
        events << text;
    }
    return events.join(QLatin1Char(' '));
}
