/*
 * Looks up two topics by number in the program's topic registry and checks what their factory
 * methods return. Each data row supplies a number and the expected code, and the same checks run
 * for both. Objects made with a parent are left to that parent to delete, the others are held in
 * unique_ptr.
 */
#include "content/topics/registered_topic.h"
#include "topics/drill/drill.h"
#include "topics/z_sca/z_sca_assessor.h"
#include "topics/z_sca/z_sca_drill.h"
#include "topics/z_sca/z_sca_drill_form.h"
#include "topics/z_sca/z_sca_level.h"
#include "topics/z_sca/z_sca_level_editor.h"
#include "topics/z_sca/z_sca_topic.h"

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

// Null both when no topic has the number and when the first one that has it is of another class.
TZScaTopic *registeredTopic(int topicNum)
{
    for (const TRegisteredTopicPtr &topic : TRegisteredTopic::registry()) {
        if (topic->topicNum == topicNum)
            return dynamic_cast<TZScaTopic *>(topic.data());
    }
    return nullptr;
}

} // namespace

class TstZScaTopic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void factories_data();
    void factories();
};

void TstZScaTopic::factories_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QString>("code");
    QTest::newRow("scales") << 112 << "Z_SCA";
    QTest::newRow("jazz scales") << 115 << "Z_JAZSCA";
}

// Both topics are registered with their codes and make the same classes.
void TstZScaTopic::factories()
{
    QFETCH(int, topicNum);
    QFETCH(QString, code);
    TZScaTopic *topic = registeredTopic(topicNum);
    // A failed QVERIFY returns from the test, so the lines below can dereference the topic.
    QVERIFY(topic);
    QCOMPARE(topic->code, code);
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 0u);

    std::unique_ptr<TTopicLevel> level(topic->createLevel());
    QVERIFY(qobject_cast<TZScaLevel *>(level.get()));

    QObject owner;
    TDrill *drill = topic->createDrill(&owner);
    QVERIFY(qobject_cast<TZScaDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic, topic);

    // Declared after owner and so destroyed before it: the form goes while its drill still exists.
    QWidget parent;
    TDrillForm *form = topic->createDrillForm(drill, &parent);
    QVERIFY(qobject_cast<TZScaDrillForm *>(form));
    QCOMPARE(form->parentWidget(), &parent);
    TOtherDrill other;
    // A drill that is not a TZScaDrill must give null, not a form.
    QCOMPARE(topic->createDrillForm(&other, &parent), nullptr);

    TLevelEditor *editor = topic->createLevelEditor(&parent);
    QVERIFY(qobject_cast<TZScaLevelEditor *>(editor));
    QCOMPARE(editor->parentWidget(), &parent);

    std::unique_ptr<TDrillAssessor> assessor(topic->createAssessor());
    QVERIFY(qobject_cast<TZScaAssessor *>(assessor.get()));
}

QTEST_MAIN(TstZScaTopic)
#include "tst_z_sca_topic.moc"
