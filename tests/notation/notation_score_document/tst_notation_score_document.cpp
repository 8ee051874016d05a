/*
 * Checks that a score survives the way to its document and back. Small XML texts go through
 * LoadData, and the tests look at the returned error (an empty string means success), the score's
 * fields, or the bytes that SaveData writes. The compressed container is tested by itself and
 * through LoadData, and files, the JSON form and LoadRequest are built on the same round trip.
 * Loading puts the document's mouse mode in documentMouseMode and leaves mouseMode alone, while
 * saving writes mouseMode, so tests that need a prompt or equal bytes set it first.
 */
#include "notation/bar/notation_bar.h"
#include "notation/io/notation_native_container.h"
#include "notation/io/notation_score_json.h"
#include "notation/io/notation_xml_reader.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>

#include <functional>

using namespace TNotationMouseModeNS;

namespace {

// A whole document whose root carries attributes and holds body.
QByteArray notationXml(const QByteArray &attributes, const QByteArray &body = QByteArray())
{
    // Both arguments are pasted in as they are, so callers must quote and escape them. Empty
    // attributes leave a space before the closing bracket, which XML allows. The frame adds 62
    // bytes around the attributes and body, the final newline included.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<notation " + attributes + ">" + body + "</notation>\n";
}

// The names of the root element's attributes, in document order.
QStringList rootAttributeNames(const QByteArray &xml)
{
    // The first readNextStartElement goes past the XML declaration and stops on the root, the only
    // place where its attributes can be read.
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    QStringList names;
    for (const QXmlStreamAttribute &attribute : reader.attributes())
        names << attribute.name().toString();
    return names;
}

// The names of the root element's children, in document order.
QStringList rootChildNames(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    QStringList names;
    // skipCurrentElement jumps to the child's end tag, so grandchildren are not listed. The loop
    // ends when the reader meets the root's own end tag.
    while (reader.readNextStartElement()) {
        names << reader.name().toString();
        reader.skipCurrentElement();
    }
    return names;
}

// The names of all elements of the document.
QSet<QString> elementNames(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QSet<QString> names;
    // atEnd also turns true on a parse error, so malformed text ends the loop with the names found
    // so far.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            names.insert(reader.name().toString());
    }
    return names;
}

// What one score field holds, by a name the data tables use.
int scoreField(const TNotationScore &score, const QString &field)
{
    // The table is built on the first call and kept. Each table row that names "version" expects
    // an error, so its value is not compared; the entry only gives such rows a valid name.
    static const QHash<QString, std::function<int(const TNotationScore &)>> fields = {
        {"zoom", [](const TNotationScore &s) { return s.zoom; }},
        {"playTempo", [](const TNotationScore &s) { return s.playTempo; }},
        {"playMode", [](const TNotationScore &s) { return s.playMode; }},
        {"keySigCount", [](const TNotationScore &s) { return s.keySigCount; }},
        {"keySigKind", [](const TNotationScore &s) { return s.keySigKind; }},
        {"keyTonality", [](const TNotationScore &s) { return s.keyTonality; }},
        {"barRestsDraw", [](const TNotationScore &s) { return int(s.barRestsDraw); }},
        {"mouseMode", [](const TNotationScore &s) { return s.mouseMode; }},
        {"documentMouseMode", [](const TNotationScore &s) { return s.documentMouseMode; }},
        {"editOptions", [](const TNotationScore &s) { return s.editOptions; }},
        {"selectShowMode", [](const TNotationScore &s) { return s.selectShowMode; }},
        {"justified", [](const TNotationScore &s) { return s.justified; }},
        {"extractStartOffset", [](const TNotationScore &s) { return s.extractStartOffset; }},
        {"anacrusisLength", [](const TNotationScore &s) { return s.anacrusisLength; }},
        {"version", [](const TNotationScore &) { return 0; }},
    };
    // An unknown name yields an empty std::function, and calling that throws, so a field used in a
    // table must be entered above.
    return fields.value(field)(score);
}

// A score with one part of two bars, so that it has something to write.
void oneCPartTwoBars(TNotationScore &score)
{
    // A failed QVERIFY or QCOMPARE leaves only this helper; QtTest records the failure, but the
    // calling test goes on with the score as it is.
    QVERIFY(score.LoadData(notationXml("version=\"2\"", "<bars><bar/><bar/></bars><parts><part/></parts>")).isEmpty());
    QCOMPARE(score.BarCount(), 2);
    QCOMPARE(score.PartCount(), 1);
}

} // namespace

// A slot ending in _data fills the table for the test of the same name. QtTest matches them by
// name at run time, so the two must be renamed together.
class tst_NotationScoreDocument : public QObject
{
    Q_OBJECT

private slots:
    void container();
    void compressedAndPlainLoadAlike();
    void lengthCap_data();
    void lengthCap();
    void shortBarsKeptOnSaving_data();
    void shortBarsKeptOnSaving();
    void loadDataRoads_data();
    void loadDataRoads();
    void rootAttributesRead_data();
    void rootAttributesRead();
    void failedReadKeepsKey();
    void rootAttributesWrittenInOrder();
    void defaultsWriteNothing();
    void keyAttributesLeftOutTogether();
    void documentMouseMode();
    void loadRequestKeepsUserZoom_data();
    void loadRequestKeepsUserZoom();
    void loadRequestFallsBack();
    void children_data();
    void children();
    void childrenWrittenInOrder();
    void rows_data();
    void rows();
    void rowsRoundTrip();
    void editRowBeyondRowsDropped();
    void truncatedXmlFails();
    void files();
    void saveFailureReported();
    void corpusRoundTrip_data();
    void corpusRoundTrip();
};

void tst_NotationScoreDocument::container()
{
    TNotationScore score;
    oneCPartTwoBars(score);
    // The flag chooses the form: false gives plain XML, true the compressed container around the
    // same text.
    const QByteArray plain = score.SaveData(false);
    const QByteArray compressed = score.SaveData(true);
    QVERIFY(plain.startsWith("<?xml"));
    QVERIFY(hasNativeMagic(compressed));
    QVERIFY(!hasNativeMagic(plain));
    // The magic, then the XML's length as four big-endian bytes, then a zlib stream.
    QCOMPARE(qFromBigEndian<quint32>(compressed.constData() + 4), quint32(plain.size()));
    // qCompress itself puts the four length bytes before its zlib stream, so the whole container
    // is four bytes of magic followed by qCompress output. The level -1 is zlib's default; another
    // level could give different bytes for the same text.
    QCOMPARE(compressed.mid(4), qCompress(plain, -1));
    QCOMPARE(nativeUncompress(compressed), plain);
    // Data without the magic passes through unchanged, so a caller need not know which form it
    // holds.
    QCOMPARE(nativeUncompress(plain), plain);
}

void tst_NotationScoreDocument::compressedAndPlainLoadAlike()
{
    const QByteArray xml = notationXml("version=\"2\" zoom=\"150\" play-tempo=\"120\"",
                                       "<description>Two bars</description><bars><bar/><bar/></bars>"
                                       "<parts><part/></parts>");
    TNotationScore fromPlain;
    TNotationScore fromCompressed;
    QCOMPARE(fromPlain.LoadData(xml), QString());
    QCOMPARE(fromCompressed.LoadData(nativeCompress(xml)), QString());
    QCOMPARE(fromCompressed.zoom, 150);
    QCOMPARE(fromCompressed.description, QStringLiteral("Two bars"));
    // Equal saves in both forms show that the road taken in leaves no trace in the score, beyond
    // the two fields checked above.
    QCOMPARE(fromCompressed.SaveData(false), fromPlain.SaveData(false));
    QCOMPARE(fromCompressed.SaveData(true), fromPlain.SaveData(true));
}

void tst_NotationScoreDocument::lengthCap_data()
{
    QTest::addColumn<QByteArray>("data");
    // QFETCH needs the exact column type, which is why a plain 1000 is wrapped in qsizetype below.
    QTest::addColumn<qsizetype>("cap");
    QTest::addColumn<QString>("errorStart");

    // The text is 5073 bytes long: 39 for the declaration line, 22 for the opening tag, 5000
    // spaces and 12 for the closing tag. Runs of spaces compress to very little, so a small blob
    // unfolds into a long text.
    const QByteArray xml = notationXml("version=\"2\"", QByteArray(5000, ' '));
    const QByteArray compressed = nativeCompress(xml);

    QByteArray declaredHuge = compressed;
    // The length starts at byte 4, behind the magic. Calling data() detaches the copy, so
    // compressed stays intact for the rows below.
    qToBigEndian<quint32>(0xffffffffu, declaredHuge.data() + 4);
    QTest::newRow("declared length over the cap") << declaredHuge << kNativeXmlSizeCap
                                                   << QStringLiteral("The notation document declares 4294967295 bytes");
    QByteArray declaredJustOver = compressed;
    // The cap is 67108864 bytes, 64 MiB, so one more gives the 67108865 in the message. Both rows
    // are refused on the declared number, although the real text is only 5073 bytes.
    qToBigEndian<quint32>(quint32(kNativeXmlSizeCap + 1), declaredJustOver.data() + 4);
    QTest::newRow("declared one byte over") << declaredJustOver << kNativeXmlSizeCap
                                            << QStringLiteral("The notation document declares 67108865 bytes");
    // A blob that lies about its length is stopped by the cap while it inflates.
    QByteArray understated = compressed;
    // The declared 100 bytes pass the first check, but the text is 5073 bytes long. With a cap of
    // 1000 the inflating ends there, and the message names the cap.
    qToBigEndian<quint32>(100u, understated.data() + 4);
    QTest::newRow("inflates past the cap") << understated << qsizetype(1000)
                                           << QStringLiteral("The notation document is larger than 1000 bytes");
    // Inflating stops a little past the declared length, however far the cap lies.
    QByteArray understatedLarge = nativeCompress(notationXml("version=\"2\"", QByteArray(200000, ' ')));
    // Here the cap is far away, so the declared length decides: the limit is 100 plus the margin.
    // The 200000 spaces must stay well above that sum for the row to mean anything if the margin
    // is changed.
    qToBigEndian<quint32>(100u, understatedLarge.data() + 4);
    QTest::newRow("inflates past the declared length")
        << understatedLarge << kNativeXmlSizeCap
        << QStringLiteral("The notation document is larger than %1 bytes").arg(100 + kNativeDeclaredLengthMargin);
    // The cap is inclusive: a text of exactly 5073 bytes passes a cap of 5073.
    QTest::newRow("exactly at the cap") << compressed << qsizetype(xml.size()) << QString();
    QTest::newRow("cut short") << compressed.left(compressed.size() - 10) << kNativeXmlSizeCap
                               << QStringLiteral("The compressed notation document is corrupt");
    QByteArray corrupt = compressed;
    // The zlib stream begins at byte 8, after magic and length, and its header takes two bytes, so
    // 20 and 21 lie in the compressed data. XOR with a nonzero value is certain to change a byte,
    // whatever it held.
    corrupt[20] = char(corrupt[20] ^ 0x55);
    corrupt[21] = char(corrupt[21] ^ 0x55);
    QTest::newRow("corrupt stream") << corrupt << kNativeXmlSizeCap
                                    << QStringLiteral("The compressed notation document is corrupt");
    // The explicit size of 5 keeps the zero byte, at which a plain C string would end. One byte
    // after the magic is too short for the four-byte length.
    QTest::newRow("magic without a length") << QByteArray("KDML\x00", 5) << kNativeXmlSizeCap
                                            << QStringLiteral("The compressed notation document is corrupt");
}

void tst_NotationScoreDocument::lengthCap()
{
    QFETCH(QByteArray, data);
    QFETCH(qsizetype, cap);
    QFETCH(QString, errorStart);

    // The warning must be announced before the call that prints it, and QtTest fails the test if
    // it does not come. The text is escaped because it is matched as a regular expression.
    if (!errorStart.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(errorStart)));
    QString error;
    const QByteArray xml = nativeUncompress(data, error, cap);
    if (errorStart.isEmpty()) {
        QCOMPARE(error, QString());
        // The only row without an error sets the cap to the text's own size, so the cap doubles as
        // the expected length.
        QCOMPARE(xml.size(), cap);
        return;
    }
    QVERIFY2(error.startsWith(errorStart), qPrintable(error));
    // A failed call hands out no partial text, even if some of it had been inflated already.
    QVERIFY(xml.isEmpty());
    // LoadData hands the container's error on, with the standard cap.
    if (cap == kNativeXmlSizeCap) {
        // Each ignoreMessage covers one message, and LoadData unpacks the data a second time, so
        // the warning has to be announced again.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(errorStart)));
        TNotationScore score;
        QVERIFY(score.LoadData(data).startsWith(errorStart));
    }
}

void tst_NotationScoreDocument::shortBarsKeptOnSaving_data()
{
    QTest::addColumn<QByteArray>("bars");
    QTest::addColumn<QList<int>>("lengths");
    // A full bar of 4/4 is 9600 ticks, so 4800 is half a bar. In the second row the pickup of 2400
    // and the last bar of 7200 add up to 9600, a pair that must not be mistaken for full bars.
    QTest::newRow("2/4 inside 4/4") << QByteArray("<bar/><bar irregular-bar-length=\"4800\"/><bar/>")
                                    << QList<int>{9600, 4800, 9600};
    QTest::newRow("last bar completing a pickup")
        << QByteArray("<bar irregular-bar-length=\"2400\"/><bar/><bar irregular-bar-length=\"7200\"/>")
        << QList<int>{2400, 9600, 7200};
}

// A laid-out score saves every bar that is shorter than its metre, so it opens alike.
void tst_NotationScoreDocument::shortBarsKeptOnSaving()
{
    QFETCH(QByteArray, bars);
    QFETCH(QList<int>, lengths);
    const auto barLengths = [](const TNotationScore &score) {
        QList<int> result;
        for (int b = 0; b < score.BarCount(); ++b)
            result.append(score.BarAt(b)->Length());
        return result;
    };
    TNotationScore score;
    QCOMPARE(score.LoadData(notationXml("version=\"2\"", "<bars>" + bars + "</bars><parts><part/></parts>")),
             QString());
    // The layout comes before saving because the rule concerns a laid-out score: it must change
    // neither the lengths held in memory nor those written.
    score.Relayout();
    QCOMPARE(barLengths(score), lengths);
    TNotationScore reopened;
    QCOMPARE(reopened.LoadData(score.SaveData(true)), QString());
    QCOMPARE(barLengths(reopened), lengths);
}

void tst_NotationScoreDocument::loadDataRoads_data()
{
    // LoadData chooses the road by content: the leading bytes mark an archive, and otherwise the
    // root element's name decides between native and MusicXML. The top name is handed out on
    // failure too, so a caller can tell what kind of document was refused.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("topName");

    QTest::newRow("native") << notationXml("version=\"1\"") << QString() << QStringLiteral("notation");
    // A partwise score of one empty bar.
    QTest::newRow("MusicXML") << QByteArray("<?xml version=\"1.0\"?><score-partwise version=\"2.0\"><part-list>"
                                            "<score-part id=\"P1\"/></part-list><part id=\"P1\">"
                                            "<measure number=\"1\"/></part></score-partwise>")
                              << QString() << QStringLiteral("score-partwise");
    // No zip directory: the zip layer's open error (UNZ_OPENERROR, -1000).
    QTest::newRow("compressed MusicXML") << QByteArray("PK\x03\x04rest of an archive")
                                         << QStringLiteral("Unable to open compressed MusicXml. Zip error -1000.")
                                         << QStringLiteral("score-partwise");
    QTest::newRow("other root") << QByteArray("<score-timewise/>")
                                << QStringLiteral("Unrecognised xml top level 'score-timewise'.")
                                << QStringLiteral("score-timewise");
    // Without a root element there is no name to report, so the top name stays empty, for plain
    // text as for no data at all.
    QTest::newRow("not XML") << QByteArray("just text") << QStringLiteral("Invalid XML format.") << QString();
    QTest::newRow("empty") << QByteArray() << QStringLiteral("Invalid XML format.") << QString();
}

void tst_NotationScoreDocument::loadDataRoads()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    QFETCH(QString, topName);

    TNotationScore score;
    QString top;
    // LoadData fills top during this comparison, so it has to stand before the check of the name.
    QCOMPARE(score.LoadData(data, &top), error);
    QCOMPARE(top, topName);
}

void tst_NotationScoreDocument::rootAttributesRead_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");

    using namespace TNotationEditOptionNS;
    // These three options are on when the document says nothing. The option rows start from this
    // set to show that one attribute changes one bit and leaves the others.
    const int defaultOptions = CheckBarLength | FillEmptyWithRests | AllowTupletsMixed;

    // A document without key attributes still sets the key: the kind becomes 1 and the tonality 1,
    // unlike a reset score, whose kind is 2. "Sharps" below gives kind 0.
    QTest::newRow("no attributes: key of flats") << QByteArray() << QString() << "keySigKind" << 1;
    QTest::newRow("no attributes: tonality") << QByteArray() << QString() << "keyTonality" << 1;
    QTest::newRow("version 1") << QByteArray("version=\"1\"") << QString() << "zoom" << 100;
    // Versions 1 and 2 are read and 3 is refused. A number that is not supported and a text that
    // is no number have messages of their own.
    QTest::newRow("version 3") << QByteArray("version=\"3\"") << "Unrecognised notation version 3" << "version" << 0;
    QTest::newRow("version text") << QByteArray("version=\"two\"") << "Invalid notation version two" << "version" << 0;
    QTest::newRow("zoom 0 reads as 100") << QByteArray("zoom=\"0\"") << QString() << "zoom" << 100;
    QTest::newRow("zoom") << QByteArray("zoom=\"250\"") << QString() << "zoom" << 250;
    QTest::newRow("zoom text") << QByteArray("zoom=\"big\"") << "Unexpected notation zoom big" << "zoom" << 0;
    // The limit is inclusive: 38400 ticks, four bars of 4/4, pass and 38401 do not.
    QTest::newRow("anacrusis at its limit") << QByteArray("anacrusis-length=\"38400\"") << QString()
                                            << "anacrusisLength" << 38400;
    QTest::newRow("anacrusis too long") << QByteArray("anacrusis-length=\"38401\"")
                                        << "Unexpected notation anacrusis length 38401" << "version" << 0;
    QTest::newRow("extract offset of millions") << QByteArray("extract-start-offset96=\"-2500000\"") << QString()
                                                << "extractStartOffset" << -2500000;
    // The tempo is rounded before its range is checked: 19.6 becomes 20 and passes, 19.4 becomes
    // 19 and is refused. The message quotes the text as written, not the rounded number.
    QTest::newRow("tempo rounds up") << QByteArray("play-tempo=\"19.6\"") << QString() << "playTempo" << 20;
    QTest::newRow("tempo too slow") << QByteArray("play-tempo=\"19.4\"") << "Unexpected notation play-tempo 19.4"
                                    << "version" << 0;
    QTest::newRow("key count rounds half up") << QByteArray("key-sig-count=\"2.5\"") << QString() << "keySigCount" << 3;
    QTest::newRow("key count 8") << QByteArray("key-sig-count=\"8\"") << "Unexpected notation key-sig-count 8"
                                 << "version" << 0;
    QTest::newRow("sharps") << QByteArray("key-sig-count=\"2\" key-sig-sharps=\"yes\"") << QString() << "keySigKind"
                            << 0;
    QTest::newRow("tonality 14") << QByteArray("key-tonality=\"14\"") << "Unexpected notation key-tonality 14"
                                 << "version" << 0;
    QTest::newRow("jazz value -8") << QByteArray("key-sig-jazz-value=\"-8\"")
                                   << "Unexpected notation key-sig-jazz-value -8" << "version" << 0;
    // The comparison with "yes" minds the case, and another spelling counts as no without an
    // error.
    QTest::newRow("Yes is not yes") << QByteArray("bar-rests-draw=\"Yes\"") << QString() << "barRestsDraw" << 0;
    // The names are split at spaces and empty pieces are skipped, so two spaces do no harm. The
    // values of the two modes together make 68. A comma is no separator, so "Bar,Note" is looked
    // up as a single unknown name.
    QTest::newRow("play modes, two spaces") << QByteArray("play-mode=\"Bar  Note\"") << QString() << "playMode" << 68;
    QTest::newRow("play modes, comma") << QByteArray("play-mode=\"Bar,Note\"")
                                       << "Unrecognised notation play-mode Bar,Note" << "version" << 0;
    QTest::newRow("edit option on") << QByteArray("edit-option-allow-insert=\"yes\"") << QString() << "editOptions"
                                    << (defaultOptions | AllowInsert);
    // Switching one default off leaves the other two on, so the attributes adjust the default set
    // rather than replace it.
    QTest::newRow("edit option off") << QByteArray("edit-option-check-bar-length=\"no\"") << QString()
                                     << "editOptions" << (defaultOptions & ~CheckBarLength);
    QTest::newRow("justified") << QByteArray("justified=\"Multi\"") << QString() << "justified" << 4;
    QTest::newRow("justified, wrong case") << QByteArray("justified=\"multi\"")
                                           << "Unrecognised notation justified multi" << "version" << 0;
    QTest::newRow("spacing message says space") << QByteArray("spacing-system-margin-top=\"x\"")
                                                << "Unexpected notation space-system-margin-top x" << "version" << 0;
    QTest::newRow("bad colour") << QByteArray("highlight-color=\"#zz\"")
                                << "Unrecognised notation highlight-color #zz" << "version" << 0;
    // The document's mode is only remembered, and the next row shows that the mode in use stays
    // Nothing. Whoever loads the score decides whether to switch.
    QTest::newRow("mouse mode goes to the document") << QByteArray("mouse-mode=\"SelectSticky\"") << QString()
                                                     << "documentMouseMode" << int(SelectSticky);
    QTest::newRow("current mouse mode stays") << QByteArray("mouse-mode=\"SelectSticky\"") << QString() << "mouseMode"
                                              << int(Nothing);
    QTest::newRow("older mouse-mode name") << QByteArray("mouse-mode=\"JazzChordEdit\"") << QString()
                                           << "documentMouseMode" << int(EditingJazzChords);
    QTest::newRow("unknown mouse mode") << QByteArray("mouse-mode=\"Dragging\"")
                                        << "Unrecognised notation mouse-mode Dragging" << "version" << 0;
    QTest::newRow("select show mode") << QByteArray("select-show-mode=\"HighlightBars\"") << QString()
                                      << "selectShowMode" << 2;
    QTest::newRow("older select show mode") << QByteArray("select-show-mode=\"DisableNotes\"") << QString()
                                            << "selectShowMode" << 0;
    // An unknown select-show-mode leaves the value at 0 and loading goes on, whereas an unknown
    // mouse-mode ends it with an error.
    QTest::newRow("unknown select show mode ignored") << QByteArray("select-show-mode=\"Bogus\"") << QString()
                                                      << "selectShowMode" << 0;
    QTest::newRow("add-pure-beats ignored") << QByteArray("add-pure-beats=\"yes\"") << QString() << "zoom" << 100;
    // An attribute that is not known stops the load, so a new one must be added to the reader
    // before documents may carry it.
    QTest::newRow("unknown attribute") << QByteArray("colour=\"red\"")
                                       << "Unrecognised notation attribute name=colour value=red" << "version" << 0;
}

void tst_NotationScoreDocument::rootAttributesRead()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, error);
    QFETCH(QString, field);
    QFETCH(int, value);

    TNotationScore score;
    QCOMPARE(score.LoadData(notationXml(attributes)), error);
    // On an error the field's value is left out of the comparison, so the numbers in those rows
    // have no meaning.
    if (error.isEmpty())
        QCOMPARE(scoreField(score, field), value);
}

void tst_NotationScoreDocument::failedReadKeepsKey()
{
    TNotationScore score;
    // The key attributes are valid and come first; the tempo of 500 after them makes the load
    // fail.
    QCOMPARE(score.LoadData(notationXml("key-sig-count=\"3\" key-sig-sharps=\"yes\" play-tempo=\"500\"")),
             QStringLiteral("Unexpected notation play-tempo 500"));
    // The key is stored only after the last attribute: the reset key stays.
    QCOMPARE(score.keySigCount, 0);
    // Kind 2 belongs to the reset score. A read that succeeded would have stored 0 for sharps.
    QCOMPARE(score.keySigKind, 2);
}

void tst_NotationScoreDocument::rootAttributesWrittenInOrder()
{
    using namespace TNotationEditOptionNS;
    // No parts: a loaded part's first measure would give the score its key.
    TNotationScore score;
    // Loading gives a score the I64 figured system. Setting it here makes the palette of this
    // score and of its loaded copy alike, without which the last comparison of bytes would fail.
    score.chordLabelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::I64;
    // From here on the fields get values that differ from what is left unwritten, so that each one
    // forces its attribute into the XML.
    score.mouseMode = HighlightEventFG;
    score.anacrusisCompensating = true;
    score.anacrusisLength = 2400;
    score.extractStartOffset = 1234567;
    score.zoom = 80;
    score.barRestsDraw = false;
    score.bracesDraw = false;
    score.clefDraw = false;
    score.keySigDraw = false;
    score.partNamesDraw = false;
    score.systemLineDraw = false;
    score.timeSigDraw = false;
    score.evenOutLastSystem = false;
    score.barLineTypesAuto = false;
    // The mask leaves out the three default options and sets six others. An option is written when
    // it differs from its default, so all nine appear below, three with "no" and six with "yes".
    score.editOptions = AllowTupletsDotted | AllowDelete | ChordBaseNotes | SplitSubsequent | ChordSingleNote
        | AllowInsert;
    score.highlightColor = QColor(1, 2, 3);
    score.keySigCount = 4;
    score.keySigKind = 0;
    score.keyTonality = 2;
    score.jazzKeyUse = true;
    score.jazzKeyValue = -3;
    score.justified = TNotationJustifyNS::JustifySingleLeft;
    score.minimumEventSpacing = 5;
    score.playMode = TNotationPlayModeNS::PlayAll | TNotationPlayModeNS::PlayPitch;
    score.playCountIn = 2;
    score.playMetronome = true;
    score.playTempo = 200;
    score.promptFollowsDurations = true;
    score.showAllAccidentals = true;
    score.snapToEvents = false;
    score.spaceLastEvent = true;
    score.measureMarginBottom = 11;
    score.measureMarginTop = 12;
    score.minimumAboveDefault = 41;
    score.minimumBelowDefault = 42;
    score.systemMarginBottom = 2000000;
    score.systemMarginTop = 1000000;
    score.systemsVAlign = TNotationVAlignNS::VAlignTop;
    score.textAboveNoteAlign = TNotationAlignNS::AlignLeft;
    score.textBelowNoteAlign = TNotationAlignNS::AlignRight;

    const QByteArray xml = score.SaveData(false);
    // The order is part of the format: the list is compared as a whole, so a new attribute has to
    // be entered at the place where it is written.
    const QStringList expected = {
        "version", "mouse-mode", "anacrusis-compensating", "anacrusis-length", "extract-start-offset96", "zoom",
        "bar-rests-draw", "braces-draw", "clef-draw", "key-sig-draw", "part-names-draw", "system-line-draw",
        "time-sig-draw", "balance-last-system", "bar-line-types-auto", "edit-option-check-bar-length",
        "edit-option-fill-empty-with-rests", "edit-option-allow-tuplets-dotted", "edit-option-allow-tuplets-mixed",
        "edit-option-allow-delete", "edit-option-chord-base-notes", "edit-option-split-subsequent",
        "edit-option-chord-single-note", "edit-option-allow-insert", "highlight-color", "key-sig-count",
        "key-sig-sharps", "key-tonality", "key-sig-jazz-use", "key-sig-jazz-value", "justified", "min-event-spacing",
        "play-mode", "play-count-in", "play-metronome", "play-tempo", "prompt-follows-durations",
        "show-all-accidentals", "snap-to-events", "space-last-event", "spacing-measure-margin-bottom",
        "spacing-measure-margin-top", "spacing-measure-minimum-above", "spacing-measure-minimum-below",
        "spacing-system-margin-bottom", "spacing-system-margin-top", "systems-valign", "text-above-note-align",
        "text-below-note-align"};
    QCOMPARE(rootAttributeNames(xml), expected);
    // Flags are written as names with a space between them, the same form the reader splits.
    QVERIFY(xml.contains("play-mode=\"All Pitch\""));
    QVERIFY(xml.contains("highlight-color=\"#010203\""));
    QVERIFY(xml.contains("edit-option-check-bar-length=\"no\""));

    TNotationScore copy;
    QCOMPARE(copy.LoadData(xml), QString());
    QCOMPARE(copy.extractStartOffset, 1234567);
    QCOMPARE(copy.systemMarginBottom, 2000000);
    QCOMPARE(copy.editOptions, score.editOptions);
    QCOMPARE(copy.highlightColor, score.highlightColor);
    QCOMPARE(copy.keySigKind, 0);
    QCOMPARE(copy.jazzKeyValue, -3);
    QCOMPARE(copy.textBelowNoteAlign, int(TNotationAlignNS::AlignRight));
    // Loading does not switch the mode, so only the mouse mode differs in the copy's save.
    copy.mouseMode = HighlightEventFG;
    // Equal bytes cover the fields that are not compared one by one above.
    QCOMPARE(copy.SaveData(false), xml);
}

void tst_NotationScoreDocument::defaultsWriteNothing()
{
    TNotationScore score;
    const QByteArray xml = score.SaveData(false);
    // The version is written even when nothing else is, and a fresh score has no child elements.
    QCOMPARE(rootAttributeNames(xml), QStringList{"version"});
    QCOMPARE(rootChildNames(xml), QStringList());

    // Reading gives the score the I64 figured system, which the palette then carries.
    TNotationScore copy;
    QCOMPARE(copy.LoadData(xml), QString());
    QCOMPARE(copy.chordLabelOptions.figuredSystem, FiguredSystemNS::FiguredSystem::I64);
    // The first save of a fresh score and the save of its loaded copy therefore differ by the
    // palette element. A test that compares bytes must start from a loaded score or set the
    // figured system itself.
    const QByteArray again = copy.SaveData(false);
    QCOMPARE(rootChildNames(again), QStringList{"palette"});
    QVERIFY(again.contains("version5=\"yes\""));
    QVERIFY(again.contains("figured-system=\"I64\""));
}

void tst_NotationScoreDocument::keyAttributesLeftOutTogether()
{
    TNotationScore score;
    // No key at all: none of the five, even a jazz value that differs from its default.
    score.keySigCount = 0;
    score.keySigKind = 2;
    score.keyTonality = 0;
    score.jazzKeyValue = 3;
    // Searching for "key-" covers all five names at once: count, sharps, tonality, jazz use and
    // jazz value.
    QVERIFY(!score.SaveData(false).contains("key-"));

    // A tonality of 1 makes the score count as having a key, so the jazz value of 3 is now
    // written. The tonality itself is not, since 1 is what the reader assumes when it is missing.
    score.keyTonality = 1;
    QCOMPARE(rootAttributeNames(score.SaveData(false)), (QStringList{"version", "key-sig-jazz-value"}));
    score.keyTonality = 0;
    score.keySigCount = 2;
    score.keySigKind = 0;
    // With a count of 2 the tonality of 0 has to be written, because a missing one would be read
    // as 1.
    QCOMPARE(rootAttributeNames(score.SaveData(false)),
             (QStringList{"version", "key-sig-count", "key-sig-sharps", "key-tonality", "key-sig-jazz-value"}));
}

void tst_NotationScoreDocument::documentMouseMode()
{
    TNotationScore score;
    QCOMPARE(score.LoadData(notationXml("version=\"2\" mouse-mode=\"SelectSticky\"")), QString());
    QCOMPARE(score.mouseMode, int(Nothing));
    QCOMPARE(score.documentMouseMode, int(SelectSticky));
    // Saving follows mouseMode, which is still Nothing and needs no attribute. A host that wants
    // to keep the document's mode must copy it to mouseMode before it saves.
    QVERIFY(!score.SaveData(false).contains("mouse-mode"));
    // A reset forgets the document's mode.
    score.Reset();
    QCOMPARE(score.documentMouseMode, int(Nothing));
}

void tst_NotationScoreDocument::loadRequestKeepsUserZoom_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("mode");
    // The previous content came at 100 and the user shows it at 150.
    QTest::newRow("smaller document, no play mode") << QByteArray("version=\"2\" zoom=\"80\" play-mode=\"\"") << 120
                                                    << int(Nothing);
    // What is kept is the ratio of 150 to 100, not the number: a document at 80 is shown at 120,
    // one at 100 at 150 and one at 120 at 180. A missing play-mode leads to SelectToPlay, but an
    // empty one to Nothing, so the two must not be treated alike.
    QTest::newRow("same document zoom") << QByteArray("version=\"2\"") << 150 << int(SelectToPlay);
    QTest::newRow("play mode") << QByteArray("version=\"2\" zoom=\"120\" play-mode=\"Part Bar\"") << 180
                               << int(SelectToPlay);
}

void tst_NotationScoreDocument::loadRequestKeepsUserZoom()
{
    QFETCH(QByteArray, attributes);
    QFETCH(int, shown);
    QFETCH(int, mode);
    TNotationScore score;
    score.LoadRequest(notationXml("version=\"2\""));
    QCOMPARE(score.documentZoom, 100);
    // ZoomSet changes the zoom shown, while documentZoom keeps the 100 of the first document. The
    // next LoadRequest takes the user's ratio from these two.
    score.ZoomSet(150);

    score.LoadRequest(notationXml(attributes));
    QCOMPARE(score.ZoomPercent(), shown);
    // Dividing the ratio out again gives the new document's own zoom, for example 120 * 100 / 150
    // = 80.
    QCOMPARE(score.documentZoom, shown * 100 / 150);
    QCOMPARE(score.mouseMode, mode);
}

void tst_NotationScoreDocument::loadRequestFallsBack()
{
    TNotationScore score;
    oneCPartTwoBars(score);
    // The elements are not closed, so the read fails. The two bars from before must not survive:
    // the score ends with one part and one bar holding a single event, which gives callers
    // something to show.
    score.LoadRequest(QByteArray("<notation version=\"2\"><bars>"));
    QCOMPARE(score.PartCount(), 1);
    QCOMPARE(score.BarCount(), 1);
    const TNotationVoice *voice = score.BarAt(0)->Measure(0)->VoiceAt(0);
    QCOMPARE(voice->Count(), 1);
    QCOMPARE(voice->Event(0)->duration, 1);
    // The integer division passes for note names 0 to 4, so the exact value within that group is
    // left open.
    QCOMPARE(voice->Event(0)->NoteAt(0)->noteName / 5, 0);
}

void tst_NotationScoreDocument::children_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("bars");

    // The first part was stored before the second element was met, so the count is 1 although the
    // load failed.
    QTest::newRow("second parts") << QByteArray("<parts><part/></parts><parts><part/></parts>")
                                  << "More than one parts element encountered" << 1 << 0;
    // What counts as a second element is whether parts already exist, not whether the tag was
    // seen, so an empty one may come first.
    QTest::newRow("second parts after an empty one") << QByteArray("<parts/><parts><part/><part/></parts>")
                                                     << QString() << 2 << 0;
    QTest::newRow("second bars") << QByteArray("<bars><bar/></bars><bars><bar/></bars>")
                                 << "More than one bars element encountered" << 0 << 1;
    QTest::newRow("stranger in bars") << QByteArray("<bars><measure/></bars>")
                                      << "Unexpected bars sub element name measure" << 0 << 0;
    QTest::newRow("stranger in parts") << QByteArray("<parts><bar/></parts>")
                                       << "Unexpected parts element name bar" << 0 << 0;
    QTest::newRow("stranger in prompt") << QByteArray("<prompt><note/></prompt>")
                                        << "Unexpected prompt element name note" << 0 << 0;
    // The bars before the unknown element are kept, which gives a count of 1 beside the error.
    QTest::newRow("stranger at the root") << QByteArray("<bars><bar/></bars><staves/>")
                                          << "Unexpected notation sub element name staves" << 0 << 1;
    QTest::newRow("legacy texts are passed over")
        << QByteArray("<title>T</title><display_name>D</display_name><composer>C</composer>"
                      "<copyright>R</copyright><bars><bar/></bars>")
        << QString() << 0 << 1;
    QTest::newRow("children in any order") << QByteArray("<parts><part/></parts><bars><bar/><bar/></bars>")
                                           << QString() << 1 << 2;
}

void tst_NotationScoreDocument::children()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    QFETCH(int, parts);
    QFETCH(int, bars);

    TNotationScore score;
    // LoadData does not roll back on an error. Code that needs a usable score after a failure has
    // to reset it or go through LoadRequest.
    QCOMPARE(score.LoadData(notationXml("version=\"2\"", body)), error);
    // Whatever was read before an error stays in the score.
    QCOMPARE(score.PartCount(), parts);
    QCOMPARE(score.BarCount(), bars);
}

void tst_NotationScoreDocument::childrenWrittenInOrder()
{
    TNotationScore score;
    // The input has parts before bars and the description after both, so the order found in the
    // output is the writer's own and not a copy of the input.
    QCOMPARE(score.LoadData(notationXml("version=\"2\"", "<parts><part/></parts><bars><bar background-color=\"#fafafa\"/></bars>"
                                                         "<description>Line &amp; text</description>"
                                                         "<rows edit-row=\"0\"><row row=\"0\" widget-type=\"Label\""
                                                         " note-halign=\"Left\"/></rows>")),
             QString());
    // The prompt element is written in a note-entry mode, and loading does not switch the mode, so
    // it is set by hand.
    score.mouseMode = EditingNotes;
    const QByteArray xml = score.SaveData(false);
    const QStringList children = rootChildNames(xml);
    // Only the first five children are compared, as others such as the palette may follow them.
    QCOMPARE(children.mid(0, 5), (QStringList{"description", "rows", "bars", "parts", "prompt"}));
    QVERIFY(xml.contains("<description>Line &amp; text</description>"));
}

void tst_NotationScoreDocument::rows_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("error");

    // Rows must come in order on each side: the index has to equal the number of rows already
    // there. Here the side above has none, so index 1 leaves a gap at 0.
    QTest::newRow("gap above") << QByteArray("<rows><row above=\"yes\" row=\"1\" widget-type=\"Label\"/></rows>")
                               << "Unexpected gap in notation bar widget rows above=1 count=0 row=1";
    QTest::newRow("gap below after a row")
        << QByteArray("<rows><row row=\"0\" widget-type=\"Label\"/><row row=\"2\" widget-type=\"Label\"/></rows>")
        << "Unexpected gap in notation bar widget rows above=0 count=1 row=2";
    // A missing index is read as -1, which can equal no count, so it is reported as a gap too.
    QTest::newRow("row without index") << QByteArray("<rows><row widget-type=\"Label\"/></rows>")
                                       << "Unexpected gap in notation bar widget rows above=0 count=0 row=-1";
    // The range is checked before the order: 11 would also leave a gap, but the message speaks of
    // the row number.
    QTest::newRow("row 11") << QByteArray("<rows><row row=\"11\" widget-type=\"Label\"/></rows>")
                            << "Unexpected notation bar widget row 11";
    QTest::newRow("unknown type") << QByteArray("<rows><row row=\"0\" widget-type=\"Slider\"/></rows>")
                                  << "Unexpected notation bar widget type Slider";
    QTest::newRow("height") << QByteArray("<rows><row row=\"0\" widget-type=\"Label\" height=\"1001\"/></rows>")
                            << "Unexpected notation bar widget height 1001";
    QTest::newRow("min width") << QByteArray("<rows><row row=\"0\" widget-type=\"Label\" min-width=\"-1\"/></rows>")
                               << "Unexpected notation bar widget min width -1";
    QTest::newRow("halign") << QByteArray("<rows><row row=\"0\" widget-type=\"Label\" note-halign=\"Top\"/></rows>")
                            << "Unexpected notation bar widget note halign Top";
    QTest::newRow("row attribute") << QByteArray("<rows><row row=\"0\" colour=\"red\"/></rows>")
                                   << "Unrecognised notation bar widget row attribute name=colour value=red";
    QTest::newRow("rows attribute") << QByteArray("<rows edit=\"1\"/>")
                                    << "Unrecognised notation bar widget rows attribute name=edit value=1";
    QTest::newRow("edit row 11") << QByteArray("<rows edit-row=\"11\"/>")
                                 << "Unexpected notation bar widget edit row 11";
    QTest::newRow("child of row") << QByteArray("<rows><row row=\"0\" widget-type=\"Label\"><x/></row></rows>")
                                  << "Unexpected row sub element name x";
    QTest::newRow("stranger in rows") << QByteArray("<rows><column/></rows>")
                                      << "Unexpected bar rows element name column";
    // The first element holds a row, so even an empty second one is refused.
    QTest::newRow("second rows") << QByteArray("<rows><row row=\"0\" widget-type=\"Label\"/></rows><rows/>")
                                 << "More than one rows element encountered";
}

void tst_NotationScoreDocument::rows()
{
    QFETCH(QByteArray, rows);
    QFETCH(QString, error);

    TNotationScore score;
    QCOMPARE(score.LoadData(notationXml("version=\"2\"", rows)), error);
}

void tst_NotationScoreDocument::rowsRoundTrip()
{
    // The two sides count their rows separately, so index 0 occurs twice. The edit attributes pick
    // row 1 above as the current one.
    const QByteArray rows = "<rows edit-above=\"yes\" edit-row=\"1\">"
                            "<row above=\"yes\" row=\"0\" widget-type=\"ChordSymbol\" height=\"24\" min-width=\"20\""
                            " note-halign=\"Center\"/>"
                            "<row above=\"yes\" row=\"1\" widget-type=\"Label\" height=\"30\" note-halign=\"Left\"/>"
                            "<row row=\"0\" widget-type=\"LibraryCombo\" note-halign=\"Right\"/>"
                            "</rows>";
    TNotationScore score;
    QCOMPARE(score.LoadData(notationXml("version=\"2\"", rows)), QString());
    QCOMPARE(score.RowCount(true), 2);
    QCOMPARE(score.RowCount(false), 1);
    QCOMPARE(score.Row(true, 1).widgetType, TNotationBarWidgetTypeNS::bwtLabel);
    QCOMPARE(score.Row(true, 1).noteAlign, int(TNotationAlignNS::AlignLeft));
    QCOMPARE(score.Row(false, 0).noteAlign, int(TNotationAlignNS::AlignRight));
    QVERIFY(score.currentRowAbove);
    QCOMPARE(score.currentRow, 1);

    const QByteArray xml = score.SaveData(false);
    TNotationScore copy;
    QCOMPARE(copy.LoadData(xml), QString());
    // Both scores come from LoadData, so both carry the palette that loading brings, and their
    // saves can be compared byte for byte.
    QCOMPARE(copy.SaveData(false), xml);
    // Row 0 above is written with its index; the side only above.
    QVERIFY(xml.contains("<row above=\"yes\" row=\"0\" widget-type=\"ChordSymbol\""));
    QVERIFY(xml.contains("<row row=\"0\" widget-type=\"LibraryCombo\""));

    // A single chord-symbol row and no current row need no "rows" element.
    TNotationScore single;
    QCOMPARE(single.LoadData(notationXml("version=\"2\"", "<rows><row above=\"yes\" row=\"0\""
                                                          " widget-type=\"ChordSymbol\" note-halign=\"Center\"/></rows>")),
             QString());
    QCOMPARE(single.RowCount(true), 1);
    // The row was read, as the count shows, yet the whole element is left out on saving.
    QVERIFY(!rootChildNames(single.SaveData(false)).contains("rows"));
}

void tst_NotationScoreDocument::editRowBeyondRowsDropped()
{
    TNotationScore score;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("edit row 2.*beyond the 1 rows above"));
    QCOMPARE(score.LoadData(notationXml("version=\"2\"", "<rows edit-above=\"yes\" edit-row=\"2\">"
                                                         "<row above=\"yes\" row=\"0\" widget-type=\"Label\"/>"
                                                         "</rows>")),
             QString());
    // An edit row of 2 lies within the allowed numbers but past the single row above, so the load
    // succeeds with a warning. Both fields go back to their empty values together; a number beyond
    // the range, such as 11, is an error instead.
    QCOMPARE(score.RowCount(true), 1);
    QCOMPARE(score.currentRow, -1);
    QVERIFY(!score.currentRowAbove);
}

void tst_NotationScoreDocument::truncatedXmlFails()
{
    QByteArray xml = notationXml("version=\"2\"", "<bars><bar/><bar/></bars><parts><part/></parts>");
    // The last 30 bytes hold the closing tags, the part and three characters of the opening parts
    // tag, so the text breaks off after "<par". The bars before it are complete, which means that
    // the error comes from the end of the data and not from a missing root.
    xml.chop(30);
    TNotationScore score;
    const QString error = score.LoadData(xml);
    QVERIFY2(error.startsWith(QLatin1StringView("Invalid XML format: ")), qPrintable(error));
}

void tst_NotationScoreDocument::files()
{
    // The folder and all that the test writes into it are deleted when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TNotationScore score;
    oneCPartTwoBars(score);
    score.description = QStringLiteral("saved");

    const QString compressedPath = dir.filePath("score.kdml");
    const QString xmlPath = dir.filePath("score.xml");
    QCOMPARE(score.SaveFile(compressedPath), QString());
    QCOMPARE(score.SaveXmlFile(xmlPath), QString());
    QFile compressed(compressedPath);
    QVERIFY(compressed.open(QIODevice::ReadOnly));
    // The file holds exactly what SaveData returns, with no header or ending of its own, so data
    // from memory and from disk can be exchanged.
    QCOMPARE(compressed.readAll(), score.SaveData(true));
    QFile plain(xmlPath);
    QVERIFY(plain.open(QIODevice::ReadOnly));
    QCOMPARE(plain.readAll(), score.SaveData(false));

    for (const QString &path : {compressedPath, xmlPath}) {
        TNotationScore copy;
        QString top;
        // LoadFile is the same call for both files, so the form is recognised by the content.
        QCOMPARE(copy.LoadFile(path, &top), QString());
        QCOMPARE(top, QStringLiteral("notation"));
        QCOMPARE(copy.description, QStringLiteral("saved"));
        QCOMPARE(copy.BarCount(), 2);
    }

    // Saving over a file replaces it whole.
    score.description.clear();
    // Without its description the new text is shorter than the old, so bytes left over from the
    // first save would show at the end.
    QCOMPARE(score.SaveXmlFile(xmlPath), QString());
    // The file is still open and read to its end from the check above, and QFile refuses to open
    // twice. Closing it first also brings the new content into view from the start.
    plain.close();
    QVERIFY(plain.open(QIODevice::ReadOnly));
    QCOMPARE(plain.readAll(), score.SaveData(false));

    const QString missing = dir.filePath("missing.kdml");
    TNotationScore other;
    QCOMPARE(other.LoadFile(missing), QStringLiteral("Unable to open file %1.").arg(missing));
}

void tst_NotationScoreDocument::saveFailureReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TNotationScore score;
    oneCPartTwoBars(score);
    // A folder that does not exist, and a path that is a folder.
    const QString inMissingFolder = dir.filePath("no/such/folder/score.kdml");
    // Only the beginning of the message is compared, since a reason that depends on the system may
    // follow the path.
    QVERIFY(score.SaveFile(inMissingFolder).startsWith(QStringLiteral("Unable to write file %1").arg(inMissingFolder)));
    QVERIFY(score.SaveXmlFile(inMissingFolder).startsWith(QStringLiteral("Unable to write file")));
    // A failed save must not create the missing folders or leave a file behind.
    QVERIFY(!QFile::exists(inMissingFolder));
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(!score.SaveFile(dir.filePath("folder")).isEmpty());
    // The folder that occupies the path has to be there still after the failed save.
    QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
}

void tst_NotationScoreDocument::corpusRoundTrip_data()
{
    QTest::addColumn<QString>("path");
    const QDir corpus(kdTestPath(KD_SCORE_DOCUMENT_CORPUS));
    // Sorting by name gives the rows the same order on each system.
    const QStringList files = corpus.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // Without this check a wrong path would produce no rows, and the corpus would not be tested at
    // all.
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << corpus.filePath(file);
}

// Hand-written documents: load, save, load, save gives the same bytes, in the plain, the
// compressed and the JSON form, and no element of the original is lost on the way.
void tst_NotationScoreDocument::corpusRoundTrip()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();

    // Hosts switch a loaded score into the mode they need; here the document's own, so
    // that a document saved during note entry keeps its prompt.
    const auto load = [](TNotationScore &score, const QByteArray &data) {
        const QString error = score.LoadData(data);
        score.mouseMode = score.documentMouseMode;
        return error;
    };
    // The score is held by a shared pointer because it is handed to scoreToJson further down.
    auto first = QSharedPointer<TNotationScore>::create();
    QCOMPARE(load(*first, original), QString());
    // The original is not compared byte for byte, as its spacing and attribute order are the
    // author's own. The first save sets the form that the later ones must repeat.
    const QByteArray saved = first->SaveData(false);
    TNotationScore second;
    QCOMPARE(load(second, saved), QString());
    QCOMPARE(second.BarCount(), first->BarCount());
    QCOMPARE(second.PartCount(), first->PartCount());
    // The bytes are compared as text because QCOMPARE prints a QByteArray as hex digits, in which
    // a difference is hard to read.
    QCOMPARE(QString::fromUtf8(second.SaveData(false)), QString::fromUtf8(saved));
    // A score that was loaded twice must also pack to the same bytes as the first save, which ties
    // the compressed form to the plain one.
    QCOMPARE(second.SaveData(true), nativeCompress(saved));

    const QSharedPointer<TNotationScore> fromJson = scoreFromJson(scoreToJson(first));
    QVERIFY(fromJson);
    // The JSON road does not go through the load helper above, so the mode has to be copied here
    // before saving, or a prompt would be missing from the result.
    fromJson->mouseMode = fromJson->documentMouseMode;
    QCOMPARE(QString::fromUtf8(fromJson->SaveData(false)), QString::fromUtf8(saved));

    // Events and notes may travel as a voice's play string instead, and with them the
    // courtesy accidentals of their notes.
    QSet<QString> lost = elementNames(original) - elementNames(saved);
    // These four names may be absent without a loss, because a play string can carry the same
    // content.
    lost -= QSet<QString>{QStringLiteral("event"), QStringLiteral("note"), QStringLiteral("courtesy-accs"),
                          QStringLiteral("courtesy-acc")};
    // The sets hold names and not counts: an element counts as kept if its name occurs at least
    // once in the saved text. The message lists the missing names.
    QVERIFY2(lost.isEmpty(), qPrintable(QStringList(lost.values()).join(QLatin1Char(' '))));
}

QTEST_MAIN(tst_NotationScoreDocument)
#include "tst_notation_score_document.moc"
