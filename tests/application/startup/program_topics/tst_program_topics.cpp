/*
 * Compares the topic registry with one fixed table, first as a whole and then row by row. The
 * whole comparison catches a missing, extra or renumbered topic; the rows look each number up
 * through a topic manager and check the code and the class of the drill it makes. Both tests read
 * the same table, so a new topic needs one new row here.
 */
#include "content/topics/registered_topic.h"
#include "content/topics/topic_manager.h"
#include "topics/drill/drill.h"

#include <QtTest/QtTest>

#include <memory>

// Linked as the programs are, the topics that register themselves at start-up are all
// there, each found by its number and making the drill of its own class.

namespace {

struct Registration
{
    int topicNum;
    const char *code;
    const char *drillClass;
};

// Keep the rows in ascending order: everyTopicIsRegistered sorts the registered side but not this
// one. Topics may share a drill class, as 112 and 115 do with TZScaDrill.
const Registration programTopics[] = {
    {111, "Z_KEYSIG", "TZKeySigDrill"},
    {112, "Z_SCA", "TZScaDrill"},
    {113, "Z_SCADEG", "TZScaDegDrill"},
    {114, "Z_INT", "TZIntDrill"},
    {115, "Z_JAZSCA", "TZScaDrill"},
    {116, "Z_CHOSCAREL", "TZChoScaRelDrill"},
    {117, "Z_SCAHOMKEY", "TZScaHomKeyDrill"},
    {118, "Z_MOD", "TZModDrill"},
    {121, "Z_RHYNOT", "TZRhyNotDrill"},
    {122, "Z_METREC", "TZMetRecDrill"},
    {123, "Z_NOTREA", "TZNotReaDrill"},
    {124, "Z_CHO", "TZChoDrill"},
    {125, "Z_ADVNOTREA", "TZNotReaDrill"},
    {126, "Z_RHYTAP", "TZRhyTapDrill"},
    {127, "Z_JAZCHO", "TZChoDrill"},
    {128, "Z_DIACHO", "TZDiaChoDrill"},
    {129, "Z_RHYSUB", "TZRhySubDrill"},
    {130, "Z_CLETRA", "TZCleTraDrill"},
    {131, "Z_SYM", "TZSymDrill"},
    {132, "Z_TER", "TZTerDrill"},
    {133, "Z_CON", "TZConDrill"},
    {134, "Z_JAZCHOSYM", "TZJazChoSymDrill"},
    {135, "Z_SOL", "TZSolDrill"},
    {137, "Z_CAD", "TZCadDrill"},
    {142, "Z_INSRAN", "TZInsRanDrill"},
    {143, "Z_INSTRA", "TZInsTraDrill"},
    {144, "Z_INSKEY", "TZInsKeyDrill"},
    {145, "Z_INSREC", "TZInsRecDrill"},
    {146, "Z_DRUSTI", "TZDruStiDrill"},
    {147, "Z_GUISYM", "TZGuiSymDrill"},
    {148, "Z_DRUSTY", "TZDruStyDrill"},
    {151, "Z_INSKNO", "TZInsKnoDrill"},
    {152, "Z_ORN", "TZOrnDrill"},
    {154, "Z_ENHNOT", "TZEnhNotDrill"},
    {155, "Z_BEA", "TZBeaDrill"},
    {156, "Z_POLRHY", "TZPolRhyDrill"},
    {157, "Z_CHOPRO", "TChoProDrill"}, {158, "Z_ADVCHOPRO", "TChoProDrill"},
};

} // namespace

class TstProgramTopics : public QObject
{
    Q_OBJECT

private slots:
    void everyTopicIsRegistered();
    void topicsAreFoundByNumber_data();
    void topicsAreFoundByNumber();
};

void TstProgramTopics::everyTopicIsRegistered()
{
    QStringList registered;
    for (const TRegisteredTopicPtr &topic : TRegisteredTopic::registry())
        registered << QStringLiteral("%1 %2").arg(topic->topicNum).arg(topic->code);
    QStringList expected;
    for (const Registration &row : programTopics)
        expected << QStringLiteral("%1 %2").arg(row.topicNum).arg(QLatin1String(row.code));
    // Sorted as text, which matches numeric order while every number has three digits; a topic
    // 1000 would sort before 111.
    registered.sort();
    QCOMPARE(registered, expected);
}

void TstProgramTopics::topicsAreFoundByNumber_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("drillClass");
    for (const Registration &row : programTopics)
        QTest::newRow(row.code) << row.topicNum << QString::fromLatin1(row.code) << QString::fromLatin1(row.drillClass);
}

void TstProgramTopics::topicsAreFoundByNumber()
{
    QFETCH(int, topicNum);
    QFETCH(QString, code);
    QFETCH(QString, drillClass);

    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(topicNum);
    // Ends the row on a null topic, which the next line would dereference.
    QVERIFY(topic);
    QCOMPARE(topic->code, code);
    std::unique_ptr<TDrill> drill(manager.createTopicDrill(topicNum, nullptr));
    QVERIFY(drill);
    // className() names the object's run-time class, so a topic that makes another topic's drill
    // fails here. A drill class without Q_OBJECT would report its nearest base that has it.
    QCOMPARE(QString::fromLatin1(drill->metaObject()->className()), drillClass);
}

QTEST_MAIN(TstProgramTopics)
#include "tst_program_topics.moc"
