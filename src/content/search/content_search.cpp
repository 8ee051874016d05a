/*
 * Sets up a search over shared file and question data and runs the extract search, which turns the
 * text into terms and then tests each file of the wanted content type against them.
 */
#include "content/search/content_search.h"

#include "content/files/content_file_data.h"
#include "content/search/content_search_static.h"
#include "core/guards/duration_logger.h"

#include <utility>

Q_LOGGING_CATEGORY(lcContentSearch, "kd.content_search")

TContentSearch::TContentSearch(QSharedPointer<TContentFileData> fileData,
                               QSharedPointer<TContentQuestionData> questionData)
    : mDictionary(&TContentSearchStatic::instance())
    , mFileData(std::move(fileData))
    , mQuestionData(std::move(questionData))
{
}

TContentSearch::Result TContentSearch::searchForExtractSelect(const QString &text, int contentType)
{
    const TDurationLogger timer(QStringLiteral("searchForExtractSelect"), &lcContentSearch());
    // Comes before the check for file data, so the previous terms are replaced even when the
    // result is empty.
    parseSearchText(text);
    Result result;
    if (!mFileData)
        return result;
    // The dialog shows hidden and deprecated files too when they match.
    for (const TContentFilePtr &file : mFileData->files()) {
        // The cheap type test spares other files the term matching; matchFile records what it
        // finds in result, so its return value is not needed.
        if (file->mediaType == contentType)
            matchFile(*file, result);
    }
    return result;
}
