#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_inskno/z_inskno_topic.h"

#include <QtTest/QtTest>

#include <memory>

// The instrument knowledge topic as the program finds it: registered under its number and code when
// the program starts, and the maker of the topic's own level, drill, drill form, level
// editor and assessor, the assessor also by its type name, as stored answers are marked.
class TstZInsKnoTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void customLevelFailsItsCheck();
};

void TstZInsKnoTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(151);
    QVERIFY(dynamic_cast<TZInsKnoTopic *>(topic.data()));
    QCOMPARE(topic->code, QStringLiteral("Z_INSKNO"));
}

void TstZInsKnoTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(151, &owner);
    QVERIFY(qobject_cast<TZInsKnoDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, 151);

    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZInsKnoDrillForm *>(form));
    QCOMPARE(form->drill, drill);

    std::unique_ptr<TTopicLevel> level(manager.createLevel(151));
    QVERIFY(qobject_cast<TZInsKnoLevel *>(level.get()));
    QVERIFY(qobject_cast<TZInsKnoLevelEditor *>(manager.createLevelEditor(151, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(151));
    QVERIFY(qobject_cast<TZInsKnoAssessor *>(assessor.get()));
    const QMetaType byName = QMetaType::fromName("TZInsKnoAssessor");
    QVERIFY(byName.isValid());
    std::unique_ptr<QObject> made(static_cast<QObject *>(byName.create()));
    QVERIFY(qobject_cast<TZInsKnoAssessor *>(made.get()));
}

// The custom level holds no instrument, so it fails its check until the teacher picks them.
void TstZInsKnoTopic::customLevelFailsItsCheck()
{
    TTopicManager manager;
    auto *level = qobject_cast<TZInsKnoLevel *>(manager.customLevel(151));
    QVERIFY(level);
    QVERIFY(level->instruments.instruments.isEmpty());
    QCOMPARE(level->check(), QStringLiteral("You must select at least one question type!"));
}

QTEST_MAIN(TstZInsKnoTopic)
#include "tst_z_inskno_topic.moc"
