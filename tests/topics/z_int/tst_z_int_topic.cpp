/*
 * Checks that the interval topic stands in the topic registry under number 114 and that its
 * factory methods make objects of the interval classes. Both tests start from
 * registeredIntervalTopic, so they examine the registered object rather than one built here. The
 * factory test makes a level, then a drill, then the form and editor that need a drill or a parent
 * widget, and checks the links between them.
 */
#include "content/topics/registered_topic.h"
#include "topics/drill/drill.h"
#include "topics/z_int/z_int_drill.h"
#include "topics/z_int/z_int_drill_form.h"
#include "topics/z_int/z_int_level.h"
#include "topics/z_int/z_int_level_editor.h"
#include "topics/z_int/z_int_topic.h"

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

// A drill of no topic of this program.
class TOtherDrill : public TDrill
{
public:
    TOtherDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

TZIntTopic *registeredIntervalTopic()
{
    // The cast gives null when number 114 belongs to another class, so a missing entry and a wrong
    // one both fail the caller's QVERIFY.
    for (const TRegisteredTopicPtr &topic : TRegisteredTopic::registry()) {
        if (topic->topicNum == 114)
            return dynamic_cast<TZIntTopic *>(topic.data());
    }
    return nullptr;
}

} // namespace

class tst_ZIntTopic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registered();
    void factories();
};

void tst_ZIntTopic::registered()
{
    TZIntTopic *topic = registeredIntervalTopic();
    QVERIFY(topic);
    QCOMPARE(topic->code, QStringLiteral("Z_INT"));
    QCOMPARE(topic->topicFlags(), 1u);
    QCOMPARE(topic->topicFlags2(), 0u);
}

void tst_ZIntTopic::factories()
{
    TZIntTopic *topic = registeredIntervalTopic();
    QVERIFY(topic);

    std::unique_ptr<TTopicLevel> level(topic->createLevel());
    QVERIFY(qobject_cast<TZIntLevel *>(level.get()));

    // Locals are destroyed in reverse order: the parent widget takes its form and editor with it
    // before owner deletes the drill, so the form's drill pointer outlives the form.
    QObject owner;
    TDrill *drill = topic->createDrill(&owner);
    QVERIFY(qobject_cast<TZIntDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic, topic);

    QWidget parent;
    TDrillForm *form = topic->createDrillForm(drill, &parent);
    QVERIFY(qobject_cast<TZIntDrillForm *>(form));
    QCOMPARE(form->parentWidget(), &parent);
    QCOMPARE(form->drill, drill);
    // Only an interval drill has an interval form.
    TOtherDrill other;
    QCOMPARE(topic->createDrillForm(&other, &parent), nullptr);

    TLevelEditor *editor = topic->createLevelEditor(&parent);
    QVERIFY(qobject_cast<TZIntLevelEditor *>(editor));
    QCOMPARE(editor->parentWidget(), &parent);
}

QTEST_MAIN(tst_ZIntTopic)
#include "tst_z_int_topic.moc"
