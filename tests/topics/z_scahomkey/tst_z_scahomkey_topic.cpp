/*
 * Reaches the topic through a TTopicManager and its number 117 alone, and uses casts to see which
 * classes the manager hands out. No test registers the topic itself; each builds its own manager
 * and expects to find it there. Beyond the classes, the tests check how the objects are tied
 * together: parents, topic, manager and drill.
 */
#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_scahomkey/z_scahomkey_assessor.h"
#include "topics/z_scahomkey/z_scahomkey_drill.h"
#include "topics/z_scahomkey/z_scahomkey_drill_form.h"
#include "topics/z_scahomkey/z_scahomkey_level.h"
#include "topics/z_scahomkey/z_scahomkey_level_editor.h"
#include "topics/z_scahomkey/z_scahomkey_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The scale home key topic as the program finds it: registered under its number
// and code when the program starts, and the maker of the topic's own level, drill, drill
// form, level editor and assessor.
class TstZScaHomKeyTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void customLevel();
};

void TstZScaHomKeyTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(117);
    // The cast also gives null for a topic that was not found, so the test stops before the
    // pointer is used below.
    QVERIFY(dynamic_cast<TZScaHomKeyTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_SCAHOMKEY"));
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 0u);
}

void TstZScaHomKeyTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    // The drill is a child of owner and the form a child of window. Locals are destroyed in
    // reverse order, so the form goes before the drill it points to, and the manager goes last.
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(117, &owner);
    QVERIFY(qobject_cast<TZScaHomKeyDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, 117);
    QCOMPARE(drill->topicManager, &manager);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZScaHomKeyDrillForm *>(form));
    QCOMPARE(form->drill, drill);
    QCOMPARE(form->parentWidget(), &window);

    // Created without a parent, so the test has to free it, as it does the assessor.
    std::unique_ptr<TTopicLevel> level(manager.createLevel(117));
    QVERIFY(qobject_cast<TZScaHomKeyLevel *>(level.get()));
    QVERIFY(qobject_cast<TZScaHomKeyLevelEditor *>(manager.createLevelEditor(117, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(117));
    QVERIFY(qobject_cast<TZScaHomKeyAssessor *>(assessor.get()));
}

void TstZScaHomKeyTopic::customLevel()
{
    TTopicManager manager;
    TTopicLevel *custom = manager.customLevel(117);
    QVERIFY(qobject_cast<TZScaHomKeyLevel *>(custom));
    QCOMPARE(custom->levelName, QStringLiteral("Custom Level"));
    // A second call returns the same object, so the manager keeps the level and the test does not
    // delete it.
    QCOMPARE(manager.customLevel(117), custom);
    // A new custom level asks no question type and has no mode.
    auto *homeKeyLevel = qobject_cast<TZScaHomKeyLevel *>(custom);
    QVERIFY(!homeKeyLevel->questionTypes[0] && !homeKeyLevel->questionTypes[1]);
    QVERIFY(homeKeyLevel->modes.isEmpty());
    QCOMPARE(custom->check(), QStringLiteral("You must select a question type!"));
}

QTEST_MAIN(TstZScaHomKeyTopic)
#include "tst_z_scahomkey_topic.moc"
