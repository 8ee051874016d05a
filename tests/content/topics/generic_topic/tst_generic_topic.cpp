/*
 * Checks that the generic topic creates the generic drill, form, level, assessor and editor, and
 * what a new level and a drill without library questions do. No database or session is needed: the
 * topic is built directly from a number.
 */
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_level_editor.h"
#include "content/topics/generic_topic.h"
#include "core/task_result.h"
#include "topics/drill/drill_question.h"
#include "topics/generic_drill/generic_drill_form.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>

class tst_GenericTopic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void factories();
    void levelStartsWithoutControllers();
    void drillWithoutLibraryQuestionsKeepsTheBase();
};

// Drill, form and editor belong to the parent passed in, while level and assessor have none and
// are held by unique_ptr. Locals die in reverse order, so window deletes the form before owner
// deletes its drill, and the topic that the drill points to goes last.
void tst_GenericTopic::factories()
{
    TGenericTopic topic(1000001);
    QCOMPARE(topic.topicNum, 1000001);

    QObject owner;
    TDrill *drill = topic.createDrill(&owner);
    QVERIFY(qobject_cast<TGenericDrill *>(drill));
    QCOMPARE(drill->parent(), &owner);
    QCOMPARE(drill->topic, &topic);
    // qobject_cast would also accept a subclass; the class name pins the exact type.
    QCOMPARE(QString::fromLatin1(drill->metaObject()->className()), QStringLiteral("TGenericDrill"));

    QWidget window;
    TDrillForm *form = topic.createDrillForm(drill, &window);
    QVERIFY(qobject_cast<TGenericDrillForm *>(form));
    QCOMPARE(form->parent(), &window);

    std::unique_ptr<TTopicLevel> level(topic.createLevel());
    QVERIFY(qobject_cast<TGenericLevel *>(level.get()));
    QCOMPARE(level->check(), QString());

    std::unique_ptr<TDrillAssessor> assessor(topic.createAssessor());
    QVERIFY(qobject_cast<TGenericDrillAssessor *>(assessor.get()));
    TLevelEditor *editor = topic.createLevelEditor(&window);
    QVERIFY(qobject_cast<TGenericLevelEditor *>(editor));
    QCOMPARE(editor->parentWidget(), &window);

    QCOMPARE(topic.topicFlags(), 3u);
    QCOMPARE(topic.topicFlags2(), 0u);
}

void tst_GenericTopic::levelStartsWithoutControllers()
{
    TGenericLevel level;
    QCOMPARE(level.controllers.count(), 0);
    // -1 stands for no default, since 0 is already a valid controller index.
    QCOMPARE(level.controllers.defaultIndex, -1);
    QVERIFY(!level.controllers.disableOtherEntry);
}

// Without library questions the framework does not reach the engine, and the drill has
// no generator of its own.
void tst_GenericTopic::drillWithoutLibraryQuestionsKeepsTheBase()
{
    TGenericTopic topic(1000002);
    std::unique_ptr<TDrill> drill(topic.createDrill(nullptr));
    TGenericLevel level;
    drill->setSingleLevel(&level, {});
    QVERIFY(!drill->useLibraryQuestion());
    TTaskResult result;
    QVERIFY(!drill->newQuestion(result));
    // The message shows that the call failed for lack of a generator and not for some other
    // reason.
    QCOMPARE(result.message(), QStringLiteral("generateQuestion not implemented."));
    TDrill::Question question;
    QVERIFY(!drill->fillQuestion(question, nullptr));
}

// The tests build widgets, so they need the QApplication that this macro creates.
QTEST_MAIN(tst_GenericTopic)
#include "tst_generic_topic.moc"
