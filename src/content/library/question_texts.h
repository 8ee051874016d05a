#pragma once

#include "database/translated/translated_string_base.h"

#include <QtCore/QByteArray>
#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

Q_DECLARE_LOGGING_CATEGORY(lcContentQuestionOptions)

// Two texts packed into one column: the first alone when the second is empty, else a
// compact JSON object with both. A value that looks like an object but does not parse is
// taken whole as the first text, with a warning. useSource writes the untranslated
// source texts (supplied questions), else the texts as shown.

// QUESTION_TEXT: the question text and the second instructions ("text", "ins2").
void questionTextFromJson(const QByteArray &bytes, TTranslatedStringBase &questionText,
                          TTranslatedStringBase &instructions2);
QString questionTextToJson(bool useSource, const TTranslatedStringBase &questionText,
                           const TTranslatedStringBase &instructions2);

// FEEDBACK_TEXT: the feedback text and the extended delimiter, a plain text
// ("feedbackText", "extendedDelimiter").
void feedbackTextFromJson(const QByteArray &bytes, TTranslatedStringBase &feedbackText, QString &extendedDelimiter);
QString feedbackTextToJson(bool useSource, const TTranslatedStringBase &feedbackText,
                           const QString &extendedDelimiter);
