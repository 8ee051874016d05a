/*
 * Checks how a measure selects, locks and colours its voices, takes its meter from a bar and turns
 * its voices into MIDI play parts. The range tests fill voices from short texts, call one method
 * of the measure and compare one flag string per voice with the expected one. They share a
 * convention: voice -1 means every voice, an end of -1 leaves the range open, and a part can rule
 * a voice out. Each test builds its own objects, so only the colour table built at the start is
 * shared.
 */
#include "../notation_voice/voice_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "sound/midi/midi_play_parts.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

namespace {

// Each voice as a string of its events' highlight flags ("x" on, "." off).
QString highlights(const TNotationVoice &voice)
{
    QString text;
    for (int i = 0; i < voice.Count(); ++i)
        text += voice.Event(i)->highlighted ? QLatin1Char('x') : QLatin1Char('.');
    return text;
}

// The same picture for the editable flags, "e" for editable and "." for fixed. The string has one
// mark per event, so it also pins the event count, and an empty voice gives an empty string.
QString editables(const TNotationVoice &voice)
{
    QString text;
    for (int i = 0; i < voice.Count(); ++i)
        text += voice.Event(i)->editable ? QLatin1Char('e') : QLatin1Char('.');
    return text;
}

} // namespace

class tst_NotationMeasureSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this slot once before the first test. A slot ending in _data supplies the rows
    // for the slot of the same name without the suffix, so the two names must be changed together.
    void initTestCase();
    void selectionSet_data();
    void selectionSet();
    void isSelected_data();
    void isSelected();
    void editableRangeSet_data();
    void editableRangeSet();
    void meterFromBar();
    void voicesEditableNormalise();
    void disabledLookGreysEverySign();
    void highlightDefault();
    void playParts_data();
    void playParts();
};

void tst_NotationMeasureSelection::initTestCase()
{
    TSkinning::buildColorTable(2);
}

void tst_NotationMeasureSelection::selectionSet_data()
{
    QTest::addColumn<int>("voiceSel");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("secondAllowed");
    QTest::addColumn<QString>("voice1");
    QTest::addColumn<QString>("voice2");
    QTest::addColumn<int>("state1");
    QTest::addColumn<int>("state2");

    // Voice 1 has events at 0, 2400, 4800, 7200; voice 2 at 0 and 4800.
    QTest::newRow("voice 1 from the second beat on") << 0 << 2400 << -1 << true << ".xxx" << ".." << 1 << 0;
    // Both ends are inclusive and refer to event starts: from 2400 to 4800 takes the second and
    // third quarter. State 1 means some events are selected, 2 means all of them, 0 none.
    QTest::newRow("voice 1, middle beats") << 0 << 2400 << 4800 << true << ".xx." << ".." << 1 << 0;
    QTest::newRow("voice 2 whole") << 1 << 0 << -1 << true << "...." << "xx" << 0 << 2;
    QTest::newRow("both") << -1 << 0 << -1 << true << "xxxx" << "xx" << 2 << 2;
    QTest::newRow("a voice the part does not allow") << -1 << 0 << -1 << false << "xxxx" << ".." << 2 << 0;
    // Voice -2 changes no highlight and only works the states out again. The 2 that the test seeds
    // for voice 2 therefore drops to 0, since neither of its events is highlighted.
    QTest::newRow("state only") << -2 << 0 << -1 << true << "...." << ".." << 0 << 0;
}

void tst_NotationMeasureSelection::selectionSet()
{
    QFETCH(int, voiceSel);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, secondAllowed);
    QFETCH(QString, voice1);
    QFETCH(QString, voice2);
    QFETCH(int, state1);
    QFETCH(int, state2);

    TNotationPart part;
    // Voice indexes count from 0, so this is the voice the rows call voice 2. The first voice
    // keeps the part's default, which allows it.
    part.VoiceOptions(1).active = secondAllowed;
    TNotationMeasure measure;
    // A quarter lasts 2400 ticks and a half 4800, which gives the event starts the rows rely on.
    // Changing these texts shifts every expected string.
    voiceFromText(*measure.Voice(0), QStringLiteral("4=C 4=D 4=E 4=F"));
    voiceFromText(*measure.Voice(1), QStringLiteral("2=C 2=D"));
    // A stale state of a voice the part does not allow is cleared.
    measure.selectionState[1] = 2;
    measure.SelectionSet(&part, voiceSel, from, to, true);
    QCOMPARE(highlights(*measure.VoiceAt(0)), voice1);
    QCOMPARE(highlights(*measure.VoiceAt(1)), voice2);
    QCOMPARE(measure.selectionState[0], state1);
    // Rows that select voice 0 alone make no statement about the other voice's state, so their
    // state2 column is not compared.
    if (voiceSel != 0)
        QCOMPARE(measure.selectionState[1], state2);

    // Deselecting the same range returns to nothing selected.
    if (voiceSel != -2) {
        // The range must be the same as above, because only events inside it lose their highlight.
        // The row with -2 is left out, as it selected nothing that could be taken back.
        measure.SelectionSet(&part, voiceSel, from, to, false);
        QCOMPARE(highlights(*measure.VoiceAt(0)), QStringLiteral("...."));
        QCOMPARE(measure.selectionState[0], 0);
    }
}

void tst_NotationMeasureSelection::isSelected_data()
{
    QTest::addColumn<int>("state1");
    QTest::addColumn<int>("state2");
    QTest::addColumn<bool>("secondAllowed");
    QTest::addColumn<bool>("any");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");

    QTest::newRow("nothing") << 0 << 0 << true << false << false << false;
    QTest::newRow("some of voice 1") << 1 << 0 << true << true << true << false;
    QTest::newRow("all of voice 2") << 0 << 2 << true << true << false << true;
    // A voice the part does not allow counts as unselected even with state 2, both when asked for
    // by index and when -1 asks for any voice.
    QTest::newRow("voice 2 not allowed") << 0 << 2 << false << false << false << false;
}

void tst_NotationMeasureSelection::isSelected()
{
    QFETCH(int, state1);
    QFETCH(int, state2);
    QFETCH(bool, secondAllowed);
    QFETCH(bool, any);
    QFETCH(bool, first);
    QFETCH(bool, second);

    TNotationPart part;
    part.VoiceOptions(1).active = secondAllowed;
    // No voice is filled here: the answers come from selectionState and the part's options, not
    // from highlighted events.
    TNotationMeasure measure;
    measure.selectionState[0] = state1;
    measure.selectionState[1] = state2;
    QCOMPARE(measure.IsSelected(&part, -1), any);
    QCOMPARE(measure.IsSelected(&part, 0), first);
    QCOMPARE(measure.IsSelected(&part, 1), second);
}

void tst_NotationMeasureSelection::editableRangeSet_data()
{
    QTest::addColumn<int>("voiceSel");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("secondVoice");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("voice1");
    QTest::addColumn<QString>("voice2");

    // Every event starts fixed; voice 1 at 0, 2400, 4800, 7200, voice 2 at 0 and 4800.
    QTest::newRow("voice 1 from the third beat") << 0 << 4800 << -1 << true << true << "..ee" << "..";
    // The end is inclusive here too: the event at 2400 becomes editable in voice 1, while voice 2
    // has only its event at 0 inside the range.
    QTest::newRow("both, first half") << -1 << 0 << 2400 << true << true << "ee.." << "e.";
    QTest::newRow("voice 2 only") << 1 << 0 << -1 << true << true << "...." << "ee";
    // Voice 2 has nothing at or after 7200: the conjunction fails.
    QTest::newRow("a treated voice without a match") << -1 << 7200 << -1 << true << false << "...e" << "..";
    QTest::newRow("a missing voice is not treated") << -1 << 7200 << -1 << false << true << "...e" << "";
    // Voice 2 is asked for but does not exist, so no voice is treated and the result is true, as
    // for a conjunction over nothing.
    QTest::newRow("nothing treated") << 1 << 0 << -1 << false << true << "...." << "";
}

void tst_NotationMeasureSelection::editableRangeSet()
{
    QFETCH(int, voiceSel);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, secondVoice);
    QFETCH(bool, result);
    QFETCH(QString, voice1);
    QFETCH(QString, voice2);

    TNotationMeasure measure;
    // The trailing g makes an event fixed, so each "e" in the result comes from the call under
    // test.
    voiceFromText(*measure.Voice(0), QStringLiteral("4=Cg 4=Dg 4=Eg 4=Fg"));
    if (secondVoice)
        voiceFromText(*measure.Voice(1), QStringLiteral("2=Cg 2=Dg"));
    // Without a part no voice is ruled out, so just the voice index and the voices present decide
    // what is treated.
    QCOMPARE(measure.EditableRangeSet(nullptr, voiceSel, from, to, true), result);
    QCOMPARE(editables(*measure.VoiceAt(0)), voice1);
    // Voice() adds a voice that is not there yet, while VoiceCount() tells whether it exists.
    // Asking the count first keeps this check from reading a voice that was never made.
    QCOMPARE(measure.VoiceCount() > 1 ? editables(*measure.VoiceAt(1)) : QString(), voice2);
    // The notes of the events made editable stay fixed.
    for (int i = 0; i < measure.VoiceAt(0)->Count(); ++i)
        QVERIFY(!measure.VoiceAt(0)->Event(i)->editable || !measure.VoiceAt(0)->Event(i)->NoteAt(0)->editable);

    // A part that does not allow voice 1 leaves it alone.
    TNotationPart part;
    part.VoiceOptions(0).active = false;
    // Filling a voice again replaces its events: the two marks expected below stand for these two
    // quarters, with none left from the four before.
    voiceFromText(*measure.Voice(0), QStringLiteral("4=Cg 4=Dg"));
    QVERIFY(measure.EditableRangeSet(&part, 0, 0, -1, false));
    QCOMPARE(editables(*measure.VoiceAt(0)), QStringLiteral(".."));
}

void tst_NotationMeasureSelection::meterFromBar()
{
    TNotationBar bar;
    bar.meterCode = 33;
    bar.beatGrouping = QStringLiteral("2,2");
    bar.beamGrouping = QStringLiteral("4");
    bar.irregularBarLength = 4800;
    TNotationMeasure measure;
    measure.MeterFromBar(bar);
    QCOMPARE(measure.meterCode, 33);
    QCOMPARE(measure.beatGrouping, QStringLiteral("2,2"));
    QCOMPARE(measure.beamGrouping, QStringLiteral("4"));
    QCOMPARE(measure.irregularBarLength, 4800);
    // The irregular length decides the bar's length: 4800 ticks, two quarters.
    QCOMPARE(measure.LengthTicks(), 4800);
}

void tst_NotationMeasureSelection::voicesEditableNormalise()
{
    TNotationMeasure measure;
    voiceFromText(*measure.Voice(0), QStringLiteral("4=C 4=Dg"));
    voiceFromText(*measure.Voice(1), QStringLiteral("4=Cg 4=D"));
    // The call is made for its side effect, a third voice without events, which covers the empty
    // case below.
    measure.Voice(2);
    measure.VoicesEditableNormalise(true);
    // Only the last event counts. Voice 0 ends on a fixed D and gets the flag; voice 1 has its
    // fixed event first and ends on an editable one; voice 2 has no last event at all.
    QVERIFY(measure.VoiceAt(0)->lastEventNotEditable);
    QVERIFY(!measure.VoiceAt(1)->lastEventNotEditable);
    QVERIFY(!measure.VoiceAt(2)->lastEventNotEditable);
    measure.VoicesEditableNormalise(false);
    QVERIFY(!measure.VoiceAt(0)->lastEventNotEditable);
}

// A measure whose voices are all disabled looks disabled: its repeat signs, clef, key and
// time signatures turn grey, and black again when enabled.
void tst_NotationMeasureSelection::disabledLookGreysEverySign()
{
    TNotationMeasure measure;
    const QColor grey = notationDisabledColor();
    // These two checks give the loops below their meaning: if grey were invalid or equal to black,
    // the disabled and enabled looks could not be told apart.
    QVERIFY(grey.isValid());
    QVERIFY(grey != QColor(Qt::black));
    measure.VoiceEditableSet(0, false, false);
    for (const TNotationSymbol *sign : std::initializer_list<const TNotationSymbol *>{
             &measure.repeatStart, &measure.repeatEnd, &measure.clef, &measure.keySig, &measure.timeSig})
        QCOMPARE(sign->color, grey);
    measure.VoiceEditableSet(0, true, true);
    for (const TNotationSymbol *sign : std::initializer_list<const TNotationSymbol *>{
             &measure.repeatStart, &measure.repeatEnd, &measure.clef, &measure.keySig, &measure.timeSig})
        QCOMPARE(sign->color, QColor(Qt::black));
}

void tst_NotationMeasureSelection::highlightDefault()
{
    TNotationSymbol symbol;
    symbol.normalColor = Qt::darkGreen;
    symbol.HighlightDefaultSet(true);
    QVERIFY(symbol.highlighted);
    QCOMPARE(symbol.backgroundColor, notationHighlightColor());
    // The default highlight works through the background alone. The foreground keeps the symbol's
    // normal colour, so a dark green sign stays dark green on the highlight.
    QCOMPARE(symbol.color, QColor(Qt::darkGreen));
    symbol.HighlightDefaultSet(false);
    QVERIFY(!symbol.highlighted);
    QCOMPARE(symbol.backgroundColor, QColor(Qt::transparent));
}

void tst_NotationMeasureSelection::playParts_data()
{
    QTest::addColumn<QStringList>("voices");
    // Per play part: notes and rests.
    QTest::addColumn<QList<int>>("notes");
    QTest::addColumn<QList<int>>("rests");

    QTest::newRow("no voices: the bar of rests, one rest a beat group") << QStringList() << QList<int>{0}
                                                                  << QList<int>{4};
    // Quarter, quarter and half fill the four beats, so no rest is added.
    QTest::newRow("one voice") << QStringList{"4=C 4=D 2=E"} << QList<int>{3} << QList<int>{0};
    // Each voice is its own part; the shorter second voice is filled up with a rest.
    QTest::newRow("two voices") << QStringList{"4=C 4=D 2=E", "2=G 4r"} << QList<int>{3, 1} << QList<int>{0, 2};
}

// One play part per voice, each with the part's channel, instrument, name and number.
void tst_NotationMeasureSelection::playParts()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, notes);
    QFETCH(QList<int>, rests);

    TNotationPart part;
    part.playChannel = 3;
    part.playInstrument = 41;
    part.partName = QStringLiteral("Viola");
    TNotationMeasure measure;
    // Four groups of one beat each: this is where the four rests of the row without voices come
    // from.
    measure.beatGrouping = QStringLiteral("1,1,1,1");
    for (int i = 0; i < voices.size(); ++i)
        voiceFromText(*measure.Voice(i), voices.at(i));

    TMidiPlayParts parts;
    // The list starts with an entry of its own so that the size check proves PlayPartsGet discards
    // what was there. With two voices it must end at 2, not 3.
    parts.append(TMidiPlayPart());
    measure.PlayPartsGet(parts, part, 2);
    QCOMPARE(parts.size(), notes.size());
    for (int p = 0; p < parts.size(); ++p) {
        const TMidiPlayPart &playPart = parts.at(p);
        QCOMPARE(playPart.channel(), 3);
        QCOMPARE(playPart.instrument(), 41);
        QCOMPARE(playPart.name(), QStringLiteral("Viola"));
        QCOMPARE(playPart.partNumber(), 2);
        int noteCount = 0;
        int restCount = 0;
        for (const TMidiPlayNote &entry : playPart.notes()) {
            noteCount += entry.isNote() ? 1 : 0;
            restCount += entry.isRest() ? 1 : 0;
            // The channel is stored in each note and rest as well as in the part, so both places
            // are checked.
            QCOMPARE(entry.channel, 3);
        }
        // For the second voice "2=G 4r" this gives one note and two rests, the written one and the
        // one that fills the last quarter.
        QCOMPARE(noteCount, notes.at(p));
        QCOMPARE(restCount, rests.at(p));
    }
    // Append keeps what the list held.
    measure.PlayPartsAppend(parts, part, 3);
    // The second call adds as many parts as the first, 2 becoming 4 for two voices, and the new
    // ones carry number 3.
    QCOMPARE(parts.size(), 2 * notes.size());
    QCOMPARE(parts.last().partNumber(), 3);
}

// The class is declared in a .cpp file, so its moc output has to be included here; without it the
// Q_OBJECT members would be undefined when linking.
QTEST_MAIN(tst_NotationMeasureSelection)
#include "tst_notation_measure_selection.moc"
