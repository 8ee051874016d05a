/*
 * Checks a progression level, gives it default rows and moves its values to and from the database.
 * Each step ends by handing the harmony block its own part, together with the topic number.
 * bindValues and readValues build their column names with the same helpers, so a column added to
 * one must be added to the other. topicNum must be set before defaults or values are loaded,
 * because voicesSelectable is worked out from it.
 */
#include "topics/chopro/chopro_level.h"

#include "content/progression/har_progression.h"
#include "database/sql/sql_query.h"

namespace {

// Columns count from 1, so index 0 is QUESTION_1.
QString questionColumn(int i)
{
    return QStringLiteral("QUESTION_%1").arg(i + 1);
}

const QString AnswerPlayback = QStringLiteral("ANSWER_PLAYBACK");
const QString DisplayFirstChord = QStringLiteral("DISPLAY_FIRST_CHORD");
const QString DisplayFirstNote = QStringLiteral("DISPLAY_FIRST_NOTE");

bool dictationTopic(int topic)
{
    return topic == 248 || topic == 249;
}

} // namespace

TChoProLevel::TChoProLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TChoProLevel::~TChoProLevel() = default;

// These texts are parts of stored column names, not captions, so they must not be translated or
// changed apart from the tables.
QString TChoProLevel::voiceColumnName(int row)
{
    switch (row) {
    case vrBass: return QStringLiteral("BASS");
    case vrTenor: return QStringLiteral("TENOR");
    case vrAlto: return QStringLiteral("ALTO");
    case vrSoprano: return QStringLiteral("SOPRANO");
    case vrChords: return QStringLiteral("CHORDS");
    default: return QString();
    }
}

bool TChoProLevel::rowsSelectable(int topic)
{
    return topic == 213 || topic == 219 || dictationTopic(topic);
}

// Returns the first problem found: question types, then the rows, then the harmony block. The row
// tests are skipped for topics whose rows a level cannot choose.
QString TChoProLevel::check() const
{
    if (!questionTypes[0] && !questionTypes[1] && !questionTypes[2])
        return tr("You must select at least one question type!");
    if (voicesSelectable) {
        for (int row = 0; row < RowCount; ++row) {
            const TChoProVoiceOptions &o = voiceOptions[size_t(row)];
            // One tick is enough, and several may be set together.
            if (o.enter || o.show || o.hide)
                continue;
            if (row == vrChords)
                return tr("You must select Enter, Show or Hide for Chord Names.");
            return tr("You must select Enter, Show or Hide for %1 voice.").arg(THar_Progression::voiceName(row));
        }
        // Five rows that are all set to show pass the loop above but leave the student nothing to
        // do, so at least one must be entered.
        bool anyEntered = false;
        for (const TChoProVoiceOptions &o : voiceOptions)
            anyEntered = anyEntered || o.enter;
        if (!anyEntered)
            return tr("You must select Enter for at least one voice or Chord Names.");
    }
    return harmony.check(topicNum);
}

void TChoProLevel::bindValues(TSqlQuery &query) const
{
    for (int i = 0; i < int(questionTypes.size()); ++i)
        query.bindBool(questionColumn(i), questionTypes[size_t(i)]);
    query.bindBool(AnswerPlayback, answerPlayback);
    query.bindBool(DisplayFirstChord, displayFirstChord);
    query.bindBool(DisplayFirstNote, displayFirstNote);
    for (int row = 0; row < RowCount; ++row) {
        // Each row has three columns; row 0 gives ENTER_BASS, SHOW_BASS and HIDE_BASS.
        const QString stem = voiceColumnName(row);
        const TChoProVoiceOptions &o = voiceOptions[size_t(row)];
        query.bindBool(QStringLiteral(":ENTER_") + stem, o.enter);
        query.bindBool(QStringLiteral(":SHOW_") + stem, o.show);
        query.bindBool(QStringLiteral(":HIDE_") + stem, o.hide);
    }
    harmony.bindValues(query, topicNum);
}

void TChoProLevel::setDefaultRows()
{
    // Everything is reset first because the code below only sets flags to true; older choices
    // would otherwise remain beside the defaults. Both sets of defaults include an entered row, as
    // check demands.
    voiceOptions = {};
    voicesSelectable = rowsSelectable(topicNum);
    if (dictationTopic(topicNum)) {
        voiceOptions[vrSoprano].enter = true;
        voiceOptions[vrBass].enter = true;
        voiceOptions[vrAlto].show = true;
        voiceOptions[vrTenor].show = true;
        voiceOptions[vrChords].show = true;
        return;
    }
    for (int row = vrBass; row <= vrSoprano; ++row)
        voiceOptions[size_t(row)].hide = true;
    voiceOptions[vrChords].enter = true;
}

void TChoProLevel::initDefaults()
{
    setDefaultRows();
}

// Loads the level's own row only; the harmony block's child records come through readChildren.
void TChoProLevel::readValues(TSqlQuery &query)
{
    voicesSelectable = rowsSelectable(topicNum);
    for (int i = 0; i < int(questionTypes.size()); ++i)
        questionTypes[size_t(i)] = query.valueBool(questionColumn(i));
    answerPlayback = query.valueBool(AnswerPlayback);
    displayFirstChord = query.valueBool(DisplayFirstChord);
    displayFirstNote = query.valueBool(DisplayFirstNote);
    for (int row = 0; row < RowCount; ++row) {
        const QString stem = voiceColumnName(row);
        TChoProVoiceOptions &o = voiceOptions[size_t(row)];
        o.enter = query.valueBool(QStringLiteral("ENTER_") + stem);
        o.show = query.valueBool(QStringLiteral("SHOW_") + stem);
        o.hide = query.valueBool(QStringLiteral("HIDE_") + stem);
    }
    harmony.readValues(query, topicNum);
}

// The level has no child records of its own beyond the harmony block's, which are addressed by
// level and topic number.
bool TChoProLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return harmony.readChildren(result, batch, levelNum, topicNum);
}

bool TChoProLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return harmony.writeChildren(result, database, levelNum, topicNum);
}
