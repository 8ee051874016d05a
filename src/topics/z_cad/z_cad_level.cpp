/*
 * Checks a cadence level, moves it between its members and the database, and supplies the texts of
 * its cadences. A cadence is stored as an index into the text tables below, so the order of those
 * tables is part of the stored data. cadenceText turns one index into text, and cadenceTextList
 * repeats that for a whole list, which the editor shows row by row. The flags and the terminology
 * belong to the level's own row, while the chosen indexes go to two child tables under levelNum.
 */
#include "topics/z_cad/z_cad_level.h"

#include "content/music/tonality_data.h"
#include "database/sql/sql_query.h"

#include <QtCore/QCoreApplication>

namespace {

const QString NameTable = QStringLiteral("L_CAD_NAME");
const QString NameColumn = QStringLiteral("NAME_INDEX");
const QString NumberTable = QStringLiteral("L_CAD_NUMBER");
const QString NumberColumn = QStringLiteral("NUMBER_INDEX");
// Entry i belongs to playMethods[i], so the order has to follow PlayMethod.
const char *const PlayColumns[] = {"PLAY_ONE", "PLAY_ONE_MELODY", "PLAY_TWO_MELODY"};

// QT_TRANSLATE_NOOP just marks the text for extraction. cadenceText translates it when called, and
// has to use the same "TZCadLevel" context to find it.
const char *const UkNames[] = {QT_TRANSLATE_NOOP("TZCadLevel", "Perfect"), QT_TRANSLATE_NOOP("TZCadLevel", "Plagal"),
                               QT_TRANSLATE_NOOP("TZCadLevel", "Imperfect"),
                               QT_TRANSLATE_NOOP("TZCadLevel", "Interrupted")};
// An index can change its meaning with the terminology: 1 is "Plagal" in UkNames but "Imperfect
// Authentic" here. Stored name indexes therefore make sense only together with the stored
// terminology.
const char *const UsPerfAuthNames[] = {
    QT_TRANSLATE_NOOP("TZCadLevel", "Perfect Authentic"), QT_TRANSLATE_NOOP("TZCadLevel", "Imperfect Authentic"),
    QT_TRANSLATE_NOOP("TZCadLevel", "Plagal"), QT_TRANSLATE_NOOP("TZCadLevel", "Half"),
    QT_TRANSLATE_NOOP("TZCadLevel", "Deceptive")};
const char *const UsAuthNames[] = {QT_TRANSLATE_NOOP("TZCadLevel", "Authentic"),
                                   QT_TRANSLATE_NOOP("TZCadLevel", "Plagal"), QT_TRANSLATE_NOOP("TZCadLevel", "Half"),
                                   QT_TRANSLATE_NOOP("TZCadLevel", "Deceptive")};
const char *const MajorNumbers[] = {"V - I", "IV - I", "V - vi", "I - V", "ii - V", "IV - V", "vi - V", "IV6 - V"};
// Runs parallel to MajorNumbers: the same index is the same cadence in a minor key.
const char *const MinorNumbers[] = {"V - i", "iv - i", "V - VI", "i - V", "ii\u00B0 - V", "iv - V", "VI - V", "iv6 - V"};
constexpr int NumberCount = 8;

// An unknown terminology counts as 0 names, which makes cadenceText return an empty string and
// cadenceTextList an empty list.
int nameCount(int terminology)
{
    switch (terminology) {
    case 0:
    case 2:
        return 4;
    case 1:
        return 5;
    default:
        return 0;
    }
}

} // namespace

TZCadLevel::TZCadLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZCadLevel::~TZCadLevel() = default;

QString TZCadLevel::cadenceText(int index, bool byName, int terminology, int tonality)
{
    if (byName) {
        if (index < 0 || index >= nameCount(terminology))
            return QString();
        // The range check has already turned away unknown terminologies, so the last branch stands
        // for 2 alone.
        const char *const *names = terminology == 0 ? UkNames : terminology == 1 ? UsPerfAuthNames : UsAuthNames;
        return QCoreApplication::translate("TZCadLevel", names[index]);
    }
    if (index < 0 || index >= NumberCount)
        return QString();
    const QString majorText = QString::fromUtf8(MajorNumbers[index]);
    const QString minorText = QString::fromUtf8(MinorNumbers[index]);
    // Index 4 with tonality 0 gives "ii - V (ii° - V)"; with a minor tonality it gives just "ii° -
    // V".
    if (tonality == 0)
        return majorText + QStringLiteral(" (") + minorText + QLatin1Char(')');
    return TTonalityData::instance().isMinor(tonality) ? minorText : majorText;
}

QStringList TZCadLevel::cadenceTextList(bool byName, int terminology, int tonality)
{
    QStringList texts;
    const int count = byName ? nameCount(terminology) : NumberCount;
    for (int i = 0; i < count; ++i)
        texts.append(cadenceText(i, byName, terminology, tonality));
    return texts;
}

// Returns the text of the first rule broken, or an empty string when the level can be used. A
// list's length matters only while its kind of question is switched on.
QString TZCadLevel::check() const
{
    const QString tooFewNumbers = tr("You must select at least two types of cadences in the Chord Numbers list.");
    if (cadenceNames) {
        if (nameIndexes.size() < 2)
            return tr("You must select at least two types of cadences in the Cadence Names list.");
        if (cadenceNums && numberIndexes.size() < 2)
            return tooFewNumbers;
    } else {
        if (!cadenceNums)
            return tr("You must select to use either cadence names or chord numbers!");
        if (numberIndexes.size() < 2)
            return tooFewNumbers;
    }
    if (!playMethods[0] && !playMethods[1] && !playMethods[2])
        return tr("You must select at least one method of playing your cadences!");
    if (!major && !minor)
        return tr("You haven't selected either major or minor keys!");
    return QString();
}

void TZCadLevel::bindValues(TSqlQuery &query) const
{
    query.bindBool(QStringLiteral(":MAJOR"), major);
    query.bindBool(QStringLiteral(":MINOR"), minor);
    query.bindBool(QStringLiteral(":CADENCE_NAMES"), cadenceNames);
    query.bindBool(QStringLiteral(":CADENCE_NUMS"), cadenceNums);
    query.bindInt(QStringLiteral(":TERMINOLOGY"), terminology);
    for (int i = 0; i < 3; ++i)
        query.bindBool(QLatin1String(PlayColumns[i]), playMethods[size_t(i)]);
}

void TZCadLevel::readValues(TSqlQuery &query)
{
    major = query.valueBool(QStringLiteral("MAJOR"));
    minor = query.valueBool(QStringLiteral("MINOR"));
    cadenceNames = query.valueBool(QStringLiteral("CADENCE_NAMES"));
    cadenceNums = query.valueBool(QStringLiteral("CADENCE_NUMS"));
    terminology = query.valueInt(QStringLiteral("TERMINOLOGY"));
    for (int i = 0; i < 3; ++i)
        playMethods[size_t(i)] = query.valueBool(QLatin1String(PlayColumns[i]));
}

bool TZCadLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    // Both lists are emptied first, so when the names fail to load no numbers from an earlier read
    // remain.
    nameIndexes.clear();
    numberIndexes.clear();
    if (!subLevelRead(result, batch, levelNum, NameTable, NameColumn, nameIndexes))
        return false;
    return subLevelRead(result, batch, levelNum, NumberTable, NumberColumn, numberIndexes);
}

// A failed write of the names returns at once and leaves the numbers unwritten.
bool TZCadLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    if (!subLevelWrite(result, database, levelNum, NameTable, NameColumn, nameIndexes))
        return false;
    return subLevelWrite(result, database, levelNum, NumberTable, NumberColumn, numberIndexes);
}
