#include "content/library/content_question_data.h"

Q_LOGGING_CATEGORY(lcContentQuestion, "kd.content.content_question")

TContentQuestionData::TContentQuestionData() = default;

QSharedPointer<TContentQuestionData> TContentQuestionData::instance()
{
    static const QSharedPointer<TContentQuestionData> store = QSharedPointer<TContentQuestionData>::create();
    return store;
}

void TContentQuestionData::clear()
{
    mQuestions.clear();
    mUserOverrides.clear();
    mIndex.clear();
    mIndexedCount = -1;
    mLoaded = false;
}
