/*
 * Reaches the topic by its number 130 through a TTopicManager that each test builds for itself,
 * with no registration step in between. The manager hands out base class pointers, so the tests
 * cast them to the topic's own classes; a missing object and one of the wrong class both give null
 * and fail.
 */
#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_cletra/z_cletra_assessor.h"
#include "topics/z_cletra/z_cletra_drill.h"
#include "topics/z_cletra/z_cletra_drill_form.h"
#include "topics/z_cletra/z_cletra_level.h"
#include "topics/z_cletra/z_cletra_level_editor.h"
#include "topics/z_cletra/z_cletra_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The clef-transposition topic as the program finds it: registered under its number and code
// when the program starts, and the maker of the topic's own level, drill, drill form,
// level editor and assessor.
class TstZCleTraTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void customLevel();
};

void TstZCleTraTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(130);
    // Fails on a null topic as well, which protects the uses of the pointer below.
    QVERIFY(dynamic_cast<TZCleTraTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_CLETRA"));
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 0u);
}

void TstZCleTraTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    // Declared after the manager and therefore destroyed before it. The window goes first and
    // takes the form with it, then the owner deletes the drill, so the form never outlives its
    // drill.
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(130, &owner);
    QVERIFY(qobject_cast<TZCleTraDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, 130);
    QCOMPARE(drill->topicManager, &manager);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZCleTraDrillForm *>(form));
    QCOMPARE(form->drill, drill);
    QCOMPARE(form->parentWidget(), &window);

    // Level and assessor are created without a parent, so the test has to delete them itself.
    std::unique_ptr<TTopicLevel> level(manager.createLevel(130));
    QVERIFY(qobject_cast<TZCleTraLevel *>(level.get()));
    QVERIFY(qobject_cast<TZCleTraLevelEditor *>(manager.createLevelEditor(130, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(130));
    QVERIFY(qobject_cast<TZCleTraAssessor *>(assessor.get()));
}

void TstZCleTraTopic::customLevel()
{
    TTopicManager manager;
    TTopicLevel *custom = manager.customLevel(130);
    QVERIFY(qobject_cast<TZCleTraLevel *>(custom));
    QCOMPARE(custom->levelName, QStringLiteral("Custom Level"));
    // A second call has to return the same object: the manager keeps the custom level, and the
    // caller must not delete it.
    QCOMPARE(manager.customLevel(130), custom);
    // The custom level starts with no question type chosen, so its check reports that.
    QCOMPARE(custom->check(), QStringLiteral("You must select at least one question type!"));
}

QTEST_MAIN(TstZCleTraTopic)
#include "tst_z_cletra_topic.moc"
