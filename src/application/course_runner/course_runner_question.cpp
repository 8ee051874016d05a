/*
 * Converts a question record's question, answer and assessor between live objects and the bytes of
 * their stored columns, going through JSON both ways. Decoding a question or answer fills a fresh
 * object and replaces the member only once the conversion has succeeded, so a failed read keeps
 * the old one. The record's play and recording counts override those inside the answer in both
 * directions, so they must be set before an answer is decoded.
 */
#include "application/course_runner/course_runner_question.h"

#include "core/json/binary_json.h"
#include "core/json/json_value.h"
#include "core/task_result.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

QByteArray encodeJson(const QJsonValue &value)
{
    if (!value.isObject())
        return QByteArray();
    return documentToBinaryJson(QJsonDocument(value.toObject()));
}

// Invalid bytes give an empty document, so an empty object.
QJsonObject decodeJson(const QByteArray &bytes)
{
    return binaryJsonToDocument(bytes).object();
}

// Returns false in every case, so a caller can report and fail in one statement. The word in what
// arrives untranslated, marked at the call, and is translated here.
bool readFailed(TTaskResult &result, const char *what)
{
    result.setError(QCoreApplication::translate("TCourseRunnerQuestion", "The stored %1 of a question could not be read.")
                        .arg(QCoreApplication::translate("TCourseRunnerQuestion", what)),
                    TErrorTypeNS::etGeneralError);
    return false;
}

} // namespace

QByteArray TCourseRunnerQuestion::encodedQuestion() const
{
    if (!question)
        return QByteArray();
    return encodeJson(gadgetToJson(question.get(), TDrill::Question::staticMetaObject, jsonExcludedNames()));
}

QByteArray TCourseRunnerQuestion::encodedAnswer() const
{
    if (!answer)
        return QByteArray();
    // The counts go into the shared answer object itself, so this const method changes what other
    // holders of the pointer see.
    answer->usedPlays = playsUsed;
    answer->usedPlays2 = plays2Used;
    answer->usedRecords = recordsUsed;
    return encodeJson(gadgetToJson(answer.get(), TDrill::UserAnswer::staticMetaObject, jsonExcludedNames()));
}

QByteArray TCourseRunnerQuestion::encodedAssessor() const
{
    if (!assessor)
        return QByteArray();
    return encodeJson(qobjectToJson(assessor.get(), jsonExcludedNames()));
}

bool TCourseRunnerQuestion::decodeQuestion(TTaskResult &result, const QByteArray &bytes)
{
    auto decoded = QSharedPointer<TDrill::Question>::create();
    if (!gadgetFromJson(decodeJson(bytes), decoded.get(), TDrill::Question::staticMetaObject))
        return readFailed(result, QT_TRANSLATE_NOOP("TCourseRunnerQuestion", "question"));
    question = decoded;
    return true;
}

bool TCourseRunnerQuestion::decodeAnswer(TTaskResult &result, const QByteArray &bytes)
{
    auto decoded = QSharedPointer<TDrill::UserAnswer>::create();
    if (!gadgetFromJson(decodeJson(bytes), decoded.get(), TDrill::UserAnswer::staticMetaObject))
        return readFailed(result, QT_TRANSLATE_NOOP("TCourseRunnerQuestion", "answer"));
    // Replaces whatever the bytes carried: with playsUsed at 3, a stored usedPlays of 1 becomes 3.
    decoded->usedPlays = playsUsed;
    decoded->usedPlays2 = plays2Used;
    decoded->usedRecords = recordsUsed;
    answer = decoded;
    return true;
}

bool TCourseRunnerQuestion::decodeAssessor(TTaskResult &result, const QByteArray &bytes, TDrillAssessor *assessor)
{
    // The parameter hides the member of the same name, and a static method has no record to
    // update, so the caller must store the assessor itself.
    if (!assessor || !qobjectFromJson(decodeJson(bytes), assessor))
        return readFailed(result, QT_TRANSLATE_NOOP("TCourseRunnerQuestion", "assessor"));
    return true;
}

int TCourseRunnerQuestion::storedAssessorTopicNum(const QByteArray &bytes)
{
    return decodeJson(bytes).value(QStringLiteral("topicNum")).toInt();
}
