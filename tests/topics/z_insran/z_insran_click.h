/*
 * Turns a bar's place in the score into a pixel on the inner widget and sends the mouse events
 * there, so a test answers through the same input path as a user.
 */
#pragma once

#include "content/music/clef_type.h"
#include "content/music/note_name.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"

#include <QtCore/QPoint>
#include <QtTest/QTest>

// Clicks the note of a range bar's upper staff, on the staff's middle line, as a mouse
// would: moved there first, then pressed and released.
inline void insRanClickBar(TNotation *score, int barIndex)
{
    const TNotationBar *bar = score->BarAt(barIndex);
    // The position is summed from the system's origin, so without a bar or a system nothing is
    // clicked and the caller gets no error.
    if (!bar || !bar->System())
        return;
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(0, index);
    const TNotationMeasure *measure = bar->Measure(0);
    const bool bass = measure->clefType == TClefTypeNS::ctBass;
    // The middle line is D in the bass clef and B in the treble; any clef other than bass is taken
    // as treble.
    const int middleLine = bass ? staffPosition(TNoteNameNS::nnD, 4, false, TClefTypeNS::ctBass, 0)
                                : staffPosition(TNoteNameNS::nnB, 5, false, TClefTypeNS::ctTreble, 0);
    const QPoint units(bar->System()->x + bar->x + (column ? column->x : 0),
                       bar->System()->y + bar->y + measure->y + middleLine);
    const QPoint pixels(score->UnitsToPixels(units.x()), score->UnitsToPixels(units.y()));
    QWidget *inner = score->InnerWidget();
    // The first move ends one pixel off, so the second is a real change of position.
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}
