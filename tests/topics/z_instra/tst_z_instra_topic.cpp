/*
 * Checks the topic through TTopicManager, by number, and not by constructing its classes directly.
 * Each test makes its own manager and tests the dynamic type of what the manager returns, along
 * with parents and links where they matter.
 */
#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_instra/z_instra_topic.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

constexpr int InsTraTopicNum = 143;

// A drill of another topic.
class TOtherDrill : public TDrill
{
public:
    TOtherDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

} // namespace

// The instrument transposition topic as the program finds it: registered under its number
// and code when the program starts, and the maker of the topic's own level, drill, drill
// form, level editor and assessor.
class TstZInsTraTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void noFormForAnotherTopicsDrill();
    void customLevel();
};

void TstZInsTraTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(InsTraTopicNum);
    // The cast also gives null for a topic that was not found, so the test stops here before the
    // pointer is used below.
    QVERIFY(dynamic_cast<TZInsTraTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_INSTRA"));
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 0u);
}

void TstZInsTraTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    // The drill and the form belong to these parents, which delete them at the end of the test.
    // The window is declared last and so goes first, taking the form away before the drill it
    // refers to.
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(InsTraTopicNum, &owner);
    QVERIFY(qobject_cast<TZInsTraDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, InsTraTopicNum);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZInsTraDrillForm *>(form));
    QCOMPARE(form->drill, drill);
    QCOMPARE(form->parentWidget(), &window);

    // Made without a parent, as is the assessor below, so the test has to delete them itself.
    std::unique_ptr<TTopicLevel> level(manager.createLevel(InsTraTopicNum));
    QVERIFY(qobject_cast<TZInsTraLevel *>(level.get()));
    QVERIFY(qobject_cast<TZInsTraLevelEditor *>(manager.createLevelEditor(InsTraTopicNum, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(InsTraTopicNum));
    QVERIFY(qobject_cast<TZInsTraAssessor *>(assessor.get()));
}

void TstZInsTraTopic::noFormForAnotherTopicsDrill()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(InsTraTopicNum);
    QVERIFY(topic);
    TOtherDrill other;
    QWidget window;
    // A drill of the wrong type is answered with null, so a caller must be ready for no form at
    // all.
    QCOMPARE(topic->createDrillForm(&other, &window), nullptr);
}

void TstZInsTraTopic::customLevel()
{
    TTopicManager manager;
    TTopicLevel *custom = manager.customLevel(InsTraTopicNum);
    QVERIFY(qobject_cast<TZInsTraLevel *>(custom));
    // A second request gives the same object, not a new one, so the test does not delete it.
    QCOMPARE(manager.customLevel(InsTraTopicNum), custom);
    // check() returns its complaint as text. A new custom level has no question type ticked.
    QCOMPARE(custom->check(), QStringLiteral("You must select at least one question type!"));
}

QTEST_MAIN(TstZInsTraTopic)
#include "tst_z_instra_topic.moc"
