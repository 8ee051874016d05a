/*
 * Loads JSON documents into a Blob and checks what comes out again, both as a written document and
 * as the set of rules that would run. Test rows hold raw JSON that goes through parsed() into
 * Blob::load(); the outcome is read from blob.document() or from enabledRules(). The two
 * directions differ: the solo list and the enabled flags affect which rules run, yet document()
 * does not write them. The last test works on plain JSON settings without a Blob.
 */
#include "content/part_writing/model/rule_settings.h"
#include "content/part_writing/rules/blob.h"
#include "content/part_writing/rules/rule_base.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// Malformed JSON yields a null document and so an empty object: a typing error in a test literal
// loads like "{}" instead of stopping the test.
QJsonObject parsed(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// The ids of the rules the analysis would run for the loaded document.
QStringList enabledRules(const Blob &blob)
{
    const QStringList solo = soloedRules(blob.settingsMap);
    QStringList ids;
    for (const RuleBase *rule : blob.ruleSet.rules) {
        // An empty solo list means no restriction. A disabled rule stays out even when soloed, and
        // the ids come in rule set order, not in the order of the solo list.
        if (isRuleEnabled(blob.settingsMap, rule->id) && (solo.isEmpty() || solo.contains(rule->id)))
            ids.append(rule->id);
    }
    return ids;
}

} // namespace

class tst_Blob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyDocumentWritesFullDocument();
    void loadedValuesWrittenBack_data();
    void loadedValuesWrittenBack();
    void loadStartsFromDefaults();
    void soloAndEnabled_data();
    void soloAndEnabled();
    void mergeRuleSettings();
};

void tst_Blob::emptyDocumentWritesFullDocument()
{
    Blob blob;
    blob.load(QJsonObject());
    // The map stays empty although 40 rule entries are written below, so those entries do not come
    // from the loaded settings.
    QVERIFY(blob.settingsMap.isEmpty());
    const QJsonObject document = blob.document();
    // QJsonObject returns its keys sorted, so this list must be too; the underscore sorts before
    // lowercase letters.
    QCOMPARE(document.keys(), (QStringList{"_part_writing_blob_version", "feedback", "marking", "rule_settings"}));
    QCOMPARE(document.value("_part_writing_blob_version"), QJsonValue(1));
    QCOMPARE(document.value("feedback").toObject().size(), 5);
    QCOMPARE(document.value("marking").toObject().size(), 12);
    const QJsonObject rules = document.value("rule_settings").toObject();
    QCOMPARE(rules.size(), 40);
    QCOMPARE(rules.value("4P02").toObject(),
             QJsonObject({{"1", "soprano: C4-G5, alto: G3-D5, tenor: C3-G4, bass: E2-D4"}}));
    // A tree option at its default leaves no entry.
    QCOMPARE(rules.value("4P03.02").toObject(), QJsonObject());
    QVERIFY(rules.contains("4P14.01"));
}

void tst_Blob::loadedValuesWrittenBack_data()
{
    QTest::addColumn<QByteArray>("document");
    // Keys from the document root down, joined by slashes. An Undefined value in the next column
    // means that the entry must be missing.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");

    QTest::newRow("blob version kept") << QByteArray(R"({"_part_writing_blob_version":5})")
                                       << "_part_writing_blob_version" << QJsonValue(5);
    QTest::newRow("feedback") << QByteArray(R"({"feedback":{"error_name":"off"}})") << "feedback/error_name"
                              << QJsonValue("off");
    // The ids go in separated by a blank and come back separated by a comma and a blank.
    QTest::newRow("marking") << QByteArray(R"({"marking":{"vl_max":6,"excluded_rules":"4P02 4P10.01"}})")
                             << "marking/excluded_rules" << QJsonValue("4P02, 4P10.01");
    QTest::newRow("rule option") << QByteArray(R"({"rule_settings":{"4P20.01":{"1":"b"}}})")
                                 << "rule_settings/4P20.01/1" << QJsonValue("b");
    QTest::newRow("unknown top-level member dropped") << QByteArray(R"({"extra":1})") << "extra"
                                                      << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("unknown rule dropped") << QByteArray(R"({"rule_settings":{"4P99.99":{"1":"on"}}})")
                                          << "rule_settings/4P99.99" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("editor's flags dropped") << QByteArray(R"({"rule_settings":{"4P02":{"enabled":false}}})")
                                            << "rule_settings/4P02/enabled" << QJsonValue(QJsonValue::Undefined);
}

void tst_Blob::loadedValuesWrittenBack()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, path);
    Blob blob;
    blob.load(parsed(document));
    // A step into a missing or non-object value continues with an empty object, so the walk ends
    // as Undefined instead of failing midway.
    QJsonValue value = blob.document();
    for (const QString &step : path.split(QLatin1Char('/')))
        value = value.toObject().value(step);
    QTEST(value, "value");
}

void tst_Blob::loadStartsFromDefaults()
{
    Blob blob;
    const QJsonObject defaults = blob.document();
    blob.load(parsed(R"({"_part_writing_blob_version":3,"feedback":{"error_name":"off"},
                         "marking":{"spelling_max":9,"point_deduction_map":"4P02:2"},
                         "rule_settings":{"4P02":{"1":"soprano: D4-A5, alto: G3-D5, tenor: C3-G4, bass: E2-D4"}}})"));
    // Shows that the first load changed something; without it the comparison with the defaults
    // after the second load would prove little.
    QVERIFY(blob.document() != defaults);
    QCOMPARE(blob.marking.params.pointDeductionMap.value("4P02").toDouble(), 2.0);
    blob.load(QJsonObject());
    QCOMPARE(blob.document(), defaults);
    QVERIFY(blob.marking.params.pointDeductionMap.isEmpty());
}

void tst_Blob::soloAndEnabled_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("enabled");

    QTest::newRow("solo one") << QByteArray(R"({"rule_settings":{"solo":["4P10.01"]}})") << QStringList{"4P10.01"};
    QTest::newRow("solo two, one disabled")
        << QByteArray(R"({"rule_settings":{"solo":["4P10.01","4P02"],"4P02":{"enabled":false}}})")
        << QStringList{"4P10.01"};
}

void tst_Blob::soloAndEnabled()
{
    QFETCH(QByteArray, document);
    Blob blob;
    blob.load(parsed(document));
    QTEST(enabledRules(blob), "enabled");
    // The engine does not write "solo" back.
    QVERIFY(!blob.document().value("rule_settings").toObject().contains("solo"));

    // The same Blob is loaded again, so all 40 rules return only if both the earlier solo list and
    // the disabled 4P02 are forgotten.
    blob.load(parsed(R"({"rule_settings":{"solo":[]}})"));
    QCOMPARE(enabledRules(blob).size(), 40);
}

void tst_Blob::mergeRuleSettings()
{
    // Covers a rule on both sides, one only in the settings and one only in the merged map. For
    // 4P02 the merge goes key by key: "1" survives, enabled turns from true to false and marks is
    // added.
    QJsonObject settings{{"4P02", QJsonObject{{"1", "range"}, {"enabled", true}}}, {"4P10.01", QJsonObject()}};
    // The namespace is needed here, as the bare name would find this test slot first.
    TPartWriting::mergeRuleSettings({{"4P02", QVariantMap{{"enabled", false}, {"marks", 2}}},
                                     {"4P11.01", QVariantMap{{"markable", true}}}},
                                    settings);
    QCOMPARE(settings, (QJsonObject{{"4P02", QJsonObject{{"1", "range"}, {"enabled", false}, {"marks", 2}}},
                                    {"4P10.01", QJsonObject()},
                                    {"4P11.01", QJsonObject{{"markable", true}}}}));
}

QTEST_GUILESS_MAIN(tst_Blob)
#include "tst_blob.moc"
