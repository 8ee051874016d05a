/*
 * Checks the measure class on small measures built by hand, without a score or a layout run.
 * Voices are written as short text, such as "4 4r 2" for a quarter, a quarter rest and a half, and
 * voiceToText reads them back with the start offset of each event. A quarter is 2400 ticks and a
 * whole note 9600, and the expected offsets and lengths rest on that scale. A function ending in
 * _data supplies the rows for the test of the same name, which runs once for each row.
 */
#include "../notation_voice/voice_text.h"

#include "notation/measure/notation_measure.h"
#include "sound/midi/midi_play_list.h"

#include <QtTest/QtTest>

using namespace TNotationStemDirectionNS;

// Qt Test finds the tests through these slots and runs them in the order declared. Each builds its
// own measures, so none depends on what another left behind.
class tst_NotationMeasure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void voicesTakeStemsAndColours();
    void eventColorSetPads();
    void lengthTicks_data();
    void lengthTicks();
    void restBarFillsIrregularLength_data();
    void restBarFillsIrregularLength();
    void keySig();
    void divisionCovering_data();
    void divisionCovering();
    void divisionAt();
    void assignKeepsOwnBackground();
    void splitAt();
    void restsMerge_data();
    void restsMerge();
    void voicesDropIfRestOnly_data();
    void voicesDropIfRestOnly();
    void voiceQueries();
    void labelsTrim();
    void voicesRebuild_data();
    void voicesRebuild();
    void voiceResetCopiesSource();
    void voiceMerge();
    void playNotes_data();
    void playNotes();
    void labelForEvent();
    void voicesMoveTo();
    void percussionVoiceKeep();
};

namespace {

void voicesFromText(TNotationMeasure &measure, const QStringList &texts)
{
    // Voice(i) creates a missing voice, so an empty text still leaves an empty voice in its place.
    // The row "empty and rest" depends on that.
    for (int i = 0; i < texts.size(); ++i)
        voiceFromText(*measure.Voice(i), texts.at(i));
}

} // namespace

void tst_NotationMeasure::voicesTakeStemsAndColours()
{
    TNotationMeasure measure;
    QCOMPARE(measure.VoiceCount(), 0);
    // Both lists are set before any voice exists, because the check is on what a voice receives
    // when it is created.
    measure.eventColors = {QColor(Qt::red), QColor(Qt::blue)};
    measure.stemDirs = {StemUp, StemDown, StemEither, StemUp};
    // Asking for index 2 creates voices 0 and 1 as well. With two colours, voice 2 takes entry 2 %
    // 2 = 0, which is red.
    measure.Voice(2);
    QCOMPARE(measure.VoiceCount(), 3);
    QCOMPARE(measure.VoiceAt(0)->eventColor, QColor(Qt::red));
    QCOMPARE(measure.VoiceAt(1)->eventColor, QColor(Qt::blue));
    QCOMPARE(measure.VoiceAt(2)->eventColor, QColor(Qt::red));
    QCOMPARE(measure.VoiceAt(0)->stemDirection, int(StemUp));
    QCOMPARE(measure.VoiceAt(1)->stemDirection, int(StemDown));
    // A fifth voice wraps round to the first stem direction.
    QCOMPARE(measure.VoiceAdd(StemDown)->stemDirection, int(StemDown));
    // VoiceAdd made voice 3 with an explicit direction, which wins over the StemUp in stemDirs[3].
    // Index 4 then creates the fifth voice, and 4 % 4 = 0 gives it StemUp.
    QCOMPARE(measure.Voice(4)->stemDirection, int(StemUp));

    // StemDirSet has to change the existing voice and the measure's list together, or the two
    // would disagree.
    measure.StemDirSet(1, StemUp);
    QCOMPARE(measure.VoiceAt(1)->stemDirection, int(StemUp));
    QCOMPARE(measure.stemDirs[1], int(StemUp));
}

void tst_NotationMeasure::eventColorSetPads()
{
    TNotationMeasure measure;
    measure.Voice(0);
    // Setting index 2 fills the places before it with black, so the list has three entries
    // although the measure has one voice.
    measure.EventColorSet(2, Qt::red);
    QCOMPARE(measure.eventColors, (QList<QColor>{Qt::black, Qt::black, Qt::red}));
    measure.EventColorSet(0, Qt::green);
    QCOMPARE(measure.eventColors.at(0), QColor(Qt::green));
    QCOMPARE(measure.VoiceAt(0)->eventColor, QColor(Qt::green));
}

void tst_NotationMeasure::lengthTicks_data()
{
    QTest::addColumn<int>("meterCode");
    QTest::addColumn<int>("irregular");
    QTest::addColumn<int>("length");
    // Rows with an irregular length of 0 take the length from the meter, 4 * 2400 = 9600. Any
    // other value here replaces it.
    QTest::newRow("default 4/4") << 8 << 0 << 9600;
    QTest::newRow("no meter counts as 4/4") << 42 << 0 << 9600;
    QTest::newRow("irregular overrides") << 8 << 1200 << 1200;
    QTest::newRow("irregular without meter") << 42 << 3000 << 3000;
}

void tst_NotationMeasure::lengthTicks()
{
    QFETCH(int, meterCode);
    QFETCH(int, irregular);
    QFETCH(int, length);
    TNotationMeasure measure;
    measure.meterCode = meterCode;
    measure.irregularBarLength = irregular;
    QCOMPARE(measure.LengthTicks(), length);
}

void tst_NotationMeasure::restBarFillsIrregularLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("rests");
    QTest::newRow("three beats") << 7200 << "4r@0 4r@2400 4r@4800";
    // Quarters first, then the remainder in halving values.
    QTest::newRow("quarter and sixteenth") << 3000 << "4r@0 16r@2400";
    // 1800 ticks hold no full quarter: an eighth takes 1200 and leaves 600, which is a sixteenth.
    QTest::newRow("below a beat") << 1800 << "8r@0 16r@1200";
}

void tst_NotationMeasure::restBarFillsIrregularLength()
{
    QFETCH(int, length);
    QFETCH(QString, rests);
    TNotationMeasure measure;
    measure.irregularBarLength = length;
    // These two quarters last 4800 ticks, less than the 7200 bar and more than the 1800 one.
    // Either way VoiceReset without a source has to discard them and fill exactly the bar's
    // length.
    voiceFromText(*measure.Voice(0), QStringLiteral("4 4"));
    measure.VoiceReset(0);
    QCOMPARE(voiceToText(*measure.VoiceAt(0)), rests);
    QCOMPARE(measure.VoiceAt(0)->EndOffset(), length);
}

void tst_NotationMeasure::keySig()
{
    TNotationMeasure measure;
    // Flats are the default kind.
    QCOMPARE(measure.KeySigGet(), TKeySignature(0, false));
    // The flag true means sharps and is stored as keySigFlats 0; false means flats and is stored
    // as 1.
    measure.KeySigSet(TKeySignature(3, true));
    QCOMPARE(measure.keySigFlats, 0);
    QCOMPARE(measure.KeySigGet(), TKeySignature(3, true));
    measure.KeySigSet(TKeySignature(2, false));
    QCOMPARE(measure.keySigFlats, 1);
    QCOMPARE(measure.KeySigGet(), TKeySignature(2, false));
}

void tst_NotationMeasure::divisionCovering_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected"); // division offset, -1 for none
    // A division covers the ticks from its offset up to, but not including, its end. The two in
    // the test span 1200 to 2399 and 2400 to 4799, so 2400 belongs to the second and 4800 to
    // neither.
    QTest::newRow("before the first") << 100 << -1;
    QTest::newRow("at the first") << 1200 << 1200;
    QTest::newRow("inside the first") << 2000 << 1200;
    QTest::newRow("at the second") << 2400 << 2400;
    QTest::newRow("inside the last") << 4700 << 2400;
    QTest::newRow("at the last one's end") << 4800 << -1;
    QTest::newRow("beyond") << 9000 << -1;
}

void tst_NotationMeasure::divisionCovering()
{
    QFETCH(int, offset);
    QFETCH(int, expected);
    TNotationMeasure measure;
    // DivisionGet creates the division for an offset that has none. The duration is set by hand
    // because no layout runs.
    measure.divisions.DivisionGet(1200)->duration = 1200;
    measure.divisions.DivisionGet(2400)->duration = 2400;
    const TNotationEventDivision *division = measure.DivisionCovering(offset);
    QCOMPARE(division ? division->offset : -1, expected);
}

void tst_NotationMeasure::divisionAt()
{
    TNotationMeasure measure;
    measure.divisions.DivisionGet(0);
    TNotationEventDivision *second = measure.divisions.DivisionGet(2400);
    QCOMPARE(measure.DivisionAt(2400), second);
    // Unlike DivisionCovering, this lookup needs the exact offset, so 1200 between the two
    // divisions finds nothing.
    QCOMPARE(measure.DivisionAt(1200), nullptr);
    QCOMPARE(measure.DivisionAt(4800), nullptr);
}

void tst_NotationMeasure::assignKeepsOwnBackground()
{
    TNotationMeasure source;
    // The first three fields get values that Assign must not carry over; the ones after them, the
    // label and the voices must arrive in the copy.
    source.backgroundColor = Qt::yellow;
    source.spacingCopy = false;
    source.barRestDraw = true;
    source.barLineColor = Qt::red;
    source.irregularBarLength = 3600;
    source.keySigCount = 4;
    source.partGroup = 2;
    source.LabelAdd(QStringLiteral("I"), 1);
    voicesFromText(source, {QStringLiteral("2 2"), QStringLiteral("1")});

    TNotationMeasure copy;
    // The true asks for the voices as well. Clone below passes false in its place and gets none.
    copy.Assign(source, true, false, false);
    QCOMPARE(copy.backgroundColor, QColor(Qt::transparent));
    QVERIFY(copy.spacingCopy);
    QVERIFY(!copy.barRestDraw);
    QCOMPARE(copy.barLineColor, QColor(Qt::red));
    QCOMPARE(copy.irregularBarLength, 3600);
    QCOMPARE(copy.keySigCount, 4);
    QCOMPARE(copy.partGroup, 2);
    QCOMPARE(copy.labels[1].labels.size(), 1);
    // The text is equal but the object is another one: labels and voices are duplicated, not
    // shared between the measures.
    QVERIFY(copy.labels[1].labels.at(0) != source.labels[1].labels.at(0));
    QCOMPARE(copy.labels[1].labels.at(0)->text, QStringLiteral("I"));
    QCOMPARE(copy.VoiceCount(), 2);
    QVERIFY(copy.VoiceAt(0) != source.VoiceAt(0));
    QCOMPARE(voiceToText(*copy.VoiceAt(1)), QStringLiteral("1@0"));

    // The caller owns the measure that Clone returns. The unique_ptr deletes it even when a failed
    // QCOMPARE returns from the test early.
    std::unique_ptr<TNotationMeasure> bare(source.Clone(false, false, false));
    QCOMPARE(bare->VoiceCount(), 0);
    QCOMPARE(bare->irregularBarLength, 3600);
}

void tst_NotationMeasure::splitAt()
{
    TNotationMeasure measure;
    measure.barLineColor = Qt::red;
    measure.clefCopyPrev = false;
    measure.keySigCopyPrev = false;
    voicesFromText(measure, {QStringLiteral("4 4 4 4"), QStringLiteral("2 2")});
    // Voice 0 keeps the quarters at 0 and 2400 and hands on those at 4800 and 7200. Voice 1 is cut
    // between its two halves, so no event straddles the split.
    std::unique_ptr<TNotationMeasure> second(measure.SplitAt(4800, false));
    QCOMPARE(measure.barLineColor, QColor(Qt::black));
    QCOMPARE(second->barLineColor, QColor(Qt::red));
    // The second part takes clef and key from the first, which keeps its own settings, so nothing
    // is defined anew in the middle of the old bar.
    QVERIFY(second->clefCopyPrev);
    QVERIFY(second->keySigCopyPrev);
    QVERIFY(!measure.clefCopyPrev);
    QCOMPARE(measure.VoiceAt(0)->Count(), 2);
    QCOMPARE(measure.VoiceAt(1)->Count(), 1);
    QCOMPARE(second->VoiceCount(), 2);
    QCOMPARE(second->VoiceAt(0)->Count(), 2);
    QCOMPARE(second->VoiceAt(1)->Count(), 1);
}

void tst_NotationMeasure::restsMerge_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<bool>("merged");
    QTest::addColumn<QList<bool>>("secondRests"); // rest flags of voice 2 afterwards
    QTest::newRow("one voice") << QStringList{QStringLiteral("4r 4r 2")} << false << QList<bool>{};
    // The rests at 0 and 4800 agree in offset and value, so they lose their rest flag in the
    // second voice. The one at 2400 faces a note and stays a rest.
    QTest::newRow("matching rests") << QStringList{QStringLiteral("4r 4 2r"), QStringLiteral("4r 4r 2r")} << true
                                    << QList<bool>{false, true, false};
    QTest::newRow("different values") << QStringList{QStringLiteral("4r 4r"), QStringLiteral("8r 4.r")} << false
                                      << QList<bool>{true, true};
    QTest::newRow("different dots") << QStringList{QStringLiteral("4.r"), QStringLiteral("4r")} << false
                                    << QList<bool>{true};
    QTest::newRow("note against rest") << QStringList{QStringLiteral("4r"), QStringLiteral("4")} << false
                                       << QList<bool>{false};
    QTest::newRow("third voice blocks") << QStringList{QStringLiteral("4r"), QStringLiteral("4r"), QStringLiteral("4")}
                                        << false << QList<bool>{true};
    // The first voice's rest at 2400 has no counterpart, which does not stop the rests at 0 from
    // merging.
    QTest::newRow("shorter second voice") << QStringList{QStringLiteral("4r 4r"), QStringLiteral("4r")} << true
                                          << QList<bool>{false};
}

void tst_NotationMeasure::restsMerge()
{
    QFETCH(QStringList, voices);
    QFETCH(bool, merged);
    QFETCH(QList<bool>, secondRests);
    TNotationMeasure measure;
    voicesFromText(measure, voices);
    QCOMPARE(measure.RestsMerge(), merged);
    if (measure.VoiceCount() < 2)
        return;
    QList<bool> rests;
    for (int i = 0; i < measure.VoiceAt(1)->Count(); ++i)
        rests.append(measure.VoiceAt(1)->Event(i)->rest);
    QCOMPARE(rests, secondRests);
    if (merged) {
        // The remaining rest now stands for both voices, so it must no longer follow the stem
        // direction of its own voice.
        const TNotationEvent *first = measure.VoiceAt(0)->Event(0);
        QCOMPARE(first->stemDirectionWanted, int(StemEither));
        QVERIFY(!first->restStemFromVoice);
    }
}

void tst_NotationMeasure::voicesDropIfRestOnly_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<int>("remaining");
    QTest::newRow("whole rests") << QStringList{QStringLiteral("1r"), QStringLiteral("1r")} << 0;
    QTest::newRow("empty and rest") << QStringList{QString(), QStringLiteral("1r")} << 0;
    // Two rests are enough to keep a voice, even without a note. Only voices that are empty or
    // hold a single rest are dropped in the rows above.
    QTest::newRow("two rests") << QStringList{QStringLiteral("2r 2r")} << 1;
    // One note keeps both voices, including the one that holds nothing but a rest.
    QTest::newRow("a note") << QStringList{QStringLiteral("1r"), QStringLiteral("1")} << 2;
}

void tst_NotationMeasure::voicesDropIfRestOnly()
{
    QFETCH(QStringList, voices);
    QFETCH(int, remaining);
    TNotationMeasure measure;
    voicesFromText(measure, voices);
    measure.VoicesDropIfRestOnly();
    QCOMPARE(measure.VoiceCount(), remaining);
}

void tst_NotationMeasure::voiceQueries()
{
    TNotationMeasure measure;
    // An index of -1 asks about all voices together. An index past the last voice, such as 5
    // below, gives false.
    QVERIFY(!measure.HasEvents(-1));
    QCOMPARE(measure.VoicesEndOffset(), 0);
    QCOMPARE(measure.FilledLength(), 0);
    voicesFromText(measure, {QStringLiteral("4 4 4 4"), QString(), QStringLiteral("2 8 8")});
    QVERIFY(measure.HasEvents(-1));
    QVERIFY(measure.HasEvents(0));
    QVERIFY(!measure.HasEvents(1));
    QVERIFY(!measure.HasEvents(5));
    // The end offset comes from the longest voice, 4 * 2400 = 9600. The voice with a half and two
    // eighths ends at 4800 + 2 * 1200 = 7200.
    QCOMPARE(measure.VoicesEndOffset(), 9600);
    // The shortest voice that holds something; the empty voice does not count.
    QCOMPARE(measure.FilledLength(), 7200);
    QCOMPARE(measure.ShortestDuration(), 1200);

    const TNotationEvent *event = measure.VoiceAt(2)->Event(1);
    int voice = 0;
    int index = 0;
    measure.EventLocate(event, voice, index);
    QCOMPARE(voice, 2);
    QCOMPARE(index, 1);
    // An event from outside the measure must reset both outputs, which still hold 2 and 1 from the
    // search before.
    TNotationEvent stranger;
    measure.EventLocate(&stranger, voice, index);
    QCOMPARE(voice, -1);
    QCOMPARE(index, -1);
}

void tst_NotationMeasure::labelsTrim()
{
    TNotationMeasure measure;
    TNotationMeasureLabel *first = measure.LabelAdd(QStringLiteral("a"), 0);
    TNotationMeasureLabel *second = measure.LabelAdd(QStringLiteral("b"), 0);
    TNotationMeasureLabel *third = measure.LabelAdd(QStringLiteral("c"), 0);
    QCOMPARE(first->position, 0);
    // An emptied label in the middle stays so that later labels keep their columns.
    measure.LabelClear(second);
    QCOMPARE(measure.labels[0].labels.size(), 3);
    // Clearing the last label removes it together with the emptied one before it, back to the last
    // label that has text.
    measure.LabelClear(third);
    QCOMPARE(measure.labels[0].labels, QList<TNotationMeasureLabel *>{first});
}

void tst_NotationMeasure::voicesRebuild_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("rebuilt");
    // Editable events give way to rests; given ones are entered again at their offsets.
    QTest::newRow("editable quarter") << "4=Eg 4 2g" << false << "4@0 4r@2400 2@4800";
    // The suffix g marks a given event. The editable half gives way to two quarter rests, 2 * 2400
    // = 4800, and the given quarters keep their offsets.
    QTest::newRow("editable half") << "2 4g 4g" << false << "4r@0 4r@2400 4@4800 4@7200";
    // Without any given event nothing is entered again, and the voice ends up empty, not filled
    // with rests.
    QTest::newRow("all editable empties") << "4 4 2" << false << "";
    QTest::newRow("nothing editable stays") << "2.g 4g" << false << "2.@0 4@7200";
    QTest::newRow("all replays every event") << "4=Eg 4 2g" << true << "4@0 4@2400 2@4800";
}

void tst_NotationMeasure::voicesRebuild()
{
    QFETCH(QString, voice);
    QFETCH(bool, all);
    QFETCH(QString, rebuilt);
    TNotationMeasure measure;
    // An irregular bar of four quarters fills with quarter rests whatever the meter data.
    measure.irregularBarLength = 9600;
    voiceFromText(*measure.Voice(0), voice);
    QVERIFY(measure.VoicesRebuild(all));
    QCOMPARE(voiceToText(*measure.VoiceAt(0)), rebuilt);
}

void tst_NotationMeasure::voiceResetCopiesSource()
{
    TNotationMeasure measure;
    measure.irregularBarLength = 9600;
    voiceFromText(*measure.Voice(0), QStringLiteral("1"));
    TNotationVoice source;
    voiceFromText(source, QStringLiteral("4=E 4r 2=G"));
    // A second note makes the last event a chord, which shows that VoiceReset copies all the notes
    // of an event and not just the first.
    source.Event(2)->notes.NoteAdd(32, 5, false, false);
    measure.VoiceReset(0, &source);
    const TNotationVoice *voice = measure.VoiceAt(0);
    // voiceToText gives values and offsets but no pitches, so the notes are checked separately.
    QCOMPARE(voiceToText(*voice), QStringLiteral("4@0 4r@2400 2@4800"));
    QCOMPARE(voice->Event(0)->NoteAt(0)->noteName, 12);
    QCOMPARE(voice->Event(2)->NoteCount(), 2);
    QCOMPARE(voice->Event(2)->NoteAt(1)->noteName, 32);
}

void tst_NotationMeasure::voiceMerge()
{
    TNotationMeasure measure;
    measure.irregularBarLength = 9600;
    voiceFromText(*measure.Voice(0), QStringLiteral("2=G 2=A"));
    // There is no voice 1 yet; VoiceReset creates it and fills it with rests.
    measure.VoiceReset(1);
    // Merging a voice with itself must change nothing, or its events would be lost.
    measure.VoiceMerge(0, 0, false);
    QCOMPARE(measure.VoiceCount(), 2);
    // One voice is left, and the rests have not displaced any of its notes: the second half still
    // has the pitch of A.
    measure.VoiceMerge(0, 1, false);
    QCOMPARE(measure.VoiceCount(), 1);
    QCOMPARE(voiceToText(*measure.VoiceAt(0)), QStringLiteral("2@0 2@4800"));
    QCOMPARE(measure.VoiceAt(0)->Event(1)->NoteAt(0)->noteName, 27);
}

void tst_NotationMeasure::playNotes_data()
{
    QTest::addColumn<QString>("voice"); // empty: no voice at all
    QTest::addColumn<int>("notes");
    QTest::addColumn<int>("rests");
    QTest::newRow("no voice") << QString() << 0 << 3;
    QTest::newRow("full voice") << "4 4 4" << 3 << 0;
    // The missing half bar is one half rest.
    QTest::newRow("voice ends early") << "4" << 1 << 1;
}

void tst_NotationMeasure::playNotes()
{
    QFETCH(QString, voice);
    QFETCH(int, notes);
    QFETCH(int, rests);
    TNotationMeasure measure;
    measure.irregularBarLength = 7200;
    if (!voice.isEmpty())
        voiceFromText(*measure.Voice(0), voice);
    TMidiPlayList list;
    // The note put in beforehand shows that PlayNotesGet empties the list first. Otherwise the row
    // without a voice would count one note instead of none.
    list.addNote(TNoteNameNS::nnC, 5, 1);
    measure.PlayNotesGet(list, 0);
    int noteCount = 0;
    int restCount = 0;
    int total = 0;
    for (const TMidiPlayNote &entry : list) {
        noteCount += entry.isNote();
        restCount += entry.isRest();
        total += entry.ticks();
    }
    QCOMPARE(noteCount, notes);
    QCOMPARE(restCount, rests);
    // Three quarters, whatever the entries.
    TMidiPlayList quarter;
    // The length of a quarter is taken from a play list too, so the check does not depend on the
    // tick scale used for playing.
    quarter.addNote(TNoteNameNS::nnC, 5, 4);
    QCOMPARE(total, 3 * quarter.at(0).ticks());
}

void tst_NotationMeasure::labelForEvent()
{
    TNotationMeasure measure;
    voiceFromText(*measure.Voice(0), QStringLiteral("4 4 2"));
    // A label finds its column through the event's division, which is linked by hand here. Offsets
    // 0, 2400 and 4800 become columns 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
        measure.VoiceAt(0)->Event(i)->division = measure.divisions.DivisionGet(measure.VoiceAt(0)->Event(i)->offset);
    const TNotationEvent *third = measure.VoiceAt(0)->Event(2);
    // The third event is in column 2, so two empty labels are put in front to make the label's
    // index match the column.
    TNotationMeasureLabel *label = measure.LabelForEventSet(QStringLiteral("V"), 1, third);
    QCOMPARE(measure.labels[1].labels.size(), 3);
    QCOMPARE(measure.labels[1].labels.at(2), label);
    QCOMPARE(label->text, QStringLiteral("V"));

    // Moving to the first event leaves no empty labels behind it.
    TNotationMeasureLabel *moved = measure.LabelForEventMove(QStringLiteral("I"), 1, measure.VoiceAt(0)->Event(0), label);
    QCOMPARE(measure.labels[1].labels, QList<TNotationMeasureLabel *>{moved});
    QCOMPARE(moved->text, QStringLiteral("I"));
    // Moving a label to the place it already has returns the same label and ignores the new text.
    QCOMPARE(measure.LabelForEventMove(QStringLiteral("x"), 1, measure.VoiceAt(0)->Event(0), moved), moved);
    QCOMPARE(moved->text, QStringLiteral("I"));

    // An event without a division has no column, so no label is made and the list stays empty.
    TNotationEvent loose;
    QCOMPARE(measure.LabelForEventSet(QStringLiteral("y"), 0, &loose), nullptr);
    QVERIFY(measure.labels[0].labels.isEmpty());
}

void tst_NotationMeasure::voicesMoveTo()
{
    TNotationMeasure first;
    voicesFromText(first, {QStringLiteral("2 2"), QStringLiteral("1")});
    TNotationMeasure second;
    voiceFromText(*second.Voice(0), QStringLiteral("4"));
    // The events are added to what the target holds: voice 0 gets 1 + 2 = 3, and the missing voice
    // 1 is created. The source keeps its voices, but they are empty.
    first.VoicesMoveTo(second, false);
    QCOMPARE(first.VoiceAt(0)->Count(), 0);
    QCOMPARE(first.VoiceAt(1)->Count(), 0);
    QCOMPARE(second.VoiceCount(), 2);
    QCOMPARE(second.VoiceAt(0)->Count(), 3);
    QCOMPARE(second.VoiceAt(1)->Count(), 1);
}

void tst_NotationMeasure::percussionVoiceKeep()
{
    TNotationMeasure measure;
    voicesFromText(measure, {QStringLiteral("1"), QStringLiteral("4=E 4r 2=G")});
    measure.VoiceAt(1)->Event(2)->notes.NoteAdd(32, 5, false, false);
    // No voice has index 5, so the measure must stay as it is.
    measure.PercussionVoiceKeep(5);
    QCOMPARE(measure.VoiceCount(), 2);
    measure.PercussionVoiceKeep(1);
    QCOMPARE(measure.VoiceCount(), 1);
    const TNotationVoice *voice = measure.VoiceAt(0);
    QVERIFY(voice->percussive);
    QCOMPARE(voiceToText(*voice), QStringLiteral("4@0 4r@2400 2@4800"));
    // Event 1 is the rest and is left out. The chord in event 2 shrinks to one note, and both
    // events end up as C in octave 5 whatever their pitch was.
    for (int i : {0, 2}) {
        QCOMPARE(voice->Event(i)->NoteCount(), 1);
        QCOMPARE(voice->Event(i)->NoteAt(0)->noteName, int(TNoteNameNS::nnC));
        QCOMPARE(voice->Event(i)->NoteAt(0)->octave, 5);
    }
}

// The class with Q_OBJECT is defined in a source file, so its moc code has to be included after it
// in the same file.
QTEST_MAIN(tst_NotationMeasure)
#include "tst_notation_measure.moc"
