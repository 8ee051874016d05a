#include "application/course_runner/course_runner_question.h"

#include "core/json/binary_json.h"
#include "core/task_result.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "widget/drill/tap_item.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>

namespace {

// The stored column of a record given as JSON text, in the binary form the runner writes.
QByteArray stored(const char *json)
{
    return documentToBinaryJson(QJsonDocument::fromJson(QByteArray(json)));
}

} // namespace

// Reading the stored question and answer of a course result back.
class tst_CourseRunnerQuestion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unknownEnumeratorReadsAsUnknown();
    void unknownTapKeyReadsAsUnknown();
    void tapKeyNumber_data();
    void tapKeyNumber();
    void storedFormsReadBack();
};

// A name that is no image alignment reads as unknown, -1, a value the alignment can hold.
void tst_CourseRunnerQuestion::unknownEnumeratorReadsAsUnknown()
{
    TCourseRunnerQuestion record;
    TTaskResult result;
    QVERIFY(record.decodeQuestion(result, stored(R"({"image":{"alignment":""}})")));
    QVERIFY(record.question->image.has_value());
    QCOMPARE(int(record.question->image->alignment), -1);
}

void tst_CourseRunnerQuestion::unknownTapKeyReadsAsUnknown()
{
    TCourseRunnerQuestion record;
    TTaskResult result;
    QVERIFY(record.decodeAnswer(result, stored(R"({"tappingRight":[{"key":"|kRight"}]})")));
    QCOMPARE(record.answer->tappingRight.size(), 1);
    QCOMPARE(int(record.answer->tappingRight.first().key), -1);
}

// A number stands for an enumerator only when it is one: any other reads as an unknown
// name does, never as a value the type cannot hold.
void tst_CourseRunnerQuestion::tapKeyNumber_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("key");

    QTest::newRow("no enumerator") << QByteArray(R"({"tapping":[{"key":6}]})") << -1;
    QTest::newRow("no enumerator, as text") << QByteArray(R"({"tapping":[{"key":"60"}]})") << -1;
    QTest::newRow("enumerator") << QByteArray(R"({"tapping":[{"key":1}]})") << int(Tapping::tkRight);
    QTest::newRow("enumerator as text") << QByteArray(R"({"tapping":[{"key":"1"}]})") << int(Tapping::tkRight);
}

void tst_CourseRunnerQuestion::tapKeyNumber()
{
    QFETCH(QByteArray, json);
    QFETCH(int, key);
    TCourseRunnerQuestion record;
    TTaskResult result;
    QVERIFY(record.decodeAnswer(result, stored(json.constData())));
    QCOMPARE(record.answer->tapping.size(), 1);
    QCOMPARE(int(record.answer->tapping.first().key), key);
}

// Known names still read as their values, and what is written reads back.
void tst_CourseRunnerQuestion::storedFormsReadBack()
{
    TCourseRunnerQuestion record;
    TTaskResult result;
    QVERIFY(record.decodeQuestion(result, stored(R"({"image":{"alignment":"AlignRight"},"title":"t"})")));
    QCOMPARE(record.question->image->alignment, TDrill::Image::AlignRight);
    QVERIFY(record.decodeAnswer(result, stored(R"({"tappingRight":[{"key":"tkRight","time":480}]})")));
    QCOMPARE(record.answer->tappingRight.first().key, Tapping::tkRight);

    TCourseRunnerQuestion again;
    QVERIFY(again.decodeQuestion(result, record.encodedQuestion()));
    QCOMPARE(again.question->image->alignment, TDrill::Image::AlignRight);
    QCOMPARE(again.question->title, QStringLiteral("t"));
    QVERIFY(again.decodeAnswer(result, record.encodedAnswer()));
    QCOMPARE(again.answer->tappingRight.first().time, 480);
}

QTEST_GUILESS_MAIN(tst_CourseRunnerQuestion)
#include "tst_course_runner_question.moc"
