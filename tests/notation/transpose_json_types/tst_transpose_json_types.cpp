/*
 * Checks how the transposition option types turn into JSON and back through the generic,
 * property-based converters. The helpers carry a value through QVariant to JSON and from text back
 * to a type, and the tests build on them: property names first, then exact texts, then the
 * direction read from location, then round trips. An exact text catches a renamed member or enum
 * value that a round trip would miss, since writer and reader would change together.
 */
#include "core/json/json_registry.h"
#include "core/json/json_value.h"
#include "notation/transpose/transpose_options.h"
#include "notation/transpose/transpose_params.h"
#include "notation/transpose/transpose_selected_option.h"
#include "notation/transpose/transpose_stored_options.h"

#include <QtTest/QtTest>

namespace {

// Reads the names from the meta object in declaration order, counting from 0 and so including any
// inherited properties.
QStringList propertyNames(const QMetaObject &metaObject)
{
    QStringList names;
    for (int i = 0; i < metaObject.propertyCount(); ++i)
        names.append(QString::fromLatin1(metaObject.property(i).name()));
    return names;
}

// QJsonObject keeps its keys sorted, which is why the expected texts are alphabetical and not in
// declaration order. A value that is no object would come out as {}.
QByteArray compact(const QJsonValue &value)
{
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

template<class T>
QJsonValue toJson(const T &value)
{
    return variantToJson(QVariant::fromValue(value));
}

// Text that does not parse gives an empty document and so an empty object; a typing error in a
// test row is not reported as a parse error.
template<class T>
T fromJson(const QByteArray &text)
{
    return jsonToValue<T>(QJsonValue(QJsonDocument::fromJson(text).object()));
}

// The text of a default TKey, shared by the expected texts of SelectedOption and Params.
const QByteArray CMajor = R"({"keySignature":{"accidentals":0,"sharps":true},"keyTonality":"tonMajor"})";

} // namespace

class tst_TransposeJsonTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void members();
    void defaults();
    void optionsText();
    void locationSetsDirectionOnly_data();
    void locationSetsDirectionOnly();
    void storedOptionsRoundTrip();
    void paramsRoundTrip();
};

void tst_TransposeJsonTypes::members()
{
    QCOMPARE(propertyNames(Transpose::Options::staticMetaObject),
             QStringList({ "type", "direction", "interval", "tonality", "keySigs", "clefs", "location" }));
    QCOMPARE(propertyNames(Transpose::SelectedOption::staticMetaObject),
             QStringList({ "type", "direction", "interval", "key", "clef", "location" }));
    QCOMPARE(propertyNames(Transpose::StoredOptions::staticMetaObject), QStringList({ "transposeOriginal", "transposeList" }));
    QCOMPARE(propertyNames(Transpose::Params::staticMetaObject),
             QStringList({ "required", "interval", "octavesAdjust", "key", "clef", "action" }));
}

// The location member is never written: it reads as null.
void tst_TransposeJsonTypes::defaults()
{
    QCOMPARE(compact(toJson(Transpose::Options())),
             QByteArray(R"({"clefs":["ctPercussion"],"direction":"BestFit","interval":"intNone","keySigs":[],"tonality":"tonNone",)"
                        R"("type":"None"})"));
    QCOMPARE(compact(toJson(Transpose::SelectedOption())),
             QByteArray(R"({"clef":"ctNone","direction":"BestFit","interval":"intNone","key":)" + CMajor + R"(,"type":"None"})"));
    QCOMPARE(compact(toJson(Transpose::StoredOptions())), QByteArray(R"({"transposeList":[],"transposeOriginal":true})"));
    QCOMPARE(compact(toJson(Transpose::Params())),
             QByteArray(R"({"action":"","clef":"ctNone","interval":{"direction":"dirStationary","interval":"intUnison"},)"
                        R"("key":)" + CMajor + R"(,"octavesAdjust":0,"required":true})"));
}

void tst_TransposeJsonTypes::optionsText()
{
    Transpose::Options options;
    options.type = Transpose::Type::Interval;
    options.direction = Transpose::Direction::Up;
    options.interval = TIntervalNameNS::intMaj2;
    options.keySigs.clear();
    options.clefs = { TClefTypeNS::ctTreble, TClefTypeNS::ctPercussion };
    QCOMPARE(compact(toJson(options)),
             QByteArray(R"({"clefs":["ctTreble","ctPercussion"],"direction":"Up","interval":"intMaj2","keySigs":[],)"
                        R"("tonality":"tonNone","type":"Interval"})"));
    QCOMPARE(jsonToValue<Transpose::Options>(toJson(options)), options);
}

void tst_TransposeJsonTypes::locationSetsDirectionOnly_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Transpose::Direction>("direction");

    // With no direction member at all, location alone supplies the value.
    QTest::newRow("older data") << QByteArray(R"({"location":"Down"})") << Transpose::Direction::Down;
    QTest::newRow("both, later wins") << QByteArray(R"({"direction":"Up","location":"Closest"})") << Transpose::Direction::Closest;
    // Sideways names no direction, so the Up already read has to survive.
    QTest::newRow("not a direction") << QByteArray(R"({"direction":"Up","location":"Sideways"})") << Transpose::Direction::Up;
    QTest::newRow("not a string") << QByteArray(R"({"direction":"Up","location":2})") << Transpose::Direction::Up;
}

void tst_TransposeJsonTypes::locationSetsDirectionOnly()
{
    QFETCH(QByteArray, json);
    QFETCH(Transpose::Direction, direction);
    QCOMPARE(fromJson<Transpose::Options>(json).direction, direction);
    QCOMPARE(fromJson<Transpose::SelectedOption>(json).direction, direction);
}

void tst_TransposeJsonTypes::storedOptionsRoundTrip()
{
    Transpose::Options byKey;
    byKey.type = Transpose::Type::Key;
    byKey.tonality = TTonalityNS::tonHarmonicMinor;
    byKey.keySigs = { 0, -2, 3 };
    byKey.clefs = { TClefTypeNS::ctBass };
    Transpose::StoredOptions stored;
    // The default is true, so false proves that the member is really written and read.
    stored.transposeOriginal = false;
    // The second entry is a default one: it would not pass validation, yet storing must keep it
    // and its place.
    stored.transposeList = { byKey, Transpose::Options() };

    QCOMPARE(jsonToValue<Transpose::StoredOptions>(toJson(stored)), stored);
    // A list becomes a JSON array at the top level, which compact() cannot show, so it is compared
    // as a value.
    const QList<Transpose::SelectedOption> selected{ Transpose::SelectedOption() };
    QCOMPARE(jsonToValue<QList<Transpose::SelectedOption>>(toJson(selected)), selected);
}

void tst_TransposeJsonTypes::paramsRoundTrip()
{
    // Params also has an errors list, but it is not among the properties checked in members() and
    // so does not travel through JSON.
    Transpose::Params params;
    params.interval = TTranspositionInterval(TIntervalNameNS::intPer5, TDirectionNS::dirDown);
    params.octavesAdjust = -1;
    params.key = TKey(TTonalityNS::tonMajor, TKeySignature(1, false));
    params.clef = TClefTypeNS::ctAlto;
    params.action = QStringLiteral("transpose");

    const std::optional<Transpose::Params> readBack = jsonToValue<std::optional<Transpose::Params>>(toJson(params));
    // Leaves the test before the dereference below if nothing was read.
    QVERIFY(readBack);
    QCOMPARE(*readBack, params);
    QCOMPARE(jsonToValue<std::optional<Transpose::Params>>(QJsonValue()), std::nullopt);
}

QTEST_GUILESS_MAIN(tst_TransposeJsonTypes)
#include "tst_transpose_json_types.moc"
