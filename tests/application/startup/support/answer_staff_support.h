#pragma once

// What the main window's road tests share to write an answer onto a score by clicks: the
// events of a staff in order, with the bar of each; where an event's column meets a staff
// place of its clef, in pixels; a click there as a mouse makes it; the staff place of a
// clef's middle line; and a click on a check box of a level editor.

#include "content/music/note_name.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>

namespace TAnswerStaff {

// The events of a staff in order across its bars.
inline QList<TNotationEvent *> eventsOf(const TNotationPart &part)
{
    QList<TNotationEvent *> events;
    for (int m = 0; m < part.MeasureCount(); ++m) {
        const TNotationMeasure *measure = part.MeasureAt(m);
        if (measure->VoiceCount() == 0)
            continue;
        const TNotationVoice *voice = measure->VoiceAt(0);
        for (int e = 0; e < voice->Count(); ++e)
            events.append(voice->Event(e));
    }
    return events;
}

// Where a measure's event column is, at a staff place of the part's clef, in pixels of
// the score's inner widget.
inline QPoint placeOf(TNotation &score, int part, int barIndex, const TNotationEvent &event, int noteName, int octave)
{
    const TNotationBar *bar = score.BarAt(barIndex);
    const TNotationMeasure *measure = bar->Measure(part);
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(event.offset, index);
    const QPoint units(bar->System()->x + bar->x + (column ? column->x : 0),
                       bar->System()->y + bar->y + measure->y
                           + staffPosition(noteName, octave, false, TClefType(score.Part(part)->clefType), 0));
    return {score.UnitsToPixels(units.x()), score.UnitsToPixels(units.y())};
}

// A click of the mouse there, moved onto the place first as a hand moves it.
inline void clickAt(TNotation &score, const QPoint &pixels)
{
    QWidget *inner = score.InnerWidget();
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

// The staff place of the clef's middle line.
inline void middleLine(int clef, int &noteName, int &octave)
{
    switch (clef) {
    case TClefTypeNS::ctBass:
        noteName = TNoteNameNS::nnD, octave = 4;
        break;
    case TClefTypeNS::ctAlto:
        noteName = TNoteNameNS::nnC, octave = 5;
        break;
    case TClefTypeNS::ctTenor:
        noteName = TNoteNameNS::nnA, octave = 4;
        break;
    default:
        noteName = TNoteNameNS::nnB, octave = 5;
        break;
    }
}

// A click on the box of a shown, enabled check box.
inline void clickBox(QCheckBox *box)
{
    QVERIFY(box && box->isVisible() && box->isEnabled());
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
}

// The bar of every event of a staff, in the order of eventsOf.
inline QList<int> barsOf(const TNotationPart &part)
{
    QList<int> bars;
    for (int m = 0; m < part.MeasureCount(); ++m) {
        const TNotationMeasure *measure = part.MeasureAt(m);
        const int count = measure->VoiceCount() == 0 ? 0 : measure->VoiceAt(0)->Count();
        for (int e = 0; e < count; ++e)
            bars.append(m);
    }
    return bars;
}

} // namespace TAnswerStaff
