/*
 * Validates a chord level and moves its settings to and from the database. Single values travel
 * through bindValues and readValues, which must use the same column for the same member, while
 * chords, controllers and keys are lists handled by the children methods. The useKeys flag steers
 * both sides, so readValues has to run before readChildren. The check stops at the first broken
 * rule and returns its message, or an empty string when the level passes.
 */
#include "topics/z_cho/z_cho_level.h"

#include "database/sql/sql_query.h"
#include "topics/z_cho/z_cho_columns.h"

namespace {

const QString IdentifyHideNotation = QStringLiteral("IDENTIFY_HIDE_NOTATION");
const QString ShowKeySignature = QStringLiteral("SHOW_KEY_SIGNATURE");
const QString StartFixedNoteNames = QStringLiteral("START_FIXED_NOTENAMES");
const QString UseVoiced = QStringLiteral("USE_VOICED");

constexpr int JazzChordTopic = 127;

} // namespace

TZChoLevel::TZChoLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

QString TZChoLevel::check() const
{
    if (!identifyQuestion && !enterQuestion)
        return tr("You must select at least one question type!");
    if (!clefs.hasClef())
        return tr("You must select at least one clef!");
    // Naming is by choice, so one chord would leave nothing to choose between. With a single chord
    // selected, a level that only asks for writing passes, but ticking the naming question as well
    // brings this message.
    if (identifyQuestion && chords.chords.size() < 2)
        return tr("You must select at least two chords for multiple choice question!");
    if (!identifyQuestion && chords.chords.isEmpty())
        return tr("You must select at least one chord!");
    if (useKeys) {
        if (keys.keys.isEmpty())
            return tr("You must select at least one tonality and key, or choose a different starting note option.");
        // The chords' own check comes first; only when it has no complaint are the chords checked
        // against the selected keys.
        QString text = chords.check();
        if (text.isEmpty())
            text = chords.checkKeys(keys.keys);
        return text;
    }
    return QString();
}

void TZChoLevel::bindValues(TSqlQuery &query) const
{
    query.bindBool(TZChoColumns::Question1, identifyQuestion);
    query.bindBool(TZChoColumns::Question2, enterQuestion);
    query.bindBool(IdentifyHideNotation, identifyHideNotation);
    query.bindBool(ShowKeySignature, showKeySignature);
    // The choice between keys and a start note is kept in the START_FIXED_NOTENAMES column, and
    // readValues takes it from there.
    query.bindBool(StartFixedNoteNames, useKeys);
    query.bindBool(UseVoiced, useVoiced);
    clefs.bindValues(query);
    startNoteRange.bindValues(query);
}

void TZChoLevel::initDefaults()
{
    // Needs topicNum to be set already: 127 gives true, 124 gives false.
    useVoiced = topicNum == JazzChordTopic;
}

void TZChoLevel::prepareStartRange()
{
    chords.fillStartNoteRange(startNoteRange, true);
}

void TZChoLevel::readValues(TSqlQuery &query)
{
    identifyQuestion = query.valueBool(TZChoColumns::Question1);
    enterQuestion = query.valueBool(TZChoColumns::Question2);
    identifyHideNotation = query.valueBool(IdentifyHideNotation);
    showKeySignature = query.valueBool(ShowKeySignature);
    useKeys = query.valueBool(StartFixedNoteNames);
    useVoiced = query.valueBool(UseVoiced);
    clefs.readValues(query);
    startNoteRange.readValues(query);
}

bool TZChoLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    if (!chords.readChildren(result, batch, levelNum) || !controllers.readChildren(result, batch, levelNum))
        return false;
    // Cleared even when no keys are read, so that a level object loaded again does not keep the
    // keys of its previous content.
    keys.keys.clear();
    return !useKeys || keys.readChildren(result, batch, levelNum);
}

bool TZChoLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    if (!chords.writeChildren(result, database, levelNum) || !controllers.writeChildren(result, database, levelNum))
        return false;
    // Keys are written only for a level that uses them, matching the read, which skips them under
    // the same condition.
    return !useKeys || keys.writeChildren(result, database, levelNum);
}
