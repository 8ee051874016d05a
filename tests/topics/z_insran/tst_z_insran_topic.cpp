#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_insran/z_insran_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The instrument ranges topic as the program finds it: registered under its number and
// code when the program starts, and the maker of the topic's own level, drill, drill form,
// level editor and assessor.
class TstZInsRanTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void customLevelIsEmpty();
};

void TstZInsRanTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(142);
    QVERIFY(dynamic_cast<TZInsRanTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_INSRAN"));
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 0u);
}

void TstZInsRanTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(142, &owner);
    QVERIFY(qobject_cast<TZInsRanDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, 142);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZInsRanDrillForm *>(form));
    QCOMPARE(form->drill, drill);

    std::unique_ptr<TTopicLevel> level(manager.createLevel(142));
    QVERIFY(qobject_cast<TZInsRanLevel *>(level.get()));
    QVERIFY(qobject_cast<TZInsRanLevelEditor *>(manager.createLevelEditor(142, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(142));
    QVERIFY(qobject_cast<TZInsRanAssessor *>(assessor.get()));
    QVERIFY(QMetaType::fromName("TZInsRanAssessor").isValid());
}

// The custom level starts with no range type and no instrument, so it fails its check
// until the teacher chooses them.
void TstZInsRanTopic::customLevelIsEmpty()
{
    TTopicManager manager;
    auto *level = qobject_cast<TZInsRanLevel *>(manager.customLevel(142));
    QVERIFY(level);
    QVERIFY(!level->rangeTypes[0] && !level->rangeTypes[1]);
    QVERIFY(level->instruments.instruments.isEmpty());
    QCOMPARE(level->check(), QStringLiteral("You must select at least one range type!"));
}

QTEST_MAIN(TstZInsRanTopic)
#include "tst_z_insran_topic.moc"
