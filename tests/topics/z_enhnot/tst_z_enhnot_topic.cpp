/*
 * Asks a TTopicManager for everything it can make for topic 154 and checks the concrete class of
 * each result. Each test builds its own manager, so finding the topic relies on a registration
 * made outside the tests. The drill is created first because the drill form is made from it; the
 * level, level editor and assessor need only the topic number. The last test covers the custom
 * level that the manager hands out.
 */
#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_enhnot/z_enhnot_assessor.h"
#include "topics/z_enhnot/z_enhnot_drill.h"
#include "topics/z_enhnot/z_enhnot_drill_form.h"
#include "topics/z_enhnot/z_enhnot_level.h"
#include "topics/z_enhnot/z_enhnot_level_editor.h"
#include "topics/z_enhnot/z_enhnot_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The enharmonic-notes topic as the program finds it: registered under its number and code
// when the program starts, and the maker of the topic's own level, drill, drill form,
// level editor and assessor.
class TstZEnhNotTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void customLevel();
};

void TstZEnhNotTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(154);
    QVERIFY(dynamic_cast<TZEnhNotTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_ENHNOT"));
    QCOMPARE(topic->topicFlags(), 1u);
    QCOMPARE(topic->topicFlags2(), 0u);
}

void TstZEnhNotTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    QObject owner;
    QWidget window;
    // The drill, form and editor are made with a parent, and Qt deletes them together with owner
    // or window. Both are declared after the manager and so are destroyed before it.
    TDrill *drill = manager.createTopicDrill(154, &owner);
    QVERIFY(qobject_cast<TZEnhNotDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, 154);
    QCOMPARE(drill->topicManager, &manager);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZEnhNotDrillForm *>(form));
    QCOMPARE(form->drill, drill);
    QCOMPARE(form->parentWidget(), &window);

    // createLevel() and createAssessor() take no parent, so the test holds their results in
    // unique_ptr.
    std::unique_ptr<TTopicLevel> level(manager.createLevel(154));
    QVERIFY(qobject_cast<TZEnhNotLevel *>(level.get()));
    QVERIFY(qobject_cast<TZEnhNotLevelEditor *>(manager.createLevelEditor(154, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(154));
    QVERIFY(qobject_cast<TZEnhNotAssessor *>(assessor.get()));
}

void TstZEnhNotTopic::customLevel()
{
    TTopicManager manager;
    TTopicLevel *custom = manager.customLevel(154);
    QVERIFY(qobject_cast<TZEnhNotLevel *>(custom));
    QCOMPARE(custom->levelName, QStringLiteral("Custom Level"));
    // A second request has to return the same object, not a new level.
    QCOMPARE(manager.customLevel(154), custom);
    // A custom level begins with no question type chosen, so its check() gives the message for
    // that.
    QCOMPARE(custom->check(), QStringLiteral("You must select a question type!"));
}

QTEST_MAIN(TstZEnhNotTopic)
#include "tst_z_enhnot_topic.moc"
