#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_inskey/z_inskey_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The instrument keys topic as the program finds it: registered under its number and code when
// the program starts, and the maker of the topic's own level, drill, drill form, level
// editor and assessor, the assessor also by its type name, as stored answers are marked.
class TstZInsKeyTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void customLevelFailsItsCheck();
};

void TstZInsKeyTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(144);
    QVERIFY(dynamic_cast<TZInsKeyTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_INSKEY"));
}

void TstZInsKeyTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(144, &owner);
    QVERIFY(qobject_cast<TZInsKeyDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, 144);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZInsKeyDrillForm *>(form));
    QCOMPARE(form->drill, drill);

    std::unique_ptr<TTopicLevel> level(manager.createLevel(144));
    QVERIFY(qobject_cast<TZInsKeyLevel *>(level.get()));
    QVERIFY(qobject_cast<TZInsKeyLevelEditor *>(manager.createLevelEditor(144, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(144));
    QVERIFY(qobject_cast<TZInsKeyAssessor *>(assessor.get()));
    const QMetaType byName = QMetaType::fromName("TZInsKeyAssessor");
    QVERIFY(byName.isValid());
    std::unique_ptr<QObject> made(static_cast<QObject *>(byName.create()));
    QVERIFY(qobject_cast<TZInsKeyAssessor *>(made.get()));
}

// The custom level holds no instrument, so it fails its check until the teacher picks them.
void TstZInsKeyTopic::customLevelFailsItsCheck()
{
    TTopicManager manager;
    auto *level = qobject_cast<TZInsKeyLevel *>(manager.customLevel(144));
    QVERIFY(level);
    QVERIFY(level->instruments.instruments.isEmpty());
    QCOMPARE(level->check(), QStringLiteral("You must select at least 2 instruments!"));
}

QTEST_MAIN(TstZInsKeyTopic)
#include "tst_z_inskey_topic.moc"
