#pragma once

#include "forms/admin/rulesets/part_writing_editor_rules_model.h"

namespace TCounterpoint {
class RuleBase;
}

// The rules table of a counterpoint species page: category groups, and under each one row per
// rule with Enabled, Mark and Deduction. It keeps the row states only; the page copies them
// from and into the species' rule set. Nodes and their operations are the four-part model's.
class TCounterpointEditorRulesModel : public TPartWritingEditorRulesModel
{
    Q_OBJECT

public:
    explicit TCounterpointEditorRulesModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    RuleRow *addRow(RuleGroup *group, const QString &text, QWidget *page, int defaultDeduction,
                    const QList<TCounterpoint::RuleBase *> &rules);
};
