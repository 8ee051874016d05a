/*
 * Looks both topics up by number through a TTopicManager and checks the class and the links of
 * what comes back. Each test slot has a _data slot that fills in the same two-row table, so both
 * topics pass through the same assertions and differ only in the values of their row. The factory
 * test follows the chain a running program needs: a drill, then a level given to that drill, then
 * a form built on the drill.
 */
#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_notrea/z_notrea_assessor.h"
#include "topics/z_notrea/z_notrea_drill.h"
#include "topics/z_notrea/z_notrea_drill_form.h"
#include "topics/z_notrea/z_notrea_level.h"
#include "topics/z_notrea/z_notrea_level_editor.h"
#include "topics/z_notrea/z_notrea_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The two note-reading topics as the program finds them: registered under their numbers
// and codes when the program starts, one topic class telling them apart by number, and
// the makers of the topics' level, drill, drill form, level editor and assessor.
class TstZNotReaTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart_data();
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects_data();
    void factoriesMakeTheTopicsObjects();
    void customLevel_data();
    void customLevel();

private:
    // Not a slot, so QtTest does not run it as a test of its own.
    void topicRows();
};

void TstZNotReaTopic::topicRows()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("altoAndTenor"); // in the custom level
    QTest::newRow("note reading") << 123 << "Z_NOTREA" << false;
    QTest::newRow("advanced note reading") << 125 << "Z_ADVNOTREA" << true;
}

void TstZNotReaTopic::registeredAtStart_data()
{
    topicRows();
}

void TstZNotReaTopic::registeredAtStart()
{
    QFETCH(int, topicNum);
    QFETCH(QString, code);
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(topicNum);
    // The cast gives null for a missing topic as well as for one of another class, and a failed
    // QVERIFY leaves the function, so the lines below can dereference topic.
    QVERIFY(dynamic_cast<TZNotReaTopic *>(topic.data()));
    QCOMPARE(topic->topicNum, topicNum);
    QCOMPARE(topic->code, code);
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 0u);
}

void TstZNotReaTopic::factoriesMakeTheTopicsObjects_data()
{
    topicRows();
}

void TstZNotReaTopic::factoriesMakeTheTopicsObjects()
{
    QFETCH(int, topicNum);
    TTopicManager manager;
    // Locals are destroyed in reverse order, so owner deletes the drill while the manager it
    // points to still exists.
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(topicNum, &owner);
    QVERIFY(qobject_cast<TZNotReaDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, topicNum);
    QCOMPARE(drill->topicManager, &manager);

    std::unique_ptr<TTopicLevel> level(manager.createLevel(topicNum));
    QVERIFY(qobject_cast<TZNotReaLevel *>(level.get()));
    QCOMPARE(level->topicNum, topicNum);
    drill->setSingleLevel(level.get(), {});
    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZNotReaDrillForm *>(form));
    QCOMPARE(form->drill, drill);
    QCOMPARE(form->parentWidget(), &window);

    QVERIFY(qobject_cast<TZNotReaLevelEditor *>(manager.createLevelEditor(topicNum, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(topicNum));
    QVERIFY(qobject_cast<TZNotReaAssessor *>(assessor.get()));
    // The form goes while its drill still has a level. The drill must then let go of the level,
    // because level is declared after owner and is therefore destroyed before the drill.
    delete form;
    drill->setSingleLevel(nullptr, {});
}

void TstZNotReaTopic::customLevel_data()
{
    topicRows();
}

// Made once, named "Custom Level", in treble and bass, the advanced topic's also in alto
// and tenor.
void TstZNotReaTopic::customLevel()
{
    QFETCH(int, topicNum);
    QFETCH(bool, altoAndTenor);
    TTopicManager manager;
    auto *custom = qobject_cast<TZNotReaLevel *>(manager.customLevel(topicNum));
    QVERIFY(custom);
    QCOMPARE(custom->levelName, QStringLiteral("Custom Level"));
    // Compares pointers: a second call must hand out the same object, not an equal one.
    QCOMPARE(manager.customLevel(topicNum), custom);
    QVERIFY(custom->clefs.treble);
    QVERIFY(custom->clefs.bass);
    QCOMPARE(custom->clefs.alto, altoAndTenor);
    QCOMPARE(custom->clefs.tenor, altoAndTenor);
    QCOMPARE(custom->check(), QString());
}

QTEST_MAIN(TstZNotReaTopic)
#include "tst_z_notrea_topic.moc"
