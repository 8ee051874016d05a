/*
 * Collects the figured chords that a list of library questions needs by loading their notations
 * one after another into a single score. Each question gathers its chords in sets of its own,
 * which are then merged into the caller's. Load failures are logged and cleared from the result,
 * so the loop goes on and the function returns true.
 */
#include "content/topics/topic_level.h"

#include "content/files/content_file_store.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/topics/generic_drill_info.h"
#include "core/task_result.h"
#include "notation/model/notation_score.h"
#include "widget/progress/long_running_task.h"

namespace {

// Loads the notation a question links for the usage and adds its figured chords to the
// sets. A notation that does not load is only logged: the question adds nothing.
void notationChordsAdd(TTaskResult &result, TNotationScore &score, const TContentQuestion &question,
                       TQuestionExtract::TExtractUsage usage, const char *ignoredText, QSet<int> &major,
                       QSet<int> &minor)
{
    if (TGenericDrillInfo::loadExtractNotation(result, question.extract(usage), score)) {
        TNotationScore::collectFiguredChords(score, major, minor);
        return;
    }
    qCWarning(lcTopicLevel).noquote() << ignoredText << result.fullMessage();
    // The same result object serves the next question and goes back to the caller, so an ignored
    // error must not stay in it.
    result.clear();
}

} // namespace

bool getFiguredChordsRequired(QSet<int> &major, QSet<int> &minor, const TSharedChordSymbolMap &chordSymbols,
                              const QList<int> &questionNums, TTaskResult &result, QWidget *parent)
{
    TLongRunningTask task(parent, QCoreApplication::translate("TTopicLevel", "Fetching notation(s)"), true, 100);
    // Loading can fetch files through the store, whose progress then moves the task's display.
    // Without a store there is nothing to connect.
    if (TContentFileStore *store = TContentFileStore::global())
        QObject::connect(store, &TContentFileStore::transferProgress, &task, &TLongRunningTask::setProgressPercent);

    TNotationScore score;
    // Set once, as the score is reused for every notation.
    if (chordSymbols)
        score.jazzSymbolMap = *chordSymbols;
    major.clear();
    minor.clear();

    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    for (const int questionNum : questionNums) {
        const TContentQuestionPtr question = library->findQuestion(questionNum);
        if (!question || !question->requiresFiguredChords())
            continue;
        // Fresh for each question: with the caller's sets, chords from an earlier question would
        // keep this one from falling back to the notation it updates.
        QSet<int> questionMajor;
        QSet<int> questionMinor;
        // A compare-notation question states its chords in the notation it compares with;
        // only when that gives none does the notation it updates count.
        if (question->assessType == TContentQuestion::AssessCompareNotation
            && question->questionExtract(TQuestionExtract::NotationCorrect)) {
            notationChordsAdd(result, score, *question, TQuestionExtract::NotationCorrect,
                              "getFiguredChordsRequired:  Ignoring compare notation load result", questionMajor,
                              questionMinor);
        }
        if (questionMajor.isEmpty() && questionMinor.isEmpty()
            && question->questionExtract(TQuestionExtract::NotationUpdate)) {
            notationChordsAdd(result, score, *question, TQuestionExtract::NotationUpdate,
                              "getFiguredChordsRequired:  Ignoring main notation load result", questionMajor,
                              questionMinor);
        }
        major.unite(questionMajor);
        minor.unite(questionMinor);
    }
    return true;
}
