/*
 * Checks ScoreIndex, a set of lookup tables built from a score in its constructor. One group of
 * tables follows the written order of parts, measures, voices, events and notes; another follows
 * the layout from systems through bars and columns to symbols. Chord symbols get their notes
 * through the column they share with events, so that link needs a score that was laid out before
 * the index was made. The tables hold plain pointers into the score, which has to outlive the
 * index.
 */
#include "../part_writing_scores.h"

#include "content/part_writing/model/note_name_value.h"
#include "content/part_writing/model/score_index.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "test_paths.h"

#include <QtTest/QtTest>

#include <memory>

using TPartWriting::ScoreIndex;
using TPartWriting::VoiceID;

class tst_ScoreIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nullScoreIsEmpty();
    void logicalWalk_data();
    void logicalWalk();
    void chordSymbolNotes_data();
    void chordSymbolNotes();
    void sharedColumnAndAboveStaff();
    void restAndDoubleNote();
    void withoutLayout();
    void laidOutHierarchy();
};

namespace {

// Loads a fixture score and, unless told otherwise, lays it out. A load error is only printed, and
// the case goes on with whatever was read, so look for the warning when the counts below are
// wrong. The caller has to keep the returned score while using the index.
std::unique_ptr<TNotationScore> fixture(const QString &name, bool layOut = true)
{
    auto score = std::make_unique<TNotationScore>();
    const QString error = score->LoadFile(kdTestPath(KD_PW_FIXTURES "/") + name);
    if (!error.isEmpty())
        qWarning("%s: %s", qPrintable(name), qPrintable(error));
    if (layOut)
        pwLayOut(*score);
    return score;
}

// The notes by voice identity, soprano first ("soprano E5, alto C5 G4, ..."); within a
// voice in the order of the list.
QString notesText(const ScoreIndex &index, const QList<TNotationNote *> &notes)
{
    // The map sorts by voice identity, which puts the voices in the order soprano, alto, tenor,
    // bass whatever the order of the list. Notes of one voice are appended, so their order
    // survives.
    QMap<VoiceID, QStringList> byVoice;
    // The index is keyed by non-const note pointers, hence the cast; the note is not changed.
    for (const TNotationNote *note : notes)
        byVoice[index.noteVoiceId.value(const_cast<TNotationNote *>(note))].append(
            TPartWriting::pitchText(note->noteName, note->octave));
    QStringList texts;
    for (auto it = byVoice.cbegin(); it != byVoice.cend(); ++it)
        texts.append(it.key().toString() + QLatin1Char(' ') + it.value().join(QLatin1Char(' ')));
    return texts.join(QStringLiteral(", "));
}

} // namespace

void tst_ScoreIndex::nullScoreIsEmpty()
{
    // A null score is allowed and gives an index with empty tables.
    const ScoreIndex index(nullptr);
    QVERIFY(index.allParts.isEmpty());
    QVERIFY(index.allNotationNotes.isEmpty());
    QVERIFY(index.allSystems.isEmpty());
    QVERIFY(index.barChords.isEmpty());
    QVERIFY(index.voiceIds.isEmpty());
    // A note that belongs to no score gets the identity {-1, -1} and a null voice, so callers can
    // ask without checking first.
    TNotationNote stray;
    // The outer parentheses keep the comma within the braces from splitting the macro's arguments.
    QCOMPARE(index.voiceIdOfNote(&stray), (VoiceID{-1, -1}));
    QCOMPARE(index.voiceOfNote(&stray), nullptr);
}

void tst_ScoreIndex::logicalWalk_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("noteCount");
    // Voice identities in order, with the number of notes each holds through the score.
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("voiceNoteCounts");

    QTest::newRow("two staves, two voices each") << QStringLiteral("satb_cadence_two_bars.kdml") << 32
                                                 << QStringList{"soprano", "alto", "tenor", "bass"}
                                                 << QList<int>{8, 8, 8, 8};
    // The soprano rests once, the alto has a two-note event, the bass is missing in bar 2.
    QTest::newRow("rest, double note, missing voice") << QStringLiteral("satb_rest_double_note_shared_column.kdml") << 28
                                                      << QStringList{"soprano", "alto", "tenor", "bass"}
                                                      << QList<int>{7, 9, 8, 4};
    // Names exist for the voices of the first two parts: {0, 0} is soprano and {1, 0} is tenor. A
    // voice of a later part is written out with its numbers.
    QTest::newRow("four parts of one voice") << QStringLiteral("instruments_four_parts.kdml") << 8
                                             << QStringList{"soprano", "tenor", "{part: 2, voice: 0}",
                                                            "{part: 3, voice: 0}"}
                                             << QList<int>{2, 2, 2, 2};
}

void tst_ScoreIndex::logicalWalk()
{
    QFETCH(QString, file);
    QFETCH(int, noteCount);
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, voiceNoteCounts);

    const auto score = fixture(file);
    const ScoreIndex index(score.get());
    QCOMPARE(index.allNotationNotes.size(), noteCount);
    QStringList voiceTexts;
    QList<int> counts;
    // The list gives the order, and the notes are looked up by identity, so order and counts are
    // checked side by side.
    for (const VoiceID &id : index.voiceIds) {
        voiceTexts.append(id.toString());
        counts.append(int(index.voiceIdNotes.value(id).size()));
    }
    QCOMPARE(voiceTexts, voices);
    QCOMPARE(counts, voiceNoteCounts);

    // Every note leads back to the part, measure, voice and event that hold it, and its
    // identity joins the voice position of every measure of its part.
    int seen = 0;
    // Walks the score itself and asks the index about each object met, so the tables are compared
    // with the source and not with one another.
    for (int p = 0; p < score->PartCount(); ++p) {
        TNotationPart *part = score->Part(p);
        // The fallback -1 keeps a missing entry from passing as position 0.
        QCOMPARE(index.partPosition.value(part, -1), p);
        for (int m = 0; m < part->MeasureCount(); ++m) {
            TNotationMeasure *measure = part->MeasureAt(m);
            QCOMPARE(index.measurePart.value(measure), part);
            QCOMPARE(index.measurePosition.value(measure, -1), m);
            for (int v = 0; v < measure->VoiceCount(); ++v) {
                TNotationVoice *voice = measure->Voice(v);
                for (int e = 0; e < voice->Count(); ++e) {
                    TNotationEvent *event = voice->Event(e);
                    QCOMPARE(index.eventPosition.value(event, -1), e);
                    for (int n = 0; n < event->NoteCount(); ++n) {
                        TNotationNote *note = event->Note(n);
                        QCOMPARE(index.noteEvent.value(note), event);
                        QCOMPARE(index.notePosition.value(note, -1), n);
                        QCOMPARE(index.voiceOfNote(note), voice);
                        QCOMPARE(index.measureOfNote(note), measure);
                        // The stored identity and the one given by the lookup function have to
                        // agree.
                        QCOMPARE(index.noteVoiceId.value(note), (VoiceID{p, v}));
                        QCOMPARE(index.voiceIdOfNote(note), (VoiceID{p, v}));
                        // The flat list follows the nesting of these loops: all bars of the first
                        // part come before the first bar of the second. The running count is
                        // therefore the index into it.
                        QCOMPARE(index.allNotationNotes.at(seen), note);
                        ++seen;
                    }
                }
            }
        }
    }
    // Equal totals show that the list holds nothing this walk did not reach.
    QCOMPARE(seen, noteCount);
}

void tst_ScoreIndex::chordSymbolNotes_data()
{
    QTest::addColumn<QString>("file");
    // Per chord symbol below the staff, in score order: the first note of every event in its
    // column, then every note, soprano first.
    QTest::addColumn<QStringList>("firstNotes");
    QTest::addColumn<QStringList>("allNotes");

    // Eight symbols, one per quarter of two bars. Each event holds a single note, so first notes
    // and all notes expect the same list.
    const QStringList cadence{"soprano E5, alto C5, tenor G4, bass C3", "soprano F5, alto C5, tenor A4, bass F3",
                              "soprano D5, alto B4, tenor G4, bass G3", "soprano C5, alto G4, tenor E4, bass C3",
                              "soprano C5, alto A4, tenor E4, bass A2", "soprano D5, alto A4, tenor F4, bass F3",
                              "soprano B4, alto F4, tenor D4, bass G2", "soprano C5, alto E4, tenor C4, bass C3"};
    QTest::newRow("cadence") << QStringLiteral("satb_cadence_two_bars.kdml") << cadence << cadence;
    // The alto's two-note event gives its first note (the model keeps them low to high) to
    // the first notes and both to all notes; the soprano's rest gives nothing.
    const QStringList irregularTail{"alto C5, tenor A4, bass F3", "alto C5, tenor A4, bass F3",
                                    "soprano D5, alto B4, tenor G4, bass G3", "soprano C5, alto G4, tenor E4, bass C3",
                                    "soprano C5, alto G4, tenor C3"};
    // The two lists differ only at the first symbol, where the alto event holds G4 and C5. The
    // first two entries of the tail are equal because two symbols share the second beat; they lack
    // the soprano, which rests there. The last entry lacks the bass, which has no voice in bar 2.
    QTest::newRow("irregular") << QStringLiteral("satb_rest_double_note_shared_column.kdml")
                               << QStringList{"soprano E5, alto G4, tenor G4, bass C3"} + irregularTail
                               << QStringList{"soprano E5, alto G4 C5, tenor G4, bass C3"} + irregularTail;
    QTest::newRow("four parts") << QStringLiteral("instruments_four_parts.kdml")
                                << QStringList{"soprano E5, tenor C5, {part: 2, voice: 0} G3, {part: 3, voice: 0} C3",
                                               "soprano D5, tenor B4, {part: 2, voice: 0} G3, {part: 3, voice: 0} G2"}
                                << QStringList{"soprano E5, tenor C5, {part: 2, voice: 0} G3, {part: 3, voice: 0} C3",
                                               "soprano D5, tenor B4, {part: 2, voice: 0} G3, {part: 3, voice: 0} G2"};
}

void tst_ScoreIndex::chordSymbolNotes()
{
    QFETCH(QString, file);
    QFETCH(QStringList, firstNotes);
    QFETCH(QStringList, allNotes);

    const auto score = fixture(file);
    const ScoreIndex index(score.get());
    QStringList first;
    QStringList all;
    // The position table has to be the inverse of the list, with symbols counted from 0 through
    // the whole score.
    for (int n = 0; n < index.barChords.size(); ++n) {
        TNotationBarChord *chord = index.barChords.at(n);
        QCOMPARE(index.barChordPosition.value(chord, -1), n);
        first.append(notesText(index, index.barChordFirstNotes.value(chord)));
        all.append(notesText(index, index.barChordNotes.value(chord)));
    }
    QCOMPARE(first, firstNotes);
    QCOMPARE(all, allNotes);
}

void tst_ScoreIndex::sharedColumnAndAboveStaff()
{
    const auto score = fixture(QStringLiteral("satb_rest_double_note_shared_column.kdml"));
    const ScoreIndex index(score.get());
    // The jazz symbol above the staves is left out.
    QCOMPARE(index.barChords.size(), 6);
    for (const TNotationBarChord *chord : index.barChords)
        QVERIFY(!chord->above);
    // Rows 0 and 1 at the second beat share one column; the later symbol owns it.
    TNotationBarChord *row0 = index.barChords.at(1);
    // Positions 1 and 2 in the list belong to the same beat, with the upper row first.
    TNotationBarChord *row1 = index.barChords.at(2);
    QCOMPARE(row0->row, 0);
    QCOMPARE(row1->row, 1);
    // Two null columns would also compare equal, so the column is checked first.
    QVERIFY(row0->division);
    QCOMPARE(row0->division, row1->division);
    // A column leads back to one symbol only, though each of the two symbols still finds its notes
    // through the column. Going from symbol to column and back can therefore end at another
    // symbol.
    QCOMPARE(index.divisionBarChord.value(row0->division), row1);
    // A column with a single symbol leads back to that symbol.
    QCOMPARE(index.divisionBarChord.value(index.barChords.at(0)->division), index.barChords.at(0));
}

void tst_ScoreIndex::restAndDoubleNote()
{
    const auto score = fixture(QStringLiteral("satb_rest_double_note_shared_column.kdml"));
    const ScoreIndex index(score.get());
    // The soprano's second event, on the beat where two chord symbols stand.
    TNotationEvent *rest = score->Part(0)->MeasureAt(0)->Voice(0)->Event(1);
    QVERIFY(rest->rest);
    // A rest has an entry with an empty list. The key is checked first because value() gives an
    // empty list for a missing key too.
    QVERIFY(index.eventNotes.contains(rest));
    QVERIFY(index.eventNotes.value(rest).isEmpty());
    QCOMPARE(index.eventPosition.value(rest, -1), 1);
    QCOMPARE(index.eventVoice.value(rest), score->Part(0)->MeasureAt(0)->Voice(0));
    // A rest takes its place in an event column like a sounding event does, and has a position
    // there.
    TNotationEventDivision *column = index.eventEventDivision.value(rest);
    QVERIFY(column);
    QVERIFY(index.eventDivisionEvents.value(column).contains(rest));
    QCOMPARE(index.eventPositionInDivision.value(rest, -1), index.eventDivisionEvents.value(column).indexOf(rest));

    // The first alto event holds two notes; positions within an event count from 0, so the second
    // note has position 1.
    TNotationEvent *twoNotes = score->Part(0)->MeasureAt(0)->Voice(1)->Event(0);
    QCOMPARE(twoNotes->NoteCount(), 2);
    QCOMPARE(index.eventNotes.value(twoNotes).size(), 2);
    QCOMPARE(index.notePosition.value(twoNotes->Note(1), -1), 1);
    // The lower staff of bar 2 has one voice: the bass simply has no notes there.
    QCOMPARE(score->Part(1)->MeasureAt(1)->VoiceCount(), 1);
    // The index lists the voices the measure really has and adds no empty one for the bass.
    QCOMPARE(index.measureVoices.value(score->Part(1)->MeasureAt(1)).size(), 1);
}

void tst_ScoreIndex::withoutLayout()
{
    // A score never laid out has no systems: the logical walk is complete, the chord
    // symbols are listed, but no column gives them notes.
    TNotationScore score;
    // This helper builds the score without laying it out, and the check on the system count below
    // confirms that the case starts as intended.
    pwScoreSetUp(score, 1, 2);
    pwVoiceSet(score, 0, 0, 0, QStringLiteral("E6 F6"));
    pwVoiceSet(score, 1, 1, 0, QStringLiteral("C4 F4"));
    pwChordAdd(score, 0, 0, 1);
    QCOMPARE(score.SystemCount(), 0);
    const ScoreIndex index(&score);
    // Two voices of two quarters each make four notes.
    QCOMPARE(index.allNotationNotes.size(), 4);
    // Identities come from the voices that hold notes. The bass is {1, 1} even though the tenor
    // {1, 0} has nothing written and is not listed.
    QCOMPARE(index.voiceIds, (TPartWriting::List<VoiceID>{{0, 0}, {1, 1}}));
    QVERIFY(index.allSystems.isEmpty());
    QVERIFY(index.divisionNotes.isEmpty());
    QCOMPARE(index.barChords.size(), 1);
    // The symbol has an entry whose list is empty, which differs from having no entry at all.
    QVERIFY(index.barChordNotes.contains(index.barChords.first()));
    QVERIFY(index.barChordNotes.value(index.barChords.first()).isEmpty());
}

// Goes down from systems to symbols and checks at each level that the table leading up gives the
// same parent.
void tst_ScoreIndex::laidOutHierarchy()
{
    const auto score = fixture(QStringLiteral("satb_cadence_two_bars.kdml"));
    const ScoreIndex index(score.get());
    QVERIFY(!index.allSystems.isEmpty());
    int bars = 0;
    for (TNotationSystem *system : index.allSystems) {
        const auto systemBars = index.systemBars.value(system);
        for (int b = 0; b < systemBars.size(); ++b) {
            TNotationBar *bar = systemBars.at(b);
            QCOMPARE(index.barSystem.value(bar), system);
            // The position of a bar counts from 0 within its system, not through the score.
            QCOMPARE(index.barPosition.value(bar, -1), b);
            for (TNotationDivision *division : index.barDivisions.value(bar)) {
                QCOMPARE(index.divisionBar.value(division), bar);
                for (TNotationSymbol *symbol : index.divisionSymbols.value(division))
                    QCOMPARE(index.symbolDivision.value(symbol), division);
            }
        }
        // The bars of all systems have to add up to the bars of the score, so a bar left out of
        // the systems would show here.
        bars += int(systemBars.size());
    }
    QCOMPARE(bars, score->BarCount());
    // Every event of the score stands in one event column of a bar column.
    for (TNotationEvent *event : index.eventVoice.keys()) {
        TNotationEventDivision *column = index.eventEventDivision.value(event);
        // The lookups below start from this column, so it has to exist first.
        QVERIFY(column);
        QVERIFY(index.eventDivisionDivision.value(column));
        // An event column is itself one of the symbols of its bar column. The cast to the base
        // class gives both sides of the comparison the same pointer type.
        QCOMPARE(index.eventDivisionSymbol.value(column), static_cast<TNotationSymbol *>(column));
    }
}

// The generated meta-object code included below belongs to the class declared above and has to
// stay after it.
QTEST_MAIN(tst_ScoreIndex)
#include "tst_score_index.moc"
