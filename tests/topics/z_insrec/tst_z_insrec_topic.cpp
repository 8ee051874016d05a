#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_insrec/z_insrec_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The instrument recognition topic as the program finds it: registered under its number and
// code when the program starts, and the maker of the topic's own level, drill, drill form,
// level editor and assessor; its custom level starts without instruments.
class TstZInsRecTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void customLevelIsEmpty();
};

void TstZInsRecTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(145);
    QVERIFY(dynamic_cast<TZInsRecTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_INSREC"));
    QCOMPARE(topic->topicFlags(), 3u);
}

void TstZInsRecTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(145, &owner);
    QVERIFY(qobject_cast<TZInsRecDrill *>(drill));
    QCOMPARE(drill->topic->topicNum, 145);
    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZInsRecDrillForm *>(form));
    QCOMPARE(form->drill, drill);
    std::unique_ptr<TTopicLevel> level(manager.createLevel(145));
    QVERIFY(qobject_cast<TZInsRecLevel *>(level.get()));
    QVERIFY(qobject_cast<TZInsRecLevelEditor *>(manager.createLevelEditor(145, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(145));
    QVERIFY(qobject_cast<TZInsRecAssessor *>(assessor.get()));
    QVERIFY(QMetaType::fromName("TZInsRecAssessor").isValid());
}

void TstZInsRecTopic::customLevelIsEmpty()
{
    TTopicManager manager;
    auto *level = qobject_cast<TZInsRecLevel *>(manager.customLevel(145));
    QVERIFY(level);
    QVERIFY(level->instruments.instruments.isEmpty());
    QCOMPARE(level->check(), QStringLiteral("You must select at least 2 instruments!"));
}

QTEST_MAIN(TstZInsRecTopic)
#include "tst_z_insrec_topic.moc"
