/*
 * Checks the topic through the topic manager alone: looking it up by number, making its objects
 * and asking for its custom level. The tests register nothing themselves, so a successful lookup
 * shows that registration has already taken place. Each test makes its own manager and casts what
 * it gets to the topic's own class, so an object of a more general class fails.
 */
#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_choscarel/z_choscarel_assessor.h"
#include "topics/z_choscarel/z_choscarel_drill.h"
#include "topics/z_choscarel/z_choscarel_drill_form.h"
#include "topics/z_choscarel/z_choscarel_level.h"
#include "topics/z_choscarel/z_choscarel_level_editor.h"
#include "topics/z_choscarel/z_choscarel_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The chord-scale relationship topic as the program finds it: registered under its number
// and code when the program starts, and the maker of the topic's own level, drill, drill
// form, level editor and assessor.
class TstZChoScaRelTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void customLevel();
};

void TstZChoScaRelTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(116);
    // A lookup without a result fails here too, since a dynamic_cast of a null pointer gives null;
    // the lines below can then use topic.
    QVERIFY(dynamic_cast<TZChoScaRelTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_CHOSCAREL"));
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 0u);
}

void TstZChoScaRelTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    // Destruction runs backwards: window goes with the form, then owner with the drill the form
    // points to, and last the manager the drill points to.
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(116, &owner);
    QVERIFY(qobject_cast<TZChoScaRelDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, 116);
    QCOMPARE(drill->topicManager, &manager);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZChoScaRelDrillForm *>(form));
    QCOMPARE(form->drill, drill);
    QCOMPARE(form->parentWidget(), &window);

    // No parent is passed for the level or the assessor, so the test owns both, and the smart
    // pointers delete them even when a QVERIFY returns early.
    std::unique_ptr<TTopicLevel> level(manager.createLevel(116));
    QVERIFY(qobject_cast<TZChoScaRelLevel *>(level.get()));
    QVERIFY(qobject_cast<TZChoScaRelLevelEditor *>(manager.createLevelEditor(116, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(116));
    QVERIFY(qobject_cast<TZChoScaRelAssessor *>(assessor.get()));
}

void TstZChoScaRelTopic::customLevel()
{
    TTopicManager manager;
    TTopicLevel *custom = manager.customLevel(116);
    QVERIFY(qobject_cast<TZChoScaRelLevel *>(custom));
    QCOMPARE(custom->levelName, QStringLiteral("Custom Level"));
    // A second request gives the same object, so the manager keeps the level and the test must not
    // delete it.
    QCOMPARE(manager.customLevel(116), custom);
    // A new custom level has no chords and asks for some.
    QVERIFY(qobject_cast<TZChoScaRelLevel *>(custom)->relations.isEmpty());
    QCOMPARE(custom->check(), QStringLiteral("You must select some chords!"));
}

QTEST_MAIN(TstZChoScaRelTopic)
#include "tst_z_choscarel_topic.moc"
