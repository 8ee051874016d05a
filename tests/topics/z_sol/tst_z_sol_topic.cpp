#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_sol/z_sol_assessor.h"
#include "topics/z_sol/z_sol_drill.h"
#include "topics/z_sol/z_sol_drill_form.h"
#include "topics/z_sol/z_sol_level.h"
#include "topics/z_sol/z_sol_level_editor.h"
#include "topics/z_sol/z_sol_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The solfege hand-sign topic as the program finds it: registered under its number and code
// when the program starts, and the maker of the topic's own level, drill, drill form, level
// editor and assessor.
class TstZSolTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void customLevel();
};

void TstZSolTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(135);
    QVERIFY(dynamic_cast<TZSolTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_SOL"));
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 0u);
}

void TstZSolTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(135, &owner);
    QVERIFY(qobject_cast<TZSolDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, 135);
    QCOMPARE(drill->topicManager, &manager);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZSolDrillForm *>(form));
    QCOMPARE(form->drill, drill);
    QCOMPARE(form->parentWidget(), &window);

    std::unique_ptr<TTopicLevel> level(manager.createLevel(135));
    QVERIFY(qobject_cast<TZSolLevel *>(level.get()));
    QVERIFY(qobject_cast<TZSolLevelEditor *>(manager.createLevelEditor(135, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(135));
    QVERIFY(qobject_cast<TZSolAssessor *>(assessor.get()));
}

// The custom level is made once, with every degree and the question type on.
void TstZSolTopic::customLevel()
{
    TTopicManager manager;
    TTopicLevel *custom = manager.customLevel(135);
    auto *level = qobject_cast<TZSolLevel *>(custom);
    QVERIFY(level);
    QCOMPARE(custom->levelName, QStringLiteral("Custom Level"));
    QCOMPARE(manager.customLevel(135), custom);
    QVERIFY(level->question);
    QCOMPARE(level->degreeCount(), 7);
    QCOMPARE(custom->check(), QString());
}

QTEST_MAIN(TstZSolTopic)
#include "tst_z_sol_topic.moc"
