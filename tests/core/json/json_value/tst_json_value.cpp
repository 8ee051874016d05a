/*
 * Checks how values travel between JSON and gadgets, QObjects and QVariants by way of Qt
 * properties. The types declared first supply properties with and without a JSON form, and
 * initTestCase registers converters for the two that later slots rely on. The helpers turn JSON
 * into comparable text and back, and pass TValueRecord with its metaobject to the writer and the
 * reader. Slots ending in _data feed rows to the slot of the same name. Members are read in name
 * order, and the first one that cannot be converted ends the reading.
 */
#include "core/json/json_registry.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QPoint>
#include <QtCore/QUuid>
#include <QtGui/QColor>
#include <QtTest/QtTest>

#include <optional>

namespace TValueTestNS {
Q_NAMESPACE

enum TShade : int { shNone, shLight, shDark, shDefault = shNone };
// Makes the enumerator names available at run time. shDefault shares the value 0 with shNone, so 0
// is written as "shNone" while either name can be read.
Q_ENUM_NS(TShade)

} // namespace TValueTestNS

class TValueItem
{
    Q_GADGET
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(QString name MEMBER name)

public:
    // QCOMPARE needs this equality, both for items compared directly and for items held in a
    // QVariant.
    friend bool operator==(const TValueItem &, const TValueItem &) = default;

    // These defaults are neither 0 nor empty, so a test can tell a member left at its default from
    // one that was cleared.
    int number = 7;
    QString name = QStringLiteral("seven");
};

// One property of each kind the writer treats differently, a property without a JSON
// form (point) and one that is only written (derived).
class TValueRecord
{
    Q_GADGET
    Q_PROPERTY(bool flag MEMBER flag)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(qlonglong big MEMBER big)
    Q_PROPERTY(double ratio MEMBER ratio)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QStringList words MEMBER words)
    Q_PROPERTY(QDateTime when MEMBER when)
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QColor colour MEMBER colour)
    Q_PROPERTY(QByteArray bytes MEMBER bytes)
    Q_PROPERTY(TValueTestNS::TShade shade MEMBER shade)
    Q_PROPERTY(TValueItem item MEMBER item)
    Q_PROPERTY(std::optional<int> limit MEMBER limit)
    Q_PROPERTY(QPoint point MEMBER point)
    Q_PROPERTY(int derived READ derived)

public:
    // There is no setter, so the value is written to JSON but a member of that name has no effect
    // when read.
    int derived() const { return count * 2; }

    bool flag = false;
    int count = 0;
    qlonglong big = 0;
    double ratio = 0.5;
    QString title;
    QStringList words;
    QDateTime when;
    QUuid id;
    QColor colour;
    QByteArray bytes;
    TValueTestNS::TShade shade = TValueTestNS::shNone;
    TValueItem item;
    std::optional<int> limit;
    // Differs from QPoint(), so a failed read that reset the point would show.
    QPoint point{1, 2};
};

// Has a metaobject but no properties, which separates an empty record from a null pointer.
class TNoPropertiesRecord
{
    Q_GADGET
};

// A record that declares a name of its base again, as a text.
class TBaseRecord
{
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(QString note MEMBER note)

public:
    int count = 0;
    QString note;
};

// Its metaobject holds two properties named count: the int of the base and the QString declared
// here.
class TDerivedRecord : public TBaseRecord
{
    Q_GADGET
    Q_PROPERTY(QString count MEMBER countText)

public:
    QString countText;
};

// label, layout and level sort in that order. The test of a stopped read needs the unconvertible
// one in the middle.
class TValueObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int level MEMBER level)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QPoint layout MEMBER layout)
    Q_PROPERTY(int twice READ twice)

public:
    int twice() const { return level * 2; }

    int level = 0;
    QString label;
    QPoint layout{3, 4};
};

// Adds a second class level above QObject, so properties must be collected from more than one
// metaobject.
class TDerivedValueObject : public TValueObject
{
    Q_OBJECT
    Q_PROPERTY(bool extra MEMBER extra)

public:
    bool extra = false;
};

namespace {

// Comparing text rather than values also checks member order and number formatting.
QString compact(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // A scalar as the only element of an array, so that its JSON text shows.
    const QString text = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    // For -3 the text is "[-3]", 4 characters long, so mid(1, 2) leaves "-3".
    return text.mid(1, text.size() - 2);
}

// Text that does not parse gives a null document and so an empty object. A bare scalar cannot be
// passed through here.
QJsonValue parse(const char *json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (document.isArray())
        return document.array();
    return document.object();
}

// Gives each property that has both a setter and a JSON form a value other than its default, so
// lost members show in the round trip. The point keeps its default.
TValueRecord filledRecord()
{
    TValueRecord record;
    record.flag = true;
    record.count = 3;
    // Larger than 2147483647, so a cut to 32 bits would change it.
    record.big = 5000000000LL;
    record.ratio = 0.25;
    record.title = QStringLiteral("T");
    record.words = {QStringLiteral("a"), QStringLiteral("b")};
    // UTC gives the fixed ending "Z" in the JSON text, whatever the time zone of the machine. The
    // milliseconds must survive too.
    record.when = QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7, 123), Qt::UTC);
    record.id = QUuid(QStringLiteral("{12345678-1234-5678-9abc-def012345678}"));
    record.colour = QColor(Qt::red);
    record.bytes = "ab";
    record.shade = TValueTestNS::shDark;
    record.item.number = 1;
    record.item.name = QStringLiteral("one");
    record.limit = 4;
    return record;
}

// A list passed by the caller replaces jsonExcludedNames() and is not added to it.
QJsonValue writeRecord(const TValueRecord &record, const QStringList &excluded = jsonExcludedNames())
{
    return gadgetToJson(&record, TValueRecord::staticMetaObject, excluded);
}

// Reads into the record as it stands: members missing from the JSON keep the values they had.
bool readRecord(const QJsonValue &value, TValueRecord *record)
{
    return gadgetFromJson(value, record, TValueRecord::staticMetaObject);
}

} // namespace

class tst_JsonValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void gadgetWrittenAsSortedMembers_data();
    void gadgetWrittenAsSortedMembers();
    void gadgetWriterLeavesOutNullAndExcluded();
    void gadgetRoundTrip();
    void gadgetReaderIgnoresWhatItCannotUse_data();
    void gadgetReaderIgnoresWhatItCannotUse();
    void gadgetReaderConvertsPlainForms_data();
    void gadgetReaderConvertsPlainForms();
    void gadgetReaderStopsAtUnconvertibleMember();
    void gadgetReaderTakesTheDerivedRecordsProperty();
    void qobjectWrittenWithSubclassPropertiesWithoutObjectName();
    void qobjectReadSetsObjectName();
    void qobjectReaderStopsSilently();
    void variantToJson_data();
    void variantToJson();
    void jsonToValue();
};

void tst_JsonValue::initTestCase()
{
    // QtTest runs this slot before the test functions, so the enumeration and the nested record
    // have their converters in time. QPoint is not registered here; the rows for a value without a
    // JSON form depend on that.
    QVERIFY(registerJsonConverters<TValueTestNS::TShade>());
    QVERIFY(registerJsonConverters<TValueItem>());
}

void tst_JsonValue::gadgetWrittenAsSortedMembers_data()
{
    // Column names and types must match the QFETCH lines of the slot that uses them.
    QTest::addColumn<TValueRecord>("record");
    QTest::addColumn<QString>("json");

    // Members sort by name; the empty title and the empty word list stay, the invalid
    // date, the empty bytes, the empty optional and the point (no JSON form) do not.
    QTest::newRow("defaults") << TValueRecord()
                              << R"({"big":0,"colour":"#000000","count":0,"derived":0,"flag":false,)"
                                 R"("id":"00000000-0000-0000-0000-000000000000","item":{"name":"seven","number":7},)"
                                 R"("ratio":0.5,"shade":"shNone","title":"","words":[]})";
    // derived is 3 * 2 = 6. The bytes appear as plain text, and the point is missing here as well,
    // although it holds (1, 2).
    QTest::newRow("filled") << filledRecord()
                            << R"({"big":5000000000,"bytes":"ab","colour":"#ff0000","count":3,"derived":6,"flag":true,)"
                               R"("id":"12345678-1234-5678-9abc-def012345678","item":{"name":"one","number":1},"limit":4,)"
                               R"("ratio":0.25,"shade":"shDark","title":"T","when":"2024-02-29T13:05:07.123Z",)"
                               R"("words":["a","b"]})";
}

void tst_JsonValue::gadgetWrittenAsSortedMembers()
{
    QFETCH(TValueRecord, record);
    QFETCH(QString, json);
    QCOMPARE(compact(writeRecord(record)), json);
}

void tst_JsonValue::gadgetWriterLeavesOutNullAndExcluded()
{
    // No record at all gives JSON null, while a record without properties gives an empty object.
    QVERIFY(gadgetToJson(nullptr, TValueRecord::staticMetaObject, jsonExcludedNames()).isNull());

    TNoPropertiesRecord empty;
    const QJsonValue emptyJson = gadgetToJson(&empty, TNoPropertiesRecord::staticMetaObject, jsonExcludedNames());
    QVERIFY(emptyJson.isObject());
    QVERIFY(emptyJson.toObject().isEmpty());

    // "title" matches exactly and is left out; "Count" matches nothing, so count stays.
    const QJsonObject object = writeRecord(filledRecord(), {QStringLiteral("title"), QStringLiteral("Count")}).toObject();
    QVERIFY(!object.contains(QStringLiteral("title")));
    QVERIFY(object.contains(QStringLiteral("count"))); // exclusion is case-sensitive
}

void tst_JsonValue::gadgetRoundTrip()
{
    const TValueRecord written = filledRecord();
    TValueRecord read;
    // Neither the default nor the written point (1, 2), so a reader that copied or reset it would
    // be noticed.
    read.point = QPoint(8, 9);
    QVERIFY(readRecord(writeRecord(written), &read));

    QCOMPARE(read.flag, written.flag);
    QCOMPARE(read.count, written.count);
    QCOMPARE(read.big, written.big);
    QCOMPARE(read.ratio, written.ratio);
    QCOMPARE(read.title, written.title);
    QCOMPARE(read.words, written.words);
    QCOMPARE(read.when, written.when);
    QCOMPARE(read.id, written.id);
    QCOMPARE(read.colour, written.colour);
    QCOMPARE(read.bytes, written.bytes);
    QCOMPARE(read.shade, written.shade);
    QCOMPARE(read.item, written.item);
    QCOMPARE(read.limit, written.limit);
    // Not written, so the reader's own value stays.
    QCOMPARE(read.point, QPoint(8, 9));
}

void tst_JsonValue::gadgetReaderIgnoresWhatItCannotUse_data()
{
    QTest::addColumn<QJsonValue>("json");

    // None of these rows is an error: the reader returns true and changes nothing, even when the
    // JSON is not an object.
    QTest::newRow("empty object") << QJsonValue(QJsonObject());
    QTest::newRow("number") << QJsonValue(5);
    QTest::newRow("array") << QJsonValue(QJsonArray{1, 2});
    QTest::newRow("null") << QJsonValue();
    // Names are matched by case, so "Count" does not touch count, and a gadget has no objectName.
    QTest::newRow("unknown members") << parse(R"({"Count":5,"nothing":1,"objectName":"x"})");
    QTest::newRow("written-only member") << parse(R"({"derived":99})");
}

void tst_JsonValue::gadgetReaderIgnoresWhatItCannotUse()
{
    QFETCH(QJsonValue, json);
    TValueRecord record = filledRecord();
    QVERIFY(readRecord(json, &record));
    // TValueRecord has no equality operator, so the JSON forms are compared. This does not cover
    // the point, which is never written.
    QCOMPARE(writeRecord(record), writeRecord(filledRecord()));
}

void tst_JsonValue::gadgetReaderConvertsPlainForms_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("enumeration key") << parse(R"({"shade":"shLight"})") << "shade"
                                     << QVariant::fromValue(TValueTestNS::shLight);
    // Both names stand for 0, so the alias compares equal to shNone.
    QTest::newRow("enumeration alias") << parse(R"({"shade":"shDefault"})") << "shade"
                                       << QVariant::fromValue(TValueTestNS::shNone);
    // A property, unlike a list element, also takes the enumerator's number.
    QTest::newRow("enumeration number") << parse(R"({"shade":2})") << "shade" << QVariant::fromValue(TValueTestNS::shDark);
    // What is no enumerator, name or number, reads as -1.
    QTest::newRow("enumeration unknown key") << parse(R"({"shade":"dark"})") << "shade"
                                             << QVariant::fromValue(TValueTestNS::TShade(-1));
    QTest::newRow("enumeration number of no enumerator") << parse(R"({"shade":7})") << "shade"
                                                         << QVariant::fromValue(TValueTestNS::TShade(-1));
    QTest::newRow("enumeration text of no enumerator's number") << parse(R"({"shade":"5"})") << "shade"
                                                                << QVariant::fromValue(TValueTestNS::TShade(-1));
    // "2" is no key but is then taken as the number 2, shDark. The "5" above goes the same way and
    // ends as -1, since no enumerator has that value.
    QTest::newRow("enumeration number as text") << parse(R"({"shade":"2"})") << "shade"
                                                << QVariant::fromValue(TValueTestNS::shDark);
    QTest::newRow("colour name") << parse(R"({"colour":"#00ff00"})") << "colour" << QVariant(QColor(Qt::green));
    QTest::newRow("uuid text") << parse(R"({"id":"12345678-1234-5678-9abc-def012345678"})") << "id"
                               << QVariant(QUuid(QStringLiteral("{12345678-1234-5678-9abc-def012345678}")));
    QTest::newRow("date text") << parse(R"({"when":"2024-02-29T13:05:07.123Z"})") << "when"
                               << QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7, 123), Qt::UTC));
    // The text is converted to the int inside the optional, giving 12.
    QTest::newRow("optional from number text") << parse(R"({"limit":"12"})") << "limit"
                                               << QVariant::fromValue(std::optional<int>(12));
    // Null is a proper value for an optional: it clears the 4 set by filledRecord and does not
    // count as a failure.
    QTest::newRow("optional from null") << parse(R"({"limit":null})") << "limit"
                                        << QVariant::fromValue(std::optional<int>());
    // A nested record starts from its defaults: the missing name stays "seven".
    TValueItem item;
    item.number = 2;
    // The filled record's item is named "one", and that name does not survive: a nested record is
    // replaced as a whole, not merged.
    QTest::newRow("nested record") << parse(R"({"item":{"number":2}})") << "item" << QVariant::fromValue(item);
}

void tst_JsonValue::gadgetReaderConvertsPlainForms()
{
    QFETCH(QJsonValue, json);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    TValueRecord record = filledRecord();
    QVERIFY(readRecord(json, &record));
    // An unknown property name gives index -1, an invalid property and an invalid QVariant, so a
    // misspelt row fails the comparison below.
    const QMetaProperty metaProperty =
        TValueRecord::staticMetaObject.property(TValueRecord::staticMetaObject.indexOfProperty(qPrintable(property)));
    QCOMPARE(metaProperty.readOnGadget(&record), expected);
}

void tst_JsonValue::gadgetReaderStopsAtUnconvertibleMember()
{
    // Members are visited in name order: count before point, title after it.
    TValueRecord record;
    // Announced before the read, since the reader reports the member it stops at. The pattern
    // wants the property name first and the refused value after it.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^point .*\"x\"")));
    QVERIFY(!readRecord(parse(R"({"title":"late","point":"x","count":5})"), &record));
    // There is no rollback. count was set before the stop, so a false result can leave a partly
    // changed record, while title was never reached.
    QCOMPARE(record.count, 5);
    QCOMPARE(record.title, QString());
    QCOMPARE(record.point, QPoint(1, 2));
}

// A derived record's own property takes a member its base also names; the base's other
// properties are read as well, and the base record read on its own keeps its own.
void tst_JsonValue::gadgetReaderTakesTheDerivedRecordsProperty()
{
    // The count is a text, which suits both properties of that name: the derived record keeps "7"
    // and the base converts it to 7.
    const QJsonValue json = parse(R"({"count":"7","note":"n"})");
    TDerivedRecord derived;
    QVERIFY(gadgetFromJson(json, &derived, TDerivedRecord::staticMetaObject));
    QCOMPARE(derived.countText, QStringLiteral("7"));
    // Only the derived property receives the member; the int of the same name in the base stays
    // untouched.
    QCOMPARE(derived.count, 0);
    QCOMPARE(derived.note, QStringLiteral("n"));

    TBaseRecord base;
    // The metaobject passed in decides which count is seen, so the same JSON now fills the int.
    QVERIFY(gadgetFromJson(json, &base, TBaseRecord::staticMetaObject));
    QCOMPARE(base.count, 7);
    QCOMPARE(base.note, QStringLiteral("n"));
}

void tst_JsonValue::qobjectWrittenWithSubclassPropertiesWithoutObjectName()
{
    QVERIFY(qobjectToJson(nullptr, jsonExcludedNames()).isNull());

    TDerivedValueObject object;
    // Empty texts are written too, but a real name makes sure that its absence below comes from
    // the exclusion.
    object.setObjectName(QStringLiteral("named"));
    object.level = 2;
    object.label = QStringLiteral("L");
    object.extra = true;
    // Properties of both classes share one sorted object. twice is 2 * 2 = 4, and layout is
    // missing because QPoint has no JSON form.
    QCOMPARE(compact(qobjectToJson(&object, jsonExcludedNames())), R"({"extra":true,"label":"L","level":2,"twice":4})");
}

void tst_JsonValue::qobjectReadSetsObjectName()
{
    TDerivedValueObject object;
    // objectName is accepted when reading, although it is left out when writing. The 1 for twice
    // is ignored, so twice() gives 3 * 2 = 6.
    QVERIFY(qobjectFromJson(parse(R"({"objectName":"restored","level":3,"extra":true,"twice":1})"), &object));
    QCOMPARE(object.objectName(), QStringLiteral("restored"));
    QCOMPARE(object.level, 3);
    QVERIFY(object.extra);
    QCOMPARE(object.twice(), 6);
}

void tst_JsonValue::qobjectReaderStopsSilently()
{
    // Name order: label, layout (no conversion from text), level.
    TValueObject object;
    // Turns any warning from here to the end of the slot into a failure, so the false result has
    // to come without one.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QVERIFY(!qobjectFromJson(parse(R"({"level":9,"layout":"x","label":"first"})"), &object));
    // As with gadgets, what was read before the stop stays: label is set, and level keeps its 0.
    QCOMPARE(object.label, QStringLiteral("first"));
    QCOMPARE(object.level, 0);
}

void tst_JsonValue::variantToJson_data()
{
    // The json column holds what compact() makes of the result, so scalars appear without
    // brackets.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("json");

    QTest::newRow("invalid") << QVariant() << "null";
    QTest::newRow("int") << QVariant(-3) << "-3";
    QTest::newRow("bool") << QVariant(true) << "true";
    // 2 to the power of 40, beyond 32 bits, must be written digit for digit.
    QTest::newRow("qlonglong") << QVariant(qlonglong(1) << 40) << "1099511627776";
    // A null QString still gives "", but the empty byte array in the next row gives null. A record
    // therefore keeps an empty title and drops empty bytes.
    QTest::newRow("empty string") << QVariant(QString()) << R"("")";
    QTest::newRow("empty byte array") << QVariant(QByteArray()) << "null";
    QTest::newRow("invalid date-time") << QVariant(QDateTime()) << "null";
    QTest::newRow("string list") << QVariant(QStringList{QStringLiteral("x")}) << R"(["x"])";
    QTest::newRow("variant map") << QVariant(QVariantMap{{QStringLiteral("b"), 1}, {QStringLiteral("a"), true}})
                                 << R"({"a":true,"b":1})";
    // A null inside a ready-made JSON object is kept, unlike a record's property that turns into
    // null.
    QTest::newRow("json object") << QVariant(QJsonObject{{QStringLiteral("k"), QJsonValue()}}) << R"({"k":null})";
    QTest::newRow("json array") << QVariant(QJsonArray{1, QStringLiteral("s")}) << R"([1,"s"])";
    QTest::newRow("json value") << QVariant::fromValue(QJsonValue(QStringLiteral("v"))) << R"("v")";
    QTest::newRow("colour") << QVariant(QColor(Qt::red)) << R"("#ff0000")";
    // Only red, green and blue are written, so the alpha of 10 cannot be restored from the JSON.
    QTest::newRow("colour alpha dropped") << QVariant(QColor(0, 0, 255, 10)) << R"("#0000ff")";
    QTest::newRow("float") << QVariant(1.5f) << "1.5";
    // Having no form gives null and not an error, which is also why records leave such a property
    // out.
    QTest::newRow("no JSON form") << QVariant(QPoint(1, 2)) << "null";
    // This row and the next need the registrations made in initTestCase.
    QTest::newRow("registered enumeration") << QVariant::fromValue(TValueTestNS::shLight) << R"("shLight")";
    QTest::newRow("registered record") << QVariant::fromValue(TValueItem()) << R"({"name":"seven","number":7})";
}

void tst_JsonValue::variantToJson()
{
    QFETCH(QVariant, value);
    QFETCH(QString, json);
    // The leading colons are needed: inside the class the plain name means this slot, not the
    // function under test.
    QCOMPARE(compact(::variantToJson(value)), json);
}

void tst_JsonValue::jsonToValue()
{
    // One flag serves all the calls, so each must set it. The last check of it shows that an
    // earlier true is overwritten.
    bool ok = false;
    QCOMPARE(::jsonToValue<int>(QJsonValue(5), &ok), 5);
    QVERIFY(ok);
    QCOMPARE(::jsonToValue<int>(QJsonValue(QStringLiteral("12")), &ok), 12);
    QVERIFY(ok);
    QCOMPARE(::jsonToValue<QString>(QJsonValue(QStringLiteral("a")), &ok), QStringLiteral("a"));
    QVERIFY(ok);

    TValueItem item;
    item.number = 4;
    // The name is missing from the JSON and keeps its default, so the result equals an item with
    // only its number changed.
    QCOMPARE(::jsonToValue<TValueItem>(parse(R"({"number":4})"), &ok), item);
    QVERIFY(ok);

    // A failed conversion returns a default-constructed value, here (0, 0). That is also a valid
    // point, so only the flag tells the two apart.
    QCOMPARE(::jsonToValue<QPoint>(QJsonValue(QStringLiteral("x")), &ok), QPoint());
    QVERIFY(!ok);
    QCOMPARE(::jsonToValue<QPoint>(QJsonValue(QStringLiteral("x"))), QPoint()); // without a flag
}

// The gadgets, the namespace and the QObject classes above all get their metaobjects from the moc
// output included next.
QTEST_MAIN(tst_JsonValue)
#include "tst_json_value.moc"
