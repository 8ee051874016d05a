/*
 * Checks that the permission types turn into JSON objects of booleans and back through conversions
 * registered with Qt's meta-type system. The data rows carry a QMetaType, so one test body serves
 * several types without naming them: it makes a default value, sets or reads flags through the
 * meta-object and compares whole JSON objects. Reading goes through one helper that converts the
 * same JSON twice and gives an invalid variant when a conversion fails or the two results differ.
 * The last test works on one type directly, because its two read-only flags are computed from
 * counts.
 */
#include "content/user_permissions.h"
#include "core/json/json_value.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaProperty>
#include <QtTest/QtTest>

using namespace TUserPermissions;

namespace {

// The flags of a value as JSON, through the registered converter.
QJsonObject flags(const QVariant &value)
{
    // A value that does not come out as a JSON object gives an empty object here, so a missing
    // conversion shows up as a failed comparison in the tests.
    return variantToJson(value).toObject();
}

// The JSON read into the type through the registered converter from a JSON value, and the
// one from a reference into a JSON object, which the two must agree on.
QVariant readFlags(QMetaType type, const QJsonValue &json)
{
    // convert() works in place: the variant holds the JSON value before the call and the
    // permission type after it.
    QVariant fromValue = QVariant::fromValue(json);
    if (!fromValue.convert(type))
        return QVariant();
    const QJsonObject holder{{QStringLiteral("v"), json}};
    QVariant fromReference = QVariant::fromValue(holder[QStringLiteral("v")]);
    // Differing results are reported like a failed conversion, by an invalid variant, so callers
    // that test isValid() cover both cases.
    if (!fromReference.convert(type) || flags(fromReference) != flags(fromValue))
        return QVariant();
    return fromValue;
}

QJsonObject allFalse(const QStringList &names)
{
    QJsonObject object;
    for (const QString &name : names)
        object.insert(name, false);
    return object;
}

// A default-constructed value (a variant made without a value to copy counts as null).
QVariant defaultValue(QMetaType type)
{
    // create() allocates a default-constructed object that the variant then copies. The original
    // stays ours and has to be destroyed, which is possible at once because the variant no longer
    // needs it.
    void *value = type.create();
    QVariant variant(type, value);
    type.destroy(value);
    return variant;
}

} // namespace

class tst_UserPermissions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsAreAllFalse_data();
    void defaultsAreAllFalse();
    void roundTripKeepsEveryWritableFlag_data();
    void roundTripKeepsEveryWritableFlag();
    void readingTakesOnlyWritableProperties_data();
    void readingTakesOnlyWritableProperties();
    void courseEntriesAndTimeLimitFollowTheirCounts();
};

void tst_UserPermissions::defaultsAreAllFalse_data()
{
    QTest::addColumn<QMetaType>("type");
    QTest::addColumn<QStringList>("keys");
    // The keys stand in the order the type declares its properties, since the list is also
    // compared with the declaration. The JSON comparison does not depend on the order.
    QTest::newRow("users") << QMetaType::fromType<UserFields>()
        << QStringList{"access", "allowances", "apps", "assignments", "classes", "created", "defaultClass",
                       "drillOptions", "email", "externalId", "extraAttempts", "loginName", "mustChangePassword",
                       "name", "password", "showCorrectFeedback", "timeslots", "voicetype"};
    QTest::newRow("classes") << QMetaType::fromType<ClassFields>()
        << QStringList{"courses", "hidden", "name", "syllabi", "teacher", "tests", "users"};
    QTest::newRow("courses") << QMetaType::fromType<CourseFields>()
        << QStringList{"adminHidden", "allowancesEnabled", "allowReview", "app", "assignments", "attemptLimit",
                       "changeTempo", "classes", "copyright", "counterpointOptions", "created", "description",
                       "entryZeroMarks", "entries", "externalId", "extraAttempts", "group", "name",
                       "partWritingOptions", "platform", "showFeedback", "showNavigator", "showReview", "showScore",
                       "timelimit", "timeslots", "transpose"};
    QTest::newRow("questions") << QMetaType::fromType<QuestionFields>() << QStringList{"tags", "customTags"};
    QTest::newRow("syllabi") << QMetaType::fromType<SyllabusFields>()
        << QStringList{"name", "created", "description", "partWritingOptions", "counterpointOptions"};
}

// Each type is found under its full name, declares its flags in the documented order and
// writes every one of them, the read-only ones of courses included.
void tst_UserPermissions::defaultsAreAllFalse()
{
    QFETCH(QMetaType, type);
    QFETCH(QStringList, keys);
    // Looking the name up again only gives the same type when it is registered under exactly that
    // name; an unknown name gives an invalid QMetaType.
    QCOMPARE(QMetaType::fromName(type.name()), type);
    QVERIFY(QByteArray(type.name()).startsWith("TUserPermissions::"));

    // Only a type with a meta-object, such as a gadget, gives a non-null pointer here, so it is
    // checked before the loop uses it.
    const QMetaObject *metaObject = type.metaObject();
    QVERIFY(metaObject);
    QStringList declared;
    for (int i = 0; i < metaObject->propertyCount(); ++i)
        declared.append(QString::fromLatin1(metaObject->property(i).name()));
    QCOMPARE(declared, keys);

    const QVariant value = defaultValue(type);
    const QJsonObject written = flags(value);
    // allFalse() merges equal names into one key, so the size is compared with the list itself as
    // well.
    QCOMPARE(written.size(), keys.size());
    QCOMPARE(written, allFalse(keys));
    QVERIFY(QMetaType::canConvert(QMetaType::fromType<QJsonValue>(), type));
    QVERIFY(QMetaType::canConvert(QMetaType::fromType<QJsonValueConstRef>(), type));
}

void tst_UserPermissions::roundTripKeepsEveryWritableFlag_data()
{
    QTest::addColumn<QMetaType>("type");
    QTest::addColumn<int>("parity"); // which flags are set: those at even (0) or odd (1) positions
    const QList<QMetaType> types{QMetaType::fromType<UserFields>(), QMetaType::fromType<ClassFields>(),
                                 QMetaType::fromType<CourseFields>(), QMetaType::fromType<QuestionFields>(),
                                 QMetaType::fromType<SyllabusFields>()};
    for (QMetaType type : types) {
        // Five types by two parities give ten rows. Between the two rows of a type each writable
        // flag is set once and left false once, so a flag that is mixed up with its neighbour is
        // noticed.
        for (int parity : {0, 1})
            QTest::addRow("%s %s", type.name(), parity ? "odd" : "even") << type << parity;
    }
}

void tst_UserPermissions::roundTripKeepsEveryWritableFlag()
{
    QFETCH(QMetaType, type);
    QFETCH(int, parity);
    const QMetaObject *metaObject = type.metaObject();
    QVariant value = defaultValue(type);
    QJsonObject expected;
    int writable = 0;
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        // The counter moves only for writable properties, because && stops before it for the
        // others. In CourseFields entryZeroMarks has position 12 and externalId 13, as the
        // read-only entries between them takes none; parity 0 therefore sets the first and parity
        // 1 the second.
        const bool set = property.isWritable() && writable++ % 2 == parity;
        // data() gives write access to the object inside the variant, so the flag is set there and
        // not in a copy.
        if (set)
            QVERIFY(property.writeOnGadget(value.data(), true));
        // Read-only flags are expected as false, which holds as long as the default counts are not
        // 0.
        expected.insert(QString::fromLatin1(property.name()), set);
    }
    QCOMPARE(flags(value), expected);
    QCOMPARE(flags(readFlags(type, flags(value))), expected);
}

void tst_UserPermissions::readingTakesOnlyWritableProperties_data()
{
    QTest::addColumn<QMetaType>("type");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("setFlags"); // the flags that read true afterwards

    const QMetaType users = QMetaType::fromType<UserFields>();
    const QMetaType courses = QMetaType::fromType<CourseFields>();
    QTest::newRow("a known and an unknown key") << users << QByteArray(R"({"loginName": true, "colour": true})")
                                                << QStringList{"loginName"};
    QTest::newRow("missing keys keep false")
        << users << QByteArray(R"({"email": true, "password": false})") << QStringList{"email"};
    // 1 reads as true and 0 as false, so a number does not end the reading as an array does in the
    // next row.
    QTest::newRow("numbers read as flags") << users << QByteArray(R"({"apps": 1, "email": 0})") << QStringList{"apps"};
    // Keys are read in the object's (sorted) order: a value that is no flag ends the
    // reading, and what came before it stays.
    QTest::newRow("a value that is no flag ends the reading")
        << users << QByteArray(R"({"access": true, "classes": [true], "voicetype": true})")
        << QStringList{"access"};
    QTest::newRow("read-only entries and time limit of a course")
        << courses << QByteArray(R"({"entries": true, "timelimit": true, "name": true})") << QStringList{"name"};
    QTest::newRow("an array gives the defaults") << users << QByteArray(R"([{"loginName": true}])") << QStringList();
    QTest::newRow("a number gives the defaults") << courses << QByteArray("7") << QStringList();
    QTest::newRow("a text gives the defaults") << QMetaType::fromType<ClassFields>() << QByteArray(R"("hidden")")
                                               << QStringList();
    QTest::newRow("question tags") << QMetaType::fromType<QuestionFields>()
                                   << QByteArray(R"({"customTags": true})") << QStringList{"customTags"};
    QTest::newRow("syllabus options") << QMetaType::fromType<SyllabusFields>()
                                      << QByteArray(R"({"counterpointOptions": true, "partWritingOptions": true})")
                                      << QStringList{"counterpointOptions", "partWritingOptions"};
}

void tst_UserPermissions::readingTakesOnlyWritableProperties()
{
    QFETCH(QMetaType, type);
    QFETCH(QByteArray, json);
    QFETCH(QStringList, setFlags);
    // The brackets let a bare number or text through the parser, which is given an array at the
    // top level: 7 becomes [7], and its element 0 is the input. Text that does not parse gives an
    // undefined value, caught by the next line.
    const QJsonValue input = QJsonDocument::fromJson("[" + json + "]").array().at(0);
    QVERIFY(!input.isUndefined());

    const QVariant value = readFlags(type, input);
    QVERIFY(value.isValid());
    QCOMPARE(value.metaType(), type);
    // Starting from the default flags keeps the keys that the input never names in the expected
    // object.
    QJsonObject expected = flags(defaultValue(type));
    for (const QString &name : setFlags)
        expected.insert(name, true);
    QCOMPARE(flags(value), expected);
}

// The two read-only course flags are true only while their counts are 0, and reading JSON
// leaves the counts alone.
void tst_UserPermissions::courseEntriesAndTimeLimitFollowTheirCounts()
{
    // Only entriesCount is set to 0 at first; the other count keeps its default, so timelimit must
    // stay false.
    CourseFields fields;
    fields.entriesCount = 0;
    QJsonObject written = flags(QVariant::fromValue(fields));
    QCOMPARE(written.value(QStringLiteral("entries")), QJsonValue(true));
    QCOMPARE(written.value(QStringLiteral("timelimit")), QJsonValue(false));
    fields.entriesCount = 2;
    fields.timelimitCount = 0;
    written = flags(QVariant::fromValue(fields));
    QCOMPARE(written.value(QStringLiteral("entries")), QJsonValue(false));
    QCOMPARE(written.value(QStringLiteral("timelimit")), QJsonValue(true));

    // The JSON now says timelimit is true, yet the fresh value keeps its own counts of 1 and 1,
    // neither the 2 and 0 it was written from nor a 0 derived from the flag.
    const QVariant read = readFlags(QMetaType::fromType<CourseFields>(), written);
    QVERIFY(read.isValid());
    const CourseFields back = read.value<CourseFields>();
    QCOMPARE(back.entriesCount, 1);
    QCOMPARE(back.timelimitCount, 1);
}

// The class with Q_OBJECT lives in this source file, so its generated .moc has to be included
// after it.
QTEST_MAIN(tst_UserPermissions)
#include "tst_user_permissions.moc"
