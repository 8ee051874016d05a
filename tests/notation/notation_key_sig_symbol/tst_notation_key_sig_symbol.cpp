/*
 * Tests TNotationKeySig, the key signature symbol, which holds an ordered list of accidentals.
 * Rebuild fills the list from clef, kind and count, while a student's entry comes through
 * toggleAccidental or, in these tests, the enter helper; Layout then places the signs. Both assess
 * and matchesKind compare the list with the standard signs, sign by sign. The last tests write the
 * symbol as XML or JSON and read it back, where pitches are stored as steps from the middle line
 * and so depend on the clef.
 */
#include "../notation_xml_text.h"

#include "content/music/note_name.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/io/notation_json_reader.h"
#include "notation/io/notation_json_writer.h"
#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"
#include "notation/symbols/notation_key_sig.h"

#include <QtTest/QtTest>

using namespace TNoteNameNS;
using namespace TClefTypeNS;
using namespace TNotationAccidentalTypeNS;

namespace {

// One expected or entered sign. The clamp test uses only name and octave and leaves type at 0.
struct Acc
{
    int name;
    int octave;
    int type;
};

// Returns the error text of EditRead, empty on success; the signs read end up in keySig.
QString read(const QByteArray &xml, TNotationKeySig &keySig)
{
    return xmlElementRead(xml, QStringLiteral("keySigEdit"), [&](TNotationXmlReader &reader) {
        return keySig.EditRead(reader);
    });
}

QByteArray write(const TNotationKeySig &keySig)
{
    return xmlElementWritten("<keySigEdit", [&](TNotationXmlWriter &writer) {
        keySig.EditWrite(writer);
    });
}

// Replaces the signs with the given ones in that order. It sets neither kind nor count and does no
// layout, so tests that need those do it themselves.
void enter(TNotationKeySig &keySig, const QList<Acc> &accidentals)
{
    keySig.Clear();
    for (const Acc &a : accidentals) {
        auto *accidental = new TNotationAccidental;
        accidental->noteName = a.name;
        accidental->octave = a.octave;
        accidental->accidentalType = a.type;
        keySig.Append(accidental);
    }
}

} // namespace

class tst_NotationKeySigSymbol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void standard_data();
    void standard();
    void rebuildLimits();
    void layoutSpacing();
    void assess_data();
    void assess();
    void matchesKind();
    void toggle();
    void clamp_data();
    void clamp();
    void cursor();
    void readErrors_data();
    void readErrors();
    void roundTrip();
    void jsonForm();
};

void tst_NotationKeySigSymbol::initTestCase()
{
    // QtTest calls this once before the other tests, so the fonts are loaded by the time signs are
    // laid out.
    notationFontsLoad();
}

// Octaves count from middle C as C in octave 5.
void tst_NotationKeySigSymbol::standard_data()
{
    QTest::addColumn<int>("clef");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<Acc>>("expected");

    // Takes pairs of letter and octave and adds the type, so the rows below show only the order
    // and the pitches.
    const auto sharps = [](const QList<QPair<int, int>> &letters) {
        QList<Acc> list;
        for (const auto &l : letters)
            list.append({l.first, l.second, accSharp});
        return list;
    };
    const auto flats = [](const QList<QPair<int, int>> &letters) {
        QList<Acc> list;
        for (const auto &l : letters)
            list.append({l.first, l.second, accFlat});
        return list;
    };
    QTest::newRow("treble sharps") << int(ctTreble) << 0
                                   << sharps({{nnF, 6}, {nnC, 6}, {nnG, 6}, {nnD, 6}, {nnA, 5}, {nnE, 6}, {nnB, 5}});
    QTest::newRow("treble flats") << int(ctTreble) << 1
                                  << flats({{nnB, 5}, {nnE, 6}, {nnA, 5}, {nnD, 6}, {nnG, 5}, {nnC, 6}, {nnF, 5}});
    // Bass has the treble pattern two octaves lower and alto one octave lower: F6 becomes F4 and
    // F5.
    QTest::newRow("bass sharps") << int(ctBass) << 0
                                 << sharps({{nnF, 4}, {nnC, 4}, {nnG, 4}, {nnD, 4}, {nnA, 3}, {nnE, 4}, {nnB, 3}});
    QTest::newRow("bass flats") << int(ctBass) << 1
                                << flats({{nnB, 3}, {nnE, 4}, {nnA, 3}, {nnD, 4}, {nnG, 3}, {nnC, 4}, {nnF, 3}});
    QTest::newRow("alto sharps") << int(ctAlto) << 0
                                 << sharps({{nnF, 5}, {nnC, 5}, {nnG, 5}, {nnD, 5}, {nnA, 4}, {nnE, 5}, {nnB, 4}});
    QTest::newRow("alto flats") << int(ctAlto) << 1
                                << flats({{nnB, 4}, {nnE, 5}, {nnA, 4}, {nnD, 5}, {nnG, 4}, {nnC, 5}, {nnF, 4}});
    // Tenor differs from alto in F and G, which sit an octave lower. The middle line is A4 here,
    // so G5 would lie six steps of 5 units above it, at -30 and beyond the limit of 25 checked in
    // standard().
    QTest::newRow("tenor sharps") << int(ctTenor) << 0
                                  << sharps({{nnF, 4}, {nnC, 5}, {nnG, 4}, {nnD, 5}, {nnA, 4}, {nnE, 5}, {nnB, 4}});
    QTest::newRow("tenor flats") << int(ctTenor) << 1
                                 << flats({{nnB, 4}, {nnE, 5}, {nnA, 4}, {nnD, 5}, {nnG, 4}, {nnC, 5}, {nnF, 4}});
    // Same expected signs as in the "treble flats" row.
    QTest::newRow("no clef reads as treble") << int(ctNone) << 1
                                             << flats({{nnB, 5}, {nnE, 6}, {nnA, 5}, {nnD, 6}, {nnG, 5}, {nnC, 6}, {nnF, 5}});
}

void tst_NotationKeySigSymbol::standard()
{
    QFETCH(int, clef);
    QFETCH(int, kind);
    QFETCH(QList<Acc>, expected);

    // A key with fewer signs is the start of the full list, so one row serves seven counts: two
    // treble sharps are F6 and C6.
    for (int count = 1; count <= 7; ++count) {
        TNotationKeySig keySig;
        keySig.clef = clef;
        keySig.kind = kind;
        keySig.count = count;
        // Rebuild must come before Layout, as it creates the signs that Layout places.
        keySig.Rebuild();
        keySig.Layout();
        QCOMPARE(keySig.Count(), count);
        for (int i = 0; i < count; ++i) {
            const TNotationAccidental *a = keySig.Item(i);
            QCOMPARE(a->noteName, expected.at(i).name);
            QCOMPARE(a->octave, expected.at(i).octave);
            QCOMPARE(a->accidentalType, expected.at(i).type);
            // Every sign stays on the staff.
            QVERIFY(std::abs(a->staffPosition) <= 25);
            // The glyph has the same number as the accidental type.
            QCOMPARE(a->glyph.glyph, expected.at(i).type);
            QCOMPARE(a->glyph.y, a->staffPosition);
        }
        // A full match returns the number of signs. 1 - kind swaps sharps and flats, which must
        // give -1.
        QCOMPARE(keySig.matchesKind(kind), count);
        QCOMPARE(keySig.matchesKind(1 - kind), -1);
    }
}

void tst_NotationKeySigSymbol::rebuildLimits()
{
    TNotationKeySig keySig;
    keySig.kind = 0;
    // More than seven is cut to seven signs.
    keySig.count = 9;
    keySig.Rebuild();
    QCOMPARE(keySig.Count(), 7);
    // Kind 2 yields no signs whatever the count says, and the seven from before are removed.
    keySig.kind = 2;
    keySig.count = 3;
    keySig.Rebuild();
    QCOMPARE(keySig.Count(), 0);
    keySig.Layout();
    QCOMPARE(keySig.bounds, TNotationRect());
    // With no signs the bounds are as wide as a single gap, 4, not one on each side; with the gap
    // at its initial value they are empty.
    keySig.gap = 4;
    keySig.Layout();
    QCOMPARE(keySig.bounds, TNotationRect(0, 0, 4, 1));
}

// Signs follow each other gap units apart, the first gap from the origin; the bounds
// keep the gap on both sides.
void tst_NotationKeySigSymbol::layoutSpacing()
{
    TNotationKeySig keySig;
    keySig.kind = 1;
    keySig.count = 4;
    keySig.gap = 3;
    keySig.Rebuild();
    keySig.Layout();
    int right = 0;
    for (int i = 0; i < keySig.Count(); ++i) {
        const TNotationAccidental *a = keySig.Item(i);
        // A glyph's box needn't start at its x, so the drawn left edge is x + bounds.x1. With a
        // gap of 3 the first edge is at 3, and each later one 3 beyond the right edge of the sign
        // before.
        QCOMPARE(a->x + a->bounds.x1, right + 3);
        right = a->x + a->bounds.x2;
    }
    QCOMPARE(keySig.bounds.x2, right + 3);
}

// The total is the larger of the entered and the expected number of signs, but at least 1, so an
// empty answer to "no key" still counts as one right answer. The last column lists the indexes of
// the signs to be coloured red.
void tst_NotationKeySigSymbol::assess_data()
{
    QTest::addColumn<QList<Acc>>("entered");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QList<int>>("red");

    QTest::newRow("empty for none") << QList<Acc>{} << 0 << true << 1 << 0 << true << QList<int>{};
    QTest::newRow("signs for none") << QList<Acc>{{nnF, 6, accSharp}, {nnC, 6, accSharp}} << 0 << true << 2 << 2
                                    << false << QList<int>{0, 1};
    QTest::newRow("two sharps right") << QList<Acc>{{nnF, 6, accSharp}, {nnC, 6, accSharp}} << 2 << true << 2 << 0
                                      << true << QList<int>{};
    // The first two signs match; the third has no counterpart, so it raises both the total and the
    // wrong count.
    QTest::newRow("one extra") << QList<Acc>{{nnF, 6, accSharp}, {nnC, 6, accSharp}, {nnG, 6, accSharp}} << 2
                               << true << 3 << 1 << false << QList<int>{2};
    // A missing sign counts as wrong, 1 of 2, but there is nothing to colour.
    QTest::newRow("one missing") << QList<Acc>{{nnB, 5, accFlat}} << 2 << false << 2 << 1 << false << QList<int>{};
    QTest::newRow("flat in the wrong octave") << QList<Acc>{{nnB, 4, accFlat}} << 1 << false << 1 << 1 << false
                                              << QList<int>{0};
    QTest::newRow("sharp for a flat") << QList<Acc>{{nnB, 5, accSharp}} << 1 << false << 1 << 1 << false
                                      << QList<int>{0};
    // Signs are compared index by index, so the right two flats in swapped order are both wrong.
    QTest::newRow("order matters") << QList<Acc>{{nnE, 6, accFlat}, {nnB, 5, accFlat}} << 2 << false << 2 << 2
                                   << false << QList<int>{0, 1};
}

void tst_NotationKeySigSymbol::assess()
{
    QFETCH(QList<Acc>, entered);
    QFETCH(int, count);
    QFETCH(bool, sharps);
    QFETCH(int, total);
    QFETCH(int, wrong);
    QFETCH(bool, right);
    QFETCH(QList<int>, red);

    TNotationKeySig keySig;
    // Set to something other than 0 because assess must reset it, as checked below.
    keySig.gap = 5;
    enter(keySig, entered);
    int gotTotal = -1;
    int gotWrong = -1;
    // Besides returning whether all is right, the call changes the symbol: it switches to
    // highlight mode, clears the gap and colours the signs.
    QCOMPARE(keySig.assess(TKeySignature(count, sharps), gotTotal, gotWrong), right);
    QCOMPARE(gotTotal, total);
    QCOMPARE(gotWrong, wrong);
    QCOMPARE(keySig.editMode, int(TNotationKeySigEditModeNS::KeySigEditHighlight));
    QCOMPARE(keySig.gap, 0);
    // Each sign is checked, so a right one coloured red by mistake fails as well.
    for (int i = 0; i < keySig.Count(); ++i)
        QCOMPARE(keySig.Item(i)->color, red.contains(i) ? QColor(Qt::red) : QColor(Qt::black));
}

void tst_NotationKeySigSymbol::matchesKind()
{
    TNotationKeySig keySig;
    enter(keySig, {{nnF, 6, accSharp}, {nnC, 6, accSharp}});
    QCOMPARE(keySig.matchesKind(0), 2);
    QCOMPARE(keySig.matchesKind(1), -1);
    // Kind 2 doesn't match as long as there are signs.
    QCOMPARE(keySig.matchesKind(2), -1);
    // F sharp an octave below its standard place F6: the octave has to match, not just the letter.
    enter(keySig, {{nnF, 5, accSharp}});
    QCOMPARE(keySig.matchesKind(0), -1);
}

// The arguments are note, octave, the index of a sign and whether to insert before that sign. Each
// step works on the list the previous one left.
void tst_NotationKeySigSymbol::toggle()
{
    TNotationKeySig keySig;
    keySig.kind = 1;
    // In an empty list index 0 adds a sign, and its type follows from the kind: a flat for 1.
    QVERIFY(keySig.toggleAccidental(nnB, 5, 0, false));
    QCOMPARE(keySig.Count(), 1);
    QCOMPARE(keySig.Item(0)->accidentalType, int(accFlat));
    // Insert before it.
    QVERIFY(keySig.toggleAccidental(nnE, 6, 0, true));
    // The new sign took index 0 and moved the B to 1, where the next calls find it.
    QCOMPARE(keySig.Item(0)->noteName, int(nnE));
    QCOMPARE(keySig.Item(1)->noteName, int(nnB));
    // Another note on the same sign changes it; the same note again removes it.
    QVERIFY(keySig.toggleAccidental(nnA, 5, 1, false));
    QCOMPARE(keySig.Item(1)->noteName, int(nnA));
    QVERIFY(keySig.toggleAccidental(nnA, 5, 1, false));
    QCOMPARE(keySig.Count(), 1);
    // Beyond 40 units from the middle line: refused.
    QVERIFY(!keySig.toggleAccidental(nnA, 7, 1, false));
    // Both C4 and A7 lie 13 steps of 5 units from the middle line B5, so they are 65 units away.
    QVERIFY(!keySig.toggleAccidental(nnC, 4, 1, false));
    // A refused note neither changes nor removes the sign at index 1.
    QCOMPARE(keySig.Count(), 1);
    // Without a kind the student enters naturals.
    keySig.kind = 2;
    // Index 5 is past the end of a list with one sign, so the natural is appended and becomes item
    // 1.
    QVERIFY(keySig.toggleAccidental(nnG, 5, 5, false));
    QCOMPARE(keySig.Item(1)->accidentalType, int(accNatural));
}

void tst_NotationKeySigSymbol::clamp_data()
{
    QTest::addColumn<int>("clef");
    QTest::addColumn<Acc>("in");
    QTest::addColumn<Acc>("out");

    // Treble: D5 at 25 is the lowest, G6 at -25 the highest entry.
    QTest::newRow("inside stays") << int(ctTreble) << Acc{nnFsh, 5, 0} << Acc{nnFsh, 5, 0};
    // A note within the limits keeps its accidental; D flat counts by its letter, so it still lies
    // at 25.
    QTest::newRow("lowest stays") << int(ctTreble) << Acc{nnDfl, 5, 0} << Acc{nnDfl, 5, 0};
    // A note that is moved takes the plain letter of the limit: C sharp becomes D, not D sharp.
    QTest::newRow("too low") << int(ctTreble) << Acc{nnCsh, 5, 0} << Acc{nnD, 5, 0};
    QTest::newRow("far too low") << int(ctTreble) << Acc{nnC, 3, 0} << Acc{nnD, 5, 0};
    QTest::newRow("too high") << int(ctTreble) << Acc{nnA, 6, 0} << Acc{nnG, 6, 0};
    // The limits follow the clef. The bass middle line is D4, so C5 is six steps up and is brought
    // back to B4, five steps up.
    QTest::newRow("bass too high") << int(ctBass) << Acc{nnC, 5, 0} << Acc{nnB, 4, 0};
}

void tst_NotationKeySigSymbol::clamp()
{
    QFETCH(int, clef);
    QFETCH(Acc, in);
    QFETCH(Acc, out);
    int name = in.name;
    int octave = in.octave;
    // Static, and changes name and octave in place, so it works on copies of the row's input.
    TNotationKeySig::clampNote(name, octave, clef);
    QCOMPARE(name, out.name);
    QCOMPARE(octave, out.octave);
}

void tst_NotationKeySigSymbol::cursor()
{
    TNotationKeySig keySig;
    keySig.gap = 2;
    TNotationAccidental *match = nullptr;
    // With no signs the cursor stands one gap from the origin.
    QCOMPARE(keySig.cursorX(nnB, 5, accFlat, 0, false, match), 2);
    keySig.kind = 1;
    keySig.count = 2;
    keySig.Rebuild();
    keySig.Layout();
    const TNotationAccidental *last = keySig.Item(1);
    // Index 2 is past the last sign, so the cursor stands 8 units beyond that sign's right edge,
    // and there is no match.
    QCOMPARE(keySig.cursorX(nnB, 5, accFlat, 2, false, match), last->x + last->bounds.x2 + 8);
    QCOMPARE(match, nullptr);
    // On an existing sign the cursor takes that sign's x. E6 flat is the very sign at index 1, so
    // match points to it.
    QCOMPARE(keySig.cursorX(nnE, 6, accFlat, 1, false, match), last->x);
    QCOMPARE(match, keySig.Item(1));
    keySig.cursorX(nnE, 6, accSharp, 1, false, match);
    // The same note with another type is no match, and the pointer from the call before is reset
    // to null.
    QCOMPARE(match, nullptr);

    int index = -1;
    bool after = true;
    // The hit position includes the symbol's own x, while a sign's x is relative to the symbol, so
    // the two are added.
    QVERIFY(keySig.hitTest(keySig.x + last->x + 1, index, after));
    QCOMPARE(index, 1);
}

// The last column is the number of signs in the list after the failed read.
void tst_NotationKeySigSymbol::readErrors_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("kept");

    // The first sign was read before the error in the second, so it stays in the list.
    QTest::newRow("pos too high") << QByteArray("<keySigEdit edit-mode=\"Editable\"><acc acc=\"Flat\"/>"
                                                "<acc acc=\"Flat\" pos=\"21\"/></keySigEdit>")
                                  << QStringLiteral("Invalid key sig acc position 21") << 1;
    QTest::newRow("missing type") << QByteArray("<keySigEdit edit-mode=\"Editable\"><acc pos=\"2\"/></keySigEdit>")
                                  << QStringLiteral("Missing key sig acc type") << 0;
    // An explicit "None" is reported like a missing type.
    QTest::newRow("type None") << QByteArray("<keySigEdit edit-mode=\"Editable\"><acc acc=\"None\"/></keySigEdit>")
                               << QStringLiteral("Missing key sig acc type") << 0;
    QTest::newRow("bad type") << QByteArray("<keySigEdit edit-mode=\"Editable\"><acc acc=\"Sharpish\"/></keySigEdit>")
                              << QStringLiteral("Unrecognised keysig acc-type Sharpish") << 0;
    QTest::newRow("bad acc attribute")
        << QByteArray("<keySigEdit edit-mode=\"Editable\"><acc acc=\"Flat\" colour=\"red\"/></keySigEdit>")
        << QStringLiteral("Unrecognised key sig acc attribute name=colour value=red") << 0;
    QTest::newRow("bad mode") << QByteArray("<keySigEdit edit-mode=\"Locked\"/>")
                              << QStringLiteral("Unrecognised key-sig edit-mode Locked") << 0;
    QTest::newRow("bad attribute") << QByteArray("<keySigEdit kind=\"1\"/>")
                                   << QStringLiteral("Unrecognised key-sig attribute name=kind value=1") << 0;
    QTest::newRow("bad child") << QByteArray("<keySigEdit edit-mode=\"Editable\"><note/></keySigEdit>")
                               << QStringLiteral("Unexpected measure element name note") << 0;
}

void tst_NotationKeySigSymbol::readErrors()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    QFETCH(int, kept);

    TNotationKeySig keySig;
    // Three signs are there beforehand. No row expects them afterwards, so the read must drop the
    // old signs even when it fails on the first attribute.
    enter(keySig, {{nnC, 5, accSharp}, {nnD, 5, accSharp}, {nnE, 5, accSharp}});
    QCOMPARE(read(xml, keySig), error);
    QCOMPARE(keySig.Count(), kept);
}

// Positions are steps above the middle line in the measure's clef; 0 and "no" are left
// out; a highlighted sign reads back red.
void tst_NotationKeySigSymbol::roundTrip()
{
    TNotationKeySig keySig;
    // In bass clef the middle line is D4. D4 is position 0 and is left out, B3 is two steps below
    // at -2, and G4 three steps above at 3.
    keySig.clef = ctBass;
    keySig.editMode = TNotationKeySigEditModeNS::KeySigEditEditable;
    enter(keySig, {{nnD, 4, accFlat}, {nnB, 3, accFlat}, {nnG, 4, accSharp}});
    // Red is what makes the writer add the highlight; no other flag is set.
    keySig.Item(1)->ColorSet(Qt::red);
    const QByteArray xml = write(keySig);
    QCOMPARE(xml, QByteArray("<keySigEdit edit-mode=\"Editable\"><acc acc=\"Flat\"/>"
                             "<acc acc=\"Flat\" pos=\"-2\" highlight=\"yes\"/><acc acc=\"Sharp\" pos=\"3\"/>"
                             "</keySigEdit>"));

    TNotationKeySig copy;
    // The XML doesn't hold the clef, so it must be set before reading, or the positions would turn
    // into other pitches.
    copy.clef = ctBass;
    QCOMPARE(read(xml, copy), QString());
    QCOMPARE(copy.editMode, int(TNotationKeySigEditModeNS::KeySigEditEditable));
    QCOMPARE(copy.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(copy.Item(i)->noteName, keySig.Item(i)->noteName);
        QCOMPARE(copy.Item(i)->octave, keySig.Item(i)->octave);
        QCOMPARE(copy.Item(i)->accidentalType, keySig.Item(i)->accidentalType);
        QCOMPARE(copy.Item(i)->color, keySig.Item(i)->color);
    }
    // A rounded position reads as the nearest step.
    QCOMPARE(read("<keySigEdit edit-mode=\"Editable\"><acc acc=\"Flat\" pos=\"1.6\"/></keySigEdit>", copy),
             QString());
    // 1.6 rounds to 2, two steps above D4. Reading into the filled copy replaced its three signs,
    // so item 0 is the new one.
    QCOMPARE(copy.Item(0)->noteName, int(nnF));
    QCOMPARE(copy.Item(0)->octave, 4);
}

// Three signs go through the JSON form as through XML; the highlight is a JSON flag.
void tst_NotationKeySigSymbol::jsonForm()
{
    TNotationKeySig keySig;
    keySig.editMode = TNotationKeySigEditModeNS::KeySigEditHighlight;
    enter(keySig, {{nnB, 5, accFlat}, {nnE, 6, accFlat}, {nnA, 5, accFlat}});
    keySig.Item(2)->ColorSet(Qt::red);
    TNotationJsonWriter writer;
    writer.DocumentStart(QString(), false);
    keySig.EditWrite(writer);
    writer.DocumentEnd();
    // The object goes straight to the reader below, with no trip through JSON text.
    const QJsonObject root = writer.RootObject();
    QCOMPARE(root.value(QStringLiteral("edit-mode")).toString(), QStringLiteral("Highlight"));
    const QJsonArray signs = root.value(QStringLiteral("zzz")).toArray();
    QCOMPARE(signs.size(), 3);
    // E6 is three steps above the middle line B5, and the position is a JSON number, not a string.
    QCOMPARE(signs.at(1).toObject().value(QStringLiteral("pos")), QJsonValue(3));
    QCOMPARE(signs.at(2).toObject().value(QStringLiteral("highlight")), QJsonValue(true));
    // A sign that isn't highlighted has no member at all, not one set to false.
    QVERIFY(!signs.at(0).toObject().contains(QStringLiteral("highlight")));

    TNotationJsonReader reader(root);
    // Must come before EditRead, which starts from the current element and its attributes.
    QCOMPARE(reader.TopElementRead(QStringLiteral("keySigEdit")), QString());
    TNotationKeySig back;
    QCOMPARE(back.EditRead(reader), QString());
    QCOMPARE(back.editMode, int(TNotationKeySigEditModeNS::KeySigEditHighlight));
    QCOMPARE(back.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(back.Item(i)->noteName, keySig.Item(i)->noteName);
        QCOMPARE(back.Item(i)->octave, keySig.Item(i)->octave);
    }
    QCOMPARE(back.Item(2)->color, QColor(Qt::red));
    QCOMPARE(back.Item(0)->color, QColor(Qt::black));
}

// Unlike the appless variant this creates an application object, which Qt's font classes need.
QTEST_MAIN(tst_NotationKeySigSymbol)
#include "tst_notation_key_sig_symbol.moc"
