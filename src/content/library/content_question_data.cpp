#include "content/library/content_question_data.h"

#include "content/files/content_file_settings.h"
#include "content/library/question_library_settings.h"
#include "content/library/question_texts.h"
#include "content/music/time_sig_data.h"
#include "core/guards/duration_logger.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/records/record_change_tracker.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_columns.h"
#include "database/sql/sql_in_list.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QScopeGuard>
#include <QtSql/QSqlRecord>

#include <algorithm>

Q_LOGGING_CATEGORY(lcContentQuestion, "kd.content.content_question")

namespace {

using Q = TDrill::Question;

// Fails the read when the query stopped early on a fetch error.
bool fetchedAll(TTaskResult &result, const TSqlQuery &query)
{
    if (!query.hasError())
        return true;
    result.setDatabaseError(query.lastError().text(), query.lastQuery(), 0);
    return false;
}

bool readError(TTaskResult &result, const QString &message)
{
    result.setError(message, TErrorTypeNS::etGeneralError);
    return false;
}

QString textAt(const TSqlQuery &query, int index)
{
    return index < 0 ? QString() : query.valueStringAt(index);
}

// The plain column unless it is NULL, then its blob twin.
QByteArray longValue(const TSqlQuery &query, int plain, int blob)
{
    if (plain >= 0 && !query.isNull(plain))
        return query.valueByteArrayAt(plain);
    if (blob >= 0 && !query.isNull(blob))
        return query.valueByteArrayAt(blob);
    return {};
}

struct QuestionColumns
{
    explicit QuestionColumns(const TSqlColumns &c)
        : num(c["QUESTION_NUM"]), appNum(c["APP_NUM"]), name(c["QUESTION_NAME"]), drillTitle(c["DRILL_TITLE"]),
          questionText(c["QUESTION_TEXT"]), instructionsBlob(c["INSTRUCTIONS_BLOB"]),
          instructions(c["INSTRUCTIONS"]), showKeySig(c["SHOW_KEY_SIG"]), displayFirstNote(c["DISPLAY_FIRST_NOTE"]),
          showPlayAnswer(c["SHOW_PLAY_ANSWER"]), choiceExtractType(c["CHOICE_EXTRACT_TYPE"]),
          choicePositionRandom(c["CHOICE_POSITION_RANDOM"]), choiceNotationOption(c["CHOICE_NOTATION_OPTION"]),
          choiceNotationShowPartNames(c["CHOICE_NOTATION_SHOW_PART_NAMES"]), questionType(c["QUESTION_TYPE"]),
          assessType(c["ASSESS_TYPE"]), tapAccuracy(c["TAP_ACCURACY"]), tapCountinBars(c["TAP_COUNTIN_BARS"]),
          tapDrillType(c["TAP_DRILL_TYPE"]), promptPlayType(c["PROMPT_PLAY_TYPE"]),
          promptShowType(c["PROMPT_SHOW_TYPE"]), tags(c["TAGS"]), startingType(c["STARTING_TYPE"]),
          startingTonality(c["STARTING_TONALITY"]), startingTonic(c["STARTING_TONIC"]),
          startingInstrument(c["STARTING_INSTRUMENT"]), countinBars(c["COUNTIN_BARS"]),
          countinTimeSig(c["COUNTIN_TIME_SIG"]), countinTempo(c["COUNTIN_TEMPO"]),
          playMetronome(c["PLAY_METRONOME"]), enterChordSymbolType(c["ENTER_CHORD_SYMBOL_TYPE"]),
          enterHighlightType(c["ENTER_HIGHLIGHT_TYPE"]), choiceColumns(c["CHOICE_COLUMNS"]),
          allowEnharmonicNotes(c["ALLOW_ENHARMONIC_NOTES"]), drillShowLabels(c["DRILL_SHOW_LABELS"]),
          minImageHeight(c["MIN_IMAGE_HEIGHT"]), resultShowLabels(c["RESULT_SHOW_LABELS"]), editable(c["EDITABLE"]),
          translate(c["TRANSLATE"]), editModeDurations(c["EDIT_MODE_DURATIONS"]),
          editModePitches(c["EDIT_MODE_PITCHES"]), editAllowedVoices(c["EDIT_ALLOWED_VOICES"]),
          playPianoInstead(c["PLAY_PIANO_INSTEAD"]), allowDifferentOctaves(c["ALLOW_DIFFERENT_OCTAVES"]),
          choiceMustSelectAllCorrect(c["CHOICE_MUST_SELECT_ALL_CORRECT"]), recordDrillType(c["RECORD_DRILL_TYPE"]),
          recordOptions(c["RECORD_OPTIONS"]), countinCopyFrom(c["COUNTIN_COPY_FROM"]),
          playTempoOverride(c["PLAY_TEMPO_OVERRIDE"]), promptShow2Type(c["PROMPT_SHOW2_TYPE"]),
          promptShow2Position(c["PROMPT_SHOW2_POSITION"]), uuid(c["UUID"]), hidden(c["HIDDEN"]),
          deprecated(c["IS_DEPRECATED"])
    {
    }

    int num, appNum, name, drillTitle, questionText, instructionsBlob, instructions, showKeySig, displayFirstNote,
        showPlayAnswer, choiceExtractType, choicePositionRandom, choiceNotationOption, choiceNotationShowPartNames,
        questionType, assessType, tapAccuracy, tapCountinBars, tapDrillType, promptPlayType, promptShowType, tags,
        startingType, startingTonality, startingTonic, startingInstrument, countinBars, countinTimeSig, countinTempo,
        playMetronome, enterChordSymbolType, enterHighlightType, choiceColumns, allowEnharmonicNotes,
        drillShowLabels, minImageHeight, resultShowLabels, editable, translate, editModeDurations, editModePitches,
        editAllowedVoices, playPianoInstead, allowDifferentOctaves, choiceMustSelectAllCorrect, recordDrillType,
        recordOptions, countinCopyFrom, playTempoOverride, promptShow2Type, promptShow2Position, uuid, hidden,
        deprecated;
};

// Fills the question from the current row; false for recording options of an unknown
// format version.
bool fillQuestion(TContentQuestion &q, const TSqlQuery &query, const QuestionColumns &c)
{
    const auto intAt = [&query](int index) { return index < 0 ? 0 : query.valueIntAt(index); };
    const auto boolAt = [&query](int index) { return index >= 0 && query.valueBoolAt(index); };
    q.questionNum = intAt(c.num);
    q.appNum = intAt(c.appNum);
    q.name.setSource(textAt(query, c.name), true);
    q.drillTitle.setSource(textAt(query, c.drillTitle), true);
    questionTextFromJson(c.questionText < 0 ? QByteArray() : query.valueByteArrayAt(c.questionText), q.questionText,
                         q.instructions2);
    q.instructions.setSourceUtf8(longValue(query, c.instructions, c.instructionsBlob), true);
    q.showKeySig = boolAt(c.showKeySig);
    q.displayFirstNote = boolAt(c.displayFirstNote);
    q.showPlayAnswer = boolAt(c.showPlayAnswer);
    q.choiceExtractType = intAt(c.choiceExtractType);
    q.choicePositionRandom = boolAt(c.choicePositionRandom);
    q.choiceNotationOption = intAt(c.choiceNotationOption);
    q.choiceNotationShowPartNames = boolAt(c.choiceNotationShowPartNames);
    q.questionType = intAt(c.questionType);
    q.assessType = intAt(c.assessType);
    q.tapAccuracy = intAt(c.tapAccuracy);
    q.tapCountinBars = intAt(c.tapCountinBars);
    q.tapDrillType = intAt(c.tapDrillType);
    q.promptPlayType = intAt(c.promptPlayType);
    q.promptShowType = intAt(c.promptShowType);
    q.tags.setSource(textAt(query, c.tags), true);
    q.startingType = intAt(c.startingType);
    q.startingTonality = intAt(c.startingTonality);
    q.startingTonic = intAt(c.startingTonic);
    q.startingInstrument = intAt(c.startingInstrument);
    q.countinBars = intAt(c.countinBars);
    q.countinTimeSig = TTimeSigData::codeForTimeSigNum(intAt(c.countinTimeSig));
    q.countinTempo = intAt(c.countinTempo);
    q.playMetronome = boolAt(c.playMetronome);
    q.enterChordSymbolType = intAt(c.enterChordSymbolType);
    q.enterHighlightType = std::max(0, intAt(c.enterHighlightType));
    q.choiceColumns = intAt(c.choiceColumns);
    q.allowEnharmonicNotes = boolAt(c.allowEnharmonicNotes);
    q.drillShowLabels = intAt(c.drillShowLabels);
    q.minImageHeight = intAt(c.minImageHeight);
    q.resultShowLabels = boolAt(c.resultShowLabels);
    q.editable = boolAt(c.editable);
    q.translate = boolAt(c.translate);
    q.editModeDurations = intAt(c.editModeDurations);
    q.editModePitches = intAt(c.editModePitches);
    q.editAllowedVoices = intAt(c.editAllowedVoices);
    q.playPianoInstead = boolAt(c.playPianoInstead);
    q.allowDifferentOctaves = boolAt(c.allowDifferentOctaves);
    q.choiceMustSelectAllCorrect = boolAt(c.choiceMustSelectAllCorrect);
    q.recordDrillType = intAt(c.recordDrillType);
    if (!TContentQuestion::recordOptionsFromStored(intAt(c.recordOptions), q.recordOptions))
        return false;
    q.countinCopyFrom = intAt(c.countinCopyFrom);
    const int tempoOverride = intAt(c.playTempoOverride);
    q.playTempoOverride = tempoOverride >= 1 ? std::optional<int>(tempoOverride) : std::nullopt;
    q.promptShow2Type = intAt(c.promptShow2Type);
    q.promptShow2Position = intAt(c.promptShow2Position);
    q.uuid = TReferenceColumns::readUuid(query, c.uuid);
    if (c.hidden >= 0)
        q.hidden = query.valueBoolAt(c.hidden);
    if (c.deprecated >= 0)
        q.deprecated = query.valueBoolAt(c.deprecated);
    return true;
}

void setUserTags(QMap<int, TContentQuestionUserOverridePtr> &overrides, TRecordChangeTracker &changes,
                 int questionNum, const QString &tags)
{
    TContentQuestionUserOverridePtr &userOverride = overrides[questionNum];
    if (!userOverride)
        userOverride = TContentQuestionUserOverridePtr::create();
    userOverride->questionNum = questionNum;
    userOverride->userTags = tags;
    changes.track(*userOverride);
}

// Finds the question of a child row: the last one found when the number is the same, as
// rows come in question order.
class TQuestionLookup
{
public:
    explicit TQuestionLookup(const QHash<int, TContentQuestionPtr> &index)
        : mIndex(index)
    {
    }

    TContentQuestion *find(int questionNum)
    {
        if (!mLast || mLast->questionNum != questionNum) {
            const auto found = mIndex.constFind(questionNum);
            mLastPtr = found == mIndex.cend() ? TContentQuestionPtr() : found.value();
            mLast = mLastPtr.data();
        }
        return mLast;
    }
    const TContentQuestionPtr &current() const { return mLastPtr; }

private:
    const QHash<int, TContentQuestionPtr> &mIndex;
    TContentQuestionPtr mLastPtr;
    TContentQuestion *mLast = nullptr;
};

} // namespace

TContentQuestionData::TContentQuestionData()
    : mChanges(std::make_shared<TRecordChangeTracker>())
{
    retranslateTypeNames();
}

QSharedPointer<TContentQuestionData> TContentQuestionData::instance()
{
    static const QSharedPointer<TContentQuestionData> store = QSharedPointer<TContentQuestionData>::create();
    return store;
}

void TContentQuestionData::clear()
{
    // Records still held elsewhere no longer report to this store.
    mChanges = std::make_shared<TRecordChangeTracker>();
    mQuestions.clear();
    mUserOverrides.clear();
    mMadeFrom.clear();
    mHeldBack.clear();
    invalidateIndex();
    mLoaded = false;
}

bool TContentQuestionData::readDB(TTaskResult &result, const QSqlDatabase &database,
                                  const std::optional<QSet<int>> &questionNums, TKoldarContentType contentType)
{
    TDurationLogger timer(QStringLiteral("readDB"), &lcContentQuestion());
    invalidateIndex();
    const auto counted = qScopeGuard([this] { noteChange(); });
    if (mQuestions.isEmpty())
        mQuestions.reserve(65536);
    TSqlQuery query(database);
    if (contentType != kctClient && mRatings.isEmpty() && !readRatings(result, query))
        return false;
    if (!questionNums && contentType != kctClient) {
        mChanges = std::make_shared<TRecordChangeTracker>();
        mQuestions.clear();
        mUserOverrides.clear();
        mHeldBack.clear();
        mLoaded = true;
    }

    QHash<int, TContentQuestionPtr> index;
    index.reserve(mQuestions.size());
    int highWater = 0;
    for (const TContentQuestionPtr &question : std::as_const(mQuestions)) {
        index.insert(question->questionNum, question);
        highWater = std::max(highWater, question->questionNum);
    }

    if (questionNums) {
        for (const QList<int> &chunk : sqlInListChunks(*questionNums)) {
            const QString condition = QStringLiteral(" where question_num in (%1)").arg(sqlIntList(chunk));
            if (!readPass(result, query, index, highWater, condition, contentType, condition))
                return false;
        }
        return true;
    }
    QString condition;
    if (contentType == kctKoldar)
        condition = QStringLiteral(" where") + builtInNumCondition(QStringLiteral("question_num"));
    else if (contentType == kctClient)
        condition = QStringLiteral(" where") + customNumCondition(QStringLiteral("question_num"));
    return readPass(result, query, index, highWater, condition, contentType, QString());
}

bool TContentQuestionData::readRatings(TTaskResult &result, TSqlQuery &query)
{
    TDurationLogger timer(QStringLiteral("read c_content_rating"), &lcContentQuestion());
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_CONTENT_RATING ORDER BY RATING_NUM")))
        return false;
    const TSqlColumns c(query);
    const int num = c["RATING_NUM"], name = c["RATING_NAME"], us = c["RATING_NAME_EDU_US"],
              uk = c["RATING_NAME_EDU_UK"];
    while (query.next()) {
        const auto rating = TContentRatingPtr::create();
        rating->ratingNum = query.valueIntAt(num);
        rating->name.setSource(textAt(query, name), true);
        rating->nameEduUS.setSource(textAt(query, us), true);
        rating->nameEduUK.setSource(textAt(query, uk), true);
        mRatings.append(rating);
    }
    return fetchedAll(result, query);
}

// Steps of one read over the rows the condition selects; overrideCondition selects the
// user tags when a number set is read.
bool TContentQuestionData::readPass(TTaskResult &result, TSqlQuery &query, QHash<int, TContentQuestionPtr> &index,
                                    int &highWater, const QString &condition, TKoldarContentType contentType,
                                    const QString &overrideCondition)
{
    int userTagsColumn = -1;
    QList<std::pair<int, QString>> userTags;
    // The questions this pass reads, tracked once their rows are all read.
    QList<TContentQuestion *> read;
    {
        TDurationLogger timer(QStringLiteral("read c_content_question"), &lcContentQuestion());
        if (!query.exec(result, QStringLiteral("select cq.* from C_CONTENT_QUESTION cq %1 order by QUESTION_NUM")
                                    .arg(condition)))
            return false;
        const TSqlColumns found(query);
        const QuestionColumns columns{found};
        // Reading all of the library, or a set of numbers, the user tags' rows are the rows
        // read here, so they come with them instead of from a second pass over the table.
        userTagsColumn = contentType == kctAll ? found["USER_TAGS"] : -1;
        while (query.next()) {
            const int number = query.valueIntAt(columns.num);
            if (userTagsColumn >= 0)
                userTags.append({number, query.valueStringAt(userTagsColumn)});
            highWater = std::max(highWater, number);
            TContentQuestionPtr question = index.value(number);
            const bool known = !question.isNull();
            if (known) {
                question->choices.clear();
                question->extracts.clear();
                question->mRatings.clear();
                question->hasVideo = false;
            } else {
                question = TContentQuestionPtr::create();
            }
            if (!fillQuestion(*question, query, columns))
                return readError(result, TContentQuestion::tr("Unsupported question recording options."));
            if (!known) {
                index.insert(number, question);
                mQuestions.append(question);
            }
            read.append(question.data());
        }
        if (!fetchedAll(result, query))
            return false;
    }

    const QString childCondition = condition
        + (condition.isEmpty() ? QStringLiteral(" where question_num <= %1") : QStringLiteral(" and question_num <= %1"))
              .arg(highWater);
    if (!readChoices(result, query, index, childCondition) || !readLinks(result, query, index, childCondition))
        return false;

    {
        TDurationLogger timer(QStringLiteral("read c_question_rating"), &lcContentQuestion());
        if (!query.exec(result, QStringLiteral("\n\t\tselect qr.* from C_QUESTION_RATING qr\n\t\t%1\n\t\torder by "
                                               "QUESTION_NUM, RATING_NUM\n\t")
                                    .arg(childCondition)))
            return false;
        const TSqlColumns c(query);
        const int numColumn = c["QUESTION_NUM"], ratingColumn = c["RATING_NUM"];
        TQuestionLookup lookup(index);
        while (query.next()) {
            const int number = query.valueIntAt(numColumn);
            TContentQuestion *question = lookup.find(number);
            if (!question)
                return readError(result, tr("ContentRating has unknown question number %1").arg(number));
            question->mRatings.append(query.valueIntAt(ratingColumn));
        }
        if (!fetchedAll(result, query))
            return false;
    }
    // What was read is what the database holds: the ratings as read are the saved ones.
    for (TContentQuestion *question : std::as_const(read)) {
        question->mSavedRatings = question->mRatings;
        mChanges->track(*question);
    }

    if (contentType == kctKoldar)
        return true;
    if (userTagsColumn >= 0) {
        for (const auto &[number, tags] : std::as_const(userTags))
            setUserTags(mUserOverrides, *mChanges, number, tags);
        return true;
    }
    TDurationLogger timer(QStringLiteral("read c_content_question user overrides"), &lcContentQuestion());
    const QString userCondition = overrideCondition.isEmpty()
        ? QStringLiteral(" where question_num <= %1").arg(highWater)
        : overrideCondition;
    if (!query.exec(result, QStringLiteral("select cq.question_num, cq.user_tags from C_CONTENT_QUESTION cq %1 "
                                           "order by QUESTION_NUM")
                                .arg(userCondition)))
        return false;
    while (query.next())
        setUserTags(mUserOverrides, *mChanges, query.valueIntAt(0), query.valueStringAt(1));
    return fetchedAll(result, query);
}

bool TContentQuestionData::readChoices(TTaskResult &result, TSqlQuery &query,
                                       const QHash<int, TContentQuestionPtr> &index, const QString &condition)
{
    TDurationLogger timer(QStringLiteral("read c_question_choice"), &lcContentQuestion());
    if (!query.exec(result, QStringLiteral("select qc.* from C_QUESTION_CHOICE qc") + condition
                                + QStringLiteral(" order by QUESTION_NUM, EXTENDED_ROW, EXTENDED_COLUMN, CHOICE_SEQ_NUM")))
        return false;
    const TSqlColumns c(query);
    const int num = c["QUESTION_NUM"], seq = c["CHOICE_SEQ_NUM"], text = c["CHOICE_TEXT"],
              textBlob = c["CHOICE_TEXT_BLOB"], correct = c["IS_CORRECT_ANSWER"], play = c["RESULT_PLAY_TYPE"],
              show = c["RESULT_SHOW_TYPE"], feedback = c["FEEDBACK_TEXT"], choiceNum = c["CHOICE_NUM"],
              row = c["EXTENDED_ROW"], column = c["EXTENDED_COLUMN"], score = c["EXTENDED_SCORE"],
              options = c["OPTIONS"], show2 = c["RESULT_SHOW2_TYPE"];
    TQuestionLookup lookup(index);
    while (query.next()) {
        const int number = query.valueIntAt(num);
        TContentQuestion *question = lookup.find(number);
        if (!question)
            return readError(result, tr("QuestionChoice has unknown question number %1").arg(number));
        const auto choice = TQuestionChoicePtr::create();
        choice->owner = lookup.current();
        choice->questionNum = number;
        choice->choiceSeqNum = query.valueIntAt(seq);
        choice->choiceText.setSourceUtf8(longValue(query, text, textBlob), true);
        choice->isCorrectAnswer = query.valueBoolAt(correct);
        choice->resultPlayType = query.valueIntAt(play);
        choice->resultShowType = query.valueIntAt(show);
        feedbackTextFromJson(feedback < 0 ? QByteArray() : query.valueByteArrayAt(feedback), choice->feedbackText,
                             choice->extendedDelimiter);
        choice->choiceNum = query.valueIntAt(choiceNum);
        choice->extendedRow = query.valueIntAt(row);
        choice->extendedColumn = query.valueIntAt(column);
        choice->extendedScore = query.valueIntAt(score);
        if (options >= 0)
            choice->readOptions(query.valueByteArrayAt(options));
        if (show2 >= 0)
            choice->resultShow2Type = query.valueIntAt(show2);
        const int count = int(question->choices.size());
        if (choice->extendedRow <= 0 && (choice->choiceSeqNum < 1 || choice->choiceSeqNum > count + 1))
            return readError(result, tr("QuestionChoice for question number %1 has invalid choice number %2, count "
                                        "is %3.")
                                         .arg(number)
                                         .arg(choice->choiceSeqNum)
                                         .arg(count));
        question->choices.append(choice);
    }
    return fetchedAll(result, query);
}

bool TContentQuestionData::readLinks(TTaskResult &result, TSqlQuery &query,
                                     const QHash<int, TContentQuestionPtr> &index, const QString &condition)
{
    TDurationLogger timer(QStringLiteral("read c_question_extract"), &lcContentQuestion());
    // Older databases name the choice column CHOICE_SEQ_NUM.
    const QString choiceColumn =
        TSqlSchema::hasField(query.connection(), QStringLiteral("C_QUESTION_EXTRACT"), QStringLiteral("CHOICE_NUM"))
        ? QStringLiteral("CHOICE_NUM")
        : QStringLiteral("CHOICE_SEQ_NUM");
    if (!query.exec(result, QStringLiteral("select qe.* from C_QUESTION_EXTRACT qe") + condition
                                + QStringLiteral(" order by QUESTION_NUM, %1, EXTRACT_USAGE").arg(choiceColumn)))
        return false;
    const TSqlColumns c(query);
    const int num = c["QUESTION_NUM"], choiceNum = query.record().indexOf(choiceColumn), usage = c["EXTRACT_USAGE"],
              extractNum = c["EXTRACT_NUM"], options = c["OPTIONS"], optionsBlob = c["OPTIONS_BLOB"];
    TQuestionLookup lookup(index);
    QHash<int, TQuestionChoicePtr> choices;
    int choicesOf = -1;
    while (query.next()) {
        const int number = query.valueIntAt(num);
        TContentQuestion *question = lookup.find(number);
        if (!question)
            return readError(result, tr("QuestionExtract has unknown question number %1").arg(number));
        const auto link = TQuestionExtractPtr::create();
        link->questionNum = number;
        link->choiceNum = query.valueIntAt(choiceNum);
        link->extractUsage = TQuestionExtract::TExtractUsage(query.valueIntAt(usage));
        link->extractNum = query.valueIntAt(extractNum);
        link->setOptionsBytes(longValue(query, options, optionsBlob));
        if (link->extractUsage == TQuestionExtract::DrillVideo)
            question->hasVideo = true;
        if (link->choiceNum == 0) {
            question->extracts.insert(link->extractUsage, link);
            continue;
        }
        if (choicesOf != number) {
            choices = question->choices.choicesByNumber();
            choicesOf = number;
        }
        const TQuestionChoicePtr choice = choices.value(link->choiceNum);
        if (!choice)
            return readError(result, tr("QuestionExtract has unknown choice number %1 for question number %2")
                                         .arg(link->choiceNum)
                                         .arg(number));
        choice->extracts.insert(link->extractUsage, link);
    }
    return fetchedAll(result, query);
}

bool TContentQuestionData::readFromDatabases(TTaskResult &result, const QSqlDatabase &database, int appNum,
                                             const std::optional<QSet<int>> &questionNums)
{
    const auto counted = qScopeGuard([this] { noteChange(); });
    bool ok;
    const TContentFileSettings &settings = TContentFileSettings::current();
    if (!questionNums && settings.readBuiltInContentLocally) {
        qCDebug(lcContentQuestion) << "readDB:  Reading Koldar only from local database";
        const QSqlDatabase local = QSqlDatabase::database(settings.localConnectionName, true);
        ok = readDB(result, local, std::nullopt, kctKoldar);
        if (ok) {
            qCDebug(lcContentQuestion) << "readDB:  Reading client only from main database";
            ok = readDB(result, database, std::nullopt, kctClient);
        }
    } else {
        qCDebug(lcContentQuestion) << "readDB:  Reading all from main database";
        ok = readDB(result, database, questionNums, kctAll);
    }
    if (!ok)
        return false;
    if (!questionNums) {
        if (!getHasResults(result, database, appNum, 0))
            return false;
    }
    retranslate();
    return true;
}

bool TContentQuestionData::loadMissingQuestions(TTaskResult &result, const QSqlDatabase &database,
                                                TContentFileData &fileData, const QSet<int> &questionNums,
                                                bool strictChoiceLinks, QSet<QUuid> &neededBlobs, int &neededKb)
{
    QSet<int> missing;
    for (int number : questionNums) {
        if (!findLoaded(number))
            missing.insert(number);
    }
    if (!missing.isEmpty()) {
        qCDebug(lcContentQuestion) << "missing questions count" << missing.size();
        if (!readFromDatabases(result, database, TQuestionLibrarySettings::current().appNum, missing))
            return false;
    }
    QSet<int> extractNums;
    for (int number : questionNums) {
        const TContentQuestion *question = findLoaded(number);
        if (!question)
            continue;
        for (const TQuestionExtractPtr &link : question->extracts) {
            if (link->extractNum > 0 && question->usesExtractUsage(link->extractUsage))
                extractNums.insert(link->extractNum);
        }
        if (question->questionType != Q::MultipleChoice && question->questionType != Q::ExtendedChoices)
            continue;
        for (const TQuestionChoicePtr &choice : question->choices) {
            for (const TQuestionExtractPtr &link : std::as_const(choice->extracts)) {
                if (link->extractNum <= 0)
                    continue;
                const bool used = strictChoiceLinks ? question->choiceUsesExtractUsage(*choice, link->extractUsage)
                                                    : link->extractUsage == question->choiceExtractType;
                if (used)
                    extractNums.insert(link->extractNum);
            }
        }
    }
    return fileData.loadMissingExtracts(result, database, extractNums, neededBlobs, neededKb);
}

void TContentQuestionData::retranslateTypeNames()
{
    mTypeNames = {
        {Q::MultipleChoice, tr("Multiple choice")},
        {Q::EnterText, tr("Text")},
        {Q::EnterNotation, tr("Notation")},
        {Q::UpdateNotation, tr("Notation")},
        {Q::HighlightNotation, tr("Highlight")},
        {Q::EnterChordSymbols, tr("Chords")},
        {Q::EnterNotationText, tr("Note text")},
        {Q::Tap, tr("Tapping")},
        {Q::EnterBeaming, tr("Beaming")},
        {Q::EnterBarLines, tr("Bar lines")},
        {Q::EnterKeySig, tr("Key signature")},
        {Q::Creative, tr("Creative")},
        {Q::FourPartWriting, tr("Four part writing")},
        {Q::Record, tr("Record")},
        {Q::ExtendedChoices, tr("Extended choices")},
        {Q::Counterpoint, tr("Counterpoint")},
        {Q::Presentation, tr("Presentation")},
    };
}

void TContentQuestionData::retranslate()
{
    noteChange();
    retranslateTypeNames();
    mRatings.retranslate();
    for (const TContentQuestionPtr &question : std::as_const(mQuestions)) {
        if (!question->editable)
            question->retranslate();
    }
    mQuestions.sortByName();
}

const TContentQuestion *TContentQuestionData::findLoaded(int questionNum) const
{
    if (mIndexedCount != mQuestions.size()) {
        mIndex.clear();
        mIndex.reserve(mQuestions.size());
        // The first question of a number wins, as in a search in list order.
        for (auto it = mQuestions.crbegin(); it != mQuestions.crend(); ++it)
            mIndex.insert((*it)->questionNum, it->data());
        mIndexedCount = mQuestions.size();
    }
    const TContentQuestion *found = mIndex.value(questionNum);
    return found && found->questionNum == questionNum ? found : nullptr;
}

void TContentQuestionData::invalidateIndex()
{
    mIndex.clear();
    mIndexedCount = -1;
    noteChange();
}

quint64 TContentQuestionData::changeCount() const
{
    return mChangeCount + TRecordChangeTracker::markCount();
}

TContentQuestionPtr TContentQuestionData::findQuestion(int questionNum) const
{
    for (const TContentQuestionPtr &question : mQuestions) {
        if (question->questionNum == questionNum)
            return question;
    }
    return {};
}

TContentQuestionUserOverridePtr TContentQuestionData::userOverride(int questionNum) const
{
    return mUserOverrides.value(questionNum);
}

void TContentQuestionData::addQuestion(const TContentQuestionPtr &question,
                                       const TContentQuestionUserOverridePtr &userOverride)
{
    invalidateIndex();
    mQuestions.append(question);
    mUserOverrides.insert(question->questionNum, userOverride);
    mChanges->track(*question);
    if (userOverride)
        mChanges->track(*userOverride);
}

void TContentQuestionData::holdBack(int questionNum, bool favourite)
{
    const TContentQuestionPtr question = findQuestion(questionNum);
    if (!question)
        return;
    mHeldBack.insert(questionNum, favourite);
    question->heldBack = true;
    mChanges->untrack(*question);
    if (const TContentQuestionUserOverridePtr userOverride = mUserOverrides.value(questionNum))
        mChanges->untrack(*userOverride);
    noteChange();
}

void TContentQuestionData::release(int questionNum)
{
    if (!mHeldBack.remove(questionNum))
        return;
    const TContentQuestionPtr question = findQuestion(questionNum);
    if (question) {
        question->heldBack = false;
        mChanges->track(*question);
    }
    if (const TContentQuestionUserOverridePtr userOverride = mUserOverrides.value(questionNum)) {
        // A question dropped before it was stored takes its override along, which was never
        // stored either: written alone it would make the question's row.
        if (question && question->deletedFlag() && userOverride->insertedFlag())
            userOverride->setDeleted();
        mChanges->track(*userOverride);
    }
    noteChange();
}

TIntTextList TContentQuestionData::values(const QList<int> &questionNums, int appNum, bool withSummary) const
{
    TIntTextList list(static_cast<int>(questionNums.size()));
    for (int number : questionNums) {
        const TContentQuestion *question = findLoaded(number);
        if (!question || !question->isForApplication(appNum))
            continue;
        list.add(number, withSummary ? question->summaryHtml() : question->name.text());
    }
    return list;
}

int TContentQuestionData::suggestedMarksPerQuestion(const QList<int> &questionNums) const
{
    int marks = 0;
    for (int number : questionNums) {
        const TContentQuestion *question = findLoaded(number);
        if (!question)
            continue;
        int typeMarks = 1;
        switch (question->questionType) {
        case Q::EnterText:
        case Q::UpdateNotation:
        case Q::EnterChordSymbols:
        case Q::Tap:
        case Q::EnterBeaming:
        case Q::Creative:
        case Q::FourPartWriting:
        case Q::Counterpoint:
            typeMarks = 10;
            break;
        case Q::HighlightNotation:
        case Q::EnterNotationText:
        case Q::EnterBarLines:
            typeMarks = 5;
            break;
        case Q::Presentation:
            typeMarks = 0;
            break;
        default:
            break;
        }
        marks = std::max(marks, typeMarks);
    }
    return marks;
}

bool TContentQuestionData::anyRequiresFiguredChords(const QList<int> &questionNums) const
{
    return std::any_of(questionNums.cbegin(), questionNums.cend(), [this](int number) {
        const TContentQuestion *question = findLoaded(number);
        return question && question->requiresFiguredChords();
    });
}

bool TContentQuestionData::anyOfQuestionTypes(const QList<int> &questionNums, const QSet<int> &questionTypes) const
{
    return std::any_of(questionNums.cbegin(), questionNums.cend(), [this, &questionTypes](int number) {
        const TContentQuestion *question = findLoaded(number);
        return question && questionTypes.contains(question->questionType);
    });
}

bool TContentQuestionData::anyRecordQuestion(const QList<int> &questionNums) const
{
    return anyOfQuestionTypes(questionNums, {Q::Record});
}

