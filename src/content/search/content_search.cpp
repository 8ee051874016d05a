#include "content/search/content_search.h"

#include "content/search/content_search_static.h"

#include <utility>

Q_LOGGING_CATEGORY(lcContentSearch, "kd.content_search")

TContentSearch::TContentSearch(QSharedPointer<TContentFileData> fileData,
                               QSharedPointer<TContentQuestionData> questionData)
    : mDictionary(&TContentSearchStatic::instance())
    , mFileData(std::move(fileData))
    , mQuestionData(std::move(questionData))
{
}
