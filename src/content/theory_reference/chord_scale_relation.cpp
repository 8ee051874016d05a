/*
 * Builds one relation per chord from rows sorted by chord number, then answers lookups by scanning
 * that list. Chords and scales come from the two shared libraries as shared pointers, so both must
 * be filled before readDB runs; numbers they don't know are left out.
 */
#include "content/theory_reference/chord_scale_relation.h"

#include "content/theory_reference/chord_data.h"
#include "database/sql/sql_query.h"

QSharedPointer<TChordScaleRelationData> TChordScaleRelationData::instance()
{
    static const QSharedPointer<TChordScaleRelationData> data(new TChordScaleRelationData);
    return data;
}

bool TChordScaleRelationData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Emptying first means a failed query leaves no relations, not the old ones.
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select CHORD_NUM, SCALE_NUM from C_CHORDSCALE_RELATION order by "
                                           "CHORD_NUM, SCALE_NUM")))
        return false;
    const QSharedPointer<TChordData> chords = TChordData::instance();
    const QSharedPointer<TScaleData> scales = TScaleData::instance();
    QSharedPointer<TChordScaleRelation> current;
    int currentChordNum = 0;
    while (query.next()) {
        const int chordNum = query.valueIntAt(0);
        // A new chord number closes the running relation. Rows (3,1), (3,4), (5,2) give chord 3
        // with scales 1 and 4, then chord 5 with scale 2.
        if (!current || currentChordNum != chordNum) {
            currentChordNum = chordNum;
            current.reset();
            if (const auto chord = chords->chords.findChord(chordNum)) {
                current = QSharedPointer<TChordScaleRelation>::create();
                current->chord = chord;
                append(current);
            }
        }
        if (!current)
            continue;
        if (const auto scale = scales->findScale(query.valueIntAt(1)))
            current->scales.append(scale);
    }
    return true;
}

QList<int> TChordScaleRelationData::chordNumbers() const
{
    QList<int> numbers;
    for (const auto &relation : *this)
        numbers.append(relation->chord->chordNum);
    return numbers;
}

QSharedPointer<TChordScaleRelation> TChordScaleRelationData::findRelation(int chordNum) const
{
    for (const auto &relation : *this) {
        if (relation->chord->chordNum == chordNum)
            return relation;
    }
    return {};
}

void TChordScaleRelationData::relationsForChords(const QList<int> &chordNums, TChordScaleRelationList &relations) const
{
    // The result follows the order of chordNums: a repeated number gives the same relation twice,
    // and one without a relation adds nothing.
    relations.clear();
    for (const int number : chordNums) {
        if (const auto relation = findRelation(number))
            relations.append(relation);
    }
}
