/*
 * Validates a key-change level and moves it to and from its database row. The flag arrays and the
 * column name arrays run in parallel, so bindValues and readValues must go through them in the
 * same order.
 */
#include "topics/z_mod/modulation_level.h"

#include "database/sql/sql_query.h"

#include <algorithm>

namespace {

// The position is the question type number the drill uses, so swapping these names would swap the
// meaning of stored levels.
const QString QuestionColumns[TLevelModulation::QuestionTypeCount] = {QStringLiteral("ASK_MODTYPE"),
                                                                      QStringLiteral("ASK_FINALKEY")};
// The position must match the modulation's index in TModulation::modulationNames(), since the
// drill uses a flag's index to pick the modulation.
const QString ModulationColumns[TLevelModulation::ModulationTypeCount] = {
    QStringLiteral("MOD_MAJTON_MAJSUB"),   QStringLiteral("MOD_MAJTON_MAJDOM"), QStringLiteral("MOD_MAJTON_RELMIN"),
    QStringLiteral("MOD_MAJTON_MINSUPER"), QStringLiteral("MOD_MINTON_MINDOM"), QStringLiteral("MOD_MINTON_MINSUB"),
    QStringLiteral("MOD_MINTON_MAJTON"),   QStringLiteral("MOD_MINOR_RELMAJ"),  QStringLiteral("MOD_MINTON_MAJNAT7")};
const QString SharpsColumn = QStringLiteral("SHARPS");
const QString FlatsColumn = QStringLiteral("FLATS");

} // namespace

TLevelModulation::TLevelModulation(QObject *parent)
    : TTopicLevel(parent)
{
}

TLevelModulation::~TLevelModulation() = default;

// An empty string means the level is valid. Two modulations are required because each one supplies
// an answer choice, and a single one would leave nothing to choose between.
QString TLevelModulation::check() const
{
    if (!questionTypes[0] && !questionTypes[1])
        return tr("You must select at least one question type!");
    if (std::count(modulationTypes.begin(), modulationTypes.end(), true) < 2)
        return tr("You must select at least two modulation types!");
    return {};
}

void TLevelModulation::bindValues(TSqlQuery &query) const
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        query.bindBool(QuestionColumns[i], questionTypes[std::size_t(i)]);
    for (int i = 0; i < ModulationTypeCount; ++i)
        query.bindBool(ModulationColumns[i], modulationTypes[std::size_t(i)]);
    // Both values are stored as plain counts; the drill negates the flats when it sets the lower
    // key limit.
    query.bindInt(SharpsColumn, sharps);
    query.bindInt(FlatsColumn, flats);
}

void TLevelModulation::readValues(TSqlQuery &query)
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        questionTypes[std::size_t(i)] = query.valueBool(QuestionColumns[i]);
    for (int i = 0; i < ModulationTypeCount; ++i)
        modulationTypes[std::size_t(i)] = query.valueBool(ModulationColumns[i]);
    sharps = query.valueInt(SharpsColumn);
    flats = query.valueInt(FlatsColumn);
}
