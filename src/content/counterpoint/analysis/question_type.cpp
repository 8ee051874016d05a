/*
 * Holds what a counterpoint question asks for: the species, the voice the student writes and the
 * places open to editing. It is filled either from question JSON or from a two-part score, and
 * toJson writes the same nested object that fromJson reads. The flag hasEditableList decides
 * whether the list of places counts at all; while it is false, every place is editable.
 */
#include "content/counterpoint/analysis/question_type.h"

#include "content/counterpoint/counterpoint_keys.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

namespace TCounterpoint {

namespace {

const QString KEY_QUESTION_TYPE = QStringLiteral("question_type");

// The order matters: speciesNumbers derives each number from the index here, so SPECIES_FIRST
// becomes 1 and SPECIES_FIFTH becomes 5.
const QStringList &speciesNames()
{
    static const QStringList names = {SPECIES_FIRST, SPECIES_SECOND, SPECIES_THIRD, SPECIES_FOURTH, SPECIES_FIFTH};
    return names;
}

} // namespace

QuestionType::QuestionType(const QJsonObject &question)
{
    QuestionType::fromJson(question);
}

QuestionType::QuestionType(const TNotationScore *score, const QString &species)
{
    // The reset has to come first, since it sets the species back to the first one and would
    // overwrite the argument.
    QuestionType::reset();
    this->species = species;
    // Validity here depends on the part count alone; whether the species name is a known one is
    // answered separately by isSpeciesValid.
    valid = score && score->PartCount() == 2;
    if (valid) {
        const TNotationPart *first = score->Part(0);
        cpVoice = first && first->editable ? VOICE_UPPER : VOICE_LOWER;
    }
}

QString QuestionType::key() const
{
    return KEY_QUESTION_TYPE;
}

void QuestionType::reset()
{
    species = SPECIES_FIRST;
    cpVoice = VOICE_UPPER;
    hasEditableList = false;
    editable = QJsonArray();
    valid = true;
}

void QuestionType::fromJson(const QJsonObject &question)
{
    reset();
    const QJsonObject type = question.value(KEY_QUESTION_TYPE).toObject();
    if (!type.contains(KEY_COUNTERPOINT)) {
        valid = false;
        return;
    }
    const QJsonObject counterpoint = type.value(KEY_COUNTERPOINT).toObject();
    // Stays false until both the species and the voice have been found. An early return therefore
    // leaves the defaults of reset in the fields not yet read.
    valid = false;
    if (!counterpoint.contains(KEY_SPECIES))
        return;
    species = counterpoint.value(KEY_SPECIES).toString();
    if (!counterpoint.contains(KEY_CP_VOICE))
        return;
    cpVoice = counterpoint.value(KEY_CP_VOICE).toString();
    const QJsonArray list = counterpoint.value(KEY_EDITABLE).toArray();
    // A missing or empty list leaves hasEditableList false, which puts no limit on editing.
    if (!list.isEmpty()) {
        hasEditableList = true;
        editable = list;
    }
    valid = true;
}

void QuestionType::toJson(QJsonObject &question) const
{
    QJsonObject counterpoint;
    counterpoint.insert(KEY_SPECIES, species);
    counterpoint.insert(KEY_CP_VOICE, cpVoice);
    counterpoint.insert(KEY_EDITABLE, editable);
    QJsonObject type;
    type.insert(KEY_COUNTERPOINT, counterpoint);
    // Replaces an existing entry under this key and leaves the other members of the question as
    // they are.
    question.insert(KEY_QUESTION_TYPE, type);
}

bool QuestionType::isFirstSpecies() const
{
    return species == SPECIES_FIRST;
}

bool QuestionType::isSecondSpecies() const
{
    return species == SPECIES_SECOND;
}

bool QuestionType::isThirdSpecies() const
{
    return species == SPECIES_THIRD;
}

bool QuestionType::isFourthSpecies() const
{
    return species == SPECIES_FOURTH;
}

bool QuestionType::isFifthSpecies() const
{
    return species == SPECIES_FIFTH;
}

bool QuestionType::isSpeciesValid() const
{
    return speciesNames().contains(species);
}

// Starts an explicit list: with the flag set and no entries, isEditable refuses every place until
// addEditable names some.
void QuestionType::clearEditable()
{
    editable = QJsonArray();
    hasEditableList = true;
}

// The flag hasEditableList is not touched, so on a freshly reset object clearEditable must run
// first or the added places have no effect on isEditable. Duplicates are not filtered out.
void QuestionType::addEditable(int bar, int beat)
{
    editable.append(QJsonObject{{KEY_VOICE, cpVoice}, {KEY_BAR, bar}, {KEY_BEAT, beat}});
}

bool QuestionType::isEditable(int bar, int beat) const
{
    return !hasEditableList || findEditable(cpVoice, bar, beat);
}

bool QuestionType::findEditable(const QString &voice, int bar, int beat) const
{
    for (const QJsonValue &entry : editable) {
        if (!entry.isObject())
            continue;
        const QJsonObject position = entry.toObject();
        // A bar or beat that is missing or no whole number reads as -1, so it cannot match places
        // counted from 1.
        if (position.value(KEY_VOICE).toString() == voice && position.value(KEY_BAR).toInt(-1) == bar
            && position.value(KEY_BEAT).toInt(-1) == beat)
            return true;
    }
    return false;
}

const QList<QPair<QString, int>> &speciesNumbers()
{
    static const QList<QPair<QString, int>> numbers = [] {
        QList<QPair<QString, int>> list;
        for (int i = 0; i < speciesNames().size(); ++i)
            list.append({speciesNames().at(i), i + 1});
        return list;
    }();
    return numbers;
}

} // namespace TCounterpoint
