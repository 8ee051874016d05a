/*
 * Checks that a measure survives being written and read back in its XML and JSON forms, and pins
 * the exact text and error messages. Writing leaves out what equals a default or is copied from
 * elsewhere, so many tests compare the whole element. Reading returns an empty string on success
 * or the message of the first error; depending on the attribute, a number out of range is clamped
 * or refused. The tests share the helpers readMeasure and writeMeasure, and the writer must be
 * told the measure's index, because the first measure of a part states its own clef and key.
 */
#include "../notation_measure_label/notation_xml_test_translator.h"
#include "../notation_xml_text.h"
#include "../notation_voice/voice_text.h"

#include "content/music/time_sig.h"
#include "content/music/tonality.h"
#include "notation/io/notation_json_reader.h"
#include "notation/io/notation_json_writer.h"
#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"

#include <QtTest/QtTest>

using namespace TNotationStemDirectionNS;

namespace {

// Runs the measure's own Read on the element and hands back its message; an empty string means
// success. The measure is not reset first, so a caller can read into one that already holds
// values, as keyWorkingValues and labelGroups do.
QString readMeasure(TNotationMeasure &measure, const QByteArray &xml)
{
    return xmlElementRead(xml, QStringLiteral("measure"), [&](TNotationXmlReader &reader) {
        return measure.Read(reader, nullptr);
    });
}

// The element alone, without the XML declaration.
QByteArray writeMeasure(const TNotationMeasure &measure, int measureIndex, const TNotationScore *score = nullptr)
{
    // The index goes to the writer, not to Write. It decides whether clef and key are stated
    // regardless of their copy flags (index 0) or just where they are not copied. The score may be
    // null; when given, it supplies the minimum spaces that count as defaults.
    return xmlElementWritten("<measure", [&](TNotationXmlWriter &writer) {
        writer.measureIndex = measureIndex;
        measure.Write(writer, false, false, score);
    });
}

// Every setting away from its default, two voices and a label on each side.
void fillRich(TNotationMeasure &measure)
{
    // Shared by the XML and JSON round trips. A setting left at its default is omitted from the
    // output, so losing it would go unnoticed; a new setting of the measure needs a value here
    // that differs from its default.
    measure.backgroundColor = QColor(0x10, 0x20, 0x30);
    measure.barLineColor = Qt::transparent;
    measure.barRestDraw = true;
    measure.barRestHighlight = true;
    measure.barRestHighlightColor = QColor(0xaa, 0, 0);
    measure.clefCopyPrev = false;
    measure.clefType = TClefTypeNS::ctAlto;
    measure.divisionColor = Qt::blue;
    measure.eventColors = {QColor(Qt::red), QColor(Qt::green)};
    // The second argument is true for sharps, so this is a key of five flats.
    measure.KeySigSet(TKeySignature(5, false));
    measure.keySigCopyPrev = false;
    measure.keyTonality = TTonalityNS::tonDorian;
    measure.minimumAbove = 15;
    measure.partGroup = 2;
    measure.repeatLeft = true;
    measure.repeatRight = true;
    measure.spacingCopy = false;
    measure.staffLines = 1;
    measure.stemDirs = {StemUp, StemEither, StemDown, StemEither};
    // While this flag is true the meter, groupings and irregular length belong to the bar and are
    // not written, so the settings below would drop out of the round trip without this line.
    measure.timeSigCopyBar = false;
    measure.beamGrouping = QStringLiteral("3+3");
    measure.beatGrouping = QStringLiteral("3");
    measure.irregularBarLength = 2400;
    measure.meterCode = TTimeSigNS::tsCC;
    // A quarter is 2400 ticks: the dotted quarter takes 3600, the eighth rest 1200 and the half
    // 4800, so the events start at 0, 3600 and 4800 and the voice ends at 9600.
    voiceFromText(*measure.Voice(0), QStringLiteral("4. 8r 2=G"));
    voiceFromText(*measure.Voice(1), QStringLiteral("1r"));
    // Position 0 is above the staff and 1 below it, in LabelAdd as in the labels array.
    TNotationMeasureLabel *above = measure.LabelAdd(QStringLiteral("<b>I</b>"), 0);
    above->html = true;
    TNotationMeasureLabel *below = measure.LabelAdd(QStringLiteral("do"), 1);
    below->bold = true;
    below->size = 12;
    below->align = Qt::AlignHCenter;
    below->colour = Qt::darkGreen;
    below->fontFamily = QStringLiteral("Serif");
    // The flag belongs to the group of labels on one side and is written on the labels element,
    // not on a label. After reading, roundTrip expects to find it on the label as well.
    measure.labels[1].between = true;

}

QByteArray element(const QByteArray &attributes)
{
    return "<measure " + attributes + "/>";
}

} // namespace

class tst_NotationMeasureDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsWriteNothing();
    void minimumSpacesAgainstScore();
    // Qt Test runs the slot ending in _data first and then calls the slot without that ending once
    // for each row, so the column names here must match the QFETCH names there.
    void signsWrittenWhereTheyStart_data();
    void signsWrittenWhereTheyStart();
    void clefWrittenAgainstItsDefaults_data();
    void clefWrittenAgainstItsDefaults();
    void htmlLabelKeepsItsMarkup();
    void labelTextsTranslated();
    void roundTrip();
    void jsonFormKeepsTheElement();
    void attributeErrors_data();
    void attributeErrors();
    void documentNumbersClamped_data();
    void documentNumbersClamped();
    void meter_data();
    void meter();
    void keyWorkingValues();
    void eventColors();
    void labelGroups();
    void childErrorsKeepWhatWasRead_data();
    void childErrorsKeepWhatWasRead();
};

void tst_NotationMeasureDocument::defaultsWriteNothing()
{
    TNotationMeasure measure;
    QCOMPARE(writeMeasure(measure, 1), QByteArray("<measure/>"));
    // The meter and groupings belong to the bar while they are copied from it.
    measure.irregularBarLength = 1200;
    measure.beatGrouping = QStringLiteral("2+2");
    measure.meterCode = TTimeSigNS::tsC;
    QCOMPARE(writeMeasure(measure, 1), QByteArray("<measure/>"));
}

void tst_NotationMeasureDocument::minimumSpacesAgainstScore()
{
    TNotationScore score;
    score.minimumAboveDefault = 30;
    score.minimumBelowDefault = 0;
    TNotationMeasure measure;
    measure.minimumAbove = 30;
    QCOMPARE(writeMeasure(measure, 1, &score), QByteArray("<measure/>"));
    // Zero is a real value here, not a sign for "unset": it differs from the score's default of 30
    // and has to be written, while the 30 above was omitted for being equal to it.
    measure.minimumAbove = 0;
    measure.minimumBelow = 12;
    QCOMPARE(writeMeasure(measure, 1, &score), element("minimum-above=\"0\" minimum-below=\"12\""));
}

void tst_NotationMeasureDocument::signsWrittenWhereTheyStart_data()
{
    QTest::addColumn<int>("measureIndex");
    QTest::addColumn<bool>("copyPrev");
    QTest::addColumn<int>("keySigMode");
    QTest::addColumn<QByteArray>("expected");
    const int normal = TNotationKeySigEditModeNS::KeySigEditNormal;
    // At index 0 there is no earlier measure to copy from, so the signs are written although both
    // copy flags are set. The flags themselves are at their default and stay out of the text.
    QTest::newRow("first of the part") << 0 << true << normal
                                       << element("clef-type=\"Bass\" clef-shift=\"-1\" key-sig-count=\"2\" "
                                                  "key-sig-sharps=\"yes\" key-tonality=\"2\"");
    QTest::newRow("later, copied") << 1 << true << normal << QByteArray("<measure/>");
    // With copying switched off both copy-prev attributes appear as "no", each ahead of the values
    // it governs. The order of attributes is part of the expected text.
    QTest::newRow("later, own signs") << 3 << false << normal
                                      << element("clef-copy-prev=\"no\" clef-type=\"Bass\" clef-shift=\"-1\" "
                                                 "key-sig-copy-prev=\"no\" key-sig-count=\"2\" key-sig-sharps=\"yes\" "
                                                 "key-tonality=\"2\"");
}

void tst_NotationMeasureDocument::signsWrittenWhereTheyStart()
{
    QFETCH(int, measureIndex);
    QFETCH(bool, copyPrev);
    QFETCH(int, keySigMode);
    QFETCH(QByteArray, expected);
    TNotationMeasure measure;
    measure.clefType = TClefTypeNS::ctBass;
    measure.clefShift = -1;
    // One column drives both flags, so no row has a copied clef beside a key of its own or the
    // reverse.
    measure.clefCopyPrev = copyPrev;
    measure.keySigCopyPrev = copyPrev;
    measure.KeySigSet(TKeySignature(2, true));
    measure.keyTonality = TTonalityNS::tonHarmonicMinor;
    measure.keySig.editMode = keySigMode;
    QCOMPARE(writeMeasure(measure, measureIndex), expected);
}

void tst_NotationMeasureDocument::clefWrittenAgainstItsDefaults_data()
{
    QTest::addColumn<int>("clefType");
    QTest::addColumn<int>("clefShift");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("treble") << int(TClefTypeNS::ctTreble) << 0 << QByteArray("<measure/>");
    // Type and shift are compared with their defaults separately: a treble clef shifted by 1
    // writes the shift alone, an unshifted tenor clef the type alone.
    QTest::newRow("treble an octave up") << int(TClefTypeNS::ctTreble) << 1 << element("clef-shift=\"1\"");
    QTest::newRow("tenor") << int(TClefTypeNS::ctTenor) << 0 << element("clef-type=\"Tenor\"");
}

void tst_NotationMeasureDocument::clefWrittenAgainstItsDefaults()
{
    QFETCH(int, clefType);
    QFETCH(int, clefShift);
    QFETCH(QByteArray, written);
    // The first measure of a part always states its clef, each value against its default.
    TNotationMeasure measure;
    measure.clefType = clefType;
    measure.clefShift = clefShift;
    QCOMPARE(writeMeasure(measure, 0), written);
}

void tst_NotationMeasureDocument::htmlLabelKeepsItsMarkup()
{
    TNotationMeasure measure;
    TNotationMeasureLabel *label = measure.LabelAdd(QStringLiteral("<p>V<sup>7</sup> &amp; I</p>"), 0);
    label->html = true;
    // The font settings belong to plain labels; rich text carries its own.
    label->fontFamily = QStringLiteral("Serif");
    label->size = 14;
    label->bold = true;
    label->colour = Qt::red;
    label->align = Qt::AlignRight;
    const QByteArray written = writeMeasure(measure, 1);
    // None of the five font settings appears in the text. The CDATA section keeps the markup as
    // typed, so the text read back can be compared character by character with the label's own.
    QCOMPARE(written, QByteArray("<measure><labels position=\"Above\"><label html=\"yes\">"
                                 "<![CDATA[<p>V<sup>7</sup> &amp; I</p>]]></label></labels></measure>"));
    TNotationMeasure back;
    QCOMPARE(readMeasure(back, written), QString());
    QCOMPARE(back.labels[0].labels.size(), 1);
    QCOMPARE(back.labels[0].labels.at(0)->text, label->text);
    QVERIFY(back.labels[0].labels.at(0)->html);
}

void tst_NotationMeasureDocument::labelTextsTranslated()
{
    // The translator is not passed to anything: it takes effect by existing, so it has to be
    // constructed before the read and stay in scope during it.
    const TNotationXmlTestTranslator translator(
        {{QStringLiteral("do"), QStringLiteral("ut")}, {QStringLiteral("<b>I</b>"), QStringLiteral("<b>1</b>")}});
    TNotationMeasure measure;
    // The first group names no position and lands below, at index 1. The word "re" has no entry in
    // the translator and must come through unchanged; the rich text is looked up as a whole, tags
    // included.
    QCOMPARE(readMeasure(measure, "<measure><labels><label>do</label><label>re</label></labels>"
                                  "<labels position=\"Above\"><label html=\"yes\"><![CDATA[<b>I</b>]]></label>"
                                  "</labels></measure>"),
             QString());
    QCOMPARE(measure.labels[1].labels.at(0)->text, QStringLiteral("ut"));
    QCOMPARE(measure.labels[1].labels.at(1)->text, QStringLiteral("re"));
    QCOMPARE(measure.labels[0].labels.at(0)->text, QStringLiteral("<b>1</b>"));
}

void tst_NotationMeasureDocument::roundTrip()
{
    TNotationMeasure measure;
    fillRich(measure);

    // Index 4 is a later measure, so clef and key reach the text because fillRich turned their
    // copy flags off. Writing the copy must give the same bytes; the single comparisons further
    // down show which value went wrong and catch one that is missing from the text both times.
    const QByteArray written = writeMeasure(measure, 4);
    TNotationMeasure read;
    QCOMPARE(readMeasure(read, written), QString());
    QCOMPARE(writeMeasure(read, 4), written);

    QCOMPARE(read.backgroundColor, measure.backgroundColor);
    QCOMPARE(read.barLineColor.alpha(), 0);
    QCOMPARE(read.barRestHighlightColor, measure.barRestHighlightColor);
    QCOMPARE(read.clefType, int(TClefTypeNS::ctAlto));
    // The key signature holds a clef of its own, which must agree with clefType after the read.
    QCOMPARE(read.keySig.clef, int(TClefTypeNS::ctAlto));
    QCOMPARE(read.KeySigGet(), TKeySignature(5, false));
    QCOMPARE(read.keyTonality, int(TTonalityNS::tonDorian));
    QCOMPARE(read.eventColors, measure.eventColors);
    QCOMPARE(read.stemDirs, measure.stemDirs);
    QCOMPARE(read.meterCode, int(TTimeSigNS::tsCC));
    QCOMPARE(read.irregularBarLength, 2400);
    QCOMPARE(read.beamGrouping, QStringLiteral("3+3"));
    QCOMPARE(read.staffLines, 1);
    QVERIFY(!read.spacingCopy);
    QCOMPARE(read.VoiceCount(), 2);
    // The half note at 4800 still ends at 9600 although the irregular bar length read is 2400:
    // reading does not cut the voices to the bar.
    QCOMPARE(voiceToText(*read.VoiceAt(0)), QStringLiteral("4.@0 8r@3600 2@4800"));
    QCOMPARE(read.VoiceAt(0)->Event(2)->notes.Item(0)->noteName, 22);
    // Voices read later take the measure's colours and stems.
    QCOMPARE(read.VoiceAt(1)->eventColor, QColor(Qt::green));
    QCOMPARE(read.labels[0].labels.size(), 1);
    QVERIFY(read.labels[0].labels.at(0)->html);
    QCOMPARE(read.labels[0].labels.at(0)->text, QStringLiteral("<b>I</b>"));
    QCOMPARE(read.labels[1].labels.size(), 1);
    const TNotationMeasureLabel *label = read.labels[1].labels.at(0);
    QCOMPARE(label->text, QStringLiteral("do"));
    QCOMPARE(label->align, Qt::Alignment(Qt::AlignHCenter));
    QCOMPARE(label->fontFamily, QStringLiteral("Serif"));
    QVERIFY(label->between);
    QCOMPARE(label->position, 1);
}

void tst_NotationMeasureDocument::jsonFormKeepsTheElement()
{
    TNotationMeasure measure;
    fillRich(measure);
    TNotationJsonWriter writer;
    // The measure is written between DocumentStart and DocumentEnd, and the root object is taken
    // after that. On the way back TopElementRead enters the element before the measure's Read
    // takes over.
    writer.DocumentStart(QString(), false);
    writer.measureIndex = 4;
    measure.Write(writer, false, false, nullptr);
    writer.DocumentEnd();

    TNotationJsonReader reader(writer.RootObject());
    QCOMPARE(reader.TopElementRead(QStringLiteral("measure")), QString());
    TNotationMeasure read;
    QCOMPARE(read.Read(reader, nullptr), QString());
    // Both measures go through the XML writer for the comparison, so the layout of the JSON is not
    // fixed here, just that it loses nothing the XML form would carry.
    QCOMPARE(writeMeasure(read, 4), writeMeasure(measure, 4));
}

void tst_NotationMeasureDocument::attributeErrors_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("message");
    // Bad names and colours are reported as "Unrecognised", bad numbers as "Unexpected", with the
    // attribute and its raw value quoted. Names are case sensitive: "bass" fails where "Bass" is
    // the written form.
    QTest::newRow("bar-line-color") << QByteArray("bar-line-color=\"nocolour\"")
                                    << "Unrecognised measure bar-line-color nocolour";
    QTest::newRow("bg-color") << QByteArray("bg-color=\"#12\"") << "Unrecognised measure bg-color #12";
    QTest::newRow("bar-rest-highlight-color") << QByteArray("bar-rest-highlight-color=\"#1234\"")
                                              << "Unrecognised measure bar-rest-highlight-color #1234";
    QTest::newRow("clef-type") << QByteArray("clef-type=\"bass\"") << "Unrecognised measure clef-type bass";
    QTest::newRow("clef-shift") << QByteArray("clef-shift=\"4\"") << "Unexpected measure clef-shift 4";
    QTest::newRow("division-color") << QByteArray("division-color=\"x\"") << "Unrecognised measure division-color x";
    QTest::newRow("key-sig-count") << QByteArray("key-sig-count=\"8\"") << "Unexpected measure key-sig-count 8";
    QTest::newRow("key-tonality") << QByteArray("key-tonality=\"14\"") << "Unexpected measure key-tonality 14";
    QTest::newRow("minimum-above") << QByteArray("minimum-above=\"lots\"") << "Unexpected measure minimum-above lots";
    // An empty number is an error and does not count as zero. The message then ends in the space
    // before the missing value.
    QTest::newRow("part-group") << QByteArray("part-group=\"\"") << "Unexpected measure part-group ";
    // An infinite value is refused, unlike the huge finite ones in documentNumbersClamped_data,
    // which are brought to the limit.
    QTest::newRow("not finite") << QByteArray("minimum-below=\"inf\"") << "Unexpected measure minimum-below inf";
    // A staff line count out of range is an error, whereas bar length, minimum spaces and part
    // group are clamped.
    QTest::newRow("staff-lines 6") << QByteArray("staff-lines=\"6\"") << "Unexpected measure staff-lines 6";
    QTest::newRow("irregular-bar-length") << QByteArray("irregular-bar-length=\"a\"")
                                          << "Unexpected measure irregular-bar-length a";
    QTest::newRow("meter-count") << QByteArray("meter-count=\"three\"") << "Unexpected measure meter-count three";
    QTest::newRow("meter-unit") << QByteArray("meter-unit=\"?\"") << "Unexpected measure meter-unit ?";
    QTest::newRow("stem direction") << QByteArray("voice-3-stem-dir=\"up\"") << "Unrecognised measure voice-3-stem-dir up";
    // Attribute names count the voices from 1, while stemDirs counts its four entries from 0. The
    // numbers 0 and 5 therefore match no voice and get the general message for unknown attributes,
    // which has another form.
    QTest::newRow("voice 0 is no attribute") << QByteArray("voice-0-stem-dir=\"Up\"")
                                             << "Unrecognised measure attribute name=voice-0-stem-dir value=Up";
    QTest::newRow("voice 5 is no attribute") << QByteArray("voice-5-stem-dir=\"Up\"")
                                             << "Unrecognised measure attribute name=voice-5-stem-dir value=Up";
    QTest::newRow("unknown") << QByteArray("colour=\"red\"") << "Unrecognised measure attribute name=colour value=red";
    // Both values are bad, but reading stops at the first and reports that one alone.
    QTest::newRow("first error wins") << QByteArray("clef-shift=\"9\" staff-lines=\"9\"")
                                      << "Unexpected measure clef-shift 9";
}

void tst_NotationMeasureDocument::attributeErrors()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, message);
    TNotationMeasure measure;
    QCOMPARE(readMeasure(measure, element(attributes)), message);
}

void tst_NotationMeasureDocument::documentNumbersClamped_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<int>("irregular");
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("below");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("staffLines");
    // The results follow in the order irregular, above, below, group, staff lines. A value the
    // element does not name keeps what a new measure has: 0, or 5 for the staff lines.
    QTest::newRow("plain") << QByteArray("irregular-bar-length=\"3600\" minimum-above=\"40\" part-group=\"3\"")
                           << 3600 << 40 << 0 << 3 << 5;
    // Fractions are rounded to the nearest whole number and a half goes up: 4.6 gives 5 lines, 2.5
    // gives 3 units.
    QTest::newRow("rounded") << QByteArray("staff-lines=\"4.6\" minimum-below=\"2.5\"") << 0 << 0 << 3 << 0 << 5;
    // A huge bar would otherwise be filled with millions of rests.
    QTest::newRow("huge bar") << QByteArray("irregular-bar-length=\"2000000000\"") << NotationMaxBarTicks << 0 << 0
                              << 0 << 5;
    // Both numbers lie outside the range of int, so the limit must be applied before the
    // conversion; in C++ converting such a floating-point value to int is undefined behaviour.
    QTest::newRow("beyond int") << QByteArray("irregular-bar-length=\"1e12\" minimum-below=\"-1e300\"")
                                << NotationMaxBarTicks << 0 << 0 << 0 << 5;
    // Zero is the lower limit of these settings: a negative value becomes 0 and the read still
    // succeeds.
    QTest::newRow("negative") << QByteArray("irregular-bar-length=\"-9600\" minimum-above=\"-5\" part-group=\"-2\"")
                              << 0 << 0 << 0 << 0 << 5;
    QTest::newRow("huge spaces") << QByteArray("minimum-above=\"99999999\" minimum-below=\"2147483647\" "
                                               "part-group=\"123456789\"")
                                 << 0 << NotationMaxStaffSpace << NotationMaxStaffSpace << NotationMaxPartGroup << 5;
}

void tst_NotationMeasureDocument::documentNumbersClamped()
{
    QFETCH(QByteArray, attributes);
    QFETCH(int, irregular);
    QFETCH(int, above);
    QFETCH(int, below);
    QFETCH(int, group);
    QFETCH(int, staffLines);
    TNotationMeasure measure;
    const QString error = readMeasure(measure, element(attributes));
    QCOMPARE(error, QString());
    QCOMPARE(measure.irregularBarLength, irregular);
    QCOMPARE(measure.minimumAbove, above);
    QCOMPARE(measure.minimumBelow, below);
    QCOMPARE(measure.partGroup, group);
    QCOMPARE(measure.staffLines, staffLines);
}

void tst_NotationMeasureDocument::meter_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // The code is 8 after a read that names no meter. The failing rows expect 8 again, which shows
    // that an error leaves the code alone.
    QTest::newRow("nothing keeps the code") << QByteArray("staff-lines=\"5\"") << 8 << QString();
    QTest::newRow("four four") << QByteArray("meter-count=\"4\" meter-unit=\"4\"") << int(TTimeSigNS::ts44) << QString();
    QTest::newRow("two two") << QByteArray("time-sig-type=\"meter\" meter-count=\"2\" meter-unit=\"2\"")
                             << int(TTimeSigNS::ts22) << QString();
    QTest::newRow("common") << QByteArray("time-sig-type=\"common\"") << int(TTimeSigNS::tsC) << QString();
    QTest::newRow("cut common") << QByteArray("time-sig-type=\"cut-common\"") << int(TTimeSigNS::tsCC) << QString();
    QTest::newRow("none") << QByteArray("time-sig-type=\"none\"") << int(TTimeSigNS::tsNone) << QString();
    // A complete pair of count and unit decides, so the type is passed over: 2 over 2 gives ts22
    // and not tsC.
    QTest::newRow("counts win over the type") << QByteArray("time-sig-type=\"common\" meter-count=\"2\" meter-unit=\"2\"")
                                              << int(TTimeSigNS::ts22) << QString();
    // The type "meter" says nothing by itself. With no counts, or with a count but no unit as in
    // the next row, the error quotes the type and not the absent number.
    QTest::newRow("meter without counts") << QByteArray("time-sig-type=\"meter\"") << 8
                                          << "Unrecognised measure time-sig-type meter";
    QTest::newRow("count alone") << QByteArray("time-sig-type=\"meter\" meter-count=\"3\"") << 8
                                 << "Unrecognised measure time-sig-type meter";
    // Here both numbers are readable but form no known meter, so the message names the pair.
    QTest::newRow("no such meter") << QByteArray("meter-count=\"7\" meter-unit=\"3\"") << 8
                                   << "Unrecognised measure meter values 7 and 3";
}

void tst_NotationMeasureDocument::meter()
{
    QFETCH(QByteArray, attributes);
    QFETCH(int, code);
    QFETCH(QString, message);
    TNotationMeasure measure;
    QCOMPARE(readMeasure(measure, element(attributes)), message);
    QCOMPARE(measure.meterCode, code);
}

void tst_NotationMeasureDocument::keyWorkingValues()
{
    TNotationMeasure measure;
    // The same measure is read into again and again, and each step starts from the key the last
    // one left. Moving or removing a step changes what the later ones must expect.
    measure.KeySigSet(TKeySignature(3, true));
    // Sharps alone keep the count already held; without "key-sig-sharps" the key is flats.
    QCOMPARE(readMeasure(measure, element("key-sig-sharps=\"yes\"")), QString());
    QCOMPARE(measure.KeySigGet(), TKeySignature(3, true));
    QCOMPARE(readMeasure(measure, element("key-sig-count=\"2\" key-sig-sharps=\"yes\"")), QString());
    QCOMPARE(measure.KeySigGet(), TKeySignature(2, true));
    QCOMPARE(readMeasure(measure, element("key-sig-count=\"4\" key-sig-sharps=\"no\"")), QString());
    QCOMPARE(measure.KeySigGet(), TKeySignature(4, false));
    // The kind read is sharps only where the document says so.
    measure.KeySigSet(TKeySignature(2, true));
    QCOMPARE(readMeasure(measure, element("key-sig-count=\"3\"")), QString());
    QCOMPARE(measure.KeySigGet(), TKeySignature(3, false));
    // A failed read leaves the key as it was.
    QCOMPARE(readMeasure(measure, element("key-sig-count=\"1\" clef-type=\"x\"")),
             QStringLiteral("Unrecognised measure clef-type x"));
    // The element asked for a count of 1, but the count is still the 3 from the read before: an
    // error in another attribute holds back the key too.
    QCOMPARE(measure.keySigCount, 3);
}

void tst_NotationMeasureDocument::eventColors()
{
    TNotationMeasure measure;
    // The list is split at spaces, and the double space must not yield an empty colour between the
    // two.
    QCOMPARE(readMeasure(measure, element("event-colors=\"red  #00ff00\"")), QString());
    QCOMPARE(measure.eventColors, (QList<QColor>{QColor(Qt::red), QColor(Qt::green)}));

    TNotationMeasure broken;
    // The index in the message counts from 0, so the second colour is at index 1.
    QCOMPARE(readMeasure(broken, element("event-colors=\"red nocolour blue\"")),
             QStringLiteral("Unrecognised measure event-color nocolour at index 1"));
    // Unlike the key, the colours read before an error are kept: red stays, and blue, which
    // follows the bad one, is not added.
    QCOMPARE(broken.eventColors, QList<QColor>{QColor(Qt::red)});
}

void tst_NotationMeasureDocument::labelGroups()
{
    TNotationMeasure measure;
    // This label sits on the side that the element fills too. If the read added to it instead of
    // replacing it, the count below the staff would be 3.
    measure.LabelAdd(QStringLiteral("old"), 1);
    // Two groups meet on one side: the first has no position, defaults to below and joins the one
    // marked Below, in document order. The between flag is set on the Above group alone and must
    // not spill over to the other side.
    const QByteArray xml = "<measure>"
                           "<labels><label>one</label></labels>"
                           "<labels position=\"Above\" between=\"yes\"><label align=\"right\">up</label></labels>"
                           "<labels position=\"Below\"><label>two</label></labels>"
                           "</measure>";
    QCOMPARE(readMeasure(measure, xml), QString());
    // Reading replaces the labels held before.
    QCOMPARE(measure.labels[1].labels.size(), 2);
    QCOMPARE(measure.labels[1].labels.at(0)->text, QStringLiteral("one"));
    QCOMPARE(measure.labels[1].labels.at(1)->text, QStringLiteral("two"));
    QVERIFY(!measure.labels[1].between);
    QCOMPARE(measure.labels[0].labels.size(), 1);
    QVERIFY(measure.labels[0].between);
    // The label element states no position; the label takes it from the group around it.
    QCOMPARE(measure.labels[0].labels.at(0)->position, 0);
    QCOMPARE(measure.labels[0].labels.at(0)->align, Qt::Alignment(Qt::AlignRight));
}

void tst_NotationMeasureDocument::childErrorsKeepWhatWasRead_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("voices");
    QTest::addColumn<int>("labelsBelow");
    // The empty voice ahead of the bad element stays in the measure, hence one voice.
    QTest::newRow("element") << QByteArray("<measure><voice/><staff/></measure>")
                             << "Unexpected measure element name staff" << 1 << 0;
    QTest::newRow("position") << QByteArray("<measure><labels position=\"Left\"/></measure>")
                              << "Unrecognised measure labels position Left" << 0 << 0;
    QTest::newRow("labels attribute") << QByteArray("<measure><labels side=\"1\"/></measure>")
                                      << "Unrecognised measure labels attribute name=side value=1" << 0 << 0;
    QTest::newRow("labels child") << QByteArray("<measure><labels><label>a</label><text/></labels></measure>")
                                  << "Unexpected measure labels element name text" << 0 << 1;
    // A label with a bad attribute is not added, but the one read before it stays, so one label is
    // left below the staff. A size of 0 counts as bad.
    QTest::newRow("size") << QByteArray("<measure><labels><label>a</label><label size=\"0\">b</label></labels></measure>")
                          << "Invalid measure label size 0" << 0 << 1;
    QTest::newRow("colour") << QByteArray("<measure><labels><label color=\"zz\">b</label></labels></measure>")
                            << "Unrecognised measure label color zz" << 0 << 0;
    QTest::newRow("align") << QByteArray("<measure><labels><label align=\"middle\">b</label></labels></measure>")
                           << "Unrecognised measure label align middle" << 0 << 0;
    // An align attribute that is present but empty is an error; it does not select the default
    // alignment.
    QTest::newRow("empty align") << QByteArray("<measure><labels><label align=\"\">b</label></labels></measure>")
                                 << "Unrecognised measure label align " << 0 << 0;
    QTest::newRow("label attribute") << QByteArray("<measure><labels><label face=\"x\">b</label></labels></measure>")
                                     << "Unrecognised measure label attribute name=face value=x" << 0 << 0;
    // A voice whose content fails still counts, here with the event read before the error, while a
    // failing label is dropped.
    QTest::newRow("voice child") << QByteArray("<measure><voice><event/><rest/></voice></measure>")
                                 << "Unexpected voice element name rest" << 1 << 0;
}

void tst_NotationMeasureDocument::childErrorsKeepWhatWasRead()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    QFETCH(int, voices);
    QFETCH(int, labelsBelow);
    TNotationMeasure measure;
    QCOMPARE(readMeasure(measure, xml), message);
    QCOMPARE(measure.VoiceCount(), voices);
    QCOMPARE(measure.labels[1].labels.size(), labelsBelow);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it has to be included here, after the class.
QTEST_MAIN(tst_NotationMeasureDocument)
#include "tst_notation_measure_document.moc"
