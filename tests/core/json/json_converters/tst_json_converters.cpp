/*
 * Checks how C++ values turn into JSON and back through converters registered with Qt's type
 * system. initTestCase() registers the types defined here before the other slots run. toJson()
 * writes through variantToJson(); fromJson() and fromJsonReference() read through QVariant, from a
 * JSON value and from a reference into an object. The expected JSON is mostly compared as compact
 * text, and the failure cases settle what a wrong kind of value becomes: a default, -1, an empty
 * container or a null pointer.
 */
#include "core/int_text_list.h"
#include "core/json/json_registry.h"

#include <QtCore/QIODevice>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

#include <algorithm>
#include <optional>

namespace TConvTestNS {
// Gives the namespace a meta-object, without which Q_ENUM_NS could not make the key names
// available. The values of TColour leave a gap at 3 and 4, and clNone and clDefault share 0, so
// the tests can try a number without a key and a number with two.
Q_NAMESPACE

enum TColour : int { clNone, clRed, clGreen, clBlue = 5, clDefault = clNone };
Q_ENUM_NS(TColour)

enum class TSize { Small, Large };
Q_ENUM_NS(TSize)

} // namespace TConvTestNS

using TConvTestNS::TColour;

// A record whose JSON members are its two properties. The comparison operator is needed by
// QCOMPARE, also for lists and maps of records.
class TConvItem
{
    Q_GADGET
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(QString name MEMBER name)

public:
    TConvItem() = default;
    TConvItem(int number, const QString &name) : number(number), name(name) {}
    friend bool operator==(const TConvItem &, const TConvItem &) = default;

    // The defaults are neither 0 nor empty, so a member left alone can be told from one that was
    // read as zero or as empty text.
    int number = 7;
    QString name = QStringLiteral("seven");
};

// Stands for a standard MIDI file: writes its bytes as they are and accepts bytes that
// begin with a header chunk tag.
class TFakeMidiFile
{
public:
    // The argument is ignored; it lets the tests create the object with a number, as in
    // TMidiPtr::create(0).
    explicit TFakeMidiFile(int) {}

    // Returns an empty string on success and the error text otherwise. That text reappears in the
    // warning midiFileUnreadableWarns() expects, so the two must be changed together. maxBar is
    // recorded even when the bytes are refused.
    QString loadFromBlob(const QByteArray &blob, int maxBar)
    {
        barLimit = maxBar;
        if (!blob.startsWith("MThd"))
            return QStringLiteral("Unable to read MIDI header chunk.");
        bytes = blob;
        return QString();
    }
    bool write(QIODevice *device) { return device->write(bytes) == bytes.size(); }

    QByteArray bytes;
    int barLimit = 0;
};

// A type with a JSON form of its own.
struct TCustomValue
{
    int x = 0;
};

// The specialisation has to stand before the first use of the converter for TCustomValue, here its
// registration in initTestCase().
template<>
struct TJsonCustomConverter<TCustomValue>
{
    static QJsonValue toJson(const TCustomValue &value) { return QStringLiteral("x=%1").arg(value.x); }
    // mid(2) skips "x=", so "x=4" gives 4. A value that is not text reads as an empty string and
    // gives 0.
    static TCustomValue fromJson(const QJsonValue &value) { return TCustomValue{value.toString().mid(2).toInt()}; }
};

using TConvItemPtr = QSharedPointer<TConvItem>;
using TMidiPtr = QSharedPointer<TFakeMidiFile>;
using TItemMap = QMap<int, TConvItem>;
using TItemMap2 = QMap<int, TItemMap>;
using TItemMap3 = QMap<int, TItemMap2>;

namespace {

// Through the type system, as a record's writer and reader reach the converters.
template<class T>
QJsonValue toJson(const T &value)
{
    return variantToJson(QVariant::fromValue(value));
}

template<class T>
T fromJson(const QJsonValue &json)
{
    // QVariant finds the converter registered from QJsonValue to T. With none, value<T>() would
    // give a default-constructed T and no error, so a missing registration shows up as a wrong
    // value.
    return QVariant::fromValue(json).value<T>();
}

// The reader of a record hands members over as references into their object.
template<class T>
T fromJsonReference(const QJsonValue &json)
{
    const QJsonObject holder{{QStringLiteral("m"), json}};
    // The iterator of a const object yields a reference type, not a QJsonValue, so the variant has
    // another type and needs a converter of its own. holder must live until the conversion is
    // done, which it does here.
    return QVariant::fromValue(holder.constBegin().value()).value<T>();
}

QString compact(const QJsonValue &value)
{
    // QJsonDocument takes an array or an object but no bare value, so the value is wrapped in an
    // array and the two brackets are cut off again: "[2.5]" gives "2.5".
    const QString text = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return text.mid(1, text.size() - 2);
}

QJsonValue parse(const char *json)
{
    // Wrapped in an array for the same reason as in compact(). Malformed text would give an
    // undefined value, not an error.
    return QJsonDocument::fromJson(QByteArray("[") + json + "]").array().at(0);
}

const QString midiPrefix = QStringLiteral("data:audio/midi;base64,");

} // namespace

class tst_JsonConverters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void enumerationWrittenAsFirstKey_data();
    void enumerationWrittenAsFirstKey();
    void enumerationReadFromKeyOnly_data();
    void enumerationReadFromKeyOnly();
    void scopedEnumerationHoldsMinusOne();
    void recordFromAnyValue_data();
    void recordFromAnyValue();
    void sharedRecord();
    void optionalWritten_data();
    void optionalWritten();
    void optionalRead();
    void listsOfValues();
    void listsOfRecordsAndPointers();
    void intSet();
    void intMapWrittenByKeyText();
    void intMapNestedRoundTrip();
    void intMapSkipsNonIntegerKeys();
    void midiFileAsDataUrl();
    void midiFileRejectedSilently_data();
    void midiFileRejectedSilently();
    void midiFileUnreadableWarns_data();
    void midiFileUnreadableWarns();
    void customConverter();
};

// Qt Test runs this before the other slots, and if it fails they are skipped. std::optional<int>,
// QList<int>, QSet<int> and TIntTextList also convert in the tests below without being registered
// here.
void tst_JsonConverters::initTestCase()
{
    QVERIFY(registerJsonConverters<TColour>());
    QVERIFY(registerJsonConverters<TConvTestNS::TSize>());
    QVERIFY(registerJsonConverters<TConvItem>());
    QVERIFY(registerJsonConverters<TConvItemPtr>());
    QVERIFY(registerJsonConverters<std::optional<TConvItem>>());
    QVERIFY(registerJsonConverters<std::optional<TColour>>());
    QVERIFY(registerJsonConverters<QList<TConvItem>>());
    QVERIFY(registerJsonConverters<QList<TColour>>());
    QVERIFY(registerJsonConverters<QList<TConvItemPtr>>());
    QVERIFY(registerJsonConverters<TItemMap>());
    QVERIFY(registerJsonConverters<TItemMap2>());
    QVERIFY(registerJsonConverters<TItemMap3>());
    QVERIFY(registerJsonConverters<TMidiPtr>());
    QVERIFY(registerJsonConverters<TCustomValue>());
}

void tst_JsonConverters::enumerationWrittenAsFirstKey_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("json");

    // Both clNone and clDefault stand for 0; the key declared first is the one written.
    QTest::newRow("alias never written") << QVariant::fromValue(TConvTestNS::clNone) << R"("clNone")";
    // clBlue is the fourth key but has the value 5, so this fails if value and position are mixed
    // up.
    QTest::newRow("numbered") << QVariant::fromValue(TConvTestNS::clBlue) << R"("clBlue")";
    // Not null, so a record keeps the member; it reads back as -1.
    QTest::newRow("no enumerator") << QVariant::fromValue(TColour(3)) << R"("")";
    QTest::newRow("scoped") << QVariant::fromValue(TConvTestNS::TSize::Large) << R"("Large")";
}

void tst_JsonConverters::enumerationWrittenAsFirstKey()
{
    QFETCH(QVariant, value);
    QFETCH(QString, json);
    QCOMPARE(compact(variantToJson(value)), json);
}

void tst_JsonConverters::enumerationReadFromKeyOnly_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<int>("value");

    // -1 stands for "not understood" in this table. It is the value of no enumerator, whereas 0
    // would look like a valid clNone.
    QTest::newRow("key") << QJsonValue(QStringLiteral("clGreen")) << 2;
    QTest::newRow("numbered key") << QJsonValue(QStringLiteral("clBlue")) << 5;
    QTest::newRow("alias") << QJsonValue(QStringLiteral("clDefault")) << 0;
    QTest::newRow("qualified by namespace") << QJsonValue(QStringLiteral("TConvTestNS::clRed")) << 1;
    QTest::newRow("other letter case") << QJsonValue(QStringLiteral("clred")) << -1;
    QTest::newRow("unknown key") << QJsonValue(QStringLiteral("clPink")) << -1;
    QTest::newRow("empty text") << QJsonValue(QString()) << -1;
    // 1 is the value of clRed, yet numbers are not accepted in place of key names.
    QTest::newRow("number") << QJsonValue(1) << -1;
    QTest::newRow("null") << QJsonValue() << -1;
}

void tst_JsonConverters::enumerationReadFromKeyOnly()
{
    QFETCH(QJsonValue, json);
    QFETCH(int, value);
    QCOMPARE(int(fromJson<TColour>(json)), value);
    // A value and a reference reach different converters, so the same rows go through both.
    QCOMPARE(int(fromJsonReference<TColour>(json)), value);
}

void tst_JsonConverters::scopedEnumerationHoldsMinusOne()
{
    QCOMPARE(int(fromJson<TConvTestNS::TSize>(QJsonValue(QStringLiteral("Large")))), 1);
    // A scoped enumeration has int as its underlying type unless told otherwise, so it can hold -1
    // although no enumerator has that value.
    QCOMPARE(int(fromJson<TConvTestNS::TSize>(QJsonValue(QStringLiteral("Huge")))), -1);
    QCOMPARE(int(fromJsonReference<TConvTestNS::TSize>(QJsonValue(2))), -1);
}

void tst_JsonConverters::recordFromAnyValue_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<TConvItem>("expected");

    QTest::newRow("null") << QJsonValue() << TConvItem();
    QTest::newRow("number") << QJsonValue(3) << TConvItem();
    // The text "{}" is not parsed as JSON; being a string and not an object, it gives the
    // defaults.
    QTest::newRow("string") << QJsonValue(QStringLiteral("{}")) << TConvItem();
    QTest::newRow("array") << parse(R"([{"number":1}])") << TConvItem();
    // number is read as 1, while name keeps the "seven" of the default-constructed record.
    QTest::newRow("missing member keeps default") << parse(R"({"number":1})") << TConvItem(1, QStringLiteral("seven"));
    QTest::newRow("unknown member ignored") << parse(R"({"name":"x","other":2})") << TConvItem(7, QStringLiteral("x"));
}

void tst_JsonConverters::recordFromAnyValue()
{
    QFETCH(QJsonValue, json);
    QFETCH(TConvItem, expected);
    QCOMPARE(fromJson<TConvItem>(json), expected);
    QCOMPARE(fromJsonReference<TConvItem>(json), expected);
}

void tst_JsonConverters::sharedRecord()
{
    QVERIFY(toJson(TConvItemPtr()).isNull());
    // QJsonObject orders its members by name, so "name" comes before "number" whatever the order
    // of declaration.
    QCOMPARE(compact(toJson(TConvItemPtr::create(1, QStringLiteral("one")))), R"({"name":"one","number":1})");

    // Null gives a null pointer here, while a plain TConvItem read from null gets its defaults.
    QVERIFY(fromJson<TConvItemPtr>(QJsonValue()).isNull());
    QVERIFY(fromJsonReference<TConvItemPtr>(QJsonValue()).isNull());
    // Anything but null is a record, with defaults where the value is not an object.
    const TConvItemPtr fromNumber = fromJson<TConvItemPtr>(QJsonValue(5));
    QVERIFY(fromNumber);
    QCOMPARE(*fromNumber, TConvItem());
    const TConvItemPtr read = fromJsonReference<TConvItemPtr>(parse(R"({"number":3})"));
    QVERIFY(read);
    QCOMPARE(*read, TConvItem(3, QStringLiteral("seven")));
}

void tst_JsonConverters::optionalWritten_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("json");

    QTest::newRow("empty int") << QVariant::fromValue(std::optional<int>()) << "null";
    // An optional holding 0 or an empty text is written as that value; null is kept for the one
    // that holds nothing.
    QTest::newRow("zero") << QVariant::fromValue(std::optional<int>(0)) << "0";
    QTest::newRow("empty text") << QVariant::fromValue(std::optional<QString>(QString())) << R"("")";
    QTest::newRow("float") << QVariant::fromValue(std::optional<float>(2.5f)) << "2.5";
    QTest::newRow("enumeration") << QVariant::fromValue(std::optional<TColour>(TConvTestNS::clRed)) << R"("clRed")";
    QTest::newRow("empty record") << QVariant::fromValue(std::optional<TConvItem>()) << "null";
    QTest::newRow("record") << QVariant::fromValue(std::optional<TConvItem>(TConvItem(2, QStringLiteral("b"))))
                            << R"({"name":"b","number":2})";
}

void tst_JsonConverters::optionalWritten()
{
    QFETCH(QVariant, value);
    QFETCH(QString, json);
    QCOMPARE(compact(variantToJson(value)), json);
}

void tst_JsonConverters::optionalRead()
{
    QCOMPARE(fromJson<std::optional<int>>(QJsonValue()), std::nullopt);
    QCOMPARE(fromJsonReference<std::optional<TConvItem>>(QJsonValue()), std::nullopt);
    QCOMPARE(fromJson<std::optional<int>>(QJsonValue(4)), std::optional<int>(4));
    // Text holding a number is converted for int, unlike for enumerations, where a number is
    // refused.
    QCOMPARE(fromJson<std::optional<int>>(QJsonValue(QStringLiteral("12"))), std::optional<int>(12));
    // Anything but null engages the optional, with the default when nothing converts.
    QCOMPARE(fromJson<std::optional<int>>(parse("{}")), std::optional<int>(0));
    QCOMPARE(fromJson<std::optional<float>>(QJsonValue(2.5)), std::optional<float>(2.5f));
    QCOMPARE(fromJson<std::optional<QString>>(QJsonValue(QStringLiteral("a"))), std::optional<QString>(QStringLiteral("a")));
    QCOMPARE(fromJson<std::optional<TColour>>(QJsonValue(QStringLiteral("clGreen"))),
             std::optional<TColour>(TConvTestNS::clGreen));
    // The enumeration's own converter comes first, and it knows key names only.
    QCOMPARE(fromJson<std::optional<TColour>>(QJsonValue(1)), std::optional<TColour>(TColour(-1)));
    // A string is no record, but it is not null either, so the optional holds a record with
    // defaults.
    QCOMPARE(fromJsonReference<std::optional<TConvItem>>(QJsonValue(QStringLiteral("x"))),
             std::optional<TConvItem>(TConvItem()));
}

void tst_JsonConverters::listsOfValues()
{
    QCOMPARE(compact(toJson(QList<int>())), "[]");
    QCOMPARE(compact(toJson(QList<int>{3, -1})), "[3,-1]");
    QCOMPARE(fromJson<QList<int>>(parse("[]")), QList<int>());
    // Anything that is not an array gives an empty list, whether an object or, as in the next
    // line, a number.
    QCOMPARE(fromJson<QList<int>>(parse(R"({"a":1})")), QList<int>());
    QCOMPARE(fromJsonReference<QList<int>>(QJsonValue(5)), QList<int>());
    // An element that does not convert takes its place as 0.
    QCOMPARE(fromJson<QList<int>>(parse(R"([1,"x",3])")), (QList<int>{1, 0, 3}));

    // The cast comes before the shift, because 1 << 40 would overflow an int. The result needs
    // more than 32 bits, so a converter going through int would lose it.
    const QList<qlonglong> big{qlonglong(1) << 40, -2};
    QCOMPARE(compact(toJson(big)), "[1099511627776,-2]");
    QCOMPARE(fromJsonReference<QList<qlonglong>>(toJson(big)), big);

    // 3 has no key and is written as "", which reads back as -1: such a value does not survive a
    // round trip.
    const QList<TColour> colours{TConvTestNS::clRed, TColour(3)};
    QCOMPARE(compact(toJson(colours)), R"(["clRed",""])");
    // Inside a list only key names are understood.
    QCOMPARE(fromJson<QList<TColour>>(parse(R"(["clGreen",2,"bad",""])")),
             (QList<TColour>{TConvTestNS::clGreen, TColour(-1), TColour(-1), TColour(-1)}));

    // A list also converts to an array.
    QCOMPARE(QVariant::fromValue(QList<int>{1, 2}).value<QJsonArray>(), (QJsonArray{1, 2}));
}

void tst_JsonConverters::listsOfRecordsAndPointers()
{
    const QList<TConvItem> items{TConvItem(1, QStringLiteral("a")), TConvItem()};
    QCOMPARE(compact(toJson(items)), R"([{"name":"a","number":1},{"name":"seven","number":7}])");
    QCOMPARE(fromJsonReference<QList<TConvItem>>(toJson(items)), items);

    const TIntTextList intTexts{{1, QStringLiteral("a")}, {2, QStringLiteral("b")}};
    // The member names are the property names of TIntText, sorted by QJsonObject: "text" before
    // "value".
    QCOMPARE(compact(toJson(intTexts)), R"([{"text":"a","value":1},{"text":"b","value":2}])");
    QCOMPARE(fromJson<TIntTextList>(toJson(intTexts)), intTexts);

    // A null pointer keeps its place as null.
    const QList<TConvItemPtr> pointers{TConvItemPtr(), TConvItemPtr::create(2, QStringLiteral("b"))};
    QCOMPARE(compact(toJson(pointers)), R"([null,{"name":"b","number":2}])");
    const QList<TConvItemPtr> read = fromJson<QList<TConvItemPtr>>(toJson(pointers));
    QCOMPARE(read.size(), 2);
    QVERIFY(read.at(0).isNull());
    // Checked before the next line dereferences it.
    QVERIFY(read.at(1));
    QCOMPARE(*read.at(1), TConvItem(2, QStringLiteral("b")));
}

void tst_JsonConverters::intSet()
{
    QCOMPARE(compact(toJson(QSet<int>())), "[]");
    QCOMPARE(fromJson<QSet<int>>(parse("[]")), QSet<int>());

    // The order is the set's own and may differ between runs: compare the members.
    const QJsonArray array = toJson(QSet<int>{3, 1, 2}).toArray();
    QList<int> members;
    for (const QJsonValue &element : array) {
        // toInt() gives 0 for an element that is no number, so the kind is checked first.
        QVERIFY(element.isDouble());
        members.append(element.toInt());
    }
    std::sort(members.begin(), members.end());
    QCOMPARE(members, (QList<int>{1, 2, 3}));

    // Repeated numbers collapse: four elements give two members.
    QCOMPARE(fromJsonReference<QSet<int>>(parse("[2,1,2,1]")), (QSet<int>{1, 2}));
    QCOMPARE(fromJson<QSet<int>>(parse(R"("1,2")")), QSet<int>());
}

void tst_JsonConverters::intMapWrittenByKeyText()
{
    const TItemMap map{{2, TConvItem(2, QStringLiteral("b"))}, {9, TConvItem()}, {10, TConvItem(10, QString())},
                       {-3, TConvItem(-3, QStringLiteral("m"))}};
    // The object sorts its members by name text: "10" before "2" before "9".
    const QString json = R"({"-3":{"name":"m","number":-3},"10":{"name":"","number":10},)"
                         R"("2":{"name":"b","number":2},"9":{"name":"seven","number":7}})";
    QCOMPARE(compact(toJson(map)), json);
    // The order of the names does not matter on reading, since QMap sorts by the number again: -3,
    // 2, 9, 10.
    QCOMPARE(fromJson<TItemMap>(toJson(map)), map);
    QCOMPARE(QVariant::fromValue(map).value<QJsonObject>(), toJson(map).toObject());

    QCOMPARE(compact(toJson(TItemMap())), "{}");
    QCOMPARE(fromJson<TItemMap>(parse("{}")), TItemMap());
    QCOMPARE(fromJson<TItemMap>(parse("[1]")), TItemMap());
}

void tst_JsonConverters::intMapNestedRoundTrip()
{
    // Three levels of keys; the entry for 8 holds an empty map, which has to come back as "{}" and
    // not vanish.
    const TItemMap3 map{{1, {{2, {{3, TConvItem()}}}}},
                        {4, {{5, {{6, TConvItem(6, QStringLiteral("f"))}, {7, TConvItem()}}}, {8, {}}}}};
    QCOMPARE(compact(toJson(map)), R"({"1":{"2":{"3":{"name":"seven","number":7}}},)"
                                   R"("4":{"5":{"6":{"name":"f","number":6},"7":{"name":"seven","number":7}},"8":{}}})");
    QCOMPARE(fromJson<TItemMap3>(toJson(map)), map);
    QCOMPARE(fromJsonReference<TItemMap3>(toJson(map)), map);
}

void tst_JsonConverters::intMapSkipsNonIntegerKeys()
{
    // "abc" sorts after "0"; read as key 0 it would replace the real entry.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("invalid key.*\"abc\"")));
    // The expected warning must be announced before this call, and the test fails if it does not
    // come. The bad key is dropped and reading goes on: "5", which sorts between "0" and "abc", is
    // kept, and both entries take "seven" from the defaults.
    const TItemMap read = fromJson<TItemMap>(parse(R"({"0":{"number":1},"abc":{"number":2},"5":{"number":5}})"));
    QCOMPARE(read, (TItemMap{{0, TConvItem(1, QStringLiteral("seven"))}, {5, TConvItem(5, QStringLiteral("seven"))}}));
}

void tst_JsonConverters::midiFileAsDataUrl()
{
    QVERIFY(toJson(TMidiPtr()).isNull());

    const TMidiPtr file = TMidiPtr::create(0);
    file->bytes = "MThd";
    // Base64 turns 3 bytes into 4 characters. The 4 bytes of "MThd" split into 3 and 1: "TVRo",
    // then "ZA==" with two padding signs.
    QCOMPARE(toJson(file), QJsonValue(QStringLiteral("data:audio/midi;base64,TVRoZA==")));

    const TMidiPtr read = fromJsonReference<TMidiPtr>(QJsonValue(QStringLiteral("data:audio/midi;base64,TVRoZA==")));
    QVERIFY(read);
    QCOMPARE(read->bytes, QByteArray("MThd"));
    QCOMPARE(read->barLimit, -1); // every event kept

    // Every byte value travels; characters outside the Base64 alphabet are skipped.
    QByteArray all("MThd");
    // An int counter, since a char could not count to 256. The tag in front makes loadFromBlob()
    // accept the bytes, so 260 of them travel.
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    file->bytes = all;
    QCOMPARE(fromJson<TMidiPtr>(toJson(file))->bytes, all);
    QCOMPARE(fromJson<TMidiPtr>(QJsonValue(midiPrefix + QStringLiteral("TVRo\nZA==")))->bytes, QByteArray("MThd"));
}

void tst_JsonConverters::midiFileRejectedSilently_data()
{
    QTest::addColumn<QJsonValue>("json");

    // The prefix is compared with its case, so this is not taken for a MIDI file at all.
    QTest::newRow("prefix in other case") << QJsonValue(QStringLiteral("data:audio/MIDI;base64,TVRoZA=="));
    QTest::newRow("no prefix") << QJsonValue(QStringLiteral("TVRoZA=="));
    QTest::newRow("empty text") << QJsonValue(QString());
    QTest::newRow("number") << QJsonValue(1);
    QTest::newRow("null") << QJsonValue();
}

void tst_JsonConverters::midiFileRejectedSilently()
{
    QFETCH(QJsonValue, json);
    // Set before the conversion, so that a warning during it fails the test. Values that do not
    // start with the prefix give a null pointer without a message.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QVERIFY(fromJson<TMidiPtr>(json).isNull());
}

void tst_JsonConverters::midiFileUnreadableWarns_data()
{
    QTest::addColumn<QJsonValue>("json");

    QTest::newRow("not a MIDI file") << QJsonValue(midiPrefix + QString::fromLatin1(QByteArray("junk").toBase64()));
    // The prefix fits and the rest decodes to no bytes, which lack the "MThd" tag, so this counts
    // as an unreadable file and not as foreign text.
    QTest::newRow("prefix alone") << QJsonValue(midiPrefix);
}

void tst_JsonConverters::midiFileUnreadableWarns()
{
    QFETCH(QJsonValue, json);
    // Three asterisks followed by the text loadFromBlob() returns. A message given as plain text
    // must match in full, and the test fails if it does not appear.
    QTest::ignoreMessage(QtWarningMsg, "***Unable to read MIDI header chunk.");
    QVERIFY(fromJson<TMidiPtr>(json).isNull());
}

void tst_JsonConverters::customConverter()
{
    // The result is the text built by the specialisation and not an object with a member x, so the
    // type's own form is the one used.
    QCOMPARE(toJson(TCustomValue{3}), QJsonValue(QStringLiteral("x=3")));
    QCOMPARE(fromJsonReference<TCustomValue>(QJsonValue(QStringLiteral("x=4"))).x, 4);
}

QTEST_MAIN(tst_JsonConverters)
#include "tst_json_converters.moc"
