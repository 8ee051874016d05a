/*
 * Checks how a score reads and writes its "palette" element, and how the palette button flags turn
 * into text and back. Most tests build an element with palette(), hand it to a score through
 * paletteRead(), compare settingsText() taken before and after, and then look at what
 * paletteWritten() gives. A read counts as in step when paletteRead() returns "next", so an error
 * text or a wrongly consumed sibling fails the same comparison. Rows share no state, since a test
 * makes its own score, and an expected message has to be announced before the read that causes it.
 */
#include "palette_text.h"

#include "../notation_range/range_text.h"

#include "notation/io/notation_json_writer.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_note.h"

#include <QtCore/QStringListModel>
#include <QtTest/QtTest>

#include <functional>

using namespace PaletteText;

using ScoreSetup = std::function<void(TNotationScore &)>;
// The setup functions travel through the test table as QVariant values, so the type must be known
// to the meta-type system before addColumn and QFETCH use it. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(ScoreSetup)

// The note palette flags and the score settings of the "palette" element: its attributes,
// when it is written at all, the jazz symbol map and the beam-easy part.
class tst_NotationPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest finds the tests through these slots and runs them in this order. A slot ending in
    // _data fills the table for the test of the same name without that ending, so the two must be
    // renamed together.
    void flagsClearEntry_data();
    void flagsClearEntry();
    void flagsVoicesAndWholeNote();
    void flagsNames_data();
    void flagsNames();
    void attributes_data();
    void attributes();
    void attributeMessages_data();
    void attributeMessages();
    void partAttributes_data();
    void partAttributes();
    void readResetsSomeLibrarySettings();
    void figuredSystemSetEarlierKept();
    void withoutVersion5Skipped();
    void writtenOrLeftOut_data();
    void writtenOrLeftOut();
    void jazzSymbolMap();
    void jazzSymbolMapRead_data();
    void jazzSymbolMapRead();
    void beamEasyPart();
    void beamEasyPartFailureKeepsStep();
    void beamEasyPartCourtesyNotesNotCollected();
};

namespace {

// Every setting the element carries, as "name=value" entries.
QStringList settingsText(const TNotationScore &score)
{
    // The order of the entries matters: settingsChanged() reports differences in this order, and
    // the expected texts of the tables rely on it. Moving an add() call breaks the rows that
    // change several settings.
    QStringList list;
    // The two-argument arg() fills both places in one pass, so a percent sign in a value is not
    // taken for a place marker. A bool becomes "true" or "false" through QVariant.
    const auto add = [&](const char *name, const QVariant &value) {
        list << QStringLiteral("%1=%2").arg(QLatin1String(name), value.toString());
    };
    // Hexadecimal lets single buttons be read off: note-4 alone shows as 10000, and note-4 with
    // rest and tie as 10021.
    add("palette", QString::number(score.libraryPalette.mask, 16));
    add("barLinesEnterMax", score.barLinesEnterMax);
    add("barLinesOverBeams", score.barLinesOverBeams);
    // The cast makes the enum a plain number, so V64 appears as 2 and Cad64 as 3 in the expected
    // texts.
    add("figuredSystem", int(score.chordLabelOptions.figuredSystem));
    add("legerLinesEnterMax", score.legerLinesEnterMax);
    add("libraryTextFirstDisabled", score.libraryTextFirstDisabled);
    add("libraryTextOptional", score.libraryTextOptional);
    add("libraryShowZoom", score.libraryShowZoom);
    add("libraryAccidentalsAsOneBar", score.libraryAccidentalsAsOneBar);
    add("libraryFiguredQuestionRows", score.libraryFiguredQuestionRows);
    add("minimumStretch", score.minimumStretch);
    add("selectModeExclusive", score.selectModeExclusive);
    add("sizeBarsToEvents", score.sizeBarsToEvents);
    add("systemLineAuto", score.systemLineAuto);
    add("useVoiceEditable", score.useVoiceEditable);
    add("selectShowMode", score.selectShowMode);
    // Both the wanted and the current direction are listed, because reading prompt-voice-dir
    // changes the two together: "Up" gives 2 in each, "Down" gives 1.
    add("promptDir", score.prompt->stemDirectionWanted);
    add("promptCurrentDir", score.prompt->stemDirection);
    add("librarySelectedMeasures", score.librarySelectedMeasures);
    // A missing model and a model without lines both come out as an empty value here. The
    // difference shows only in whether the element is written, which the "empty text model" row
    // covers.
    add("libraryTextModel", score.libraryTextModel ? score.libraryTextModel->stringList().join(u'|') : QString());
    add("jazzSymbolSingle", score.jazzSymbolSingle);
    add("octavesText", score.octavesText);
    add("elementIndexesText", score.elementIndexesText);
    add("webModified", score.webModified);
    // One entry per part, numbered from 1 as in the attribute names, holding the voice maximum and
    // then the editable state of voices 1 and 2 as 0 or 1. "part2=0/1/1" is a second part with no
    // maximum set and both voices editable.
    for (int i = 0; i < score.PartCount(); ++i) {
        const TNotationPart *part = score.Part(i);
        list << QStringLiteral("part%1=%2/%3/%4")
                    .arg(i + 1)
                    .arg(part->maxVoicesToEdit)
                    .arg(part->VoiceOptions(0).editable)
                    .arg(part->VoiceOptions(1).editable);
    }
    return list;
}

// The entries of after that differ from before, joined by ", ".
QString settingsChanged(const QStringList &before, const TNotationScore &after)
{
    // Whole "name=value" entries are compared, so a setting that was read but kept its value is
    // not reported. Only the new value is shown: minimumStretch going from 0 to 25 gives
    // "minimumStretch=25".
    QStringList changed;
    for (const QString &entry : settingsText(after)) {
        if (!before.contains(entry))
            changed << entry;
    }
    return changed.join(QStringLiteral(", "));
}

// The part-N attributes need parts to land on, and a fresh score has none. With two parts, numbers
// 1 and 2 are valid and 3 is the first one beyond the count.
void twoParts(TNotationScore &score)
{
    RangeText::scoreFill(score, {{QString()}, {QString()}});
}

// Serves both as input and as expected output, so it has to match the writer byte for byte:
// version5 first, then the attributes in writing order, and a self-closing tag when there are no
// children. For minimum-stretch="25" it gives <palette version5="yes" minimum-stretch="25"/>.
QByteArray palette(const QByteArray &attributes, const QByteArray &children = {})
{
    QByteArray start = "<palette version5=\"yes\"";
    if (!attributes.isEmpty())
        start += " " + attributes;
    if (children.isEmpty())
        return start + "/>";
    return start + ">" + children + "</palette>";
}

} // namespace

void tst_NotationPalette::flagsClearEntry_data()
{
    QTest::addColumn<quint64>("mask");
    QTest::addColumn<bool>("keepVoices");
    QTest::addColumn<quint64>("expected");

    // Bits 0 to 30 less the entry bits: zoom, the accidentals, slurs, eraser and text.
    QTest::newRow("bits 0 to 30, voices go") << quint64(0x7FFFFFFF) << false << quint64(0x00F01F80);
    // Taking 0x7F0FE067 out of 0x7FFFFFFF leaves 0x00F01F98. The row above expects 0x18 less,
    // which are the two voice bits that keepVoices spares.
    QTest::newRow("bits 0 to 30, voices kept") << quint64(0x7FFFFFFF) << true << quint64(0x00F01F98);
    // Bits 32 to 34 lie above the entry bits and must survive. Clearing with a complement taken in
    // unsigned 32 bits would wipe them out as well.
    QTest::newRow("empty and hairpins stay") << quint64(0x700000000) << false << quint64(0x700000000);
    // The expected value is worked out from the constant itself, so the row still holds when the
    // default content changes, as long as the entry bits stay the same.
    QTest::newRow("content default") << TNotePaletteFlags::ContentDefault << true
                                     << quint64(TNotePaletteFlags::ContentDefault & ~0x7F0FE067ULL);
}

void tst_NotationPalette::flagsClearEntry()
{
    QFETCH(quint64, mask);
    QFETCH(bool, keepVoices);
    QFETCH(quint64, expected);
    TNotePaletteFlags flags(mask);
    flags.clearEntry(keepVoices);
    // Compared as hexadecimal text so that a failure prints the bits instead of a long decimal
    // number.
    QCOMPARE(QString::number(flags.mask, 16), QString::number(expected, 16));
}

void tst_NotationPalette::flagsVoicesAndWholeNote()
{
    TNotePaletteFlags flags;
    // A default-made object has no button set and a ratio of 3 to 2, which is also what fromText()
    // goes back to in flagsNames().
    QVERIFY(flags.isEmpty());
    QCOMPARE(flags.tupletLeft, 3);
    QCOMPARE(flags.tupletRight, 2);

    // Voice 2 is its own button; every other number means voice 1.
    flags.voiceSet(2, true);
    QVERIFY(flags.voice2Selected());
    QVERIFY(flags.hasVoice(2));
    QVERIFY(!flags.hasVoice(1));
    // Selecting voice 1, here through the number 0, also switches voice 2 off, so the two buttons
    // exclude each other.
    flags.voiceSet(0, true);
    QVERIFY(flags.hasVoice(1));
    QVERIFY(!flags.voice2Selected());
    // The number 7 counts as voice 1, and taking voice 1 away puts voice 2 in its place. The whole
    // mask is compared, so no other bit may be left over.
    flags.voiceSet(7, false);
    QCOMPARE(flags.mask, quint64(TNotePaletteFlags::Voice2));

    // The ratio plays no part in emptiness.
    TNotePaletteFlags ratio;
    ratio.tupletLeft = 5;
    QVERIFY(ratio.isEmpty());

    // An empty mask is not "whole note only": Note1 has to be set. A rest value or a tie beside it
    // does no harm, but a second note value such as Note5 does.
    QVERIFY(!TNotePaletteFlags(0).wholeNoteOnly());
    QVERIFY(TNotePaletteFlags(TNotePaletteFlags::Note1 | TNotePaletteFlags::Rest1 | TNotePaletteFlags::Tie).wholeNoteOnly());
    QVERIFY(!TNotePaletteFlags(TNotePaletteFlags::Note1 | TNotePaletteFlags::Note5).wholeNoteOnly());
    QVERIFY(!TNotePaletteFlags(TNotePaletteFlags::Note2).wholeNoteOnly());

    TNotePaletteFlags some(TNotePaletteFlags::Sharp | TNotePaletteFlags::Flat);
    // One shared bit is enough for test(): Flat is set and Natural is not, and the answer is still
    // true.
    QVERIFY(some.test(TNotePaletteFlags::Flat | TNotePaletteFlags::Natural));
    // Switching off clears the named bits and does not toggle them. Natural was already clear and
    // stays so, which leaves only Sharp.
    some.set(TNotePaletteFlags::Flat | TNotePaletteFlags::Natural, false);
    QCOMPARE(some.mask, quint64(TNotePaletteFlags::Sharp));
}

void tst_NotationPalette::flagsNames_data()
{
    QTest::addColumn<quint64>("mask");
    QTest::addColumn<QString>("names");

    QTest::newRow("none") << quint64(0) << QString();
    // Note values first, then rest values, then the modifiers; sharp before flat's
    // neighbours as the list orders them.
    QTest::newRow("mixed order")
        << quint64(TNotePaletteFlags::Text | TNotePaletteFlags::Rest | TNotePaletteFlags::Note4 | TNotePaletteFlags::Rest8
                   | TNotePaletteFlags::Flat | TNotePaletteFlags::DoubleSharp | TNotePaletteFlags::Voice2)
        << "note-4,rest-8,rest,double-sharp,flat,voice-2,text";
    // The Empty bit is a button with a name of its own, unlike a mask of 0, which gives an empty
    // text.
    QTest::newRow("empty bit named") << quint64(TNotePaletteFlags::Empty) << "empty";
    // The hairpin buttons have no name: a mask of only them writes nothing.
    QTest::newRow("hairpins unnamed") << quint64(TNotePaletteFlags::Crescendo | TNotePaletteFlags::Decrescendo)
                                      << QString();
}

void tst_NotationPalette::flagsNames()
{
    QFETCH(quint64, mask);
    QFETCH(QString, names);
    TNotePaletteFlags flags(mask);
    QCOMPARE(flags.toText(), names);

    // The target starts with another button and a changed ratio, to show that fromText() replaces
    // the old content: Eraser must be gone and tupletLeft must be 3 again, even for an empty text.
    TNotePaletteFlags back(TNotePaletteFlags::Eraser);
    back.tupletLeft = 7;
    back.fromText(names);
    // The two hairpin bits have no name and so are lost on the way through text. The rest of the
    // mask must come back unchanged.
    QCOMPARE(back.mask, mask & ~quint64(TNotePaletteFlags::Crescendo | TNotePaletteFlags::Decrescendo));
    QCOMPARE(back.tupletLeft, 3);
}

void tst_NotationPalette::attributes_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("changed");
    // How the score writes the element back.
    QTest::addColumn<QByteArray>("written");

    // For attributes that survive a round trip: the score must write back exactly what it read.
    // Rows that are written differently, or not at all, call newRow() directly with their own
    // third column.
    const auto same = [](const QByteArray &attributes) { return palette(attributes); };
    const auto row = [&](const char *name, const QByteArray &attributes, const QString &changed) {
        QTest::newRow(name) << attributes << changed << same(attributes);
    };
    row("bar lines enter max", "bar-lines-enter-max=\"3\"", "barLinesEnterMax=3");
    row("bar lines over beams", "bar-lines-over-beams=\"yes\"", "barLinesOverBeams=true");
    row("figured system", "figured-system=\"V64\"", "figuredSystem=2");
    row("leger lines enter max", "leger-lines-enter-max=\"2\"", "legerLinesEnterMax=2");
    row("text first disabled", "library-text-first-disabled=\"yes\"", "libraryTextFirstDisabled=true");
    row("text optional", "library-text-optional=\"yes\"", "libraryTextOptional=true");
    row("show zoom off", "library-show-zoom=\"no\"", "libraryShowZoom=false");
    row("accidentals per note", "library-accs-as-1-bar=\"no\"", "libraryAccidentalsAsOneBar=false");
    row("figured question rows", "library-figured-question-rows=\"2\"", "libraryFiguredQuestionRows=2");
    row("minimum stretch", "minimum-stretch=\"25\"", "minimumStretch=25");
    row("size bars to events", "size-bars-to-events=\"yes\"", "sizeBarsToEvents=true");
    row("system line fixed", "system-line-auto=\"no\"", "systemLineAuto=false");
    row("voice editable", "use-voice-editable=\"yes\"", "useVoiceEditable=true");
    row("library palette", "library-palette=\"note-4,rest,tie\"", "palette=10021");
    // Two attributes in one row, because the direction alone would not be written back. note-8 is
    // the 20000 in the expected mask.
    row("prompt direction with a palette", "prompt-voice-dir=\"Up\" library-palette=\"note-8\"",
        "palette=20000, promptDir=2, promptCurrentDir=2");
    // The repeated 1 stays, so the list is kept as it was given and not reduced to distinct
    // measures.
    row("selected measures", "library-selected-measures=\"0,1,1,3\"", "librarySelectedMeasures=0,1,1,3");
    // The line break has to be a character reference, since an XML parser turns a plain line break
    // inside an attribute into a space and the model would then get one line instead of two.
    row("text model", "library-text-model=\"one&#10;two\"", "libraryTextModel=one|two");
    row("jazz symbol single", "jazz-symbol-single=\"maj7\"", "jazzSymbolSingle=maj7");
    row("sibling topic texts", "ypitdic-octaves=\"3,4\" yrhyele-indexes=\"1,2\"",
        "octavesText=3,4, elementIndexesText=1,2");
    // The attributes stand in the order in which the score writes them. Any other order would be
    // read just as well but would fail the comparison of the written bytes.
    row("several in writing order",
        "bar-lines-enter-max=\"1\" figured-system=\"Cad64\" minimum-stretch=\"5\" system-line-auto=\"no\"",
        "barLinesEnterMax=1, figuredSystem=3, minimumStretch=5, systemLineAuto=false");

    // Read, but not a reason to write the element, or never written.
    QTest::newRow("select mode exclusive alone") << QByteArray("select-mode-exclusive=\"yes\"")
                                                 << "selectModeExclusive=true" << QByteArray();
    // The value is read as mode 2 but gives no reason to write the element, so the expected output
    // is empty.
    QTest::newRow("select show mode") << QByteArray("select-show-mode=\"HighlightBars\"") << "selectShowMode=2"
                                      << QByteArray();
    // The name DisableNotes leaves selectShowMode as it was. The second attribute shows that
    // reading goes on, and that the output then holds only that one.
    QTest::newRow("old select show mode name")
        << QByteArray("select-show-mode=\"DisableNotes\" bar-lines-enter-max=\"1\"") << "barLinesEnterMax=1"
        << palette("bar-lines-enter-max=\"1\"");
    QTest::newRow("web modified never written") << QByteArray("web-modified=\"yes\"") << "webModified=true"
                                                << QByteArray();
    // Values equal to the defaults change nothing and so write nothing. For leger lines the
    // default is -1, while 0 counts as a setting of its own.
    QTest::newRow("defaults") << QByteArray("library-show-zoom=\"yes\" leger-lines-enter-max=\"-1\"")
                              << QString() << QByteArray();
    // The prompt direction stands only with a palette.
    QTest::newRow("prompt direction without palette") << QByteArray("prompt-voice-dir=\"Down\"")
                                                      << "promptDir=1, promptCurrentDir=1" << QByteArray();
    // Empty names between commas are passed over, which leaves a mask of 0 and nothing to write.
    QTest::newRow("palette of commas") << QByteArray("library-palette=\",,,\"") << QString() << QByteArray();
    // Only "yes" is true.
    QTest::newRow("boolean other than yes") << QByteArray("bar-lines-over-beams=\"Yes\" library-show-zoom=\"1\"")
                                            << "libraryShowZoom=false" << palette("library-show-zoom=\"no\"");
}

void tst_NotationPalette::attributes()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, changed);
    QFETCH(QByteArray, written);
    TNotationScore score;
    const QStringList before = settingsText(score);
    QCOMPARE(paletteRead(score, palette(attributes)), QStringLiteral("next"));
    QCOMPARE(settingsChanged(before, score), changed);
    // Writes the same score that was just read, so this column depends on the read above having
    // worked.
    QCOMPARE(paletteWritten(score), written);
}

void tst_NotationPalette::attributeMessages_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("changed");

    // The type column holds int, and a row must stream exactly the column's type. The test casts
    // the number back to QtMsgType.
    const int warning = QtWarningMsg;
    const int info = QtInfoMsg;
    QTest::newRow("enter max not a number")
        << palette("bar-lines-enter-max=\"x\"") << warning
        << "Unexpected paletteV5 bar-lines-enter-max value \"x\"" << QString();
    // An empty value is also no number: it is reported and the default kept, not taken as 0.
    QTest::newRow("leger lines not a number")
        << palette("leger-lines-enter-max=\"\"") << warning << "Unexpected paletteV5 leger-lines-enter-max value \"\""
        << QString();
    QTest::newRow("question rows not a number")
        << palette("library-figured-question-rows=\"two\"") << warning
        << "Unexpected paletteV5 library-figured-question-rows value \"two\"" << QString();
    // The texts must match in full, and their wording differs between attributes: this one lacks
    // the word "value", and the next one lacks "paletteV5".
    QTest::newRow("stretch not a number") << palette("minimum-stretch=\"wide\"") << warning
                                          << "Unexpected paletteV5 minimum-stretch \"wide\"" << QString();
    QTest::newRow("unknown figured system") << palette("figured-system=\"Roman\"") << warning
                                            << "Unexpected figured-system \"Roman\"" << QString();
    QTest::newRow("unknown select show mode") << palette("select-show-mode=\"Bars\"") << warning
                                              << "Unexpected paletteV5 select-show-mode value \"Bars\"" << QString();
    QTest::newRow("unknown prompt direction") << palette("prompt-voice-dir=\"Sideways\"") << warning
                                              << "Unexpected paletteV5 prompt-voice-dir value \"Sideways\"" << QString();
    // An unknown attribute is only an info message, and the attribute after it is still read.
    QTest::newRow("unknown attribute") << palette("colour=\"red\" minimum-stretch=\"4\"") << info
                                       << "Unexpected paletteV5 attribute name \"colour\" value \"red\""
                                       << "minimumStretch=4";
    QTest::newRow("max voices not a number")
        << palette("part-1-max-voices-to-edit=\"many\"") << info
        << "Unexpected notation \"part-1-max-voices-to-edit\" \"many\"" << QString();
    // The empty name between the commas is skipped without this message, which names only "bogus".
    // The valid note-4 is kept, hence 10000.
    QTest::newRow("unknown palette name")
        << palette("library-palette=\"note-4,,bogus\"") << warning << "Unrecognised palette attribute name \"bogus\""
        << "palette=10000";
    // The unknown child has a child of its own, so it must be skipped as a whole for the map after
    // it to be found. The fourth column is empty because settingsText() does not list the map, and
    // the test checks the map separately.
    QTest::newRow("unknown child, later children read")
        << palette("", "<colours><red/></colours><jazz-symbol-map><jazz-symbol-map-item chord-num=\"4\" "
                       "symbol=\"7\"/></jazz-symbol-map>")
        << info << "Unexpected paletteV5 sub-element name \"colours\"" << QString();
}

void tst_NotationPalette::attributeMessages()
{
    QFETCH(QByteArray, element);
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, changed);
    TNotationScore score;
    // Needed by the row with part-1-max-voices-to-edit, which must find a part 1 before its value
    // can be judged.
    twoParts(score);
    const QStringList before = settingsText(score);
    // Has to come before the read. QtTest also fails the test when an announced message never
    // arrives, so this line checks the message as well as silencing it.
    QTest::ignoreMessage(QtMsgType(type), message.toUtf8().constData());
    QCOMPARE(paletteRead(score, element), QStringLiteral("next"));
    QCOMPARE(settingsChanged(before, score), changed);
    if (element.contains("jazz-symbol-map"))
        QCOMPARE(score.jazzSymbolMap.value(4), QStringLiteral("7"));
}

void tst_NotationPalette::partAttributes_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("changed");

    // Voice 2 is given before voice 1 and both arrive, so the order of the attributes does not
    // matter. The names count parts and voices from 1, while VoiceOptions() counts from 0.
    QTest::newRow("both parts") << QByteArray("part-1-max-voices-to-edit=\"2\" part-2-voice-2-editable=\"yes\" "
                                              "part-2-voice-1-editable=\"yes\"")
                                << "part1=2/0/0, part2=0/1/1";
    // Number 0 would become index -1 when counted from 0, so it must match no part.
    QTest::newRow("part 0 ignored") << QByteArray("part-0-voice-1-editable=\"yes\" part-0-max-voices-to-edit=\"1\"")
                                    << QString();
    QTest::newRow("part beyond the count ignored") << QByteArray("part-3-max-voices-to-edit=\"1\"") << QString();
    QTest::newRow("voice 3 ignored") << QByteArray("part-1-voice-3-editable=\"yes\"") << QString();
    // 99999999999 is above 2147483647, the largest 32-bit int. The attribute must have no effect
    // and must not reach some part by a wrapped number.
    QTest::newRow("part number too large for an int") << QByteArray("part-99999999999-max-voices-to-edit=\"1\"")
                                                      << QString();
}

void tst_NotationPalette::partAttributes()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, changed);
    TNotationScore score;
    twoParts(score);
    const QStringList before = settingsText(score);
    QCOMPARE(paletteRead(score, palette(attributes)), QStringLiteral("next"));
    QCOMPARE(settingsChanged(before, score), changed);
}

void tst_NotationPalette::readResetsSomeLibrarySettings()
{
    TNotationScore score;
    // Every setting here is moved off its default, so that the read of a bare element shows which
    // ones it resets.
    score.libraryPalette = TNotePaletteFlags(TNotePaletteFlags::Tie);
    score.libraryShowZoom = false;
    score.libraryAccidentalsAsOneBar = false;
    score.libraryFiguredQuestionRows = 2;
    score.useVoiceEditable = true;
    score.octavesText = QStringLiteral("3");
    score.elementIndexesText = QStringLiteral("1");
    score.webModified = true;
    score.libraryTextOptional = true;
    score.jazzSymbolSingle = QStringLiteral("m");
    QCOMPARE(paletteRead(score, palette({})), QStringLiteral("next"));

    // The expected state is a new score with only libraryTextOptional and jazzSymbolSingle set: a
    // read leaves these two alone when their attributes are absent. The other settings changed
    // above must be back at their defaults.
    TNotationScore fresh;
    fresh.libraryTextOptional = true;
    fresh.jazzSymbolSingle = QStringLiteral("m");
    QCOMPARE(settingsText(score), settingsText(fresh));
}

void tst_NotationPalette::figuredSystemSetEarlierKept()
{
    TNotationScore score;
    // A system already chosen wins over the attribute: Cad64 is read without effect, and I64 is
    // what gets written. On a fresh score, as in the attributes table, the attribute does take
    // effect.
    score.chordLabelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::I64;
    QCOMPARE(paletteRead(score, palette("figured-system=\"Cad64\"")), QStringLiteral("next"));
    QCOMPARE(score.chordLabelOptions.figuredSystem, FiguredSystemNS::FiguredSystem::I64);
    QCOMPARE(paletteWritten(score), palette("figured-system=\"I64\""));
}

void tst_NotationPalette::withoutVersion5Skipped()
{
    TNotationScore score;
    const QStringList before = settingsText(score);
    // With version5="no" neither the attributes nor the nested feedback items may reach the score,
    // yet the whole subtree has to be consumed for "next" to be met.
    const QByteArray element = "<palette version5=\"no\" library-show-zoom=\"no\"><feedback-items><feedback-item "
                               "id=\"a\"><start/></feedback-item></feedback-items></palette>";
    QCOMPARE(paletteRead(score, element), QStringLiteral("next"));
    QCOMPARE(settingsChanged(before, score), QString());
    QCOMPARE(score.FeedbackItemsCount(), 0);

    // A missing version5 counts the same as "no", so the stretch stays at 0 instead of becoming 3.
    QCOMPARE(paletteRead(score, "<palette minimum-stretch=\"3\"/>"), QStringLiteral("next"));
    QCOMPARE(score.minimumStretch, 0);
}

void tst_NotationPalette::writtenOrLeftOut_data()
{
    QTest::addColumn<ScoreSetup>("setup");
    QTest::addColumn<bool>("written");

    // The parameter type turns each lambda into a ScoreSetup. Streaming a lambda straight into the
    // row would not match the column's type.
    const auto row = [](const char *name, const ScoreSetup &setup, bool written) {
        QTest::newRow(name) << setup << written;
    };
    row("defaults", [](TNotationScore &) {}, false);
    row("select mode exclusive alone", [](TNotationScore &s) { s.selectModeExclusive = true; }, false);
    // Together with the row for one question row, this fixes the limit: only a count above 0 is a
    // reason to write.
    row("figured question rows 0 or less", [](TNotationScore &s) { s.libraryFiguredQuestionRows = -1; }, false);
    row("web modified alone", [](TNotationScore &s) { s.webModified = true; }, false);
    row("select show mode alone", [](TNotationScore &s) { s.selectShowMode = 3; }, false);
    // The mask decides, not the names: a hairpin bit makes the element needed although toText()
    // has no name for it.
    row("hairpin bits only", [](TNotationScore &s) { s.libraryPalette.mask = TNotePaletteFlags::Crescendo; }, true);
    row("library palette", [](TNotationScore &s) { s.libraryPalette.mask = TNotePaletteFlags::Empty; }, true);
    row("beam-easy part", [](TNotationScore &s) {
        s.beamEasyPart = new TNotationPart;
        s.beamEasyPartOwned = true;
    }, true);
    row("selected measures", [](TNotationScore &s) { s.librarySelectedMeasures = QStringLiteral("0,0"); }, true);
    row("jazz symbol single", [](TNotationScore &s) { s.jazzSymbolSingle = QStringLiteral("7"); }, true);
    row("octaves text", [](TNotationScore &s) { s.octavesText = QStringLiteral("4"); }, true);
    row("element indexes text", [](TNotationScore &s) { s.elementIndexesText = QStringLiteral("4"); }, true);
    // The model being there is enough, even without a line in it.
    row("empty text model", [](TNotationScore &s) { s.LibraryTextModelEnsure(); }, true);
    row("show zoom off", [](TNotationScore &s) { s.libraryShowZoom = false; }, true);
    row("accidentals per note", [](TNotationScore &s) { s.libraryAccidentalsAsOneBar = false; }, true);
    row("one figured question row", [](TNotationScore &s) { s.libraryFiguredQuestionRows = 1; }, true);
    row("text first disabled", [](TNotationScore &s) { s.libraryTextFirstDisabled = true; }, true);
    row("text optional", [](TNotationScore &s) { s.libraryTextOptional = true; }, true);
    row("size bars to events", [](TNotationScore &s) { s.sizeBarsToEvents = true; }, true);
    row("system line fixed", [](TNotationScore &s) { s.systemLineAuto = false; }, true);
    row("bar lines enter max", [](TNotationScore &s) { s.barLinesEnterMax = 2; }, true);
    row("bar lines over beams", [](TNotationScore &s) { s.barLinesOverBeams = true; }, true);
    row("leger lines enter max", [](TNotationScore &s) { s.legerLinesEnterMax = 0; }, true);
    // Any stretch other than 0 counts, negative ones included, unlike the question rows above.
    row("minimum stretch", [](TNotationScore &s) { s.minimumStretch = -3; }, true);
    row("use voice editable", [](TNotationScore &s) { s.useVoiceEditable = true; }, true);
    row("figured system", [](TNotationScore &s) {
        s.chordLabelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::V64;
    }, true);
    // PartAdd() hands back the new part, so the setup can change it in the same expression. The
    // score had no part before.
    row("a part with max voices", [](TNotationScore &s) { s.PartAdd(-1)->maxVoicesToEdit = 1; }, true);
    row("a part with voice 2 editable", [](TNotationScore &s) { s.PartAdd(-1)->VoiceOptions(1).editable = true; }, true);
    row("highlight in background", [](TNotationScore &s) { s.mouseMode = TNotationMouseModeNS::HighlightEventBG; }, true);
    row("jazz symbol map", [](TNotationScore &s) { s.jazzSymbolMap.insert(3, QStringLiteral("m")); }, true);
    row("feedback item", [](TNotationScore &s) { s.FeedbackItemsSet({TNotationFeedbackItem()}); }, true);
}

void tst_NotationPalette::writtenOrLeftOut()
{
    QFETCH(ScoreSetup, setup);
    QFETCH(bool, written);
    TNotationScore score;
    setup(score);
    // The question and the writer are checked against the same flag, because they must agree: a
    // palette reported as not needed has to write nothing at all, not even an empty element.
    QCOMPARE(score.PaletteNeedsWriting(TNotationJsonWriter()), written);
    const QByteArray xml = paletteWritten(score);
    QCOMPARE(xml.startsWith("<palette version5=\"yes\""), written);
    if (!written)
        QCOMPARE(xml, QByteArray());
}

void tst_NotationPalette::jazzSymbolMap()
{
    TNotationScore score;
    // Inserted as 12 and then 2 but expected as 2 and then 12, so items are written in rising
    // numeric order. Sorting as text would put "12" first.
    score.jazzSymbolMap.insert(12, QStringLiteral("m7"));
    score.jazzSymbolMap.insert(2, QStringLiteral("maj"));
    const QByteArray xml = paletteWritten(score);
    QCOMPARE(xml, palette({}, "<jazz-symbol-map><jazz-symbol-map-item chord-num=\"2\" symbol=\"maj\"/>"
                              "<jazz-symbol-map-item chord-num=\"12\" symbol=\"m7\"/></jazz-symbol-map>"));

    TNotationScore back;
    QCOMPARE(paletteRead(back, xml), QStringLiteral("next"));
    QCOMPARE(back.jazzSymbolMap, score.jazzSymbolMap);
}

void tst_NotationPalette::jazzSymbolMapRead_data()
{
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("map");

    // Only the item with chord number 5 gets in. Its missing symbol is no obstacle and is stored
    // as an empty text, hence "5=".
    QTest::newRow("chord number 0 and missing add nothing")
        << QByteArray("<jazz-symbol-map><jazz-symbol-map-item chord-num=\"0\" symbol=\"a\"/>"
                      "<jazz-symbol-map-item symbol=\"b\"/><jazz-symbol-map-item chord-num=\"5\"/></jazz-symbol-map>")
        << QString() << "5=";
    QTest::newRow("a later item replaces")
        << QByteArray("<jazz-symbol-map><jazz-symbol-map-item chord-num=\"5\" symbol=\"a\"/>"
                      "<jazz-symbol-map-item chord-num=\"5\" symbol=\"b\"/></jazz-symbol-map>")
        << QString() << "5=b";
    // Two items with different numbers in one map would both be kept, so the absent "2=b" shows
    // that the second map element was not read.
    QTest::newRow("second map skipped whole")
        << QByteArray("<jazz-symbol-map><jazz-symbol-map-item chord-num=\"1\" symbol=\"a\"/></jazz-symbol-map>"
                      "<jazz-symbol-map><jazz-symbol-map-item chord-num=\"2\" symbol=\"b\"/></jazz-symbol-map>")
        << QString() << "1=a";
    QTest::newRow("chord number not a number")
        << QByteArray("<jazz-symbol-map><jazz-symbol-map-item chord-num=\"x\" symbol=\"a\"/>"
                      "<jazz-symbol-map-item chord-num=\"3\" symbol=\"c\"/></jazz-symbol-map>")
        << "W:Unexpected notation chord-num \"x\"" << "3=c";
    QTest::newRow("unknown item attribute")
        << QByteArray("<jazz-symbol-map><jazz-symbol-map-item chord-num=\"3\" size=\"2\"/></jazz-symbol-map>")
        << "I:Unexpected jazz-symbol-map-item attribute name \"size\" value \"2\"" << "3=";
    QTest::newRow("unknown child")
        << QByteArray("<jazz-symbol-map><item/><jazz-symbol-map-item chord-num=\"3\"/></jazz-symbol-map>")
        << "I:Unexpected jazz-symbol-map sub-element name \"item\"" << "3=";
    // The nested elements must be skipped down to the item's own end tag, otherwise number 4 would
    // be missed. The item that held them is still stored.
    QTest::newRow("item with a child, next item read")
        << QByteArray("<jazz-symbol-map><jazz-symbol-map-item chord-num=\"3\"><x><y/></x></jazz-symbol-map-item>"
                      "<jazz-symbol-map-item chord-num=\"4\"/></jazz-symbol-map>")
        << "I:Unexpected jazz-symbol-map-item sub element name x" << "3=, 4=";
}

void tst_NotationPalette::jazzSymbolMapRead()
{
    QFETCH(QByteArray, children);
    QFETCH(QString, message);
    QFETCH(QString, map);
    TNotationScore score;
    // mid(2) cuts off the type letter and the colon. A row without a message announces nothing.
    if (!message.isEmpty())
        QTest::ignoreMessage(message.startsWith(u'W') ? QtWarningMsg : QtInfoMsg, message.mid(2).toUtf8().constData());
    QCOMPARE(paletteRead(score, palette({}, children)), QStringLiteral("next"));
    QStringList entries;
    for (auto it = score.jazzSymbolMap.cbegin(); it != score.jazzSymbolMap.cend(); ++it)
        entries << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    QCOMPARE(entries.join(QStringLiteral(", ")), map);
}

void tst_NotationPalette::beamEasyPart()
{
    TNotationScore score;
    // The unknown note is reported and passed over, and the part after it is still read.
    QTest::ignoreMessage(QtInfoMsg, "Unexpected beam-easy-part sub-element name \"note\"");
    QCOMPARE(paletteRead(score, palette({}, "<beam-easy-part><note/><part/></beam-easy-part>")),
             QStringLiteral("next"));
    QVERIFY(score.beamEasyPart);
    QVERIFY(score.beamEasyPartOwned);
    // The part must stay apart from the score's own parts, which the count of 0 confirms.
    QCOMPARE(score.PartCount(), 0);

    // Written back inside its block, and read again into a new part.
    const QByteArray xml = paletteWritten(score);
    QVERIFY2(xml.contains("<beam-easy-part><part"), xml.constData());
    // Only the address is kept, to tell that the second read made a new part instead of filling
    // the old one. Nothing reads through this pointer afterwards.
    TNotationPart *first = score.beamEasyPart;
    QCOMPARE(paletteRead(score, xml), QStringLiteral("next"));
    QVERIFY(score.beamEasyPart && score.beamEasyPart != first);
}

void tst_NotationPalette::beamEasyPartFailureKeepsStep()
{
    TNotationScore score;
    QTest::ignoreMessage(QtWarningMsg, "Unable to read beam-easy-part Unexpected part element name bogus");
    // The failure happens two levels down, with a measure and a second part still to come. All of
    // that must be skipped up to the end of beam-easy-part, or the jazz symbol map behind it would
    // not be found.
    const QByteArray children = "<beam-easy-part><part><bogus><deeper/></bogus><measure/></part><part/>"
                                "</beam-easy-part><jazz-symbol-map><jazz-symbol-map-item chord-num=\"9\" symbol=\"s\"/>"
                                "</jazz-symbol-map>";
    QCOMPARE(paletteRead(score, palette({}, children)), QStringLiteral("next"));
    // A part that failed to read is not left half-filled in the score, and the second part does
    // not take its place. The failure ends only this block: the palette read itself still
    // succeeds.
    QVERIFY(!score.beamEasyPart);
    QCOMPARE(score.jazzSymbolMap.value(9), QStringLiteral("s"));
}

void tst_NotationPalette::beamEasyPartCourtesyNotesNotCollected()
{
    // A note of the beam-easy part that shows a courtesy accidental must not turn up in
    // the score's courtesy list, which addresses the score's own parts.
    TNotationScore score;
    auto *part = new TNotationPart;
    // Two events, C and D. The courtesy mark goes on the second, in measure 0, so it could not be
    // mistaken for the score note at measure 2.
    voiceFromText(*part->Measure(0)->Voice(0), QStringLiteral("4=C 4=D"));
    part->Measure(0)->Voice(0)->Event(1)->notes.Item(0)->courtesy = true;
    score.beamEasyPart = part;
    score.beamEasyPartOwned = true;
    // The second number is the measure and the fourth the event, as the expected m="2" e="1"
    // shows. The numbers that are 0 do not appear in the output.
    const TNotationNoteIndexes scoreNote{0, 2, 0, 1, 0};
    const QByteArray xml = paletteWritten(score, {scoreNote});
    QVERIFY2(xml.contains("<courtesy-accs><courtesy-acc m=\"2\" e=\"1\"/></courtesy-accs>"), xml.constData());
    // The space after the name keeps the enclosing courtesy-accs element out of the count. A
    // collected note of the beam-easy part would make it 2.
    QCOMPARE(xml.count("<courtesy-acc "), 1);
}

// Runs the tests with a core application only, so no display is needed. The moc file has to be
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_NotationPalette)
#include "tst_notation_palette.moc"
