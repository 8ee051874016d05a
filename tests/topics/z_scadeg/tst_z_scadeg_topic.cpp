/*
 * Reaches topic 113 only through TTopicManager, by number, and checks the concrete class behind
 * each base pointer the manager hands back. Each test builds its own manager and registers nothing
 * itself, so a failed lookup means the topic was not registered by the time the test ran.
 */
#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_scadeg/z_scadeg_assessor.h"
#include "topics/z_scadeg/z_scadeg_drill.h"
#include "topics/z_scadeg/z_scadeg_drill_form.h"
#include "topics/z_scadeg/z_scadeg_level.h"
#include "topics/z_scadeg/z_scadeg_level_editor.h"
#include "topics/z_scadeg/z_scadeg_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The scale-degree topic as the program finds it: registered under its number and code
// when the program starts, and the maker of the topic's own level, drill, drill form,
// level editor and assessor.
class TstZScaDegTopic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void customLevel();
};

void TstZScaDegTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(113);
    // The cast gives null for a missing topic as well as for a wrong class, and QVERIFY then
    // leaves the function before topic is dereferenced below.
    QVERIFY(dynamic_cast<TZScaDegTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_SCADEG"));
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 0u);
}

void TstZScaDegTopic::factoriesMakeTheTopicsObjects()
{
    // Locals are destroyed in reverse order: window deletes the form first, then owner deletes the
    // drill that the form points to, and the manager that the drill points to goes last.
    TTopicManager manager;
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(113, &owner);
    QVERIFY(qobject_cast<TZScaDegDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, 113);
    QCOMPARE(drill->topicManager, &manager);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZScaDegDrillForm *>(form));
    QCOMPARE(form->drill, drill);
    QCOMPARE(form->parentWidget(), &window);

    std::unique_ptr<TTopicLevel> made(manager.createLevel(113));
    QVERIFY(qobject_cast<TZScaDegLevel *>(made.get()));
    QVERIFY(qobject_cast<TZScaDegLevelEditor *>(manager.createLevelEditor(113, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(113));
    QVERIFY(qobject_cast<TZScaDegAssessor *>(assessor.get()));
}

void TstZScaDegTopic::customLevel()
{
    TTopicManager manager;
    TTopicLevel *custom = manager.customLevel(113);
    QVERIFY(qobject_cast<TZScaDegLevel *>(custom));
    QCOMPARE(custom->levelName, QStringLiteral("Custom Level"));
    // A second call must return the same object, not a new level.
    QCOMPARE(manager.customLevel(113), custom);
}

QTEST_MAIN(TstZScaDegTopic)
#include "tst_z_scadeg_topic.moc"
