/*
 * Checks the marking options and the parameters derived from them, the points a rule costs, and
 * the switches for feedback. ParamsOption reads the "marking" object into its options and carries
 * them over into params, so a load or a reset changes both together. Point deductions then depend
 * on params alone and can be tested without any JSON. Texts that hold lists are read leniently and
 * written back in one tidy form.
 */
#include "content/part_writing/rules/feedback_options.h"
#include "content/part_writing/rules/scoring_params_option.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

using namespace TPartWriting;
using namespace TPartWriting::Scoring;

namespace {

// Wraps the settings in the "marking" level that ParamsOption reads and writes.
QJsonObject marking(const QJsonObject &sub)
{
    return QJsonObject{{"marking", sub}};
}

} // namespace

class tst_ScoringParams : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void optionsIntoParams();
    void excludedRules_data();
    void excludedRules();
    void pointDeductionMap();
    void pointDeduction_data();
    void pointDeduction();
    void percent();
    void feedbackGroup();
};

void tst_ScoringParams::defaults()
{
    ParamsOption option;
    // Other values are loaded first so that the empty object after them has something to undo. A
    // load without "marking" must bring back every default and also clear the rule list and the
    // map.
    option.fromJson(marking({{"spelling_max", 5}, {"excluded_rules", "4P02"}, {"point_deduction_map", "4P02:3"}}));
    option.fromJson(QJsonObject{});
    const Params &params = option.params;
    // The four numbers come from spelling_max, spelling_max1, spelling_max2 and spelling_max3, in
    // that order. The voice-leading array is filled from the vl_max keys in the same way.
    QCOMPARE(params.spellingMax, (std::array<double, 4>{2, 2, 2, 1}));
    QCOMPARE(params.voiceLeadingMax, (std::array<double, 4>{4, 3, 2, 1}));
    QCOMPARE(params.assignZeroVoiceLeading, false);
    QCOMPARE(params.assignZeroVoiceLeadingErrors, 0);
    QVERIFY(params.excludedRules.isEmpty());
    QVERIFY(params.pointDeductionMap.isEmpty());
    QCOMPARE(params.markingCount, 1);

    QJsonObject written;
    option.toJson(written);
    // All the keys are written at their defaults as well, with empty texts for the empty list and
    // map.
    const QJsonObject expected{{"spelling_max", 2},
                               {"spelling_max1", 2},
                               {"spelling_max2", 2},
                               {"spelling_max3", 1},
                               {"vl_max", 4},
                               {"vl_max1", 3},
                               {"vl_max2", 2},
                               {"vl_max3", 1},
                               {"assign_zero_vl", "off"},
                               {"assign_zero_vl_errors", 0},
                               {"excluded_rules", ""},
                               {"point_deduction_map", ""}};
    QCOMPARE(written, marking(expected));
    QCOMPARE(option.spellingMax.label, QStringLiteral("Chord spelling: Marks per chord (max)"));
}

void tst_ScoringParams::optionsIntoParams()
{
    ParamsOption option;
    // One key changes one place: spelling_max2 sets the third number to 3 and vl_max the first to
    // 6, while the keys left out keep their defaults.
    option.fromJson(marking({{"spelling_max2", 3}, {"vl_max", 6}, {"assign_zero_vl", "on"}, {"assign_zero_vl_errors", 2}}));
    QCOMPARE(option.params.spellingMax, (std::array<double, 4>{2, 2, 3, 1}));
    QCOMPARE(option.params.voiceLeadingMax, (std::array<double, 4>{6, 3, 2, 1}));
    QVERIFY(option.params.assignZeroVoiceLeading);
    QCOMPARE(option.params.assignZeroVoiceLeadingErrors, 2);
    option.reset();
    // The reset has to reach the derived params too, not only the options they come from.
    QCOMPARE(option.params.voiceLeadingMax, (std::array<double, 4>{4, 3, 2, 1}));
    QVERIFY(!option.params.assignZeroVoiceLeading);
}

void tst_ScoringParams::excludedRules_data()
{
    QTest::addColumn<QJsonValue>("text");
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QString>("written");

    // Commas and blanks both separate ids, alone or in runs, and empty pieces vanish. The written
    // form joins the ids with a comma and a blank, so it may differ from the text that was read.
    QTest::newRow("comma alone, two blanks") << QJsonValue("4P02,4P10.01  4P11.01")
                                             << QStringList{"4P02", "4P10.01", "4P11.01"} << "4P02, 4P10.01, 4P11.01";
    QTest::newRow("line feeds and trailing comma") << QJsonValue("4P02,\n4P03.01,") << QStringList{"4P02", "4P03.01"}
                                                   << "4P02, 4P03.01";
    QTest::newRow("empty") << QJsonValue("") << QStringList{} << "";
    // The number 4 is not turned into the text "4" but gives an empty list.
    QTest::newRow("not a text") << QJsonValue(4) << QStringList{} << "";
}

void tst_ScoringParams::excludedRules()
{
    QFETCH(QJsonValue, text);
    ParamsOption option;
    option.fromJson(marking({{"excluded_rules", text}}));
    QTEST(option.params.excludedRules, "rules");
    QJsonObject written;
    option.toJson(written);
    QTEST(written.value("marking").toObject().value("excluded_rules").toString(), "written");
}

void tst_ScoringParams::pointDeductionMap()
{
    ParamsOption option;
    // Only "id:number" entries are kept. "bad" has no colon, "4P11.01:x" no number and
    // "4P12.01:1:2" one colon too many, so these three are dropped and the other entries still
    // load.
    option.fromJson(marking({{"point_deduction_map", "4P10.01:2, 4P02:0.5, bad, 4P11.01:x, 4P12.01:1:2"}}));
    QCOMPARE(option.params.pointDeductionMap, (QMap<QString, QVariant>{{"4P02", 0.5}, {"4P10.01", 2.0}}));
    QJsonObject written;
    option.toJson(written);
    // A QMap is ordered by key, so 4P02 is written first although it was read second, and 2.0 is
    // written as "2".
    QCOMPARE(written.value("marking").toObject().value("point_deduction_map").toString(),
             QStringLiteral("4P02:0.5, 4P10.01:2"));

    // A blank alone separates entries here too. When an id comes twice the later entry wins, so
    // 4P02 costs 3.
    option.fromJson(marking({{"point_deduction_map", "4P02:1 4P02:3"}}));
    QCOMPARE(option.params.pointDeductionMap.value("4P02").toDouble(), 3.0);
}

void tst_ScoringParams::pointDeduction_data()
{
    QTest::addColumn<QString>("ruleId");
    QTest::addColumn<bool>("spelling");
    QTest::addColumn<double>("points");

    // Excluded: 4P02 and 4P10.01; map: 4P10.01 2, 4P11.01 0.5. Deductions: spelling 3, voice leading 1.5.
    QTest::newRow("excluded and mapped") << "4P10.01" << false << 0.0;
    QTest::newRow("excluded") << "4P02" << true << 0.0;
    QTest::newRow("mapped") << "4P11.01" << false << 0.5;
    // Without an entry in the map, the flag decides which general deduction applies: 3 for chord
    // spelling, 1.5 for voice leading.
    QTest::newRow("chord spelling without entry") << "4P01.01" << true << 3.0;
    QTest::newRow("voice leading without entry") << "4P16.01" << false << 1.5;
    // The lower-case p makes this another id than 4P11.01, so the mapped 0.5 is not found and the
    // voice-leading deduction of 1.5 applies.
    QTest::newRow("ids compare exactly") << "4p11.01" << false << 1.5;
}

void tst_ScoringParams::pointDeduction()
{
    QFETCH(QString, ruleId);
    QFETCH(bool, spelling);
    Params params;
    params.excludedRules = {"4P02", "4P10.01"};
    params.pointDeductionMap = {{"4P10.01", 2.0}, {"4P11.01", 0.5}};
    params.spellingDeduction = 3;
    params.voiceLeadingDeduction = 1.5;
    // The qualified name is needed because the test slot of the same name would hide the function.
    QTEST(Scoring::pointDeduction(params, ruleId, spelling), "points");

    // Fresh parameters exclude and map nothing, and both general deductions give 1, so each row
    // costs one point here.
    const Params defaults;
    QCOMPARE(Scoring::pointDeduction(defaults, ruleId, spelling), 1.0);
}

void tst_ScoringParams::percent()
{
    // 3 of 4 points is 75, a percentage and not the fraction 0.75.
    QCOMPARE(percentOf(3, 4), 75.0);
}

void tst_ScoringParams::feedbackGroup()
{
    FeedbackOptions feedback;
    // "rule_definitions" is on by default, but a JSON true is not the text "on", so it loads as
    // "off". The switches not named here load as "on".
    feedback.fromJson(QJsonObject{{"feedback", QJsonObject{{"error_name", "off"}, {"rule_definitions", true}}}});
    QJsonObject written;
    feedback.toJson(written);
    QCOMPARE(written, (QJsonObject{{"feedback",
                                    QJsonObject{{"score_in_drill", "on"},
                                                {"error_name", "off"},
                                                {"error_location_voice", "on"},
                                                {"error_detail_tip", "on"},
                                                {"rule_definitions", "off"}}}}));
    feedback.reset();
    QVERIFY(feedback.errorName.isOn());
    // A text where the group's object belongs counts as an empty group: "off" does not switch the
    // whole group off, and the defaults hold.
    feedback.fromJson(QJsonObject{{"feedback", "off"}});
    QVERIFY(feedback.ruleDefinitions.isOn());
}

QTEST_GUILESS_MAIN(tst_ScoringParams)
#include "tst_scoring_params.moc"
