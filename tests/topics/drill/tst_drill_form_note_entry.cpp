#include "notation/controls/note_palette.h"
#include "notation/palette/note_palette_flags.h"
#include "topics/drill/drill_form_note_entry.h"

#include <QtTest/QTest>

namespace {

using Bit = TNotePaletteFlags::Bit;

constexpr quint64 Accidentals = Bit::Natural | Bit::Sharp | Bit::Flat | Bit::DoubleSharp | Bit::DoubleFlat;

} // namespace

// The note palette of the forms that take single notes or chords: only the five accidentals
// shown, with voice 1 and the one note value of the answer enabled, voice 1 chosen.
class TstDrillFormNoteEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void accidentalPalette_data();
    void accidentalPalette();
};

void TstDrillFormNoteEntry::accidentalPalette_data()
{
    QTest::addColumn<quint64>("noteValue");
    QTest::addColumn<bool>("byDefault");

    QTest::newRow("whole note by default") << quint64(Bit::Note1) << true;
    QTest::newRow("half note") << quint64(Bit::Note2) << false;
}

void TstDrillFormNoteEntry::accidentalPalette()
{
    QFETCH(quint64, noteValue);
    QFETCH(bool, byDefault);

    TfrmNotePalette palette;
    // A palette set up for another form before: nothing of it may stay.
    palette.setButtons(TNotePaletteFlags(Bit::Note4 | Bit::Rest | Bit::Dot1));
    palette.setEnabledButtons(TNotePaletteFlags(Bit::Note4 | Bit::Rest | Bit::Dot1));
    if (byDefault)
        TDrillNoteEntry::setAccidentalPalette(&palette);
    else
        TDrillNoteEntry::setAccidentalPalette(&palette, noteValue);

    QCOMPARE(palette.visibleButtons().mask, Accidentals);
    QCOMPARE(palette.enabledButtons().mask, Bit::Voice1 | Accidentals | noteValue);
    QVERIFY(palette.checkedButtons().mask & Bit::Voice1);
}

QTEST_MAIN(TstDrillFormNoteEntry)
#include "tst_drill_form_note_entry.moc"
