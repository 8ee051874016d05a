/*
 * Runs the searches that start from questions: one selects questions, the other lists questions,
 * extracts and files for the library. Both first parse the text into mTerms, which the matching
 * then only reads. A question is tried with the links through which it uses content, and the terms
 * it does not meet itself must be met by the linked extract or its file; without a matching link
 * it must meet them all alone. The selection search spreads this over worker threads, while the
 * library search runs on the calling thread, goes on to the files and keeps its result for an
 * identical repeat.
 */
#include "application/i18n/i18n_system.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "content/search/content_search.h"
#include "core/guards/duration_logger.h"
#include "core/record_numbers.h"
#include "topics/drill/drill_question.h"

#include <QtConcurrent/QtConcurrentFilter>

#include <optional>

namespace {

bool isChoiceQuestion(const TContentQuestion &question)
{
    return question.questionType == TDrill::Question::MultipleChoice ||
           question.questionType == TDrill::Question::ExtendedChoices;
}

// Runs a worker thread under the caller's language while it matches.
class TThreadLanguageScope
{
public:
    explicit TThreadLanguageScope(const QString &language)
        : mPrevious(Ti18nSystem::exchangeThreadLanguage(language))
    {
    }
    // Pool threads outlive the search and serve other work, so the language they had must be put
    // back.
    ~TThreadLanguageScope() { Ti18nSystem::setThreadLanguage(mPrevious); }
    Q_DISABLE_COPY_MOVE(TThreadLanguageScope)

private:
    QString mPrevious;
};

// Calls visit(link, choice) for each link through which the question uses content: its own
// links whose usage it takes and, for choice questions, the choices' links that the
// question takes for them, of the choices that accept passes.
template<typename ChoiceFilter, typename Visit>
void forEachUsedLink(const TContentQuestion &question, ChoiceFilter accept, Visit visit)
{
    for (auto it = question.extracts.cbegin(); it != question.extracts.cend(); ++it) {
        if (question.usesExtractUsage(it.key()))
            visit(*it.value());
    }
    if (!isChoiceQuestion(question))
        return;
    for (const TQuestionChoicePtr &choice : question.choices) {
        if (!accept(*choice))
            continue;
        for (auto it = choice->extracts.cbegin(); it != choice->extracts.cend(); ++it) {
            if (question.choiceUsesExtractUsage(*choice, it.key()))
                visit(*it.value());
        }
    }
}

// Points the search's file hits at a cache for the lifetime of one search.
class TFileHitsScope
{
public:
    TFileHitsScope(QHash<const TContentFile *, QVarLengthArray<bool, 8>> *&member,
                   QHash<const TContentFile *, QVarLengthArray<bool, 8>> &cache)
        : mMember(member)
    {
        mMember = &cache;
    }
    // Resets to null rather than to an earlier value, so these scopes must not be nested. It also
    // runs on an early return, which keeps the member from pointing at a destroyed cache.
    ~TFileHitsScope() { mMember = nullptr; }
    Q_DISABLE_COPY_MOVE(TFileHitsScope)

private:
    QHash<const TContentFile *, QVarLengthArray<bool, 8>> *&mMember;
};

} // namespace

bool TContentSearch::questionHit(const SearchTerm &term, const TContentQuestion &question,
                                 const TContentQuestionUserOverride *userOverride) const
{
    if (question.containsText(term.matcher) || (userOverride && userOverride->containsText(term.matcher)))
        return true;
    return std::any_of(term.matches.cbegin(), term.matches.cend(), [&question](const WordMatch &match) {
        return (match.wordType == QuestionType && match.value == question.questionType) ||
               (match.wordType == ObjectNum && match.value == question.questionNum);
    });
}

bool TContentSearch::matchQuestion(const TContentQuestion &question, const TContentQuestionUserOverride *userOverride,
                                   Result *result) const
{
    // One entry per term, in the order of mTerms. With no terms it stays empty, and both the term
    // loop of the link test and allHit then pass.
    Hits hits;
    if (!mTerms.isEmpty()) {
        hits.reserve(mTerms.size());
        for (const SearchTerm &term : mTerms)
            hits.append(questionHit(term, question, userOverride));
    }

    // Every link is tried, so that a result records each one that matches.
    bool linked = false;
    // Only the links of correct choices count, so content that appears just in a wrong answer does
    // not make the question match.
    forEachUsedLink(
        question, [](const TQuestionChoice &choice) { return choice.isCorrectAnswer; },
        [&](const TQuestionExtract &link) {
            // Without a result only the answer matters, so after the first match the remaining
            // links are passed over; the walk itself cannot be stopped.
            if ((result || !linked) && matchQuestionExtract(hits, result, question, link))
                linked = true;
        });
    if (linked)
        return true;
    if (!allHit(hits))
        return false;
    // Reached only when no link matched: a question that matched through links is recorded by
    // their add calls and is not put in this set.
    if (result)
        result->questions.insert(question.questionNum);
    return true;
}

bool TContentSearch::matchQuestionExtract(const Hits &questionHits, Result *result, const TContentQuestion &question,
                                          const TQuestionExtract &link) const
{
    // A NotationBlank link adds nothing to a match, and neither does one whose extract or file
    // cannot be found.
    if (link.extractUsage == TQuestionExtract::NotationBlank || !mFileData)
        return false;
    const TContentExtractPtr extract = mFileData->findExtract(link.extractNum);
    const TContentFilePtr file = extract ? extract->contentFile() : TContentFilePtr();
    if (!file)
        return false;
    // What the file and its default extract meet is worked out only for a term nothing else
    // meets. When the link names the default extract, its own test above already covers the
    // default extract's.
    std::optional<Hits> fileHits;
    for (qsizetype i = 0; i < mTerms.size(); ++i) {
        if (questionHits.at(i) || extractHit(mTerms.at(i), *extract, *file, link.extractUsage))
            continue;
        // Worked out at most once per link. With three terms, the first met by the question and
        // the second by the extract, the third leads here and its entry at index 2 decides.
        if (!fileHits)
            fileHits = fileLevelHitsOf(*file);
        if (fileHits->at(i))
            continue;
        return false;
    }
    if (result)
        result->add(question.questionNum, extract->extractNum, file->fileNum);
    return true;
}

TContentQuestionList TContentSearch::searchForQuestionSelect(const QString &text, const SearchParams &params)
{
    const TDurationLogger timer(QStringLiteral("searchForQuestionSelect"), &lcContentSearch());
    // Must finish before the workers start, since it rewrites mTerms and may change the
    // dictionary.
    parseSearchText(text);
    if (!mQuestionData)
        return {};
    // Implicitly shared copies: the workers read them while the caller waits.
    const TContentQuestionList questions = mQuestionData->questions();
    const QMap<int, TContentQuestionUserOverridePtr> overrides = std::as_const(*mQuestionData).userOverrides();
    const QString language = Ti18nSystem::instance()->languageCode();

    // Runs on the worker threads. The cheap tests come first, so that only questions which pass
    // them pay for the language switch and the text matching.
    const auto passes = [&](const TContentQuestionPtr &question) {
        if (!question->isForApplication(params.appNum) || question->deprecated)
            return false;
        if (isBuiltInNum(question->questionNum) ? !params.includeSupplied : !params.includeCustom)
            return false;
        if (params.excludedQuestions.contains(question->questionNum))
            return false;
        if (!params.questionTypes.isEmpty() && !params.questionTypes.contains(question->questionType))
            return false;
        if (question->hidden || (!params.allowTeacherAssessed && question->needsTeacherAssessment()))
            return false;
        const TThreadLanguageScope languageScope(language);
        // A question without an override gets a null pointer; the map keeps the others alive for
        // the call.
        return matchQuestion(*question, overrides.value(question->questionNum).get(), nullptr);
    };
    const auto collect = [](TContentQuestionList &found, const TContentQuestionPtr &question) {
        found.append(question);
    };
    // OrderedReduce keeps the found questions in the order of the input list, and collect runs on
    // one thread at a time, so the list needs no lock.
    const TContentQuestionList found = QtConcurrent::blockingFilteredReduced<TContentQuestionList>(
        questions, passes, collect, QtConcurrent::OrderedReduce);
    qCDebug(lcContentSearch) << "searchForQuestionSelect matched" << found.size() << "questions";
    return found;
}

TContentSearch::Result TContentSearch::searchForLibraryAdmin(const QString &text, const UsedContent &used,
                                                              const SearchParams &params)
{
    const TDurationLogger timer(QStringLiteral("searchForLibraryAdmin"), &lcContentSearch());
    parseSearchText(text);
    const QString language = Ti18nSystem::instance()->languageCode();
    // Read before the search and stored with its result, so that a different count at the next
    // call makes the search run afresh.
    const quint64 fileChanges = mFileData ? mFileData->changeCount() : 0;
    const quint64 questionChanges = mQuestionData ? mQuestionData->changeCount() : 0;
    // The comparison uses mTerms, so the text must be parsed first even when the stored result is
    // returned.
    if (sameLibrarySearch(used, params, language, fileChanges, questionChanges))
        return mLibraryResult->result;
    mLibraryResult.reset();
    Result result;
    // Each file's own hits, met by several questions' links and by the file's own search.
    FileHitsCache fileHits;
    // Declared after the cache so that it is destroyed first and clears the member while the cache
    // still exists.
    const TFileHitsScope fileHitsScope(mFileHits, fileHits);
    if (mFileData) {
        const qsizetype files = mFileData->files().size();
        if (mTerms.isEmpty()) {
            // Without terms most files and extracts are found, each once.
            result.fileQuestions.reserve(files);
            result.extractQuestions.reserve(2 * files);
        } else {
            fileHits.reserve(files);
        }
    }
    if (mQuestionData) {
        const TContentQuestionList questions = mQuestionData->questions();
        // Without terms no text is tested, the user's own texts neither.
        const QMap<int, TContentQuestionUserOverridePtr> overrides =
            mTerms.isEmpty() ? QMap<int, TContentQuestionUserOverridePtr>()
                             : std::as_const(*mQuestionData).userOverrides();
        for (const TContentQuestionPtr &question : questions) {
            if (!question->isForApplication(params.appNum) || question->deprecated || question->hidden)
                continue;
            const auto userOverride = overrides.isEmpty() ? overrides.cend() : overrides.constFind(question->questionNum);
            matchQuestion(*question, userOverride == overrides.cend() ? nullptr : userOverride->get(), &result);
        }
    }
    if (mFileData) {
        for (const TContentFilePtr &file : mFileData->files()) {
            if (file->hidden || file->deprecated)
                continue;
            // A file that the application already uses is searched for its unused extracts; other
            // files are searched whole.
            if (used.appFiles.contains(file->fileNum))
                matchFileUnusedExtracts(*file, result, used);
            else
                matchFile(*file, result);
        }
    }
    mLibraryResult = LibraryResult{mTerms, used, params, language, fileChanges, questionChanges, result};
    return result;
}

bool TContentSearch::sameLibrarySearch(const UsedContent &used, const SearchParams &params, const QString &language,
                                       quint64 fileChanges, quint64 questionChanges) const
{
    if (!mLibraryResult)
        return false;
    const LibraryResult &last = *mLibraryResult;
    const auto sameTerms = [this, &last] {
        return std::equal(mTerms.cbegin(), mTerms.cend(), last.terms.cbegin(), last.terms.cend(),
                          [](const SearchTerm &a, const SearchTerm &b) {
                              // The meanings are compared as well as the text, because renewed
                              // composer words can give the same text other matches. The matcher
                              // and index follow from the text and the position.
                              return a.text == b.text && a.matches == b.matches;
                          });
    };
    const auto sameParams = [&params, &last] {
        // A field added to SearchParams must be compared here too, or a search that differs only
        // in it would get the old result.
        return params.appNum == last.params.appNum && params.excludedQuestions == last.params.excludedQuestions &&
               params.questionTypes == last.params.questionTypes &&
               params.allowTeacherAssessed == last.params.allowTeacherAssessed &&
               params.includeCustom == last.params.includeCustom &&
               params.includeSupplied == last.params.includeSupplied;
    };
    // Sets shared with the last search compare at once.
    return fileChanges == last.fileChanges && questionChanges == last.questionChanges && language == last.language &&
           sameTerms() && sameParams() && used.allExtracts == last.used.allExtracts &&
           used.allFiles == last.used.allFiles && used.appExtracts == last.used.appExtracts &&
           used.appFiles == last.used.appFiles;
}

TContentSearch::UsedContent TContentSearch::usedContent(int appNum, const QSharedPointer<TContentFileData> &fileData,
                                                        const QSharedPointer<TContentQuestionData> &questionData)
{
    UsedContent used;
    if (!fileData || !questionData)
        return used;
    // Questions are taken whatever their hidden or deprecated state, so content they use counts as
    // used even when a search would skip them.
    for (const TContentQuestionPtr &question : questionData->questions()) {
        const bool ofApplication = question->appNum == appNum;
        // Wrong answers count here too, unlike in matchQuestion: a choice uses its content whether
        // or not it is correct.
        forEachUsedLink(
            *question, [](const TQuestionChoice &) { return true; },
            [&](const TQuestionExtract &link) {
                const TContentExtractPtr extract = link.extractNum > 0 ? fileData->findExtract(link.extractNum)
                                                                       : TContentExtractPtr();
                if (!extract)
                    return;
                used.allExtracts.insert(extract->extractNum);
                used.allFiles.insert(extract->fileNum);
                // The application's sets are thus always part of the sets for all questions.
                if (ofApplication) {
                    used.appExtracts.insert(extract->extractNum);
                    used.appFiles.insert(extract->fileNum);
                }
            });
    }
    return used;
}
