#pragma once

#include "content/music/note_name.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"

#include <QtCore/QPoint>
#include <QtTest/QTest>

// Clicks on the staff of the score's first bar, at its middle line and x pixels from the
// score's left edge, after moving the pointer there as a hand would.
inline void clickOnTheStaff(TNotation *notation, int x)
{
    const TNotationBar *shown = notation->BarAt(0);
    const QPoint pixels(x, notation->UnitsToPixels(shown->System()->y + shown->y + shown->Measure(0)->y
                                                   + staffPosition(TNoteNameNS::nnB, 5, false,
                                                                   TClefTypeNS::ctTreble, 0)));
    QWidget *inner = notation->InnerWidget();
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}
