#pragma once

#include "content/part_writing/rules/options/option_interface.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

class TNotationScore;

namespace TCounterpoint {

// One counterpoint exercise: its species, the voice that holds the counterpoint and,
// optionally, exactly which counterpoint positions the student enters. Travels as JSON
// under "question_type".
class QuestionType : public TPartWriting::OptionInterface
{
public:
    QuestionType() = default;
    explicit QuestionType(const QJsonObject &question);
    // The counterpoint voice follows the score: upper when part 0 is editable.
    QuestionType(const TNotationScore *score, const QString &species);
    QuestionType(const QuestionType &) = default;
    QuestionType &operator=(const QuestionType &) = default;

    QString key() const override;
    void reset() override;
    void fromJson(const QJsonObject &question) override;
    void toJson(QJsonObject &question) const override;

    bool isFirstSpecies() const;
    bool isSecondSpecies() const;
    bool isThirdSpecies() const;
    bool isFourthSpecies() const;
    bool isFifthSpecies() const;
    bool isSpeciesValid() const;

    // An explicit list that names nothing yet.
    void clearEditable();
    void addEditable(int bar, int beat);
    bool isEditable(int bar, int beat) const;
    bool findEditable(const QString &voice, int bar, int beat) const;

    bool valid = false;
    QString species;
    QString cpVoice;
    bool hasEditableList = false;
    QJsonArray editable;
};

// The species names with their numbers 1 to 5, for the question editors.
const QList<QPair<QString, int>> &speciesNumbers();

} // namespace TCounterpoint
