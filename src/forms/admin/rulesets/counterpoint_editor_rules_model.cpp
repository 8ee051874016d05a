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
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section >= 0 && section < ColumnCount ? QVariant(tr(titles[section])) : QVariant();
    return TPartWritingEditorRulesModel::headerData(section, orientation, role);
}

QVariant TCounterpointEditorRulesModel::data(const QModelIndex &index, int role) const
{
    RuleBase *item = node(index);
    if (!item)
        return {};
    if (item->kind == 0) {
        auto *group = static_cast<RuleGroup *>(item);
        if (index.column() != 0)
            return {};
        if (role == Qt::DisplayRole)
            return group->text;
        if (group->extraHeight > 0 && role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignBottom));
        return {};
    }
    auto *row = static_cast<RuleRow *>(item);
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column == RuleColumn)
            return row->text;
        if (column == DeductionColumn)
            return row->deduction == -1 ? QStringLiteral("Max") : QString::number(row->deduction);
        return {};
    case Qt::TextAlignmentRole:
        return column == RuleColumn ? QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter))
                                    : QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::CheckStateRole:
        if (column == EnabledColumn)
            return row->enabled ? Qt::Checked : Qt::Unchecked;
        if (column == MarkColumn)
            return row->enabled && row->markable ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

TCounterpointEditorRulesModel::RuleRow *TCounterpointEditorRulesModel::addRow(
    RuleGroup *group, const QString &text, QWidget *page, int defaultDeduction,
    const QList<TCounterpoint::RuleBase *> &rules)
{
    QStringList ids;
    for (const TCounterpoint::RuleBase *rule : rules)
        ids.append(rule->jsonKey);
    RuleRow *row = appendRow(group, text, page, defaultDeduction, ids);
    for (const TCounterpoint::RuleBase *rule : rules) {
        row->enabled = row->markable = rule->enabled.isOn();
        row->noDeduction = rule->generalRule != 0;
    }
    return row;
}
