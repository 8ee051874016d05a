/*
 * Looks up topic 111 in a newly built topic manager, with no registration call in the test itself,
 * and checks that the manager's create functions return the key-signature classes. The type checks
 * are casts on the returned pointers, so an object of a base class or of another topic fails them.
 * Each test builds its own manager and shares nothing with the others.
 */
#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_keysig/z_keysig_assessor.h"
#include "topics/z_keysig/z_keysig_drill.h"
#include "topics/z_keysig/z_keysig_drill_form.h"
#include "topics/z_keysig/z_keysig_level.h"
#include "topics/z_keysig/z_keysig_level_editor.h"
#include "topics/z_keysig/z_keysig_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The key-signature topic as the program finds it: registered under its number and code
// when the program starts, and the maker of the topic's own level, drill, drill form,
// level editor and assessor.
class TstZKeySigTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void customLevel();
};

void TstZKeySigTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(111);
    // A cast of a null pointer gives null, so a topic that was not found stops the test here,
    // before the lines below read through the pointer.
    QVERIFY(dynamic_cast<TZKeySigTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_KEYSIG"));
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 0u);
}

void TstZKeySigTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    // The owner and the window are declared after the manager and so destroyed before it: the
    // window goes first with the form, then the owner with the drill that the form points to.
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(111, &owner);
    QVERIFY(qobject_cast<TZKeySigDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, 111);
    QCOMPARE(drill->topicManager, &manager);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZKeySigDrillForm *>(form));
    QCOMPARE(form->drill, drill);
    QCOMPARE(form->parentWidget(), &window);

    // No parent is passed for the level or, below, for the assessor, so the test holds them in
    // smart pointers that delete them.
    std::unique_ptr<TTopicLevel> level(manager.createLevel(111));
    QVERIFY(qobject_cast<TZKeySigLevel *>(level.get()));
    QVERIFY(qobject_cast<TZKeySigLevelEditor *>(manager.createLevelEditor(111, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(111));
    QVERIFY(qobject_cast<TZKeySigAssessor *>(assessor.get()));
}

void TstZKeySigTopic::customLevel()
{
    TTopicManager manager;
    TTopicLevel *custom = manager.customLevel(111);
    QVERIFY(qobject_cast<TZKeySigLevel *>(custom));
    QCOMPARE(custom->levelName, QStringLiteral("Custom Level"));
    // Pointers are compared here, so a manager that made a new custom level on each call would
    // fail.
    QCOMPARE(manager.customLevel(111), custom);
}

QTEST_MAIN(TstZKeySigTopic)
#include "tst_z_keysig_topic.moc"
