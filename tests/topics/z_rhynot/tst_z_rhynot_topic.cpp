#include "content/topics/topic_manager.h"
#include "topics/drill/drill_form.h"
#include "topics/z_rhynot/z_rhynot_assessor.h"
#include "topics/z_rhynot/z_rhynot_drill.h"
#include "topics/z_rhynot/z_rhynot_drill_form.h"
#include "topics/z_rhynot/z_rhynot_level.h"
#include "topics/z_rhynot/z_rhynot_level_editor.h"
#include "topics/z_rhynot/z_rhynot_topic.h"

#include <QtCore/QMetaType>
#include <QtTest/QtTest>

#include <memory>

// The note value topic as the program finds it: registered under its number and code when
// the program starts, with its flags, the makers of its level, drill, drill form, level
// editor and assessor, and the assessor made by its type name as stored answers are.
class TstZRhyNotTopic : public QObject
{
    Q_OBJECT

private slots:
    void registeredAtStart();
    void factoriesMakeTheTopicsObjects();
    void assessorByTypeName();
};

void TstZRhyNotTopic::registeredAtStart()
{
    TTopicManager manager;
    const TRegisteredTopicPtr topic = manager.findRegisteredTopic(121);
    QVERIFY(dynamic_cast<TZRhyNotTopic *>(topic.data()));
    QCOMPARE(topic->topicNum, 121);
    QCOMPARE(topic->code, QStringLiteral("Z_RHYNOT"));
    QCOMPARE(topic->topicFlags(), 0u);
    QCOMPARE(topic->topicFlags2(), 2u);
}

void TstZRhyNotTopic::factoriesMakeTheTopicsObjects()
{
    TTopicManager manager;
    QObject owner;
    QWidget window;
    TDrill *drill = manager.createTopicDrill(121, &owner);
    QVERIFY(qobject_cast<TZRhyNotDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic->topicNum, 121);
    std::unique_ptr<TTopicLevel> level(manager.createLevel(121));
    QVERIFY(qobject_cast<TZRhyNotLevel *>(level.get()));
    QCOMPARE(level->topicNum, 121);
    drill->setSingleLevel(level.get(), {});
    TDrillForm *form = manager.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TZRhyNotDrillForm *>(form));
    QCOMPARE(form->drill, drill);
    QCOMPARE(form->parentWidget(), &window);
    QVERIFY(qobject_cast<TZRhyNotLevelEditor *>(manager.createLevelEditor(121, &window)));
    std::unique_ptr<TDrillAssessor> assessor(manager.createAssessor(121));
    QVERIFY(qobject_cast<TZRhyNotAssessor *>(assessor.get()));
    delete form;
    drill->setSingleLevel(nullptr, {});
}

void TstZRhyNotTopic::assessorByTypeName()
{
    const QMetaType type = QMetaType::fromName("TZRhyNotAssessor");
    QVERIFY(type.isValid());
    std::unique_ptr<QObject> made(static_cast<QObject *>(type.create()));
    QVERIFY(qobject_cast<TZRhyNotAssessor *>(made.get()));
}

QTEST_MAIN(TstZRhyNotTopic)
#include "tst_z_rhynot_topic.moc"
