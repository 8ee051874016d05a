#pragma once

#include "content/part_writing/model/rule_result.h"
#include "content/part_writing/rules/options/option_interface.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace TPartWriting {

class ScoreMap;

// The base of the four-part rules: what the rest of the system knows about a rule without
// running it. A concrete rule holds its options as members and lists them in `options`;
// its constructor fills every field, its `test` runs the check.
class RuleBase
{
    Q_GADGET

public:
    // How the marking counts a rule's failures: 0 to 2 against chord spelling, 3 and 4
    // against voice leading.
    enum class Type : int {
        Spelling = 0,
        Doubling = 1,
        Omissions = 2,
        Preparation = 3,
        Resolution = 4,
    };
    Q_ENUM(Type)

    RuleBase() = default;
    RuleBase(const RuleBase &) = default;
    RuleBase &operator=(const RuleBase &) = default;

    // Runs the rule over an analysed four-part score. This one judges nothing: a result that
    // is not applicable, without children or marks.
    virtual RuleResult test(const ScoreMap &scoreMap) const;
    virtual ~RuleBase();

    // A text of the rule translated with its class name as context ("R_4P02"); empty for
    // an empty source text.
    static QString translated(const char *context, const char *sourceText);

    // "4P01.01", "4P02": also the rule's key in the rule-settings document.
    QString id;
    QString name;
    Type type = Type::Spelling;
    QString description;
    // The rule's option members in declaration order; not owned.
    QList<OptionInterface *> options;
    // How the analysis wraps the result tree: 2 or 3, anything else counts as 1.
    int resultAdapter = 0;
    QString errorType;
    QString errorDesc;
    QString errorTip;
    QString definition;
};

} // namespace TPartWriting

Q_DECLARE_METATYPE(TPartWriting::RuleBase)
