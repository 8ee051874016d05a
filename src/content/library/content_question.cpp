#include "content/library/content_question.h"

#include "content/files/content_extract.h"
#include "content/library/question_texts.h"
#include "content/music/time_sig_data.h"
#include "core/record_numbers.h"
#include "database/records/record_list_undo.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <algorithm>
#include <atomic>

namespace {

const QString questionTable = QStringLiteral("C_CONTENT_QUESTION");

// The length of INSTRUCTIONS in characters.
int instructionsLength(const QSqlDatabase &database)
{
    static std::atomic<int> length{0};
    return TReferenceColumns::cachedFieldLength(length, database, questionTable, QStringLiteral("INSTRUCTIONS"), true);
}

QString storedText(bool useSource, const TTranslatedStringBase &text)
{
    return useSource ? text.source() : text.text();
}

constexpr int recordOptionsMask = 0xFFFFFF;
constexpr int defaultRecordOptions = 2;

} // namespace

void TContentQuestion::bindValues(TSqlQuery &query, bool keyOnly) const
{
    query.bindInt(QStringLiteral(":QUESTION_NUM"), questionNum);
    if (keyOnly)
        return;
    const bool useSource = !editable;
    query.bindString(QStringLiteral(":QUESTION_NAME"), storedText(useSource, name));
    query.bindString(QStringLiteral(":DRILL_TITLE"), storedText(useSource, drillTitle));
    query.bindString(QStringLiteral(":TAGS"), storedText(useSource, tags));
    query.bindString(QStringLiteral(":QUESTION_TEXT"), questionTextToJson(useSource, questionText, instructions2),
                     TSqlQuery::nmEmptyIsNull);
    const QString instructionsText = storedText(useSource, instructions);
    const bool inBlob = instructionsText.length() > instructionsLength(query.connection());
    query.bindValue(QStringLiteral(":INSTRUCTIONS"), inBlob ? QVariant() : QVariant(instructionsText));
    query.bindValue(QStringLiteral(":INSTRUCTIONS_BLOB"), inBlob ? QVariant(instructionsText) : QVariant());
    query.bindInt(QStringLiteral(":APP_NUM"), appNum);
    query.bindBool(QStringLiteral(":SHOW_KEY_SIG"), showKeySig);
    query.bindBool(QStringLiteral(":DISPLAY_FIRST_NOTE"), displayFirstNote);
    query.bindBool(QStringLiteral(":SHOW_PLAY_ANSWER"), showPlayAnswer);
    query.bindInt(QStringLiteral(":CHOICE_EXTRACT_TYPE"), choiceExtractType);
    query.bindBool(QStringLiteral(":CHOICE_POSITION_RANDOM"), choicePositionRandom);
    query.bindInt(QStringLiteral(":CHOICE_NOTATION_OPTION"), choiceNotationOption);
    query.bindBool(QStringLiteral(":CHOICE_NOTATION_SHOW_PART_NAMES"), choiceNotationShowPartNames);
    query.bindInt(QStringLiteral(":QUESTION_TYPE"), questionType);
    query.bindInt(QStringLiteral(":ASSESS_TYPE"), assessType);
    query.bindInt(QStringLiteral(":TAP_ACCURACY"), tapAccuracy);
    query.bindInt(QStringLiteral(":TAP_COUNTIN_BARS"), tapCountinBars);
    query.bindInt(QStringLiteral(":TAP_DRILL_TYPE"), tapDrillType);
    query.bindInt(QStringLiteral(":PROMPT_PLAY_TYPE"), promptPlayType);
    query.bindInt(QStringLiteral(":PROMPT_SHOW_TYPE"), promptShowType);
    query.bindInt(QStringLiteral(":STARTING_TYPE"), startingType);
    query.bindInt(QStringLiteral(":STARTING_TONALITY"), startingTonality);
    query.bindInt(QStringLiteral(":STARTING_TONIC"), startingTonic);
    query.bindInt(QStringLiteral(":STARTING_INSTRUMENT"), startingInstrument);
    query.bindInt(QStringLiteral(":COUNTIN_BARS"), countinBars);
    // The column holds the time signature's row number, which the reader maps back to the
    // code; storing the code itself would change the metre at every save.
    query.bindInt(QStringLiteral(":COUNTIN_TIME_SIG"), TTimeSigData::timeSig(countinTimeSig).timeSigNum);
    query.bindInt(QStringLiteral(":COUNTIN_TEMPO"), countinTempo);
    query.bindBool(QStringLiteral(":PLAY_METRONOME"), playMetronome);
    query.bindInt(QStringLiteral(":ENTER_CHORD_SYMBOL_TYPE"), enterChordSymbolType);
    query.bindInt(QStringLiteral(":ENTER_HIGHLIGHT_TYPE"), enterHighlightType);
    query.bindInt(QStringLiteral(":CHOICE_COLUMNS"), choiceColumns);
    query.bindBool(QStringLiteral(":ALLOW_ENHARMONIC_NOTES"), allowEnharmonicNotes);
    query.bindInt(QStringLiteral(":DRILL_SHOW_LABELS"), drillShowLabels);
    query.bindInt(QStringLiteral(":MIN_IMAGE_HEIGHT"), minImageHeight);
    query.bindBool(QStringLiteral(":RESULT_SHOW_LABELS"), resultShowLabels);
    query.bindBool(QStringLiteral(":EDITABLE"), editable);
    query.bindBool(QStringLiteral(":TRANSLATE"), translate);
    query.bindInt(QStringLiteral(":EDIT_MODE_DURATIONS"), editModeDurations);
    query.bindInt(QStringLiteral(":EDIT_MODE_PITCHES"), editModePitches);
    query.bindInt(QStringLiteral(":EDIT_ALLOWED_VOICES"), editAllowedVoices);
    query.bindBool(QStringLiteral(":PLAY_PIANO_INSTEAD"), playPianoInstead);
    query.bindBool(QStringLiteral(":ALLOW_DIFFERENT_OCTAVES"), allowDifferentOctaves);
    query.bindBool(QStringLiteral(":CHOICE_MUST_SELECT_ALL_CORRECT"), choiceMustSelectAllCorrect);
    query.bindInt(QStringLiteral(":RECORD_DRILL_TYPE"), recordDrillType);
    query.bindInt(QStringLiteral(":RECORD_OPTIONS"), storedRecordOptions());
    query.bindInt(QStringLiteral(":COUNTIN_COPY_FROM"), countinCopyFrom);
    query.bindInt(QStringLiteral(":PLAY_TEMPO_OVERRIDE"), playTempoOverride.value_or(0));
    query.bindInt(QStringLiteral(":PROMPT_SHOW2_TYPE"), promptShow2Type);
    query.bindInt(QStringLiteral(":PROMPT_SHOW2_POSITION"), promptShow2Position);
    TReferenceColumns::bindUuid(query, questionTable, uuid, !isBuiltInNum(questionNum));
    if (TSqlSchema::hasField(query.connection(), questionTable, QStringLiteral("HIDDEN"))) {
        query.bindBool(QStringLiteral(":HIDDEN"), hidden);
        query.bindBool(QStringLiteral(":IS_DEPRECATED"), deprecated);
    }
}

TDataRecord::FieldFilter TContentQuestion::extraInsertColumns() const
{
    // USER_TAGS belong to the user override record.
    static const FieldFilter filter{ffSkipFields, {QStringLiteral("USER_TAGS")}};
    return filter;
}

QString TContentQuestion::keyString() const
{
    return QString::number(questionNum);
}

bool TContentQuestion::modified() const
{
    return TDataRecord::modified() || choices.isModified() || anyLinkModified(extracts) || mRatings != mSavedRatings;
}

void TContentQuestion::shareChangeTracking(const TDataRecord &holder)
{
    TDataRecord::shareChangeTracking(holder);
    for (const TQuestionChoicePtr &choice : std::as_const(choices))
        choice->shareChangeTracking(holder);
    for (const TQuestionExtractPtr &link : std::as_const(extracts))
        link->shareChangeTracking(holder);
    if (mRatings != mSavedRatings)
        queueTrackedRoot();
}

void TContentQuestion::setRatings(const QList<int> &ratings)
{
    if (ratings == mRatings)
        return;
    mRatings = ratings;
    noteChange();
}

QString TContentQuestion::tableName() const
{
    return questionTable;
}

bool TContentQuestion::writeDB(TTaskResult &result, TSqlQuery &query)
{
    if (heldBack)
        return true;
    const bool deleted = deletedFlag();
    if (!TDataRecord::writeDB(result, query))
        return false;
    if (deleted)
        return true;
    std::sort(mRatings.begin(), mRatings.end());
    if (mRatings != mSavedRatings) {
        if (!query.intListReplace(result, QStringLiteral("C_QUESTION_RATING"), QStringLiteral("QUESTION_NUM"),
                                  questionNum, QStringLiteral("RATING_NUM"), mRatings))
            return false;
        TRecordListUndo::addUndoAction(query, [life = mUndoLife.weak(), question = this, saved = mSavedRatings] {
            if (life.expired())
                return;
            question->mSavedRatings = saved;
            question->noteChange();
        });
        mSavedRatings = mRatings;
    }
    if (choices.isModified() && !choices.writeDB(result, query))
        return false;
    if (anyLinkModified(extracts) && !writeLinks(extracts, mUndoLife, result, query))
        return false;
    return true;
}

int TContentQuestion::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, questionTable);
}

int TContentQuestion::nameMaxLength(const QSqlDatabase &database)
{
    return TSqlSchema::fieldLength(database, questionTable, QStringLiteral("QUESTION_NAME"), true);
}

int TContentQuestion::storedRecordOptions() const
{
    return (recordOptions & recordOptionsMask) | (recordOptionsVersion << 24);
}

bool TContentQuestion::recordOptionsFromStored(int stored, int &options)
{
    const int version = int(quint32(stored) >> 24);
    if (version == 0) {
        options = defaultRecordOptions;
        return true;
    }
    if (version == recordOptionsVersion) {
        options = stored & recordOptionsMask;
        return true;
    }
    return false;
}

int TContentQuestion::countInSource() const
{
    if (countinCopyFrom != 0)
        return countinCopyFrom;
    if (startingType == StartingNotation)
        return 2;
    if (promptPlayType == TQuestionExtract::NotationPlay)
        return 1;
    return 3;
}

TQuestionExtractPtr TContentQuestion::questionExtract(TQuestionExtract::TExtractUsage usage) const
{
    return extracts.value(usage);
}

QSharedPointer<TContentExtract> TContentQuestion::extract(TQuestionExtract::TExtractUsage usage) const
{
    return extractForUsage(extracts, usage);
}

void TContentQuestion::setQuestionExtract(TQuestionExtract::TExtractUsage usage, int extractNum, const QString &options)
{
    setExtractLink(extracts, questionNum, usage, extractNum, 0, options);
    if (const TQuestionExtractPtr link = extracts.value(usage))
        link->shareChangeTracking(*this);
}

int TContentQuestion::nextChoiceNum() const
{
    int highest = 0;
    for (const TQuestionChoicePtr &choice : choices)
        highest = std::max(highest, choice->choiceNum);
    return highest + 1;
}

void TContentQuestion::retranslate()
{
    name.retranslate();
    questionText.retranslate();
    drillTitle.retranslate();
    instructions.retranslate();
    instructions2.retranslate();
    tags.retranslate();
    for (const TQuestionChoicePtr &choice : std::as_const(choices)) {
        choice->choiceText.retranslate();
        choice->feedbackText.retranslate();
    }
}
