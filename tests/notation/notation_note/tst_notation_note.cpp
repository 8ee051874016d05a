/*
 * Checks a single note: its MIDI number and place on the staff, its comparison with another pitch,
 * the accidental it shows, and its XML and JSON forms. Pitches are integer name codes plus an
 * octave, in which octave 5 starts at middle C. Reading and writing go through small helpers that
 * wrap one note element and hand back the error text or the bytes. Two tests depend on order,
 * because the compare context and the accidental memory carry what earlier notes left in them to
 * the later ones.
 */
#include "../notation_xml_text.h"

#include "content/music/clef_type.h"
#include "notation/io/notation_json_reader.h"
#include "notation/io/notation_json_writer.h"
#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"
#include "notation/model/notation_compare_context.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_note.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

namespace {

// C = 2, C# = 3, D = 7, F = 17, F# = 18, Gb = 21, B = 32.
constexpr int C = 2;
// Codes run in steps of 5 per letter with the natural in the middle: Cbb is 0, C 2, C# 3, D 7, and
// Gb is 21, one below G at 22. 35 lies past the B group and stands for no pitch.
constexpr int Cs = 3;
constexpr int D = 7;
constexpr int F = 17;
constexpr int Fs = 18;
constexpr int Gb = 21;
constexpr int B = 32;

// Returns the error text, empty on success. The note is filled in place, so after an error it
// still holds whatever was read before the problem.
QString readNote(const QByteArray &xml, TNotationNote &note)
{
    return xmlElementRead(xml, QStringLiteral("note"), [&](TNotationXmlReader &reader) {
        return note.Read(reader);
    });
}

// The element alone, without the XML declaration.
QByteArray writeNote(const TNotationNote &note, bool withPitch, QList<TNotationNoteIndexes> *courtesy = nullptr)
{
    return xmlElementWritten("<note", [&](TNotationXmlWriter &writer) {
        // The indexes would normally follow the element being written; fixed values let
        // courtesyAddress recognise them in the address.
        writer.eventIndex = 4;
        writer.noteIndex = 1;
        note.Write(writer, withPitch);
        if (courtesy)
            *courtesy = writer.courtesyNotes;
    });
}

// Makes a heap note with only name and octave set, the rest at its defaults. clashShowsBoth passes
// each one straight to its chord and keeps no pointer of its own.
TNotationNote *makeNote(int name, int octave)
{
    auto *note = new TNotationNote;
    note->noteName = name;
    note->octave = octave;
    return note;
}

} // namespace

class tst_NotationNote : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows come from the _data slot with the matching name, and QtTest runs the test once per row
    // with a fresh set of local objects.
    void pitchPlacement_data();
    void pitchPlacement();
    void noPitch();
    void compare_data();
    void compare();
    void accidentalNeeded_data();
    void accidentalNeeded();
    void clashShowsBoth();
    void read_data();
    void read();
    void write_data();
    void write();
    void courtesyAddress();
    void highlighted_data();
    void highlighted();
    void jsonFormHasNoChildren();
    void cloneKeepsTieNotLayout();
};

void tst_NotationNote::pitchPlacement_data()
{
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("clef");
    QTest::addColumn<int>("midi");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("inSpace");

    // Middle C sits on the first ledger line below the treble staff, B above it on the
    // middle line; in the bass clef middle C is the first ledger line above.
    QTest::newRow("middle C treble") << C << 5 << int(TClefTypeNS::ctTreble) << 60 << 30 << false;
    // The MIDI number is 12 times the octave plus the semitone: 60 + 11 = 71 for B. Positions
    // count downwards from the middle line, 5 for each staff step, so B is 0 and middle C, six
    // steps lower, is 30.
    QTest::newRow("B treble") << B << 5 << int(TClefTypeNS::ctTreble) << 71 << 0 << false;
    // Five steps below the middle line. An odd number of steps lands in a space, an even number on
    // a line.
    QTest::newRow("D treble") << D << 5 << int(TClefTypeNS::ctTreble) << 62 << 25 << true;
    // The middle line of the bass staff is the D below middle C, six steps down, hence -30: above
    // the middle line positions are negative.
    QTest::newRow("middle C bass") << C << 5 << int(TClefTypeNS::ctBass) << 60 << -30 << false;
    QTest::newRow("clef without lines as treble") << C << 5 << int(TClefTypeNS::ctNone) << 60 << 30 << false;
    // One octave lower adds seven steps, 30 + 35 = 65, or 13 steps, which is odd and so a space.
    // The sharp changes the MIDI number, 48 + 1 = 49, but not the position.
    QTest::newRow("C sharp") << Cs << 4 << int(TClefTypeNS::ctTreble) << 49 << 65 << true;
}

void tst_NotationNote::pitchPlacement()
{
    QFETCH(int, name);
    QFETCH(int, octave);
    QFETCH(int, clef);
    QFETCH(int, midi);
    QFETCH(int, position);
    QFETCH(bool, inSpace);

    TNotationNote note;
    note.noteName = name;
    note.octave = octave;
    note.StaffPositionSet(clef, false);
    QCOMPARE(note.NoteNum(), midi);
    QCOMPARE(note.staffPosition, position);
    QCOMPARE(note.IsInSpace(), inSpace);
    // The tie goes below for notes on or under the middle line; position 0 itself counts as below.
    QCOMPARE(note.tieBelow, position >= 0 ? 1 : 0);
    // With the second argument true the pitch no longer matters and the note is put on the middle
    // line.
    note.StaffPositionSet(clef, true);
    QCOMPARE(note.staffPosition, 0);
}

void tst_NotationNote::noPitch()
{
    TNotationAccidental defaults;
    QCOMPARE(defaults.noteName, C);
    QCOMPARE(defaults.octave, 5);
    // A default accidental is middle C, which is why a note element without attributes reads as a
    // C in octave 5.
    QCOMPARE(defaults.NoteNum(), 60);

    TNotationAccidental none;
    none.noteName = 35;
    QCOMPARE(none.NoteNum(), 0);
    TNotationAccidentalMemory memory;
    accidentalMemoryInit(memory, 2, 0);
    // The copy is taken so that the check below can prove a note without a pitch leaves no trace
    // in the memory, where it would affect later notes of the bar.
    const TNotationAccidentalMemory before = memory;
    // Show all is on here, and still no accidental is asked for, as there is no pitch to show one
    // for.
    QCOMPARE(none.AccidentalNeeded(memory, true, 0), 0);
    QVERIFY(memory == before);
    none.BoundsUpdate(true);
    QCOMPARE(none.bounds, TNotationRect(0, 0, 6, 1));
}

void tst_NotationNote::compare_data()
{
    QTest::addColumn<bool>("enharmonic");
    QTest::addColumn<bool>("octavesAssess");
    QTest::addColumn<bool>("sameStructure");
    QTest::addColumn<bool>("useIntervals");
    // Pairs compared in order in one context: answer name, octave, question name, octave.
    QTest::addColumn<QList<int>>("pairs");
    QTest::addColumn<QList<bool>>("results");
    QTest::addColumn<int>("octaveDiff");

    QTest::newRow("spelled exact") << false << false << false << false << QList<int>{C, 5, C, 5, C, 6, C, 5}
                                   << QList<bool>{true, false} << 0;
    // Octaves are ignored, so C6 matches C5, but the spelling still has to agree: C# against C
    // fails. No displacement is recorded, as the structure flag is off.
    QTest::newRow("spelled octave free") << false << true << false << false << QList<int>{C, 6, C, 5, Cs, 5, C, 5}
                                         << QList<bool>{true, false} << 0;
    // With intervals in use the octave is left out of it even though the structure flag is on: C3
    // matches C5 and octaveDiff stays 0.
    QTest::newRow("spelled intervals ignore octave")
        << false << true << true << true << QList<int>{C, 3, C, 5} << QList<bool>{true} << 0;
    // The first pair fixes the displacement: D5 against D5 then fails.
    QTest::newRow("spelled structure") << false << true << true << false
                                       << QList<int>{C, 6, C, 5, D, 5, D, 5, D, 6, D, 5}
                                       << QList<bool>{true, false, true} << 1;
    // F# and Gb in octave 5 are both 66 and match by sound; F is 65 and does not.
    QTest::newRow("enharmonic exact") << true << false << false << false << QList<int>{Fs, 5, Gb, 5, F, 5, Gb, 5}
                                      << QList<bool>{true, false} << 0;
    // 90 against 66 differs by 24, a whole number of octaves, so the pitches match.
    QTest::newRow("enharmonic octave free") << true << true << false << false << QList<int>{Fs, 7, Gb, 5}
                                            << QList<bool>{true} << 0;
    // 66 against 60 gives half an octave, rounded away from zero to 1: 66 is not 72.
    QTest::newRow("enharmonic structure rounds") << true << true << true << false
                                                  << QList<int>{Fs, 5, C, 5, C, 6, C, 5}
                                                  << QList<bool>{false, true} << 1;
    // The displacement can be negative: 42 against 66 is -24 semitones, or -2 octaves, and 36
    // against 60 gives the same, so both pairs pass.
    QTest::newRow("enharmonic structure down") << true << true << true << false
                                               << QList<int>{Gb, 3, Fs, 5, C, 3, C, 5}
                                               << QList<bool>{true, true} << -2;
}

void tst_NotationNote::compare()
{
    QFETCH(bool, enharmonic);
    QFETCH(bool, octavesAssess);
    QFETCH(bool, sameStructure);
    QFETCH(bool, useIntervals);
    QFETCH(QList<int>, pairs);
    QFETCH(QList<bool>, results);
    QFETCH(int, octaveDiff);

    // One context serves all pairs of a row, because the first pair stores the displacement the
    // others are held to. A new context per pair would let D5 against D5 pass in the structure
    // row.
    TNotationCompareContext context;
    context.enharmonic = enharmonic;
    context.octavesAssess = octavesAssess;
    context.octavesSameStructure = sameStructure;
    context.octavesUseIntervals = useIntervals;
    // Each result uses four numbers from pairs, so that list must be four times as long as
    // results; at() asserts in debug builds when it is not.
    for (int i = 0; i < results.size(); ++i) {
        TNotationPitch answer;
        answer.noteName = pairs.at(4 * i);
        answer.octave = pairs.at(4 * i + 1);
        TNotationPitch question;
        question.noteName = pairs.at(4 * i + 2);
        question.octave = pairs.at(4 * i + 3);
        // The order matters for the sign: the displacement is the answer's octave minus the
        // question's, so C6 answering C5 gives 1.
        QCOMPARE(answer.Compare(question, context), results.at(i));
    }
    QCOMPARE(context.octaveDiff, octaveDiff);
}

void tst_NotationNote::accidentalNeeded_data()
{
    QTest::addColumn<int>("keyKind");
    QTest::addColumn<int>("keyCount");
    // Notes in bar order: name, octave, owner, courtesy, show all.
    QTest::addColumn<QList<int>>("notes");
    QTest::addColumn<QList<int>>("codes");

    // Codes are 0 for nothing shown, 3 for a natural and 4 for a sharp. The first F# shows its
    // sharp and enters the memory, so the second shows none.
    QTest::newRow("sharp not repeated") << 2 << 0 << QList<int>{Fs, 5, 0, 0, 0, Fs, 5, 0, 0, 0}
                                        << QList<int>{4, 0};
    QTest::newRow("sharp repeated with show all") << 2 << 0 << QList<int>{Fs, 5, 0, 0, 1, Fs, 5, 0, 0, 1}
                                                  << QList<int>{4, 4};
    // The memory is kept per octave: a sharp in octave 5 says nothing about octave 4.
    QTest::newRow("other octave shows again") << 2 << 0 << QList<int>{Fs, 5, 0, 0, 0, Fs, 4, 0, 0, 0}
                                              << QList<int>{4, 4};
    // Show all repeats sharps but not a natural that nothing contradicts; that one appears only as
    // a courtesy, as in the next row.
    QTest::newRow("natural never repeated") << 2 << 0 << QList<int>{F, 5, 0, 0, 1} << QList<int>{0};
    QTest::newRow("natural as courtesy") << 2 << 0 << QList<int>{F, 5, 0, 1, 0} << QList<int>{3};
    QTest::newRow("natural after sharp") << 2 << 0 << QList<int>{Fs, 5, 0, 0, 0, F, 5, 0, 0, 0}
                                         << QList<int>{4, 3};
    // The memory is also kept per owner, so a sharp shown in one voice does not spare the other
    // voice its own.
    QTest::newRow("other voice shows again") << 2 << 0 << QList<int>{Fs, 5, 0, 0, 0, Fs, 5, 1, 0, 0}
                                             << QList<int>{4, 4};
    // Key kind 0 with count 1 puts F# in force for both owners from the start, so neither note
    // shows a sharp.
    QTest::newRow("key signature holds for every voice") << 0 << 1 << QList<int>{Fs, 5, 0, 0, 0, Fs, 5, 1, 0, 0}
                                                         << QList<int>{0, 0};
    // The same key makes a plain F need its natural, 3, although no note came before it.
    QTest::newRow("natural against the key") << 0 << 1 << QList<int>{F, 5, 1, 0, 0} << QList<int>{3};
}

void tst_NotationNote::accidentalNeeded()
{
    QFETCH(int, keyKind);
    QFETCH(int, keyCount);
    QFETCH(QList<int>, notes);
    QFETCH(QList<int>, codes);

    TNotationAccidentalMemory memory;
    // Set up once, outside the loop: AccidentalNeeded both reads and updates the memory, so the
    // notes have to be asked in bar order and share it.
    accidentalMemoryInit(memory, keyKind, keyCount);
    for (int i = 0; i < codes.size(); ++i) {
        TNotationAccidental note;
        note.noteName = notes.at(5 * i);
        note.octave = notes.at(5 * i + 1);
        note.courtesy = notes.at(5 * i + 3) != 0;
        // The five numbers of a note are not passed in stored order: show all, the fifth, goes
        // before owner, the third.
        QCOMPARE(note.AccidentalNeeded(memory, notes.at(5 * i + 4) != 0, notes.at(5 * i + 2)), codes.at(i));
    }
}

void tst_NotationNote::clashShowsBoth()
{
    // A memory where F sharp is already in force would suppress it; in a chord with F
    // natural both accidentals show.
    TNotationNoteList chord;
    chord.Append(makeNote(F, 5));
    chord.Append(makeNote(Fs, 5));
    chord.Append(makeNote(F, 6));
    // Only the natural is marked beforehand. The F# starts without an accidental, as if
    // suppressed, and must gain its 4 from the call below.
    chord.Item(0)->accidentalType = 3;
    chord.AccidentalClashResolve();
    QCOMPARE(chord.Item(0)->accidentalType, 3);
    QCOMPARE(chord.Item(1)->accidentalType, 4);
    // The F an octave higher stays bare: a clash needs two versions of the same letter in the same
    // octave.
    QCOMPARE(chord.Item(2)->accidentalType, 0);
}

void tst_NotationNote::read_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("octave");

    QTest::newRow("pitch") << QByteArray("<note note-name=\"F#\" octave=\"4\"/>") << QString() << Fs << 4;
    QTest::newRow("double flat") << QByteArray("<note note-name=\"Cbb\"/>") << QString() << 0 << 5;
    // An empty name is valid input and gives 35, unlike a missing attribute, which leaves the
    // default C.
    QTest::newRow("empty name is no pitch") << QByteArray("<note note-name=\"\"/>") << QString() << 35 << 5;
    QTest::newRow("octave rounded") << QByteArray("<note octave=\"4.6\"/>") << QString() << C << 5;
    // A rejected octave leaves the note's default 5 in place, as the following rows show for 11
    // and x too.
    QTest::newRow("octave 0") << QByteArray("<note octave=\"0\"/>") << "Unexpected octave 0" << C << 5;
    // The highest octave an import stores (MusicXML octave 9).
    QTest::newRow("octave 10") << QByteArray("<note octave=\"10\"/>") << QString() << C << 10;
    QTest::newRow("octave 11") << QByteArray("<note octave=\"11\"/>") << "Unexpected octave 11" << C << 5;
    QTest::newRow("octave x") << QByteArray("<note octave=\"x\"/>") << "Unexpected octave x" << C << 5;
    // Names are case-sensitive, and the message repeats the text as it was given.
    QTest::newRow("lower-case name") << QByteArray("<note note-name=\"c\"/>") << "Unrecognised note-name c" << C
                                     << 5;
    QTest::newRow("triple sharp") << QByteArray("<note note-name=\"C###\"/>") << "Unrecognised note-name C###"
                                  << C << 5;
    QTest::newRow("background") << QByteArray("<note background-color=\"nope\"/>")
                                << "Unrecognised note background-color nope" << C << 5;
    // QColor needs at least three hex digits after the #, so this is no colour.
    QTest::newRow("normal colour") << QByteArray("<note normal-color=\"#12\"/>")
                                   << "Unrecognised note normal-color #12" << C << 5;
    QTest::newRow("unknown attribute") << QByteArray("<note accent=\"yes\"/>")
                                       << "Unrecognised note attribute name=accent value=yes" << C << 5;
    // The first problem stops the walk: the octave after it is not read.
    QTest::newRow("stops at first problem") << QByteArray("<note note-name=\"D\" accent=\"1\" octave=\"3\"/>")
                                            << "Unrecognised note attribute name=accent value=1" << D << 5;
    // The question mark is a marker for the test: some error must be reported, with its wording
    // left open.
    QTest::newRow("child element") << QByteArray("<note><x/></note>") << "?" << C << 5;
}

void tst_NotationNote::read()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    QFETCH(int, name);
    QFETCH(int, octave);

    TNotationNote note;
    const QString result = readNote(xml, note);
    if (error == QLatin1String("?"))
        QVERIFY(!result.isEmpty());
    else
        QCOMPARE(result, error);
    // Checked after errors as well. In the row that stops at the unknown attribute, D was read
    // before the problem and stays, while the octave after it remains 5.
    QCOMPARE(note.noteName, name);
    QCOMPARE(note.octave, octave);
}

void tst_NotationNote::write_data()
{
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("octave");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("tied");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<bool>("withPitch");
    QTest::addColumn<QByteArray>("xml");

    // Only what differs from the defaults is written. Octave 5 is the value a reader assumes
    // anyway.
    QTest::newRow("octave 5 left out") << D << 5 << true << false << QString() << true
                                       << QByteArray("<note note-name=\"D\"/>");
    // The comparison is byte for byte, so the order of the attributes is part of what is fixed
    // here.
    QTest::newRow("every attribute") << Fs << 3 << false << true << QStringLiteral("#ff0000") << true
                                     << QByteArray("<note normal-color=\"#ff0000\" note-name=\"F#\" octave=\"3\" "
                                                   "editable=\"no\" tied=\"yes\"/>");
    // Leaving out the pitch drops name and octave together but keeps the other attributes.
    QTest::newRow("without pitch") << Fs << 3 << false << false << QString() << false
                                   << QByteArray("<note editable=\"no\"/>");
    // A code of 35 drops the octave as well, although 3 is not the default.
    QTest::newRow("no pitch to write") << 35 << 3 << true << false << QString() << true << QByteArray("<note/>");
}

void tst_NotationNote::write()
{
    QFETCH(int, name);
    QFETCH(int, octave);
    QFETCH(bool, editable);
    QFETCH(bool, tied);
    QFETCH(QString, normal);
    QFETCH(bool, withPitch);
    QFETCH(QByteArray, xml);

    TNotationNote note;
    note.noteName = name;
    note.octave = octave;
    note.editable = editable;
    note.tieState = tied ? 1 : 0;
    // An empty column keeps the default colour, for which no attribute is written.
    if (!normal.isEmpty())
        note.normalColor = QColor(normal);
    QCOMPARE(writeNote(note, withPitch), xml);

    // What was written reads back.
    TNotationNote back;
    // Reading the expected text is the same as reading the written one, since a failed QCOMPARE
    // above would have left the function.
    QCOMPARE(readNote(xml, back), QString());
    QCOMPARE(back.editable, editable);
    // The file holds just yes or no, so the round trip keeps whether there is a tie, not the exact
    // tieState.
    QCOMPARE(back.tieState != 0, tied);
    QCOMPARE(back.normalColor, note.normalColor);
    // A note without a pitch writes none, so it reads back as the default C.
    if (withPitch && name != 35) {
        QCOMPARE(back.noteName, name);
        QCOMPARE(back.octave, octave);
    }
}

void tst_NotationNote::courtesyAddress()
{
    TNotationNote note;
    note.noteName = Fs;
    note.courtesy = true;
    QList<TNotationNoteIndexes> courtesy;
    writeNote(note, true, &courtesy);
    QCOMPARE(courtesy.size(), 1);
    // The last two numbers are the event and note index set in writeNote; the first three were
    // left at 0. The extra parentheses keep the macro from splitting the braces at their commas.
    QCOMPARE(courtesy.at(0), (TNotationNoteIndexes{0, 0, 0, 4, 1}));
    // A note written without its pitch reports no courtesy. The helper overwrites the whole list,
    // so the entry from the first call cannot linger.
    writeNote(note, false, &courtesy);
    QVERIFY(courtesy.isEmpty());
}

void tst_NotationNote::highlighted_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("highlighted");

    QTest::newRow("yes") << QByteArray("<note highlighted=\"yes\"/>") << true;
    QTest::newRow("no") << QByteArray("<note highlighted=\"no\"/>") << false;
    // Only the exact lower-case yes switches the highlight on. Any other case is read without an
    // error and counts as no.
    QTest::newRow("Yes") << QByteArray("<note highlighted=\"Yes\"/>") << false;
}

// A marked note is highlighted in the foreground in the notation colour; no score list
// is involved, and the highlight is written back.
void tst_NotationNote::highlighted()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, highlighted);

    // Built here because this class has no initTestCase, and the expected foreground colour is
    // looked up below.
    TSkinning::buildColorTable(2);
    TNotationNote note;
    QCOMPARE(readNote(xml, note), QString());
    QCOMPARE(note.highlighted, highlighted);
    QCOMPARE(note.color, highlighted ? notationNormalColor() : QColor(Qt::black));
    QCOMPARE(note.backgroundColor, QColor(Qt::transparent));
    QCOMPARE(note.HasExtras(), highlighted);
    // The pitch is left out so that the highlight is the only attribute that can appear.
    QCOMPARE(writeNote(note, false), highlighted ? QByteArray("<note highlighted=\"yes\"/>") : QByteArray("<note/>"));
}

void tst_NotationNote::jsonFormHasNoChildren()
{
    TNotationNote note;
    note.noteName = Fs;
    note.octave = 3;
    note.tieState = 1;
    // A note inside an element: only the root keeps an empty children list.
    TNotationJsonWriter writer;
    writer.DocumentStart(QString(), false);
    writer.ElementStart(QStringLiteral("event"));
    note.Write(writer, true);
    writer.ElementEnd(true);
    writer.DocumentEnd();
    const QJsonObject root = writer.RootObject();
    // The children of the root event are stored in an array under this key, and the note is its
    // first entry.
    const QJsonObject written = root.value(QStringLiteral("zzz")).toArray().at(0).toObject();
    // Whole objects are compared, so a children list inside the note would fail the test. Unlike
    // the XML form, the octave is a number and the tie a boolean.
    QCOMPARE(written, QJsonObject({{QStringLiteral("$"), QStringLiteral("note")},
                                   {QStringLiteral("note-name"), QStringLiteral("F#")},
                                   {QStringLiteral("octave"), 3},
                                   {QStringLiteral("tied"), true}}));

    TNotationJsonReader reader(written);
    // The reader has to be placed on the note element first; Read then takes its attributes from
    // there.
    QCOMPARE(reader.TopElementRead(QStringLiteral("note")), QString());
    TNotationNote back;
    QCOMPARE(back.Read(reader), QString());
    QCOMPARE(back.noteName, Fs);
    QCOMPARE(back.octave, 3);
    QCOMPARE(back.tieState, 1);
}

void tst_NotationNote::cloneKeepsTieNotLayout()
{
    TNotationNote note;
    note.noteName = Gb;
    note.octave = 4;
    note.courtesy = true;
    note.editable = false;
    note.tieState = 2;
    // This value and the next two are set only to prove that the clone does not take them over.
    note.dotCount = 2;
    note.stackRank = 3;
    note.normalColor = Qt::blue;
    // Clone returns a raw pointer that the caller owns; the smart pointer frees it even when a
    // QCOMPARE below leaves early.
    std::unique_ptr<TNotationNote> copy(note.Clone());
    QCOMPARE(copy->noteName, Gb);
    QCOMPARE(copy->octave, 4);
    QVERIFY(copy->courtesy);
    QVERIFY(!copy->editable);
    QCOMPARE(copy->tieState, 2);
    QCOMPARE(copy->dotCount, 0);
    QCOMPARE(copy->stackRank, 0);
    QCOMPARE(copy->normalColor, QColor(Qt::black));

    // A new layout pass turns any tie back into a plain forward tie.
    copy->StaffPositionSet(TClefTypeNS::ctTreble, false);
    // The 2 that the clone kept becomes 1, so a tieState other than 0 or 1 does not survive
    // placing the note on the staff.
    QCOMPARE(copy->tieState, 1);
}

// Runs on a QCoreApplication, which is enough for QColor values; a test that creates widgets or
// pixmaps would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(tst_NotationNote)
#include "tst_notation_note.moc"
