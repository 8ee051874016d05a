#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_orn/z_orn_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The ornaments topic as the program finds it: registered under its number and code when
// the program starts, and the maker of the topic's own level, drill, drill form, level
// editor and assessor.
class TstZOrnTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void customLevelIsEmpty();
};

void TstZOrnTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(152);
    QVERIFY(dynamic_cast<TZOrnTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_ORN"));
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 0u);
}

void TstZOrnTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(152, &owner);
    QVERIFY(qobject_cast<TZOrnDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, 152);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZOrnDrillForm *>(form));
    QCOMPARE(form->drill, drill);

    std::unique_ptr<TTopicLevel> level(manager.createLevel(152));
    QVERIFY(qobject_cast<TZOrnLevel *>(level.get()));
    QVERIFY(qobject_cast<TZOrnLevelEditor *>(manager.createLevelEditor(152, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(152));
    QVERIFY(qobject_cast<TZOrnAssessor *>(assessor.get()));
    QVERIFY(QMetaType::fromName("TZOrnAssessor").isValid());
}

// The custom level starts with no kind and no ornament, so it fails its check until the
// teacher chooses them.
void TstZOrnTopic::customLevelIsEmpty()
{
    TTopicManager manager;
    auto *level = qobject_cast<TZOrnLevel *>(manager.customLevel(152));
    QVERIFY(level);
    QVERIFY(!level->examplesOn && !level->namesOn && !level->accidentals && !level->trillTurns);
    QVERIFY(level->ornaments.isEmpty());
    QCOMPARE(level->check(), QStringLiteral("You must select at least two ornaments!"));
}

QTEST_MAIN(TstZOrnTopic)
#include "tst_z_orn_topic.moc"
