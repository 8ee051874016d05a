/*
 * Packs two texts into one column value and takes them apart again. Question texts and feedback
 * texts go through the same pair of helpers and differ in their keys and warning. Reading fills
 * the source of the translated texts, while writing takes either the source or the shown text, as
 * the caller asks.
 */
#include "content/library/question_texts.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>

Q_LOGGING_CATEGORY(lcContentQuestionOptions, "kd.database.content_question_options")

namespace {

// The two strings of a packed text; a value that is no JSON object is the first alone.
void unpack(const QByteArray &bytes, const char *firstKey, const char *secondKey, const char *warning,
            QString &first, QString &second)
{
    // The second string can be the caller's own member, so it is cleared before a plain text
    // leaves it unset.
    second.clear();
    // The braces are a cheap first test. A plain text such as "{a}" passes it, fails to parse, is
    // logged and then taken whole below.
    if (bytes.startsWith('{') && bytes.endsWith('}')) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error == QJsonParseError::NoError && document.isObject()) {
            const QJsonObject object = document.object();
            // A missing key, or a value that is no string, gives an empty text.
            first = object.value(QLatin1String(firstKey)).toString();
            second = object.value(QLatin1String(secondKey)).toString();
            return;
        }
        qCWarning(lcContentQuestionOptions).noquote()
            << warning << (error.error == QJsonParseError::NoError ? QStringLiteral("not an object") : error.errorString());
    }
    first = QString::fromUtf8(bytes);
}

QString pack(const char *firstKey, const char *secondKey, const QString &first, const QString &second)
{
    // "Play" with an empty second text is stored as Play; with "Twice" as second instructions it
    // becomes {"ins2":"Twice","text":"Play"}.
    if (second.isEmpty())
        return first;
    QJsonObject object;
    object.insert(QLatin1String(firstKey), first);
    object.insert(QLatin1String(secondKey), second);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString storedForm(bool useSource, const TTranslatedStringBase &text)
{
    return useSource ? text.source() : text.text();
}

} // namespace

void questionTextFromJson(const QByteArray &bytes, TTranslatedStringBase &questionText,
                          TTranslatedStringBase &instructions2)
{
    QString first;
    QString second;
    unpack(bytes, "text", "ins2", "Unable to parse question_text JSON", first, second);
    questionText.setSource(first, true);
    instructions2.setSource(second, true);
}

QString questionTextToJson(bool useSource, const TTranslatedStringBase &questionText,
                           const TTranslatedStringBase &instructions2)
{
    return pack("text", "ins2", storedForm(useSource, questionText), storedForm(useSource, instructions2));
}

void feedbackTextFromJson(const QByteArray &bytes, TTranslatedStringBase &feedbackText, QString &extendedDelimiter)
{
    QString first;
    unpack(bytes, "feedbackText", "extendedDelimiter", "Unable to parse feedback_text JSON", first,
           extendedDelimiter);
    feedbackText.setSource(first, true);
}

// useSource affects the feedback text alone; the delimiter has no translation and is written as it
// is.
QString feedbackTextToJson(bool useSource, const TTranslatedStringBase &feedbackText,
                           const QString &extendedDelimiter)
{
    return pack("feedbackText", "extendedDelimiter", storedForm(useSource, feedbackText), extendedDelimiter);
}
