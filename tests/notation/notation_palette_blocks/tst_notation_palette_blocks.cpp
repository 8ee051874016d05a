/*
 * Checks what a TNotationScore writes into its palette element and what it takes from one on
 * reading. The read tests build a three-bar score, wrap an XML fragment with palette(), pass it to
 * paletteRead and compare a one-line text of the resulting state. Most of them put jazzMapAfter
 * behind the fragment, so a reader that loses its place shows up as a missing map entry or as a
 * name other than "next". Expected log messages are registered before the read, because Qt Test
 * fails a test whose registered message does not arrive. Bars, notes and chords are set up before
 * the read, since courtesy accidentals and chord extras address things already in the score.
 */
#include "../notation_palette/palette_text.h"
#include "../notation_range/range_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/io/notation_json_reader.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_note.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

using namespace PaletteText;
using namespace TNotationBarWidgetTypeNS;

// The three blocks inside "palette": feedback items, courtesy accidentals and the bar and
// chord extras. None of them fails a document; a bad feedback block is dropped whole and
// the reader stays in step for the elements after it.
class tst_NotationPaletteBlocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void feedbackWrite_data();
    void feedbackWrite();
    void feedbackRead_data();
    void feedbackRead();
    void feedbackSecondBlockRefused();
    void feedbackErrorKeepsStepInJson();
    void courtesyRead_data();
    void courtesyRead();
    void barsExtraWrittenForEveryBar();
    void barsExtraLeftOut();
    void barsExtraRoundTrip();
    void barExtraRead_data();
    void barExtraRead();
};

namespace {

// Two parts of three bars, each bar holding a quarter C and a quarter D in voice 1.
void scoreOfThreeBars(TNotationScore &score)
{
    // Three bars is also the count named in the bar-extra warnings, so changing it changes those
    // expected texts.
    for (int i = 0; i < 3; ++i)
        score.BarAdd(-1);
    // Both parts get the same three texts. Events 0 and 1 of a bar are the C and the D that the
    // courtesy tests address with e="0" and e="1".
    const QStringList bars(3, QStringLiteral("4=C 4=D"));
    RangeText::scoreFill(score, {bars, bars});
}

// Puts a chord into an existing bar and hands back the pointer, so that callers can set figure-key
// fields afterwards and look at them again after a read. Bar, offset, row and above are the values
// by which a chord-extra finds its chord.
TNotationBarChord *chordAdd(TNotationScore &score, int bar, int offset, int row, bool above = false)
{
    auto *chord = new TNotationBarChord;
    chord->offset = offset;
    chord->row = row;
    chord->above = above;
    chord->barIndex = bar;
    score.BarAt(bar)->WidgetInsert(chord);
    return chord;
}

// The figure-key state of a chord: answer, set, minor, minor answered, signature,
// signature answered, pivot, visible, enabled, editable.
QString chordState(const TNotationBarChord &chord)
{
    // The markers are filled in ascending order, and %10 is read as marker ten, not as %1 followed
    // by a zero. A chord with its key set, minor, signature 3 and pivot 1 gives "0110 3 0 1 110".
    return QStringLiteral("%1%2%3%4 %5 %6 %7 %8%9%10")
        .arg(int(chord.figureIsAnswer))
        .arg(int(chord.figureKeySet))
        .arg(int(chord.figureKeyMinor))
        .arg(int(chord.figureKeyMinorAnswered))
        .arg(chord.figureKeySig)
        .arg(int(chord.figureKeySigAnswered))
        .arg(chord.figureKeyPivot)
        .arg(int(chord.figureKeyVisible))
        .arg(int(chord.figureKeyEnabled))
        .arg(int(chord.figureKeyEditable));
}
// Visible and enabled start on, everything else is off or 0. The writer leaves out attributes that
// hold these values.
const QString defaultChordState = QStringLiteral("0000 0 0 0 110");

// Puts the fields of an item into one string, so a single comparison covers them all and a failure
// shows which one differs.
QString itemText(const TNotationFeedbackItem &item)
{
    QStringList ids;
    for (const qint32 id : item.failureIds)
        ids << QString::number(id);
    // The two-argument arg calls fill both markers in one pass, so an id with a percent sign
    // cannot swallow the id list. An unset colour prints "none" and stays distinct from black,
    // which prints "#000000".
    return QStringLiteral("%1 [%2] %3 %4 %5 %6 %7 %8 bend%9 thick%10 '%11'")
        .arg(item.id, ids.join(u','))
        .arg(int(item.itemType))
        .arg(int(item.lineType))
        .arg(int(item.arrowsType))
        .arg(item.start.ToString(), item.end.ToString())
        .arg(item.color.isValid() ? item.color.name() : QStringLiteral("none"))
        .arg(item.lineBend)
        .arg(item.thickness)
        .arg(item.annotation);
}

// A score without items gives an empty string, which is what the rows for a dropped block expect.
QString itemsText(const TNotationScore &score)
{
    QStringList texts;
    for (const TNotationFeedbackItem &item : score.FeedbackItemsGet())
        texts << itemText(item);
    return texts.join(QStringLiteral("; "));
}

// Serves both as the expected output of the writer and as input for the reader, so the version5
// attribute has to match what the score writes.
QByteArray palette(const QByteArray &children)
{
    return "<palette version5=\"yes\">" + children + "</palette>";
}

// A jazz map after the block under test shows that the palette read went on in step.
const QByteArray jazzMapAfter = "<jazz-symbol-map><jazz-symbol-map-item chord-num=\"9\" symbol=\"s\"/></jazz-symbol-map>";

} // namespace

// The rows differ in what the item kind lets through: a note colour has neither thickness nor end,
// a filled circle has a thickness but no end, a label colour has both. feedbackWrite sets all of
// these on the item in every row.
void tst_NotationPaletteBlocks::feedbackWrite_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<QByteArray>("xml");

    // The thickness is not written for this kind, so it has to be 2 here: that is what an item
    // without the attribute gets when read, and the comparison after the round trip would fail
    // with another value.
    QTest::newRow("note colour: start only, no colour written black")
        << int(TNotationFeedbackKindNS::KindNoteColor) << QColor() << 2
        << QByteArray("<feedback-items><feedback-item id=\"f1\" failure-ids=\"\" item-type=\"NoteColor\" "
                      "line-type=\"Solid\" arrows-type=\"None\" color=\"#000000\" annotation=\"\">"
                      "<start p=\"1\" e=\"2\"/></feedback-item></feedback-items>");
    // Zero has to be written out, because a missing thickness reads as 2.
    QTest::newRow("circle above: start only, thickness 0 written")
        << int(TNotationFeedbackKindNS::KindFilledCircleAbove) << QColor(Qt::red) << 0
        << QByteArray("<feedback-items><feedback-item id=\"f1\" failure-ids=\"\" item-type=\"FilledCircleAbove\" "
                      "line-type=\"Solid\" arrows-type=\"None\" color=\"#ff0000\" thickness=\"0\" annotation=\"\">"
                      "<start p=\"1\" e=\"2\"/></feedback-item></feedback-items>");
    QTest::newRow("label colour: start and end")
        << int(TNotationFeedbackKindNS::KindLabelColor) << QColor(0x12, 0x34, 0x56) << 3
        << QByteArray("<feedback-items><feedback-item id=\"f1\" failure-ids=\"\" item-type=\"LabelColor\" "
                      "line-type=\"Solid\" arrows-type=\"None\" color=\"#123456\" thickness=\"3\" annotation=\"\">"
                      "<start p=\"1\" e=\"2\"/><end m=\"1\" n=\"1\"/></feedback-item></feedback-items>");
}

void tst_NotationPaletteBlocks::feedbackWrite()
{
    QFETCH(int, type);
    QFETCH(QColor, color);
    QFETCH(int, thickness);
    QFETCH(QByteArray, xml);
    TNotationScore score;
    scoreOfThreeBars(score);
    TNotationFeedbackItem item;
    item.id = QStringLiteral("f1");
    item.itemType = TNotationFeedbackKindNS::TNotationFeedbackKind(type);
    // An address is part, measure, voice, event, note, and zeros are left out in the XML: {1, 0,
    // 0, 2, 0} becomes p="1" e="2". Event 2 lies beyond the two events of a bar, yet the item is
    // written and read, so these addresses are not checked against the notes.
    item.start = {1, 0, 0, 2, 0};
    item.end = {0, 1, 0, 0, 1};
    item.color = color;
    item.thickness = thickness;
    score.FeedbackItemsSet({item});
    const QByteArray written = paletteWritten(score);
    // Compares whole bytes, so attribute order counts, and so does the absence of other blocks: no
    // chord was added, hence no bars-extra.
    QCOMPARE(written, palette(xml));

    TNotationScore back;
    scoreOfThreeBars(back);
    QCOMPARE(paletteRead(back, written), QStringLiteral("next"));
    // From here the item is changed to what the written form can carry. An unset colour was
    // written as black and comes back as a real colour.
    if (!color.isValid())
        item.color = Qt::black;
    // Kinds without an end do not write it, so the address set above comes back as all zeros.
    if (!feedbackItemUsesEnd(type))
        item.end = {};
    QCOMPARE(itemsText(back), itemText(item));
}

// The message column starts with a two-character level mark such as "I:", which feedbackRead cuts
// off. An empty message means that none is registered. The last column is the itemsText of the
// score after the read.
void tst_NotationPaletteBlocks::feedbackRead_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("read");

    // What an item holds when it has nothing but the id "a": type, line and arrows 0, both
    // addresses zero, no colour, bend 0 and thickness 2.
    const QString lineItem = QStringLiteral("a [] 0 0 0 [p0 m0 v0 e0 n0] [p0 m0 v0 e0 n0] none bend0 thick2 ''");
    // The id list " 3, 7,,12" has a blank and an empty entry; blanks are trimmed and the empty
    // entry is skipped, giving 3, 7 and 12. A thickness of 1.6 comes out as 2, and indexes missing
    // from an address are 0.
    QTest::newRow("every attribute")
        << QByteArray("<feedback-item id=\"x\" failure-ids=\" 3, 7,,12\" item-type=\"ShortHorizLineLeft\" "
                      "line-type=\"DashDotDot\" arrows-type=\"Both\" color=\"red\" line-bend=\"-4\" thickness=\"1.6\" "
                      "annotation=\"look\"><start m=\"2\"/><end p=\"1\" v=\"1\"/></feedback-item>")
        << QString() << "x [3,7,12] 3 4 3 [p0 m2 v0 e0 n0] [p1 m0 v1 e0 n0] #ff0000 bend-4 thick2 'look'";
    QTest::newRow("defaults of a bare item") << QByteArray("<feedback-item id=\"a\"/>") << QString() << lineItem;
    QTest::newRow("unknown attribute")
        << QByteArray("<feedback-item id=\"a\" size=\"3\"/>")
        << "I:Unrecognised feedback attribute name = \"size\" value = \"3\"" << lineItem;
    // The unknown child has a child of its own. Unless the whole subtree is skipped, the start
    // behind it is missed and e1 does not appear in the result.
    QTest::newRow("unknown child of an item")
        << QByteArray("<feedback-item id=\"a\"><middle><x/></middle><start e=\"1\"/></feedback-item>")
        << "I:Unexpected feedback sub-element name \"middle\""
        << "a [] 0 0 0 [p0 m0 v0 e1 n0] [p0 m0 v0 e0 n0] none bend0 thick2 ''";
    QTest::newRow("unknown child of the block")
        << QByteArray("<item/><feedback-item id=\"a\"/>") << "I:Unexpected feedback element name \"item\"" << lineItem;
    // The start address stays at zeros, its nested child is skipped, and the end that follows is
    // still read as e1.
    QTest::newRow("bad start index: logged, the item kept")
        << QByteArray("<feedback-item id=\"a\"><start p=\"one\"><x/></start><end e=\"1\"/></feedback-item>")
        << "I:Invalid feedback start partIndex one"
        << "a [] 0 0 0 [p0 m0 v0 e0 n0] [p0 m0 v0 e1 n0] none bend0 thick2 ''";
    // The attributes of the address are kept although its content is not understood: e1 and e2
    // both arrive.
    QTest::newRow("child inside an address: logged, the item kept")
        << QByteArray("<feedback-item id=\"a\"><start e=\"1\"><x><y/></x></start><end e=\"2\"/></feedback-item>")
        << "I:Unexpected start sub element name x"
        << "a [] 0 0 0 [p0 m0 v0 e1 n0] [p0 m0 v0 e2 n0] none bend0 thick2 ''";

    // Errors end the block: no item of it is taken, and what follows is read.
    const QByteArray good = "<feedback-item id=\"good\"><start/></feedback-item>";
    // Valid items stand on both sides of the bad one. The result is empty, so the item already
    // read before the error is given up too.
    QTest::newRow("bad item type") << good + "<feedback-item id=\"b\" item-type=\"Circle\"><start/></feedback-item>" + good
                                   << "I:Unrecognised feedback item-type Circle" << QString();
    QTest::newRow("bad line type") << good + "<feedback-item line-type=\"Wavy\"/>"
                                   << "I:Unrecognised feedback line-type Wavy" << QString();
    QTest::newRow("bad arrows") << QByteArray("<feedback-item arrows-type=\"Start\"/>")
                                << "I:Unrecognised feedback arrows-type Start" << QString();
    QTest::newRow("bad line bend") << QByteArray("<feedback-item line-bend=\"x\"/>")
                                   << "I:Invalid feedback line bend x" << QString();
    // The error comes from an attribute while the item's end child and a further element of the
    // block are still unread. The reader has to pass over both to reach the jazz map.
    QTest::newRow("bad thickness") << good + "<feedback-item thickness=\"thin\"><end/></feedback-item><other/>"
                                   << "I:Invalid feedback thickness thin" << QString();
}

void tst_NotationPaletteBlocks::feedbackRead()
{
    QFETCH(QByteArray, items);
    QFETCH(QString, message);
    QFETCH(QString, read);
    TNotationScore score;
    scoreOfThreeBars(score);
    // Must come before the read, as the message is logged during it. The first two characters are
    // the level mark and not part of the logged text.
    if (!message.isEmpty())
        QTest::ignoreMessage(QtInfoMsg, message.mid(2).toUtf8().constData());
    // The value "next" shows that the read of the palette ended at its closing tag and did not run
    // past it or stop inside.
    QCOMPARE(paletteRead(score, palette("<feedback-items>" + items + "</feedback-items>" + jazzMapAfter)),
             QStringLiteral("next"));
    QCOMPARE(itemsText(score), read);
    QCOMPARE(score.jazzSymbolMap.value(9), QStringLiteral("s"));
}

// A block is refused when the score already holds feedback items. Both items of the second block
// are passed over with a single message, and the jazz map behind it is still read.
void tst_NotationPaletteBlocks::feedbackSecondBlockRefused()
{
    TNotationScore score;
    scoreOfThreeBars(score);
    QTest::ignoreMessage(QtInfoMsg, "More than one feedback element encountered");
    const QByteArray blocks = "<feedback-items><feedback-item id=\"one\"/></feedback-items>"
                              "<feedback-items><feedback-item id=\"two\"/><feedback-item id=\"three\"/></feedback-items>";
    QCOMPARE(paletteRead(score, palette(blocks + jazzMapAfter)), QStringLiteral("next"));
    QCOMPARE(score.FeedbackItemsCount(), 1);
    QCOMPARE(score.FeedbackItemsGet().at(0).id, QStringLiteral("one"));
    QCOMPARE(score.jazzSymbolMap.value(9), QStringLiteral("s"));

    // An empty first block brings no items, so a second one is read.
    TNotationScore other;
    const QByteArray afterEmpty = "<feedback-items/><feedback-items><feedback-item id=\"two\"/></feedback-items>";
    // This score was not filled with bars, and the item is taken all the same.
    QCOMPARE(paletteRead(other, palette(afterEmpty)), QStringLiteral("next"));
    QCOMPARE(other.FeedbackItemsCount(), 1);
}

// In this form "$" names an element, "zzz" lists its children and the other keys are attributes.
// Item "b" fails on its type while its children and item "c" are still unread, and the courtesy
// block then has a failing entry with a nested child, so the reader has to recover twice within
// one palette.
void tst_NotationPaletteBlocks::feedbackErrorKeepsStepInJson()
{
    // The same recovery over the JSON form, whose reader moves differently on errors.
    const QByteArray json = R"({"$": "doc", "zzz": [
        {"$": "palette", "version5": true, "zzz": [
            {"$": "feedback-items", "zzz": [
                {"$": "feedback-item", "id": "a", "zzz": [{"$": "start", "e": 1}]},
                {"$": "feedback-item", "id": "b", "item-type": "Bogus", "zzz": [{"$": "start"}, {"$": "end"}]},
                {"$": "feedback-item", "id": "c"}]},
            {"$": "courtesy-accs", "zzz": [{"$": "courtesy-acc", "p": "x", "zzz": [{"$": "deep"}]},
                                           {"$": "courtesy-acc", "m": 1, "e": 1}]},
            {"$": "jazz-symbol-map", "zzz": [{"$": "jazz-symbol-map-item", "chord-num": 9, "symbol": "s"}]}]},
        {"$": "next"}]})";
    TNotationScore score;
    scoreOfThreeBars(score);
    TNotationJsonReader reader(QJsonDocument::fromJson(json).object());
    // TopElementRead and PaletteRead return an error text; an empty string means success.
    QCOMPARE(reader.TopElementRead(QStringLiteral("doc")), QString());
    QString name;
    // Moves the reader onto the palette element, where PaletteRead takes over.
    QVERIFY(reader.NextStartElement(name));
    QTest::ignoreMessage(QtInfoMsg, "Unrecognised feedback item-type Bogus");
    QTest::ignoreMessage(QtInfoMsg, "Invalid courtesy-acc partIndex x");
    QCOMPARE(score.PaletteRead(reader), QString());
    // Had PaletteRead left a child unread, that child would turn up here instead of "next".
    QVERIFY(reader.NextStartElement(name));
    QCOMPARE(name, QStringLiteral("next"));
    // Item "a" was valid and read before the error, but it goes with its block.
    QCOMPARE(score.FeedbackItemsCount(), 0);
    // The second courtesy entry, measure 1 and event 1, took effect although the one before it
    // failed on p="x".
    QVERIFY(score.Part(0)->Measure(1)->Voice(0)->Event(1)->notes.Item(0)->courtesy);
    QCOMPARE(score.jazzSymbolMap.value(9), QStringLiteral("s"));
}

void tst_NotationPaletteBlocks::courtesyRead_data()
{
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<QString>("message");
    // The notes that show a courtesy accidental afterwards, as part:measure:event.
    QTest::addColumn<QString>("courtesy");

    QTest::newRow("two notes") << QByteArray("<courtesy-acc/><courtesy-acc p=\"1\" m=\"2\" e=\"1\"/>") << QString()
                               << "0:0:0 1:2:1";
    // The address is well formed but names part 5 of a score with two parts. It is logged as
    // unresolved, and the entry after it still sets its note.
    QTest::newRow("beyond the last part")
        << QByteArray("<courtesy-acc p=\"5\"/><courtesy-acc m=\"1\"/>")
        << "I:Unresolved courtesy element s[p5 m0 v0 e0 n0]" << "0:1:0";
    // Event 1 exists but has a single note, so note index 1 is out of range.
    QTest::newRow("beyond the last note")
        << QByteArray("<courtesy-acc e=\"1\" n=\"1\"/>") << "I:Unresolved courtesy element s[p0 m0 v0 e1 n1]"
        << QString();
    // Measure 2 was readable in the failing entry, but an address with one bad index is not used
    // in part: neither note of measure 2 is marked.
    QTest::newRow("bad index: nothing set, the next read")
        << QByteArray("<courtesy-acc m=\"2\" e=\"x\"><y/></courtesy-acc><courtesy-acc e=\"1\"/>")
        << "I:Invalid courtesy-acc eventIndex x" << "0:0:1";
    // The courtesy-acc inside the unknown element is skipped along with it; otherwise 0:0:0 would
    // be in the result as well.
    QTest::newRow("unknown child") << QByteArray("<courtesy><courtesy-acc/></courtesy><courtesy-acc p=\"1\"/>")
                                   << "I:Unexpected courtesy element name \"courtesy\"" << "1:0:0";
}

void tst_NotationPaletteBlocks::courtesyRead()
{
    QFETCH(QByteArray, children);
    QFETCH(QString, message);
    QFETCH(QString, courtesy);
    TNotationScore score;
    scoreOfThreeBars(score);
    if (!message.isEmpty())
        QTest::ignoreMessage(QtInfoMsg, message.mid(2).toUtf8().constData());
    QCOMPARE(paletteRead(score, palette("<courtesy-accs>" + children + "</courtesy-accs>" + jazzMapAfter)),
             QStringLiteral("next"));
    QStringList found;
    // Visits every note of both parts, so a mark on a wrong note shows up too. The order is part,
    // measure, event, and the expected texts have to follow it.
    for (int p = 0; p < score.PartCount(); ++p) {
        for (int m = 0; m < 3; ++m) {
            const TNotationVoice *voice = score.Part(p)->MeasureAt(m)->VoiceAt(0);
            for (int e = 0; e < voice->Count(); ++e) {
                if (voice->Event(e)->notes.Item(0)->courtesy)
                    found << QStringLiteral("%1:%2:%3").arg(p).arg(m).arg(e);
            }
        }
    }
    QCOMPARE(found.join(u' '), courtesy);
    QCOMPARE(score.jazzSymbolMap.value(9), QStringLiteral("s"));
}

// As soon as one chord has something to keep, every bar gets a bar-extra, even bar 0, whose chord
// is all defaults. Within a bar, chords with nothing to keep are left out.
void tst_NotationPaletteBlocks::barsExtraWrittenForEveryBar()
{
    TNotationScore score;
    scoreOfThreeBars(score);
    chordAdd(score, 0, 0, 0);                                // nothing to keep
    chordAdd(score, 1, 2400, 1)->figureKeyEditable = true;   // open entry
    chordAdd(score, 1, 4800, 0)->figureIsAnswer = true;      // answer only
    TNotationBarChord *full = chordAdd(score, 2, 0, 0);
    full->figureIsAnswer = true;
    full->figureKeySet = true;
    full->figureKeyMinor = true;
    full->figureKeyMinorAnswered = true;
    full->figureKeySig = -3;
    full->figureKeySigAnswered = true;
    full->figureKeyPivot = 2;
    full->figureKeyVisible = false;
    full->figureKeyEnabled = false;
    chordAdd(score, 2, 2400, 0, true)->figureKeySet = true;  // jazz chords carry no figure key
    // Offset 0 and row 0 are not written, which is why the chord of bar 2 carries no position at
    // all. Visible and enabled appear when they are off, the other flags when they are on.
    QCOMPARE(paletteWritten(score),
             palette("<bars-extra><bar-extra bar-index=\"0\"/><bar-extra bar-index=\"1\">"
                     "<chord-extra bar-offset=\"2400\" row=\"1\" figure-key-editable=\"yes\"/>"
                     "<chord-extra bar-offset=\"4800\" figure-is-answer=\"yes\"/></bar-extra>"
                     "<bar-extra bar-index=\"2\"><chord-extra figure-is-answer=\"yes\" figure-key-set=\"yes\" "
                     "figure-key-minor=\"yes\" figure-key-minor-answered=\"yes\" figure-key-sig=\"-3\" "
                     "figure-key-sig-answered=\"yes\" figure-key-pivot=\"2\" figure-key-visible=\"no\" "
                     "figure-key-enabled=\"no\"/></bar-extra></bars-extra>"));
}

void tst_NotationPaletteBlocks::barsExtraLeftOut()
{
    TNotationScore score;
    scoreOfThreeBars(score);
    TNotationBarChord *chord = chordAdd(score, 0, 0, 0);
    // The chord number is not part of the extras, so this chord gives no reason to write them.
    chord->chordNum = 5;
    // With no block to write there is no palette element either, not even an empty one.
    QCOMPARE(paletteWritten(score), QByteArray());
    // Makes the palette appear for another reason and shows that the bars block is still left out.
    score.jazzSymbolMap.insert(1, QStringLiteral("x"));
    QVERIFY(!paletteWritten(score).contains("bars-extra"));
}

void tst_NotationPaletteBlocks::barsExtraRoundTrip()
{
    TNotationScore score;
    scoreOfThreeBars(score);
    TNotationBarChord *chord = chordAdd(score, 2, 1200, 1);
    chord->figureKeySet = true;
    chord->figureKeySig = 4;
    // The highest pivot the reader accepts; barExtraRead_data shows 101 refused.
    chord->figureKeyPivot = 100;
    chord->figureKeyEditable = true;
    const QByteArray xml = paletteWritten(score);

    TNotationScore back;
    scoreOfThreeBars(back);
    // The chord has to be in the score before the read, because chord-extra supplies the state of
    // a chord and is matched by bar, offset, row and side. The second chord differs in its row
    // alone and must stay untouched.
    TNotationBarChord *same = chordAdd(back, 2, 1200, 1);
    TNotationBarChord *other = chordAdd(back, 2, 1200, 0);
    QCOMPARE(paletteRead(back, xml), QStringLiteral("next"));
    QCOMPARE(chordState(*same), chordState(*chord));
    QCOMPARE(chordState(*other), defaultChordState);
}

// Messages start with "W:" for a warning or "I:" for information, and barExtraRead picks the
// message type from that letter.
void tst_NotationPaletteBlocks::barExtraRead_data()
{
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<QStringList>("messages");
    // The state of the chord below at bar 1, offset 2400, row 0, which starts with its
    // figure key set and minor, signature 3 and pivot 1.
    QTest::addColumn<QString>("state");

    const QString before = QStringLiteral("0110 3 0 1 110");
    const QByteArray chord = "<chord-extra bar-offset=\"2400\" figure-key-editable=\"yes\"/>";
    // The editable flag is the one attribute given. The key, minor, signature 3 and pivot 1 of the
    // chord are gone, since a missing attribute means its default and not "leave as it is".
    const QString edited = QStringLiteral("0000 0 0 0 111");
    QTest::newRow("replaces the whole state") << QByteArray("<bar-extra bar-index=\"1\">" + chord + "</bar-extra>")
                                              << QStringList() << edited;
    QTest::newRow("bar index -1 skipped, the next read")
        << QByteArray("<bar-extra bar-index=\"-1\">" + chord + "</bar-extra><bar-extra bar-index=\"1\">"
                      "<chord-extra bar-offset=\"2400\" figure-is-answer=\"yes\"/></bar-extra>")
        << QStringList{"W:Unexpected bar-extra bar-index -1 count 3"} << "1000 0 0 0 110";
    // Valid indexes run from 0 to 2, so 3 is the first one past the end.
    QTest::newRow("bar index equal to the count skipped")
        << QByteArray("<bar-extra bar-index=\"3\">" + chord + "</bar-extra>")
        << QStringList{"W:Unexpected bar-extra bar-index 3 count 3"} << before;
    // An unreadable index leaves the value at -1, which then fails the range check as well, hence
    // two warnings. A missing index, in the next row, gives just the second one.
    QTest::newRow("bar index not a number")
        << QByteArray("<bar-extra bar-index=\"one\">" + chord + "</bar-extra>")
        << QStringList{"W:Invalid bar-extra bar-index \"one\"", "W:Unexpected bar-extra bar-index -1 count 3"} << before;
    QTest::newRow("no bar index") << QByteArray("<bar-extra>" + chord + "</bar-extra>")
                                  << QStringList{"W:Unexpected bar-extra bar-index -1 count 3"} << before;
    // Each of the three entries differs from the chord in one part of its address: offset 2401,
    // row 1, or the jazz side. An entry without a match is passed over with no message.
    QTest::newRow("names no chord: other offset, row or side")
        << QByteArray("<bar-extra bar-index=\"1\"><chord-extra bar-offset=\"2401\" figure-key-set=\"no\"/>"
                      "<chord-extra bar-offset=\"2400\" row=\"1\"/><chord-extra bar-offset=\"2400\" is-jazz=\"yes\"/>"
                      "</bar-extra>")
        << QStringList() << before;
    // A chord-extra without attributes asks for offset 0 and row 0. The chord is at 2400, and the
    // label in the same bar is not a chord, so nothing changes.
    QTest::newRow("names a label") << QByteArray("<bar-extra bar-index=\"1\"><chord-extra/></bar-extra>")
                                   << QStringList() << before;
    // Signature 8 and pivot 101 are out of range and fall back to 0, while the valid
    // figure-key-set beside them still applies.
    QTest::newRow("bad numbers keep their defaults")
        << QByteArray("<bar-extra bar-index=\"1\"><chord-extra bar-offset=\"2400\" figure-key-sig=\"8\" "
                      "figure-key-pivot=\"101\" figure-key-set=\"yes\"/></bar-extra>")
        << QStringList{"W:Invalid figure-key-sig \"8\"", "W:Invalid figure-key-pivot \"101\""} << "0100 0 0 0 110";
    // The unreadable offset becomes 0, and the chord at 2400 is not found.
    QTest::newRow("bad offset: the default offset names no chord")
        << QByteArray("<bar-extra bar-index=\"1\"><chord-extra bar-offset=\"x\" row=\"y\"/></bar-extra>")
        << QStringList{"W:Invalid bar-extra bar-offset \"x\"", "W:Invalid bar-extra row \"y\""} << before;
    // Unknown elements stand before, inside and behind the known chord-extra, and the known one
    // must still take effect.
    QTest::newRow("unknown attributes and children")
        << QByteArray("<bar-extra bar-index=\"1\" colour=\"red\"><note/><chord-extra bar-offset=\"2400\" size=\"2\" "
                      "figure-key-editable=\"yes\"><x/></chord-extra></bar-extra><other/>")
        << QStringList{"I:Unrecognised bar-extra attribute name = \"colour\" value = \"red\"",
                       "I:Unexpected bars-extra sub element name \"note\"",
                       "I:Unrecognised chord-extra attribute name = \"size\" value = \"2\"",
                       "I:Unexpected chord-extra sub element name x",
                       "I:Unexpected bars-extra sub element name \"other\""}
        << edited;
}

void tst_NotationPaletteBlocks::barExtraRead()
{
    QFETCH(QByteArray, children);
    QFETCH(QStringList, messages);
    QFETCH(QString, state);
    TNotationScore score;
    scoreOfThreeBars(score);
    TNotationBarChord *chord = chordAdd(score, 1, 2400, 0);
    // Starts the chord away from the defaults, so that a replaced state and an untouched one can
    // be told apart.
    chord->figureKeySet = true;
    chord->figureKeyMinor = true;
    chord->figureKeySig = 3;
    chord->figureKeyPivot = 1;
    TNotationBarWidget *label = barWidgetCreate(bwtLabel);
    // Gives the bar a widget that is not a chord, which the search for a chord has to pass by.
    score.BarAt(1)->WidgetInsert(label);
    for (const QString &message : messages)
        QTest::ignoreMessage(message.startsWith(u'W') ? QtWarningMsg : QtInfoMsg, message.mid(2).toUtf8().constData());
    QCOMPARE(paletteRead(score, palette("<bars-extra>" + children + "</bars-extra>" + jazzMapAfter)),
             QStringLiteral("next"));
    QCOMPARE(chordState(*chord), state);
    QCOMPARE(score.jazzSymbolMap.value(9), QStringLiteral("s"));
}

// Runs on a QCoreApplication, so tests in this class cannot create widgets.
QTEST_GUILESS_MAIN(tst_NotationPaletteBlocks)
#include "tst_notation_palette_blocks.moc"
