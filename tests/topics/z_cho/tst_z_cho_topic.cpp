/*
 * Looks up the topics registered under 124 and 127 and checks that both are of one class, with the
 * code, flags and chord style given in their data row. The test then calls the topic's factories
 * in turn, and the drill from the first of them is handed to the form factory, which accepts only
 * a drill of its own kind.
 */
#include "content/topics/registered_topic.h"
#include "topics/drill/drill.h"
#include "topics/z_cho/z_cho_assessor.h"
#include "topics/z_cho/z_cho_drill.h"
#include "topics/z_cho/z_cho_drill_form.h"
#include "topics/z_cho/z_cho_level.h"
#include "topics/z_cho/z_cho_level_editor.h"
#include "topics/z_cho/z_cho_topic.h"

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

// Gives null both when the number is not registered and when its topic is of another class,
// because dynamic_cast turns a mismatch into null. One check of the result covers both cases.
TZChoTopic *registeredChordTopic(int topicNum)
{
    for (const TRegisteredTopicPtr &topic : TRegisteredTopic::registry()) {
        if (topic->topicNum == topicNum)
            return dynamic_cast<TZChoTopic *>(topic.data());
    }
    return nullptr;
}

} // namespace

class TstZChoTopic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void factories_data();
    void factories();
};

void TstZChoTopic::factories_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("style");
    QTest::newRow("chords") << 124 << "Z_CHO" << 1;
    QTest::newRow("jazz chords") << 127 << "Z_JAZCHO" << 2;
}

// Both numbers are one class: the same factories, each drill knowing its topic.
void TstZChoTopic::factories()
{
    QFETCH(int, topicNum);
    QFETCH(QString, code);
    QFETCH(int, style);
    TZChoTopic *topic = registeredChordTopic(topicNum);
    QVERIFY(topic);
    QCOMPARE(topic->code, code);
    QCOMPARE(topic->topicFlags(), 1u);
    QCOMPARE(topic->topicFlags2(), 0u);
    QCOMPARE(TZChoDrill::chordStyleOf(topicNum), style);

    std::unique_ptr<TTopicLevel> level(topic->createLevel());
    QVERIFY(qobject_cast<TZChoLevel *>(level.get()));

    QObject owner;
    TDrill *drill = topic->createDrill(&owner);
    QVERIFY(qobject_cast<TZChoDrill *>(drill));
    QCOMPARE(drill->topic, topic);

    // Declared after owner and so destroyed before it, taking the form, its child widget, along
    // first.
    QWidget parent;
    TDrillForm *form = topic->createDrillForm(drill, &parent);
    QVERIFY(qobject_cast<TZChoDrillForm *>(form));
    QCOMPARE(form->parentWidget(), &parent);
    // A drill of a foreign class must be answered with null, not with a form that would treat it
    // as a chord drill.
    TOtherDrill other;
    QCOMPARE(topic->createDrillForm(&other, &parent), nullptr);

    TLevelEditor *editor = topic->createLevelEditor(&parent);
    QVERIFY(qobject_cast<TZChoLevelEditor *>(editor));

    std::unique_ptr<TDrillAssessor> assessor(topic->createAssessor());
    QVERIFY(qobject_cast<TZChoAssessor *>(assessor.get()));
}

QTEST_MAIN(TstZChoTopic)
#include "tst_z_cho_topic.moc"
