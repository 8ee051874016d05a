/*
 * Tests TDrillAssessor mostly through Qt's property system: the declared properties are walked,
 * written and compared generically, so a new property is picked up without a test of its own.
 * propertyOrder is the reference for their names and sequence and also for the keys of the stored
 * JSON. Behaviour outside the properties is checked on two concrete kinds, TCountingAssessor,
 * which accepts any answer and counts the calls, and TDrillDummyAssessor, which refuses. Only the
 * dummy takes part in the JSON round trip and in creation by type name.
 */
#include "../../notation/notation_voice/voice_text.h"

#include "core/json/json_value.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_dummy_assessor.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

namespace {

// In order of declaration. Adding, removing or moving a property of TDrillAssessor means changing
// this list in the same way, or propertiesAndDefaults and json fail.
const QStringList propertyOrder = { "topicNum", "topicCode", "levelDefNum", "evaluateAnswerLater",
    "noFeedbackOrScore", "allowedRetries", "isTest", "taskAttemptId", "taskEntryNum", "giveFeedback",
    "drillQuestionNum", "allowAttachments", "preview", "questionType", "questionValue", "choices", "choices2",
    "values", "values2", "choice", "choice2", "notation", "text", "textMaxWords", "tempo", "tempoNote",
    "timeSigCompound", "wordWrap", "instrument", "sendNotationXml" };

QList<QMetaProperty> ownProperties()
{
    const QMetaObject &meta = TDrillAssessor::staticMetaObject;
    QList<QMetaProperty> properties;
    // Starting at propertyOffset leaves out inherited properties such as objectName, and the
    // static meta-object leaves out anything a subclass adds.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        properties.append(meta.property(i));
    return properties;
}

// A value of the property's type that differs from the current one.
QVariant differentValue(const QMetaProperty &property, const QVariant &current)
{
    const QMetaType type = property.metaType();
    // Adding keeps the value different from whatever is there: a default of -1 becomes 6, 0
    // becomes 7 and an instrument of 1 becomes 8.
    if (type == QMetaType::fromType<int>())
        return current.toInt() + 7;
    if (type == QMetaType::fromType<bool>())
        return !current.toBool();
    // The fixed text, like the fixed list below, differs only while the property does not already
    // hold it. That is enough for an assessor on which each property is written once.
    if (type == QMetaType::fromType<QString>())
        return QStringLiteral("changed");
    if (type == QMetaType::fromType<QUuid>())
        return QVariant::fromValue(QUuid::createUuid());
    if (type == QMetaType::fromType<QList<int>>())
        return QVariant::fromValue(QList<int>{ 4, 2 });
    // A newly made object is enough here, as shared pointers are equal only when they point to the
    // same object.
    if (type == QMetaType::fromType<QSharedPointer<TDrill::Choices>>())
        return QVariant::fromValue(QSharedPointer<TDrill::Choices>::create());
    if (type == QMetaType::fromType<QSharedPointer<TNotationScore>>())
        return QVariant::fromValue(QSharedPointer<TNotationScore>::create());
    // An invalid value means the type has no branch here. everySetterNotifiesOnlyItsOwnChange then
    // fails with the property's name, and a branch for the new type belongs above.
    return QVariant();
}

// The answer is a zero-based index into the texts: with "Major third", "Minor third", "Perfect
// fourth" and 1, the minor third is correct.
QSharedPointer<TDrill::Choices> textChoices(const QStringList &texts, qsizetype answer)
{
    auto choices = QSharedPointer<TDrill::Choices>::create();
    choices->addTexts(texts);
    choices->answerIndex = answer;
    return choices;
}

// Gives the assessor values that differ from its defaults, so that a property lost in the JSON
// round trip shows up. noFeedbackOrScore, allowAttachments and preview are not set and keep their
// defaults.
void fill(TDrillAssessor &assessor)
{
    assessor.setObjectName(QStringLiteral("filled"));
    assessor.setTopicNum(114);
    assessor.setTopicCode(QStringLiteral("INTERVALS"));
    assessor.setLevelDefNum(1000042);
    assessor.setEvaluateAnswerLater(true);
    assessor.setAllowedRetries(2);
    assessor.setIsTest(true);
    assessor.setTaskAttemptId(QUuid(QStringLiteral("{6f1c2b7e-3d4a-4c8e-9b1f-2a3c4d5e6f70}")));
    assessor.setTaskEntryNum(17);
    // False is the telling value for this flag, because it starts out as true.
    assessor.setGiveFeedback(false);
    assessor.setDrillQuestionNum(3);
    assessor.setQuestionType(1);
    assessor.setQuestionValue(5);
    assessor.setChoices(textChoices({ "Major third", "Minor third", "Perfect fourth" }, 1));
    assessor.setChoices2(textChoices({ "Up", "Down" }, 0));
    assessor.setValues({ 60, 63 });
    assessor.setValues2({ -1, 0, 12 });
    assessor.setChoice(1);
    // Zero is a real choice here, distinct from the default of -1 for nothing chosen.
    assessor.setChoice2(0);
    auto score = QSharedPointer<TNotationScore>::create();
    voiceFromText(*score->PartAdd(-1)->Measure(0)->Voice(0), QStringLiteral("4=C 4=E 2=G"));
    score->Relayout();
    assessor.setNotation(score);
    assessor.setText(QStringLiteral("minor third"));
    assessor.setTextMaxWords(3);
    assessor.setTempo(96);
    assessor.setTempoNote(4);
    assessor.setTimeSigCompound(true);
    assessor.setWordWrap(true);
    assessor.setInstrument(41);
    assessor.setSendNotationXml(true);
}

// Sets the document's mode and the current mode apart from each other, so that
// resetAttachedNotations can see whether the one was copied over the other.
QSharedPointer<TNotationScore> scoreInMode(int documentMode, int currentMode)
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->documentMouseMode = documentMode;
    score->mouseMode = currentMode;
    return score;
}

// An assessor that marks every answer correct and counts how often it was asked.
class TCountingAssessor : public TDrillAssessor
{
public:
    // Leaves the feedback and the result as they came in, so whatever a test finds in them was put
    // there by the base class or by the test.
    bool assessAnswer(const TDrill::UserAnswer &, TDrill::Feedback &, TTaskResult &) override
    {
        ++assessed;
        return true;
    }
    int assessed = 0;
};

} // namespace

// Each slot makes its own assessors and the class has no members, so no slot depends on another
// having run.
class TDrillAssessorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void propertiesAndDefaults();
    void everySetterNotifiesOnlyItsOwnChange();
    void sameValueDoesNotNotify_data();
    void sameValueDoesNotNotify();
    void json_data();
    void json();
    void baseOperations();
    void shortAssessmentMarksInFull_data();
    void shortAssessmentMarksInFull();
    void resetAttachedNotations();
    void dummyRefuses();
};

void TDrillAssessorTest::propertiesAndDefaults()
{
    QStringList names;
    for (const QMetaProperty &property : ownProperties()) {
        names.append(QString::fromLatin1(property.name()));
        // The generic tests below read, write and listen through the meta-object, so a property
        // lacking any of the three would be out of their reach.
        QVERIFY2(property.isReadable() && property.isWritable() && property.hasNotifySignal(), property.name());
    }
    QCOMPARE(names, propertyOrder);

    TCountingAssessor assessor;
    QCOMPARE(assessor.taskEntryNum(), -1);
    QCOMPARE(assessor.questionType(), -1);
    QCOMPARE(assessor.questionValue(), -1);
    QCOMPARE(assessor.choice(), -1);
    QCOMPARE(assessor.choice2(), -1);
    QCOMPARE(assessor.giveFeedback(), true);
    QCOMPARE(assessor.instrument(), 1);
    // The properties checked by value above. A property that gets a default other than zero has to
    // be added here and given its own comparison, otherwise the loop below rejects it.
    const QStringList otherThanZero = { "taskEntryNum", "questionType", "questionValue", "choice", "choice2",
        "giveFeedback", "instrument" };
    for (const QMetaProperty &property : ownProperties()) {
        if (otherThanZero.contains(QString::fromLatin1(property.name())))
            continue;
        const QVariant value = property.read(&assessor);
        // A QVariant made from a type alone holds that type's default value: 0, false, an empty
        // string or list, a null id or a null pointer.
        const QVariant empty(property.metaType());
        QVERIFY2(value == empty, property.name());
    }
    QVERIFY(assessor.choices().isNull());
    QVERIFY(assessor.choices2().isNull());
    QVERIFY(assessor.notation().isNull());
    QVERIFY(assessor.taskAttemptId().isNull());
}

// Thirty hand-written setters: each stores its own value and raises its own signal once.
void TDrillAssessorTest::everySetterNotifiesOnlyItsOwnChange()
{
    TCountingAssessor assessor;
    const QList<QMetaProperty> properties = ownProperties();
    // The same assessor serves all rounds, so each property is written while the earlier ones
    // already hold their changed values.
    for (const QMetaProperty &property : properties) {
        // Taken anew in each round, since the previous round changed one of the values.
        QList<QVariant> before;
        for (const QMetaProperty &other : properties)
            before.append(other.read(&assessor));
        QSignalSpy spy(&assessor, property.notifySignal());
        QList<QSignalSpy *> others;
        for (const QMetaProperty &other : properties) {
            // With thirty properties this makes 29 further spies per round. If two properties
            // shared a notify signal, one of these would catch it.
            if (other.propertyIndex() != property.propertyIndex())
                others.append(new QSignalSpy(&assessor, other.notifySignal()));
        }

        // The value has to be a different one, because a setter given its current value stays
        // silent, as sameValueDoesNotNotify requires.
        const QVariant value = differentValue(property, property.read(&assessor));
        QVERIFY2(value.isValid(), property.name());
        QVERIFY2(property.write(&assessor, value), property.name());

        QVERIFY2(spy.size() == 1, property.name());
        QVERIFY2(property.read(&assessor) == value, property.name());
        for (QSignalSpy *other : std::as_const(others))
            QVERIFY2(other->isEmpty(), property.name());
        qDeleteAll(others);
        // Quiet signals are not enough: a setter that stored into a neighbour's member would raise
        // no signal for it, and only this comparison with the earlier values shows it.
        for (int i = 0; i < properties.size(); ++i) {
            if (properties.at(i).propertyIndex() != property.propertyIndex())
                QVERIFY2(properties.at(i).read(&assessor) == before.at(i), property.name());
        }
    }
}

// Each row names a property and gives three values to be written in turn: first, one equal to it
// and one that differs. The first must also differ from the property's default, or its write would
// raise no signal and the count would be off from the start.
void TDrillAssessorTest::sameValueDoesNotNotify_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("equal");
    QTest::addColumn<QVariant>("different");

    QTest::newRow("int") << QByteArray("tempo") << QVariant(90) << QVariant(90) << QVariant(91);
    QTest::newRow("bool") << QByteArray("isTest") << QVariant(true) << QVariant(true) << QVariant(false);
    // The equal text is put together at run time, so it has its own storage and can match only by
    // its characters.
    QTest::newRow("text") << QByteArray("text") << QVariant(QStringLiteral("do re mi"))
                          << QVariant(QString(QStringLiteral("do re ")) + QStringLiteral("mi"))
                          << QVariant(QStringLiteral("do re fa"));
    const QUuid id = QUuid::createUuid();
    QTest::newRow("uuid") << QByteArray("taskAttemptId") << QVariant::fromValue(id)
                          << QVariant::fromValue(QUuid(id.toString())) << QVariant::fromValue(QUuid::createUuid());
    // Lists compare by their elements: an equal list made apart is no change, one
    // different element is.
    QTest::newRow("list") << QByteArray("values") << QVariant::fromValue(QList<int>{ 1, 5, 8 })
                          << QVariant::fromValue(QList<int>{ 1, 5, 8 })
                          << QVariant::fromValue(QList<int>{ 1, 5, 9 });
    // Covers a difference in length alone: the longer list begins with the same two elements.
    QTest::newRow("list, one more") << QByteArray("values2") << QVariant::fromValue(QList<int>{ 1, 5 })
                                    << QVariant::fromValue(QList<int>{ 1, 5 })
                                    << QVariant::fromValue(QList<int>{ 1, 5, 0 });
    // Shared pointers compare by identity: the same object is no change, an equal copy is.
    const auto choices = textChoices({ "A", "B" }, 0);
    // The third value has the same contents as the first but is another object, so it has to count
    // as a change.
    QTest::newRow("choices") << QByteArray("choices") << QVariant::fromValue(choices)
                             << QVariant::fromValue(choices)
                             << QVariant::fromValue(QSharedPointer<TDrill::Choices>::create(*choices));
    const auto score = QSharedPointer<TNotationScore>::create();
    QTest::newRow("notation") << QByteArray("notation") << QVariant::fromValue(score) << QVariant::fromValue(score)
                              << QVariant::fromValue(QSharedPointer<TNotationScore>::create());
}

void TDrillAssessorTest::sameValueDoesNotNotify()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, first);
    QFETCH(QVariant, equal);
    QFETCH(QVariant, different);

    TCountingAssessor assessor;
    const QMetaObject *meta = assessor.metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(name.constData()));
    QSignalSpy spy(&assessor, property.notifySignal());

    QVERIFY(property.write(&assessor, first));
    // The expected count goes 1, 1, 2: the equal value in the middle adds nothing.
    QCOMPARE(spy.size(), 1);
    QVERIFY(property.write(&assessor, equal));
    QCOMPARE(spy.size(), 1);
    QVERIFY(property.write(&assessor, different));
    QCOMPARE(spy.size(), 2);
    QCOMPARE(property.read(&assessor), different);
}

void TDrillAssessorTest::json_data()
{
    QTest::addColumn<bool>("filled");
    QTest::newRow("default") << false;
    QTest::newRow("filled") << true;
}

// The stored form the course runner keeps with a question, read back into an assessor of
// the same kind.
void TDrillAssessorTest::json()
{
    // The row decides between an untouched assessor, which shows what is stored for defaults, and
    // one prepared by fill.
    QFETCH(bool, filled);

    TDrillDummyAssessor assessor;
    assessor.setObjectName(QStringLiteral("named"));
    if (filled)
        fill(assessor);

    const QJsonValue json = qobjectToJson(&assessor, jsonExcludedNames());
    QVERIFY(json.isObject());
    const QJsonObject object = json.toObject();
    QVERIFY(!object.contains(QStringLiteral("objectName")));
    QStringList expectedKeys = propertyOrder;
    // Null pointers are left out of the JSON, while other properties are written even at their
    // default. That makes 27 keys for the untouched assessor and 30 for the filled one.
    if (!filled) {
        expectedKeys.removeAll(QStringLiteral("notation"));
        expectedKeys.removeAll(QStringLiteral("choices"));
        expectedKeys.removeAll(QStringLiteral("choices2"));
    }
    QStringList keys = object.keys();
    // The expected names are in order of declaration, so both lists are sorted before they are
    // compared.
    keys.sort();
    expectedKeys.sort();
    QCOMPARE(keys, expectedKeys);
    QCOMPARE(object.value(QStringLiteral("taskEntryNum")).toInt(), filled ? 17 : -1);
    QCOMPARE(object.value(QStringLiteral("instrument")).toInt(), filled ? 41 : 1);
    QCOMPARE(object.value(QStringLiteral("values")).toArray().size(), filled ? 2 : 0);

    TDrillDummyAssessor restored;
    QVERIFY(qobjectFromJson(json, &restored));
    // The name given above is not part of the JSON, so the restored object has none.
    QCOMPARE(restored.objectName(), QString());
    for (const QMetaProperty &property : ownProperties()) {
        const QString name = QString::fromLatin1(property.name());
        // The restored pointers lead to new objects and would never be equal by identity. So it is
        // first checked that both are null or neither is, and then the contents are compared.
        if (name == QLatin1String("choices") || name == QLatin1String("choices2")) {
            const auto original = property.read(&assessor).value<QSharedPointer<TDrill::Choices>>();
            const auto copy = property.read(&restored).value<QSharedPointer<TDrill::Choices>>();
            QCOMPARE(copy.isNull(), original.isNull());
            if (original)
                QVERIFY2(*copy == *original, property.name());
            continue;
        }
        if (name == QLatin1String("notation")) {
            // Scores have no comparison of their own; their JSON round trip is the
            // notation area's to test.
            QCOMPARE(restored.notation().isNull(), !filled);
            if (filled)
                QCOMPARE(restored.notation()->BarCount(), assessor.notation()->BarCount());
            continue;
        }
        QVERIFY2(property.read(&restored) == property.read(&assessor), property.name());
    }
    // Storing the restored assessor once more must give the same JSON, which also compares the
    // choices in their written form. The notation is taken out on both sides, as it is checked
    // only by its bar count.
    QJsonObject again = qobjectToJson(&restored, jsonExcludedNames()).toObject();
    QJsonObject first = object;
    again.remove(QStringLiteral("notation"));
    first.remove(QStringLiteral("notation"));
    QCOMPARE(again, first);
}

void TDrillAssessorTest::baseOperations()
{
    TCountingAssessor assessor;
    QCOMPARE(assessor.isAnswerComplete(), QString());
    QCOMPARE(assessor.tapsDuringPlay(), false);

    TDrill::UserAnswer answer;
    TTaskResult result;
    // The base version returns true and still leaves a general error in the result, so the return
    // value alone does not tell whether an answer was supplied.
    QVERIFY(assessor.correctAnswer(answer, result));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.message(), QStringLiteral("Correct answer not implemented"));
    QCOMPARE(result.detail(), QString());
}

// The base class makes no difference between modes, so a negative one is expected to behave like
// the others.
void TDrillAssessorTest::shortAssessmentMarksInFull_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0") << 0;
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("-1") << -1;
}

void TDrillAssessorTest::shortAssessmentMarksInFull()
{
    QFETCH(int, mode);
    TDrill::UserAnswer answer;
    TDrill::Feedback feedback;

    TCountingAssessor counting;
    TTaskResult result;
    QVERIFY(counting.assessAnswerShort(answer, feedback, mode, result));
    // The short form must pass the answer on to assessAnswer exactly once.
    QCOMPARE(counting.assessed, 1);
    QVERIFY(result.isOk());

    TDrillDummyAssessor dummy;
    TTaskResult full;
    TTaskResult shortResult;
    // Each call gets its own result, so the messages compared below cannot come from the same
    // call.
    QCOMPARE(dummy.assessAnswerShort(answer, feedback, mode, shortResult), dummy.assessAnswer(answer, feedback, full));
    QCOMPARE(shortResult.message(), full.message());
    QCOMPARE(shortResult.errorType(), full.errorType());
}

void TDrillAssessorTest::resetAttachedNotations()
{
    using namespace TNotationMouseModeNS;
    TCountingAssessor assessor;
    assessor.resetAttachedNotations(); // nothing attached: nothing to touch

    // The current mode starts different from the document's, otherwise the comparison at the end
    // would hold even if nothing had been reset.
    const auto notation = scoreInMode(HighlightEventBG, Nothing);
    // The text choice comes before the one with a score, so the reset has to get past it to reach
    // the second entry.
    auto choices = textChoices({ "text only" }, 0);
    TDrill::Choice scored;
    scored.notation = scoreInMode(HighlightEventFG, Nothing);
    // The list takes a copy of the choice, but both copies point to the same score. That is why
    // the change can be read from scored afterwards.
    choices->list.append(scored);
    auto choices2 = QSharedPointer<TDrill::Choices>::create();
    TDrill::Choice scored2;
    // Starts from a highlight mode instead of Nothing: the reset must replace any differing mode,
    // here HighlightEventFG by HighlightEventBG.
    scored2.notation = scoreInMode(HighlightEventBG, HighlightEventFG);
    choices2->list.append(scored2);
    assessor.setNotation(notation);
    assessor.setChoices(choices);
    assessor.setChoices2(choices2);

    assessor.resetAttachedNotations();

    QCOMPARE(notation->mouseMode, qint32(HighlightEventBG));
    QCOMPARE(scored.notation->mouseMode, qint32(HighlightEventFG));
    QCOMPARE(scored2.notation->mouseMode, qint32(HighlightEventBG));
}

void TDrillAssessorTest::dummyRefuses()
{
    TDrillDummyAssessor dummy;
    TDrill::UserAnswer answer;
    TDrill::Feedback feedback;
    TTaskResult result;
    // Refusing means both returning false and leaving an error that says why, unlike correctAnswer
    // of the base class, which returns true with its error.
    QVERIFY(!dummy.assessAnswer(answer, feedback, result));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.message(), QStringLiteral("Assessment not implemented"));
    QCOMPARE(result.detail(), QString());

    // Made by its type name, with the defaults of every assessor.
    const QMetaType type = QMetaType::fromName("TDrillDummyAssessor");
    // fromName finds only types known to the meta-type system, so this fails if the dummy is no
    // longer registered under that name.
    QVERIFY(type.isValid());
    // create returns an untyped pointer to a default-constructed object. Reading it as a QObject
    // works because QObject has to be the first base of a class with Q_OBJECT, and the virtual
    // destructor lets the unique_ptr delete it through that type.
    std::unique_ptr<QObject> made(static_cast<QObject *>(type.create()));
    auto *byName = qobject_cast<TDrillDummyAssessor *>(made.get());
    QVERIFY(byName);
    QCOMPARE(byName->taskEntryNum(), -1);
    QCOMPARE(byName->instrument(), 1);
    QCOMPARE(byName->giveFeedback(), true);
}

QTEST_MAIN(TDrillAssessorTest)
#include "tst_drill_assessor.moc"
