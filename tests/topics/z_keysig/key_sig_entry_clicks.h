#pragma once

#include "content/music/clef_type.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtTest/QTest>

// Entering a key signature on the drill form's one-bar staff as a student does: with the
// sharp and flat buttons and clicks on staff places.

// A click into the entry staff: "s" or "f" for the accidental button pressed before it
// ("" keeps the last one), the note name and octave of the staff place.
struct EntryClick
{
    QString button;
    int noteName;
    int octave;
};
Q_DECLARE_METATYPE(QList<EntryClick>)

inline TNotationKeySig &entryKeySig(TNotation &notation)
{
    return notation.Part(0)->MeasureAt(0)->keySig;
}

// Where the signature of part's first measure starts, in score units; y is the middle line.
inline QPoint keySigOrigin(const TNotation &notation, int part)
{
    const TNotationBar *bar = notation.BarAt(0);
    const TNotationMeasure *measure = bar->Measure(part);
    return QPoint(bar->System()->x + bar->x + measure->x + measure->keySig.x, bar->System()->y + bar->y + measure->y);
}

// Moves the pointer onto the staff place of the note and clicks: on an accidental already
// at that place, which takes it out again, else just inside the right edge of the last
// accidental, which puts the next one after it (into the empty signature when none).
inline void clickIntoSignature(TNotation &notation, TClefType clef, int noteName, int octave)
{
    const TNotationKeySig &keySig = entryKeySig(notation);
    const QPoint origin = keySigOrigin(notation, 0);
    int x = origin.x() + 2;
    for (int i = 0; i < keySig.Count(); ++i) {
        const TNotationAccidental *accidental = keySig.Item(i);
        x = origin.x() + accidental->x + accidental->Width() - 1;
        if (accidental->noteName == noteName && accidental->octave == octave) {
            x = origin.x() + accidental->x + 1;
            break;
        }
    }
    const int y = origin.y() + staffPosition(noteName, octave, false, clef, 0);
    const QPoint pixels(notation.UnitsToPixels(x), notation.UnitsToPixels(y));
    QTest::mouseMove(notation.InnerWidget(), pixels + QPoint(1, 1));
    QTest::mouseMove(notation.InnerWidget(), pixels);
    QTest::mouseClick(notation.InnerWidget(), Qt::LeftButton, Qt::NoModifier, pixels);
}
