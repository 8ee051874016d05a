/*
 * Checks how a TNotationBar is turned into a bar element and back, mostly as XML text and once as
 * JSON. The cases build a small element, read it through readBar or readTestBar, and compare the
 * returned error string, where an empty string means success, with the fields left in the bar;
 * writeBar gives the text for the opposite direction. Position matters when writing, so the bar
 * index, the automatic bar line setting and the last-bar flag are passed in beside the bar. The
 * metres are loaded once before the tests run, and the widget tests also count live widgets to
 * check who deletes them.
 */
#include "../notation_xml_text.h"
#include "../notation_bar/bar_metres.h"
#include "../notation_bar/test_bar_widget.h"

#include "content/music/time_sig.h"
#include "notation/bar/notation_bar.h"
#include "notation/io/notation_json_reader.h"
#include "notation/io/notation_json_writer.h"
#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_enums.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>

using namespace TBarLineTypeNS;
using namespace TNotationBarWidgetTypeNS;

namespace {

// Reads the children with stand-in widgets, as the bar reads them once the widget kinds
// can be created.
class TTestBar : public TNotationBar
{
public:
    // Follows the order a reader needs: the attributes of the bar element first, then its children
    // one by one until NextStartElement finds no more. The first problem ends the reading and its
    // message is returned, so children accepted before it stay in the bar.
    QString ReadWithTestWidgets(INotationReader &reader)
    {
        const QString error = AttributesRead(reader);
        if (!error.isEmpty())
            return error;
        QString name;
        while (reader.NextStartElement(name)) {
            TNotationBarWidgetType type;
            if (!barWidgetElementParse(name, type))
                return QStringLiteral("unexpected test element ") + name;
            // The new widget is handed over here and not deleted on the error path below.
            // WidgetChildRead has to dispose of a widget it rejects, which
            // widgetProblemsDeleteTheWidget checks by counting.
            const QString childError = WidgetChildRead(reader, new TTestBarWidget(type), name);
            if (!childError.isEmpty())
                return childError;
        }
        return QString();
    }
};

// Keeps the buffer and the reader that points at it together, already placed on the bar element.
// The buffer is declared before the reader because members are built in that order and destroyed
// in reverse, so the device outlives its reader.
struct XmlInput
{
    explicit XmlInput(const QByteArray &xml, int version = 0)
        : reader(&buffer)
    {
        // The data must be set before opening, since QBuffer refuses setData while it is open. The
        // version is then set before the first element is read.
        buffer.setData(xml);
        buffer.open(QIODevice::ReadOnly);
        reader.version = version;
        // A constructor has no return value, so the result is kept in a field. Callers test it
        // before they use the reader, as the bar can only be read once its element has been
        // entered.
        topError = reader.TopElementRead(QStringLiteral("bar"));
    }
    QBuffer buffer;
    TNotationXmlReader reader;
    QString topError;
};

// Returns the first problem, from the top element or from the bar itself, or an empty string. The
// bar may be partly filled after an error, and several tests look at exactly that state. Version 0
// stands for input where the format version is not under test.
QString readBar(TNotationBar &bar, const QByteArray &xml, int version = 0)
{
    XmlInput input(xml, version);
    if (!input.topError.isEmpty())
        return input.topError;
    return bar.Read(input.reader);
}

// Same path as readBar, but the children become TTestBarWidget objects, whose number alive can be
// counted.
QString readTestBar(TTestBar &bar, const QByteArray &xml)
{
    XmlInput input(xml);
    if (!input.topError.isEmpty())
        return input.topError;
    return bar.ReadWithTestWidgets(input.reader);
}

// The three settings after the bar are not stored in it, yet they decide what is written: the same
// bar can give a bare element at index 3 and a full one at index 0.
QByteArray writeBar(const TNotationBar &bar, int barIndex, bool barLineTypesAuto, bool isLastBar)
{
    return xmlElementWritten("<bar", [&](TNotationXmlWriter &writer) {
        bar.Write(writer, barIndex, barLineTypesAuto, isLastBar);
    });
}

QByteArray element(const QByteArray &attributes)
{
    return "<bar " + attributes + "/>";
}

// Every stored setting away from its default.
void fillRich(TNotationBar &bar)
{
    // The values must differ from the defaults, because a default is left out of the text and a
    // lost field would then go unnoticed. Copying the previous meter is on by default, so it is
    // switched off here.
    bar.backgroundColor = QColor(0x12, 0x34, 0x56);
    bar.timeSigCopyPrev = false;
    bar.beamGrouping = QStringLiteral("2,2,2");
    bar.beatGrouping = QStringLiteral("3,3");
    bar.meterCode = TTimeSigNS::ts68;
    bar.irregularBarLength = 3600;
    bar.barLineType = blDoubleThickLeft;
}

} // namespace

// Qt Test runs the private slots as tests, with initTestCase first. A slot ending in _data fills
// the table for the test of the same name, which then runs once per row. The column names there
// must match the names given to QFETCH.
class tst_NotationBarDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundTrip();
    void jsonFormKeepsTheElement();
    void attributeProblems_data();
    void attributeProblems();
    void meter_data();
    void meter();
    void groupingNames();
    void firstFormatBeamGroups_data();
    void firstFormatBeamGroups();
    void irregularLengthClamped_data();
    void irregularLengthClamped();
    void meterWrittenWhereItStarts();
    void barLineTypeWritten_data();
    void barLineTypeWritten();
    void needsWriting_data();
    void needsWriting();
    void childElements_data();
    void childElements();
    void widgetsReadAndWrittenInDocumentOrder();
    void widgetProblemsDeleteTheWidget();
    void widgetKindsShareTheBarsPlaces_data();
    void widgetKindsShareTheBarsPlaces();
    void checkedOnlyOnCheckableWidgets();

private:
    // Belongs to the test object, so what initTestCase loads stays in place until the last test
    // has run.
    TBarMetres mMetres;
};

void tst_NotationBarDocument::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the remaining tests, so a load problem is
    // reported once with its own message instead of as many wrong meters.
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_NotationBarDocument::roundTrip()
{
    TNotationBar bar;
    fillRich(bar);
    const QByteArray xml = writeBar(bar, 0, false, false);
    // The whole text is compared, so this also fixes the order of the attributes and the spelling
    // of the values: the colour as six hex digits, the flag as no, and 6/8 as a count and a unit.
    QCOMPARE(xml, QByteArray("<bar background-color=\"#123456\" time-sig-copy-prev=\"no\" beam-grouping=\"2,2,2\" "
                             "beat-grouping=\"3,3\" time-sig-type=\"meter\" meter-count=\"6\" meter-unit=\"8\" "
                             "irregular-bar-length=\"3600\" bar-line-type=\"DoubleThickLeft\"/>"));

    TNotationBar back;
    QCOMPARE(readBar(back, xml), QString());
    QCOMPARE(back.backgroundColor, bar.backgroundColor);
    QVERIFY(!back.timeSigCopyPrev);
    QCOMPARE(back.beamGrouping, bar.beamGrouping);
    QCOMPARE(back.beatGrouping, bar.beatGrouping);
    QCOMPARE(back.meterCode, int(TTimeSigNS::ts68));
    QCOMPARE(back.irregularBarLength, 3600);
    QCOMPARE(back.barLineType, int(blDoubleThickLeft));
    // Writing the bar that was read and comparing the text covers differences the field checks
    // above might miss.
    QCOMPARE(writeBar(back, 0, false, false), xml);

    // A new bar in the middle of a score writes the bare element.
    QCOMPARE(writeBar(TNotationBar(), 2, false, false), QByteArray("<bar/>"));
}

void tst_NotationBarDocument::jsonFormKeepsTheElement()
{
    TNotationBar bar;
    fillRich(bar);
    // A meter with a name replaces 6/8, so the JSON form has to carry a type word here where
    // roundTrip carries a count and a unit.
    bar.meterCode = TTimeSigNS::tsCC;
    TNotationJsonWriter writer;
    writer.DocumentStart(QString(), false);
    bar.Write(writer, 0, false, true);
    writer.DocumentEnd();
    // The root object is taken only after DocumentEnd, when the bar has been written into it.
    TNotationJsonReader reader(writer.RootObject());
    QCOMPARE(reader.TopElementRead(QStringLiteral("bar")), QString());
    TNotationBar back;
    QCOMPARE(back.Read(reader), QString());
    // Both bars are compared through their XML text, which covers the stored settings at once
    // without naming each field.
    QCOMPARE(writeBar(back, 0, false, true), writeBar(bar, 0, false, true));
}

void tst_NotationBarDocument::attributeProblems_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("message");
    QTest::newRow("background") << QByteArray("background-color=\"#12\"") << "Unrecognised bar background-color #12";
    QTest::newRow("irregular length") << QByteArray("irregular-bar-length=\"long\"")
                                      << "Unexpected bar irregular-bar-length long";
    QTest::newRow("meter count") << QByteArray("meter-count=\"three\"") << "Unexpected bar meter-count three";
    // The message ends in a space because the empty value is still appended after the attribute
    // name.
    QTest::newRow("meter unit") << QByteArray("meter-unit=\"\"") << "Unexpected bar meter-unit ";
    QTest::newRow("bar line type") << QByteArray("bar-line-type=\"single\"") << "Unrecognised bar bar-line-type single";
    QTest::newRow("unknown attribute") << QByteArray("tempo=\"90\"") << "Unrecognised bar attribute name=tempo value=90";
}

void tst_NotationBarDocument::attributeProblems()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, message);
    // Starts from a default bar, where timeSigCopyPrev is true. If reading went on past the
    // problem, the trailing time-sig-copy-prev would turn it false and the last check would fail.
    TNotationBar bar;
    // Attributes before the problem stay applied; those after it are not read.
    QCOMPARE(readBar(bar, element("beat-grouping=\"1,1\" " + attributes + " time-sig-copy-prev=\"no\"")), message);
    QCOMPARE(bar.beatGrouping, QStringLiteral("1,1"));
    QVERIFY(bar.timeSigCopyPrev);
}

void tst_NotationBarDocument::meter_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // The code 8 is that of 4/4, as the row with both counts set to 4 shows, and it is also what a
    // new bar holds. Rows that expect 8 beside an error therefore check that a failed meter leaves
    // the old code alone.
    QTest::newRow("nothing keeps the code") << QByteArray("time-sig-copy-prev=\"yes\"") << 8 << QString();
    QTest::newRow("counts decide over the type")
        << QByteArray("time-sig-type=\"none\" meter-count=\"3\" meter-unit=\"4\"") << int(TTimeSigNS::ts34) << QString();
    QTest::newRow("four four") << QByteArray("meter-count=\"4\" meter-unit=\"4\"") << 8 << QString();
    QTest::newRow("common") << QByteArray("time-sig-type=\"common\"") << int(TTimeSigNS::tsC) << QString();
    QTest::newRow("cut common") << QByteArray("time-sig-type=\"cut-common\"") << int(TTimeSigNS::tsCC) << QString();
    QTest::newRow("none") << QByteArray("time-sig-type=\"none\"") << int(TTimeSigNS::tsNone) << QString();
    QTest::newRow("empty type") << QByteArray("time-sig-type=\"\"") << 8 << QString();
    // A count without a unit is ignored and gives no error. It becomes one only when the type says
    // meter, as in the next row, because that type needs both numbers.
    QTest::newRow("count alone") << QByteArray("meter-count=\"3\"") << 8 << QString();
    QTest::newRow("meter without both counts") << QByteArray("time-sig-type=\"meter\" meter-unit=\"4\"") << 8
                                               << "Unrecognised bar time-sig-type meter";
    // Both numbers parse, but no time signature has that pair, so the message names the values and
    // not an attribute.
    QTest::newRow("no such meter") << QByteArray("meter-count=\"5\" meter-unit=\"7\"") << 8
                                   << "Unrecognised bar meter values 5 and 7";
}

void tst_NotationBarDocument::meter()
{
    QFETCH(QByteArray, attributes);
    QFETCH(int, code);
    QFETCH(QString, message);
    TNotationBar bar;
    QCOMPARE(readBar(bar, element(attributes)), message);
    QCOMPARE(bar.meterCode, code);
}

void tst_NotationBarDocument::groupingNames()
{
    TNotationBar bar;
    // The shorter attribute names are accepted on reading, while writing uses only the names
    // ending in grouping.
    QCOMPARE(readBar(bar, element("beam-groups=\"3,3\" beat-groups=\"2,1\"")), QString());
    QCOMPARE(bar.beamGrouping, QStringLiteral("3,3"));
    QCOMPARE(bar.beatGrouping, QStringLiteral("2,1"));
    // Index 0 is needed to see the groupings, since the bar still copies its meter. The default
    // 4/4 itself is not written, even in the first bar.
    QCOMPARE(writeBar(bar, 0, false, false), QByteArray("<bar beam-grouping=\"3,3\" beat-grouping=\"2,1\"/>"));
}

void tst_NotationBarDocument::firstFormatBeamGroups_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("grouping");
    // Beam groups of the first format count beats: quarters double, halves quadruple.
    QTest::newRow("3/4") << 1 << QByteArray("meter-count=\"3\" meter-unit=\"4\" beam-grouping=\"1,1,1\"") << "2,2,2";
    // The factor is 8 divided by the meter unit: a group of 1 becomes 8 / 2 = 4 here, 8 / 4 = 2 in
    // 3/4, and 8 / 8 = 1 in 6/8, which leaves those groups unchanged.
    QTest::newRow("2/2") << 1 << QByteArray("meter-count=\"2\" meter-unit=\"2\" beam-grouping=\"1,1\"") << "4,4";
    QTest::newRow("no time signature counts as 4/4") << 1 << QByteArray("time-sig-type=\"none\" beam-grouping=\"2,2\"")
                                                     << "4,4";
    QTest::newRow("6/8 stays") << 1 << QByteArray("meter-count=\"6\" meter-unit=\"8\" beam-grouping=\"3,3\"") << "3,3";
    // The bar has no meter attributes, so 4/4 applies and the first group becomes 1 * 2 = 2. The x
    // ends the conversion without an error, and the valid group after it is dropped too.
    QTest::newRow("stops at a bad group") << 1 << QByteArray("beam-grouping=\"1,x,1\"") << "2";
    QTest::newRow("later format as read") << 2 << QByteArray("meter-count=\"3\" meter-unit=\"4\" beam-grouping=\"1,1,1\"")
                                          << "1,1,1";
    // The expected value is the beam grouping, which stays empty: a beat grouping does not spill
    // over into it.
    QTest::newRow("beat groups as read") << 1 << QByteArray("beat-grouping=\"1,1\"") << "";
}

void tst_NotationBarDocument::firstFormatBeamGroups()
{
    QFETCH(int, version);
    QFETCH(QByteArray, attributes);
    QFETCH(QString, grouping);
    TNotationBar bar;
    // An empty message is expected in each row, including the one with the bad group.
    QCOMPARE(readBar(bar, element(attributes), version), QString());
    QCOMPARE(bar.beamGrouping, grouping);
}

void tst_NotationBarDocument::irregularLengthClamped_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("length");
    QTest::newRow("ordinary") << QByteArray("2400") << 2400;
    QTest::newRow("rounded half away from zero") << QByteArray("2400.5") << 2401;
    // A whole note is 9600 units, so the limit is 4 * 9600 = 38400. This row sits exactly on it
    // and the next is one unit above.
    QTest::newRow("four whole notes at most") << QByteArray("38400") << 38400;
    QTest::newRow("longer") << QByteArray("38401") << 38400;
    // The value does not fit an int, so the limit has to be applied while it is still a floating
    // point number; converting first would not give a dependable result.
    QTest::newRow("beyond the int range") << QByteArray("1e12") << 38400;
    QTest::newRow("negative") << QByteArray("-1200") << 0;
}

void tst_NotationBarDocument::irregularLengthClamped()
{
    QFETCH(QByteArray, value);
    QFETCH(int, length);
    TNotationBar bar;
    QCOMPARE(readBar(bar, element("irregular-bar-length=\"" + value + "\"")), QString());
    QCOMPARE(bar.irregularBarLength, length);
    // A stored length of 0 means the bar has no length of its own. Length then falls back to the
    // meter, which is 9600 for the default 4/4, so the negative row gives 0 in the field but 9600
    // here.
    QCOMPARE(bar.Length(), length == 0 ? 9600 : length);

    TNotationBar infinite;
    // Infinity is refused with a message and not cut down to the limit, unlike the large finite
    // value in the table.
    QCOMPARE(readBar(infinite, element("irregular-bar-length=\"inf\"")),
             QStringLiteral("Unexpected bar irregular-bar-length inf"));
}

void tst_NotationBarDocument::meterWrittenWhereItStarts()
{
    TNotationBar bar;
    bar.beamGrouping = QStringLiteral("2,2");
    bar.beatGrouping = QStringLiteral("1,1");
    bar.meterCode = TTimeSigNS::tsC;
    // A bar that copies its meter from the one before writes none of it.
    QCOMPARE(writeBar(bar, 3, false, false), QByteArray("<bar/>"));
    // The first bar has no bar before it to copy from, so its meter is written although
    // timeSigCopyPrev is still true. That flag is left out because it has its default value.
    QCOMPARE(writeBar(bar, 0, false, false),
             QByteArray("<bar beam-grouping=\"2,2\" beat-grouping=\"1,1\" time-sig-type=\"common\"/>"));
    bar.timeSigCopyPrev = false;
    QCOMPARE(writeBar(bar, 3, false, false), QByteArray("<bar time-sig-copy-prev=\"no\" beam-grouping=\"2,2\" "
                                                        "beat-grouping=\"1,1\" time-sig-type=\"common\"/>"));
    // A bar without a time signature must say so when it starts its own meter; otherwise a reader
    // would keep the 4/4 a new bar has.
    bar.meterCode = TTimeSigNS::tsNone;
    bar.beamGrouping.clear();
    bar.beatGrouping.clear();
    QCOMPARE(writeBar(bar, 3, false, false), QByteArray("<bar time-sig-copy-prev=\"no\" time-sig-type=\"none\"/>"));
}

void tst_NotationBarDocument::barLineTypeWritten_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("last");
    QTest::addColumn<QString>("written");
    QTest::newRow("middle single") << int(blSingle) << false << false << QString();
    QTest::newRow("automatic middle single") << int(blSingle) << true << false << QString();
    // With automatic types the last bar is expected to end in DoubleThickRight, so a plain single
    // line is the exception that must be stored. In middle bars automatic mode writes no type, not
    // even for a double line.
    QTest::newRow("automatic last single") << int(blSingle) << true << true << "Single";
    QTest::newRow("last single") << int(blSingle) << false << true << "Single";
    QTest::newRow("middle double") << int(blDouble) << false << false << "Double";
    // Without automatic types the last bar names its type even when it is Single or
    // DoubleThickRight, while a middle bar leaves out Single.
    QTest::newRow("last thick right") << int(blDoubleThickRight) << false << true << "DoubleThickRight";
    QTest::newRow("automatic middle double") << int(blDouble) << true << false << QString();
    QTest::newRow("automatic last double") << int(blDouble) << true << true << "Double";
    QTest::newRow("automatic last thick right") << int(blDoubleThickRight) << true << true << QString();
    QTest::newRow("automatic last none") << int(blNone) << true << true << "None";
}

void tst_NotationBarDocument::barLineTypeWritten()
{
    QFETCH(int, type);
    QFETCH(bool, automatic);
    QFETCH(bool, last);
    QFETCH(QString, written);
    TNotationBar bar;
    bar.barLineType = type;
    const QByteArray xml = writeBar(bar, 1, automatic, last);
    QCOMPARE(xml, written.isEmpty() ? QByteArray("<bar/>") : "<bar bar-line-type=\"" + written.toLatin1() + "\"/>");
    TNotationBar back;
    QCOMPARE(readBar(back, xml), QString());
    // A bar line type left out of the text cannot come back. The automatic last thick right row
    // therefore reads as blSingle, although the bar written held blDoubleThickRight.
    QCOMPARE(back.barLineType, written.isEmpty() ? int(blSingle) : type);
}

void tst_NotationBarDocument::needsWriting_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("barIndex");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("last");
    QTest::addColumn<bool>("content");
    QTest::newRow("new middle bar") << "" << 1 << false << false << false;
    // Only the element keeps a length that differs from the metre's, in any bar.
    QTest::newRow("short first bar") << "irregular" << 0 << false << false << true;
    QTest::newRow("short later bar") << "irregular" << 2 << false << false << true;
    QTest::newRow("background") << "background" << 1 << false << false << true;
    QTest::newRow("own meter") << "own meter" << 1 << false << false << true;
    QTest::newRow("first bar grouping") << "grouping" << 0 << false << false << true;
    // Compare with the first bar row: at index 2 the bar copies its meter from the one before, so
    // its own grouping does not count as content.
    QTest::newRow("later bar grouping") << "grouping" << 2 << false << false << false;
    QTest::newRow("first bar meter") << "meter" << 0 << false << false << true;
    QTest::newRow("first bar without time signature") << "no meter" << 0 << false << false << true;
    QTest::newRow("double") << "double" << 1 << false << false << true;
    QTest::newRow("automatic double") << "double" << 1 << true << false << false;
    // The empty change leaves the bar as constructed. It still needs writing, because a last bar
    // with automatic types and a single line differs from the expected thick right line.
    QTest::newRow("last single") << "" << 4 << true << true << true;
    QTest::newRow("last thick right") << "thick right" << 4 << true << true << false;
    QTest::newRow("widget") << "widget" << 1 << true << false << true;
    QTest::newRow("widget that is not written") << "hidden widget" << 1 << true << false << false;
}

void tst_NotationBarDocument::needsWriting()
{
    QFETCH(QString, change);
    QFETCH(int, barIndex);
    QFETCH(bool, automatic);
    QFETCH(bool, last);
    QFETCH(bool, content);
    TNotationBar bar;
    // A name that matches no branch leaves the new bar untouched, which the rows with an empty
    // name rely on.
    if (change == QLatin1String("irregular"))
        bar.irregularBarLength = 2400;
    else if (change == QLatin1String("background"))
        bar.backgroundColor = Qt::yellow;
    else if (change == QLatin1String("own meter"))
        bar.timeSigCopyPrev = false;
    else if (change == QLatin1String("grouping"))
        bar.beatGrouping = QStringLiteral("2,2");
    else if (change == QLatin1String("meter"))
        bar.meterCode = TTimeSigNS::ts34;
    else if (change == QLatin1String("no meter"))
        bar.meterCode = TTimeSigNS::tsNone;
    else if (change == QLatin1String("double"))
        bar.barLineType = blDouble;
    else if (change == QLatin1String("thick right"))
        bar.barLineType = blDoubleThickRight;
    else if (change.endsWith(QLatin1String("widget"))) {
        TTestBarWidget *widget = testWidget(0, 0, false);
        // The two widget rows differ only in this flag. A bar holding just a widget that is not
        // written counts as empty.
        widget->written = change == QLatin1String("widget");
        bar.WidgetInsert(widget);
    }
    QCOMPARE(bar.NeedsWriting(barIndex, automatic, last), content);
    // Write adds to the bare element what NeedsWriting promises.
    QCOMPARE(writeBar(bar, barIndex, automatic, last) != "<bar/>", content);
}

void tst_NotationBarDocument::childElements_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    QTest::newRow("no children") << QByteArray("<bar></bar>") << QString();
    QTest::newRow("not a widget") << QByteArray("<bar><measure/></bar>") << "Unexpected bar element name measure";
    // Element names are matched with their case, so the capitalised Chord is refused while chord
    // is accepted elsewhere in these tests.
    QTest::newRow("widget type names are not element names") << QByteArray("<bar><Chord/></bar>")
                                                             << "Unexpected bar element name Chord";
    // This name is recognised as a widget kind, but no widget can be made for it, hence a
    // different message from the two rows above.
    QTest::newRow("unknown widget") << QByteArray("<bar><unknown/></bar>") << "Unable to create bar widget type unknown";
    QTest::newRow("attribute problem first") << QByteArray("<bar bar-line-type=\"x\"><measure/></bar>")
                                             << "Unrecognised bar bar-line-type x";
}

void tst_NotationBarDocument::childElements()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    TNotationBar bar;
    QCOMPARE(readBar(bar, xml), message);
    // No row leaves a widget behind, whether the reading succeeds or fails.
    QCOMPARE(bar.WidgetCount(), 0);
}

void tst_NotationBarDocument::widgetsReadAndWrittenInDocumentOrder()
{
    // The document's order is kept, even where the list would sort otherwise.
    const QByteArray xml = "<bar bar-line-type=\"Double\">"
                           "<barLabel bar-offset=\"2400\" above=\"yes\">V</barLabel>"
                           "<barLabelFiguredBass bar-offset=\"2400\">6</barLabelFiguredBass>"
                           "<barLabel bar-offset=\"2400\" above=\"yes\" row=\"1\">I</barLabel>"
                           "</bar>";
    TNotationBar bar;
    QCOMPARE(readBar(bar, xml), QString());
    QCOMPARE(bar.WidgetCount(), 3);
    QCOMPARE(bar.Widget(0)->WidgetType(), int(bwtLabel));
    QCOMPARE(bar.Widget(0)->Text(), QStringLiteral("V"));
    QCOMPARE(bar.Widget(1)->WidgetType(), int(bwtLabelFiguredBass));
    QVERIFY(!bar.Widget(1)->above);
    // The first and third children share offset and side, and only the row keeps their places
    // apart.
    QCOMPARE(bar.Widget(2)->row, 1);
    // The text must match exactly, so the input lists its attributes in the order the writer uses
    // and leaves out default values.
    QCOMPARE(writeBar(bar, 1, false, false), xml);
}

void tst_NotationBarDocument::widgetProblemsDeleteTheWidget()
{
    // The count is static and shared by all test widgets, so the checks are made relative to its
    // value at the start. Each bar lives in its own block, so that its widgets are gone before the
    // next one is tried.
    const int before = TTestBarWidget::alive;
    {
        TTestBar bar;
        QCOMPARE(readTestBar(bar, "<bar><chord bar-offset=\"0\" row=\"1\" above=\"yes\"/>"
                                  "<chord bar-offset=\"0\" row=\"1\" above=\"yes\"/></bar>"),
                 QStringLiteral("Multiple bar widgets at offset 0, row 1, above 1 for tag chord"));
        QCOMPARE(bar.WidgetCount(), 1);
        // Two widgets were created and the second was refused because its place was taken. One
        // more than at the start shows that the refused one was deleted and the first kept.
        QCOMPARE(TTestBarWidget::alive, before + 1);
    }
    {
        // Another side or row is another place.
        TTestBar bar;
        // The fourth label repeats the place of the first: offset 1200, row 0, below. The second
        // differs by row and the third by side, so three widgets stay.
        QCOMPARE(readTestBar(bar, "<bar><barLabel bar-offset=\"1200\"/><barLabel bar-offset=\"1200\" row=\"1\"/>"
                                  "<barLabel bar-offset=\"1200\" above=\"yes\"/><barLabel bar-offset=\"1200\"/></bar>"),
                 QStringLiteral("Multiple bar widgets at offset 1200, row 0, above 0 for tag barLabel"));
        QCOMPARE(bar.WidgetCount(), 3);
    }
    {
        TTestBar bar;
        // Here the widget fails on its own attribute and not on its place. It must be deleted all
        // the same, while the label before it, at the default offset 0, stays.
        QCOMPARE(readTestBar(bar, "<bar><barLabel/><barLabel bar-offset=\"600\" size=\"2\"/></bar>"),
                 QStringLiteral("Unrecognised widget attribute name=size value=2"));
        QCOMPARE(bar.WidgetCount(), 1);
        QCOMPARE(TTestBarWidget::alive, before + 1);
    }
    // All the bars are destroyed by now, so this also checks that a bar deletes the widgets it
    // holds.
    QCOMPARE(TTestBarWidget::alive, before);
}

void tst_NotationBarDocument::widgetKindsShareTheBarsPlaces_data()
{
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("widgets");
    // Being a jazz chord puts the widget above without an above attribute. The chord is at offset
    // 0, row 0, above 1 and the label at 0, 0, 0, so they do not collide.
    QTest::newRow("a jazz chord stands above a label") << QByteArray("<chord is-jazz=\"yes\"/><barLabel>x</barLabel>")
                                                       << QString() << 2;
    QTest::newRow("a chord and a label below") << QByteArray("<chord chord-num=\"5\"/><barLabel>x</barLabel>")
                                               << "Multiple bar widgets at offset 0, row 0, above 0 for tag barLabel" << 1;
    // The reverse case: the label is placed above by its attribute, the chord by is-jazz, and both
    // end up at offset 4800, row 0, above 1.
    QTest::newRow("a label above and a jazz chord")
        << QByteArray("<barLabel bar-offset=\"4800\" above=\"yes\"/><chord bar-offset=\"4800\" is-jazz=\"yes\"/>")
        << "Multiple bar widgets at offset 4800, row 0, above 1 for tag chord" << 1;
    QTest::newRow("another row") << QByteArray("<chord/><barLabelFiguredBass row=\"1\">6</barLabelFiguredBass>")
                                 << QString() << 2;
}

// The bar makes each kind its element names and keeps one widget per place, whatever kind.
void tst_NotationBarDocument::widgetKindsShareTheBarsPlaces()
{
    QFETCH(QByteArray, children);
    QFETCH(QString, message);
    QFETCH(int, widgets);
    TNotationBar bar;
    QCOMPARE(readBar(bar, "<bar>" + children + "</bar>"), message);
    QCOMPARE(bar.WidgetCount(), widgets);
    // Only a successful reading has all children to write back. Index 1 with automatic types keeps
    // bar attributes out of the text, so just the children remain to be compared.
    if (message.isEmpty())
        QCOMPARE(writeBar(bar, 1, true, false), "<bar>" + children + "</bar>");
}

void tst_NotationBarDocument::checkedOnlyOnCheckableWidgets()
{
    TNotationBar bar;
    // Must come before the reading that causes the warning. Qt Test also fails the test if the
    // announced message never arrives, so this checks that the warning is given.
    QTest::ignoreMessage(QtWarningMsg, "Unexpected 'checked' attribute in bwtLabel");
    QCOMPARE(readBar(bar, "<bar><barLabel above=\"yes\" checked=\"yes\">a</barLabel>"
                          "<libraryCheckBox bar-offset=\"2400\" checked=\"yes\" text-halign=\"Left\">b</libraryCheckBox>"
                          "</bar>"),
             QString());
    QCOMPARE(bar.WidgetCount(), 2);
    QVERIFY(bar.Widget(0)->above);
    // The attribute on a label is dropped with a warning and does not stop the reading, so the
    // check box after it is still read and keeps its state.
    QVERIFY(!bar.Widget(0)->Checked());
    QVERIFY(bar.Widget(1)->Checked());
}

// The class with Q_OBJECT is defined in this source file, so the moc code is included below it,
// where the full class is known.
QTEST_MAIN(tst_NotationBarDocument)
#include "tst_notation_bar_document.moc"
