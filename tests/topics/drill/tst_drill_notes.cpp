/*
 * Checks the TDrillNotes helpers on small note lists and measures built by hand. Pitches are
 * searched in play lists that begin with entries that make no sound, editing flags are read back
 * from the notation through firstEventEditable, and playback is judged by the ticks at which notes
 * start in the generated SMF. The slots share no state, so they can run singly or in another
 * order.
 */
#include "content/music/note_name.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_notes.h"

#include <QtTest/QTest>

using namespace TNoteNameNS;

namespace {

// Note values are given as the denominator of the fraction: 4 for a quarter, 1 for a whole note.
constexpr int QuarterNote = 4;
constexpr int WholeNote = 1;

TMidiPlayNote callback()
{
    TMidiPlayNote note;
    note.callBack = true;
    return note;
}

// The notes of the first event of the measure's first voice, whether each may be edited.
QList<bool> firstEventEditable(const TNotationMeasure &measure)
{
    QList<bool> editable;
    const TNotationVoice *voice = measure.VoiceAt(0);
    // A missing voice or one without events ends the loop before Event(0) is touched, and the
    // result is an empty list. nothingMarkedWithoutNotes depends on that.
    for (int n = 0; voice && voice->Count() > 0 && n < voice->Event(0)->NoteCount(); ++n)
        editable.append(voice->Event(0)->Note(n)->editable);
    return editable;
}

} // namespace

// The first sounding note of a question's notes, the given note the student cannot change,
// and how the chord topics play a chord back.
class TstDrillNotes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstPitchSkipsWhatDoesNotSound_data();
    void firstPitchSkipsWhatDoesNotSound();
    void onlyTheFirstNoteOfTheChordIsGiven();
    void nothingMarkedWithoutNotes();
    void chordPlayedAsArpeggioThenTogether_data();
    void chordPlayedAsArpeggioThenTogether();
};

void TstDrillNotes::firstPitchSkipsWhatDoesNotSound_data()
{
    QTest::addColumn<TMidiPlayList>("notes");
    QTest::addColumn<TPitch>("expected");

    QTest::newRow("empty") << TMidiPlayList() << TPitch();

    TMidiPlayList restFirst;
    // The rest carries a pitch of its own, C4. Taking the first entry without looking at its rest
    // flag would therefore give C instead of the expected E flat, and G would mean that a sounding
    // note was passed over.
    restFirst.addNote(nnC, 4, QuarterNote, true);
    restFirst.addPitch(TPitch(nnEfl, 4), QuarterNote);
    restFirst.addPitch(TPitch(nnG, 4), QuarterNote);
    QTest::newRow("rest first") << restFirst << TPitch(nnEfl, 4);

    TMidiPlayList callbackFirst;
    callbackFirst.append(callback());
    callbackFirst.addPitch(TPitch(nnFsh, 3), QuarterNote);
    QTest::newRow("callback first") << callbackFirst << TPitch(nnFsh, 3);

    TMidiPlayList onlyRests;
    onlyRests.addNote(nnC, 4, QuarterNote, true);
    onlyRests.append(callback());
    // With nothing that sounds, the expected answer is a default TPitch, the same as for the empty
    // list.
    QTest::newRow("only rests") << onlyRests << TPitch();
}

void TstDrillNotes::firstPitchSkipsWhatDoesNotSound()
{
    QFETCH(TMidiPlayList, notes);
    QFETCH(TPitch, expected);
    const TPitch first = TDrillNotes::firstPitch(notes);
    QCOMPARE(first.noteName, expected.noteName);
    QCOMPARE(first.octave, expected.octave);
}

void TstDrillNotes::onlyTheFirstNoteOfTheChordIsGiven()
{
    TNotationPart part;
    TNotationMeasure *measure = part.MeasureAdd(-1);
    TMidiPlayList chord;
    chord.setChord(TPitchList({TPitch(nnC, 4), TPitch(nnE, 4), TPitch(nnG, 4)}), WholeNote);
    measure->VoicePlayNotesLoad(chord, 0, TNotationStemDirectionNS::StemEither);
    // The starting state is checked too, so the false in the next comparison must come from the
    // call between them.
    QCOMPARE(firstEventEditable(*measure), QList<bool>({true, true, true}));

    TDrillNotes::markFirstNoteGiven(&part);
    QCOMPARE(firstEventEditable(*measure), QList<bool>({false, true, true}));
}

void TstDrillNotes::nothingMarkedWithoutNotes()
{
    TNotationPart empty;
    TDrillNotes::markFirstNoteGiven(&empty);
    // The function also accepts a measure, so a bare nullptr would not say which form is meant;
    // the cast picks the one for parts.
    TDrillNotes::markFirstNoteGiven(static_cast<TNotationPart *>(nullptr));
    // The call must not create a measure in order to have something to mark.
    QCOMPARE(empty.MeasureCount(), 0);

    TNotationMeasure *measure = empty.MeasureAdd(-1);
    TDrillNotes::markFirstNoteGiven(measure);
    QVERIFY(firstEventEditable(*measure).isEmpty());
}

void TstDrillNotes::chordPlayedAsArpeggioThenTogether_data()
{
    QTest::addColumn<TMidiPlayList>("notes");
    const TPitchList triad({TPitch(nnC, 4), TPitch(nnE, 4), TPitch(nnG, 4)});

    TMidiPlayList together;
    together.setChord(triad, WholeNote);
    QTest::newRow("written as a chord") << together;

    TMidiPlayList oneAfterAnother;
    for (const TPitch &pitch : triad)
        oneAfterAnother.addPitch(pitch, QuarterNote);
    // Both spellings of the triad have to give the same playback, so the test itself makes no
    // distinction between the rows.
    QTest::newRow("written one after another") << oneAfterAnother;
}

void TstDrillNotes::chordPlayedAsArpeggioThenTogether()
{
    QFETCH(TMidiPlayList, notes);
    const QSharedPointer<TSMF> smf = TDrillNotes::chordSmf(notes);
    QVERIFY(smf);
    // Three notes one after another, a rest as long as one of them, then the three together
    // (a chord's notes start at one tick).
    const QList<int> ticks = smf->noteOnTicks(0);
    // Three starts for the single notes and one for the chord.
    QCOMPARE(ticks.size(), 4);
    const int step = ticks.at(1) - ticks.at(0);
    // Needed for the comparisons below: if all the ticks were equal, each difference would be 0
    // and they would pass.
    QVERIFY(step > 0);
    QCOMPARE(ticks.at(2) - ticks.at(1), step);
    // The gap covers the third note and the rest. With a step of 480 the starts would lie at 0,
    // 480, 960 and 1920.
    QCOMPARE(ticks.at(3) - ticks.at(2), 2 * step);
}

QTEST_MAIN(TstDrillNotes)
#include "tst_drill_notes.moc"
