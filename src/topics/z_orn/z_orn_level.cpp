/*
 * Keeps the settings of an ornaments level and moves them to and from the database. The four flags
 * go through bindValues and readValues, while the chosen ornaments are kept as numbers in a table
 * of their own, handled by readChildren and writeChildren under the level's number. check tells
 * whether questions can be drawn, and the drill calls it before drawing.
 */
#include "topics/z_orn/z_orn_level.h"

#include "content/reference/ornament.h"
#include "database/sql/sql_query.h"

namespace {

const QString OrnamentTable = QStringLiteral("L_ORNAMENT");
const QString OrnamentColumn = QStringLiteral("ORNAMENT_NUM");

} // namespace

TZOrnLevel::TZOrnLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZOrnLevel::~TZOrnLevel() = default;

QList<QSharedPointer<TOrnament>> TZOrnLevel::typeOrnaments() const
{
    QList<QSharedPointer<TOrnament>> usable;
    for (const auto &ornament : ornaments) {
        // Leaves out null entries and ornaments that fit no single type, so the result can be
        // shorter than the level's list.
        if (ornament && ornament->useInTypeQuestions)
            usable.append(ornament);
    }
    return usable;
}

// Each failing check replaces the message of the one before: the last one wins.
QString TZOrnLevel::check() const
{
    QString message;
    if (!examplesOn && !namesOn)
        message = tr("You must select some question types!");
    if (ornaments.size() < 2)
        message = tr("You must select at least two ornaments!");
    // Counts just the usable ornaments: three chosen with one usable pass the test above but fail
    // here. With names off the same three are enough.
    if (namesOn && typeOrnaments().size() < 2) {
        message = tr("You have chosen the question type that requires you to identify the type of ornament, but you "
                     "have not chosen enough unique ornaments.  Some ornaments, such as a 'Trill preceded by an "
                     "acciaccatura' cannot be used with this question type as they do not fit into one "
                     "category.\n\nPlease choose some more ornaments.");
    }
    return message;
}

void TZOrnLevel::bindValues(TSqlQuery &query) const
{
    query.bindBool(QStringLiteral(":QUESTION_1"), examplesOn);
    query.bindBool(QStringLiteral(":QUESTION_2"), namesOn);
    query.bindBool(QStringLiteral(":ACCIDENTALS"), accidentals);
    query.bindBool(QStringLiteral(":TRILLTURNS"), trillTurns);
}

void TZOrnLevel::readValues(TSqlQuery &query)
{
    // QUESTION_1 is the examples kind, 0 in the drill, and QUESTION_2 the names kind, 1. The names
    // must agree with the placeholders in bindValues.
    examplesOn = query.valueBool(QStringLiteral("QUESTION_1"));
    namesOn = query.valueBool(QStringLiteral("QUESTION_2"));
    accidentals = query.valueBool(QStringLiteral("ACCIDENTALS"));
    trillTurns = query.valueBool(QStringLiteral("TRILLTURNS"));
}

bool TZOrnLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    QList<int> numbers;
    // On failure the ornaments already in the level stay as they are, because they are replaced
    // after the numbers have been read.
    if (!subLevelRead(result, batch, levelNum, OrnamentTable, OrnamentColumn, numbers))
        return false;
    TOrnamentData::instance().ornamentsByNumbers(numbers, ornaments);
    return true;
}

bool TZOrnLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    // levelNum must already be the number of the level being saved, as the ornament rows are
    // written under it.
    return subLevelWrite(result, database, levelNum, OrnamentTable, OrnamentColumn, TOrnamentData::numbers(ornaments));
}

namespace {

void registerOrnamentLevel()
{
    qRegisterMetaType<TZOrnLevel>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerOrnamentLevel)
