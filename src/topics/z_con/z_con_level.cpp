/*
 * Loads and saves the concepts of a level as child rows and hands them out through a bag. Only
 * record numbers are stored; reading resolves them to shared concept objects, and writing derives
 * them again from those objects. A concept dropped on reading is therefore not written back.
 */
#include "topics/z_con/z_con_level.h"

namespace {

const QString ConceptTable = QStringLiteral("L_CONCEPT");
const QString ConceptColumn = QStringLiteral("CONCEPT_NUM");

} // namespace

TZConLevel::TZConLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZConLevel::~TZConLevel() = default;

QString TZConLevel::check() const
{
    if (concepts.isEmpty())
        return tr("You must select some terms!");
    return {};
}

bool TZConLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    QList<int> numbers;
    if (!subLevelRead(result, batch, levelNum, ConceptTable, ConceptColumn, numbers))
        return false;
    TConceptData::instance()->conceptsByNumbers(concepts, numbers);
    // The bag belongs to the old list, so it is emptied once the new one is in place.
    bag.clear();
    return true;
}

bool TZConLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return subLevelWrite(result, database, levelNum, ConceptTable, ConceptColumn, conceptNumbers());
}

QSharedPointer<TConcept> TZConLevel::takeNextConcept()
{
    // The bag draws from the current list and keeps the state of the round.
    return bag.take(concepts);
}

QList<int> TZConLevel::conceptNumbers() const
{
    QList<int> numbers;
    numbers.reserve(concepts.size());
    for (const auto &item : concepts)
        numbers.append(item->number);
    return numbers;
}
