/*
 * Adapts the four-part rules table to counterpoint by overriding a few cells and the titles, and
 * passing everything else to the base model. addRow builds a row from counterpoint rules, and data
 * later presents the state kept in it.
 */
#include "forms/admin/rulesets/counterpoint_editor_rules_model.h"

#include "content/counterpoint/rules/rule_base.h"

TCounterpointEditorRulesModel::TCounterpointEditorRulesModel(QObject *parent)
    : TPartWritingEditorRulesModel(parent)
{
}

QVariant TCounterpointEditorRulesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The titles are the four-part model's, translated in this model's own context.
    static const char *const titles[] = {QT_TR_NOOP("Rule"), QT_TR_NOOP("Enabled"), QT_TR_NOOP("Mark"),
                                         QT_TR_NOOP("Deduction")};
    // An out-of-range section gives an empty value instead of indexing past the titles.
    // Translating at each call lets the titles follow a language change.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section >= 0 && section < ColumnCount ? QVariant(tr(titles[section])) : QVariant();
    return TPartWritingEditorRulesModel::headerData(section, orientation, role);
}

QVariant TCounterpointEditorRulesModel::data(const QModelIndex &index, int role) const
{
    // Where it differs from the four-part rows: a deduction of -1 reads "Max", and the Mark
    // box of a disabled rule shows unchecked.
    if (const RuleRow *row = rowNode(index)) {
        const int column = index.column();
        if (column == DeductionColumn && (role == Qt::DisplayRole || role == Qt::EditRole))
            return row->deduction == -1 ? QStringLiteral("Max") : QString::number(row->deduction);
        // Only the display is masked: a row with enabled false and markable true shows unchecked,
        // yet keeps its mark for when the rule is enabled again.
        if (column == MarkColumn && role == Qt::CheckStateRole)
            return row->enabled && row->markable ? Qt::Checked : Qt::Unchecked;
    }
    return TPartWritingEditorRulesModel::data(index, role);
}

TCounterpointEditorRulesModel::RuleRow *TCounterpointEditorRulesModel::addRow(
    RuleGroup *group, const QString &text, QWidget *page, int defaultDeduction,
    const QList<TCounterpoint::RuleBase *> &rules)
{
    QStringList ids;
    for (const TCounterpoint::RuleBase *rule : rules)
        ids.append(rule->jsonKey);
    RuleRow *row = appendRow(group, text, page, defaultDeduction, ids);
    // Enabled and Mark both start from the rule's switch. Where several rules share a row, the
    // last one decides; an empty list leaves the values from appendRow.
    for (const TCounterpoint::RuleBase *rule : rules) {
        row->enabled = row->markable = rule->enabled.isOn();
        row->noDeduction = rule->generalRule != 0;
    }
    return row;
}
