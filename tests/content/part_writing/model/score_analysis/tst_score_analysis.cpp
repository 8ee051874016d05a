/*
 * Checks how rule settings are looked up and how ScoreAnalysis holds a score and builds its map.
 * The lookups run on JSON turned into a variant map. The holder tests cover a score the analysis
 * makes itself and one it is given, which stays with the caller. A map reflects the score at the
 * time of buildMap(), so the notes are written and laid out first.
 */
#include "../part_writing_scores.h"

#include "content/part_writing/model/rule_settings.h"
#include "content/part_writing/model/score_analysis.h"
#include "content/part_writing/model/score_map.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_ScoreAnalysis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ruleLookups_data();
    void ruleLookups();
    void holderWithoutScore();
    void holderKeepsAGivenScore();
    void buildMapTwice();
};

namespace {

// JSON that does not parse ends as an empty map, which the lookups read as having no settings.
QVariantMap settingsOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object().toVariantMap();
}

} // namespace

void tst_ScoreAnalysis::ruleLookups_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("otherEnabled");
    QTest::addColumn<QStringList>("solo");

    // Rules are on unless an entry turns them off.
    QTest::newRow("empty") << QByteArray("{}") << true << true << QStringList();
    // The entry affects its own rule alone: 4P02 is off while 4P01.01 stays on.
    QTest::newRow("disabled rule")
        << QByteArray(R"({"rule_settings": {"4P02": {"enabled": false, "1": "on"}}})") << false << true << QStringList();
    // Only the key "enabled" switches a rule; an "off" under another key does not.
    QTest::newRow("entry without enabled") << QByteArray(R"({"rule_settings": {"4P02": {"1": "off"}}})") << true
                                           << true << QStringList();
    // An entry of the wrong type is treated as if it were absent.
    QTest::newRow("entry that is not a map") << QByteArray(R"({"rule_settings": {"4P02": 3}})") << true << true
                                             << QStringList();
    // The solo list sits among the rule entries. It does not change isRuleEnabled(): both rules
    // still count as enabled though neither is soloed, so callers have to ask for the solo list
    // separately.
    QTest::newRow("one soloed rule") << QByteArray(R"({"rule_settings": {"solo": ["4P10.01"]}})") << true << true
                                     << QStringList{"4P10.01"};
}

void tst_ScoreAnalysis::ruleLookups()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, enabled);
    QFETCH(bool, otherEnabled);
    QFETCH(QStringList, solo);
    const QVariantMap settings = settingsOf(json);
    QCOMPARE(isRuleEnabled(settings, QStringLiteral("4P02")), enabled);
    QCOMPARE(isRuleEnabled(settings, QStringLiteral("4P01.01")), otherEnabled);
    QCOMPARE(soloedRules(settings), solo);
    QCOMPARE(ruleSettings(settings).isEmpty(), !settings.contains(QStringLiteral("rule_settings")));
}

void tst_ScoreAnalysis::holderWithoutScore()
{
    ScoreAnalysis analysis;
    QVERIFY(analysis.score);
    QVERIFY(analysis.ownsScore);
    // No map exists until buildMap() is called.
    QCOMPARE(analysis.scoreMap.get(), nullptr);
    analysis.buildMap();
    QVERIFY(analysis.scoreMap);
    QCOMPARE(analysis.scoreMap->notationScore, analysis.score);
}

void tst_ScoreAnalysis::holderKeepsAGivenScore()
{
    // Counts its destruction.
    class CountedScore : public TNotationScore
    {
    public:
        // The counter belongs to the test and is held by reference, so it can still be read after
        // the score is gone.
        explicit CountedScore(int &deleted) : deleted(deleted) {}
        ~CountedScore() override { ++deleted; }
        int &deleted;
    };
    int deleted = 0;
    {
        CountedScore score(deleted);
        {
            // The inner block ends the analysis before the score. A count of 0 after it, then 1
            // after the outer block, shows that the score is destroyed once, by its owner.
            ScoreAnalysis analysis(&score);
            QCOMPARE(analysis.score, &score);
            QVERIFY(!analysis.ownsScore);
            analysis.buildMap();
        }
        QCOMPARE(deleted, 0);
    }
    QCOMPARE(deleted, 1);
}

void tst_ScoreAnalysis::buildMapTwice()
{
    TNotationScore score;
    pwScoreSetUp(score, 1, 2);
    pwVoiceSet(score, 0, 0, 0, QStringLiteral("E6"));
    pwLayOut(score);
    ScoreAnalysis analysis(&score);
    analysis.buildMap();
    // This pointer is used only before the second buildMap() call.
    const ScoreMap *first = analysis.scoreMap.get();
    QCOMPARE(first->noteLevel.items.size(), 1);
    // The score now holds two notes. A map that added to its earlier contents would have 1 + 2 = 3
    // items.
    pwVoiceSet(score, 0, 1, 0, QStringLiteral("C6"));
    pwLayOut(score);
    analysis.buildMap();
    // One map, made from the score as it stood at the second call.
    QCOMPARE(analysis.scoreMap->noteLevel.items.size(), 2);
}

QTEST_MAIN(tst_ScoreAnalysis)
#include "tst_score_analysis.moc"
