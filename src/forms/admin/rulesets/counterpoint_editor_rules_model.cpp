#include "forms/admin/rulesets/counterpoint_editor_rules_model.h"

#include "content/counterpoint/rules/rule_base.h"

TCounterpointEditorRulesModel::RuleGroup::~RuleGroup()
{
    qDeleteAll(rows);
}

TCounterpointEditorRulesModel::TCounterpointEditorRulesModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

TCounterpointEditorRulesModel::~TCounterpointEditorRulesModel()
{
    rowsByRule.clear();
    qDeleteAll(groups);
}

TCounterpointEditorRulesModel::RuleBase *TCounterpointEditorRulesModel::node(const QModelIndex &index)
{
    return index.isValid() ? static_cast<RuleBase *>(index.internalPointer()) : nullptr;
}

TCounterpointEditorRulesModel::RuleRow *TCounterpointEditorRulesModel::rowNode(const QModelIndex &index)
{
    RuleBase *item = node(index);
    return item && item->kind == 1 ? static_cast<RuleRow *>(item) : nullptr;
}

QModelIndex TCounterpointEditorRulesModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    if (!parent.isValid())
        return row < groups.size() ? createIndex(row, column, static_cast<RuleBase *>(groups.at(row))) : QModelIndex();
    RuleBase *item = node(parent);
    if (item->kind != 0 || parent.column() != 0)
        return {};
    auto *group = static_cast<RuleGroup *>(item);
    return row < group->rows.size() ? createIndex(row, column, static_cast<RuleBase *>(group->rows.at(row)))
                                    : QModelIndex();
}

QModelIndex TCounterpointEditorRulesModel::parent(const QModelIndex &child) const
{
    RuleRow *row = rowNode(child);
    if (!row)
        return {};
    auto *group = static_cast<RuleGroup *>(row->parent);
    return createIndex(group->position, 0, static_cast<RuleBase *>(group));
}

int TCounterpointEditorRulesModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(groups.size());
    RuleBase *item = node(parent);
    if (item->kind != 0 || parent.column() != 0)
        return 0;
    return int(static_cast<RuleGroup *>(item)->rows.size());
}

int TCounterpointEditorRulesModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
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

bool TCounterpointEditorRulesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    RuleRow *row = rowNode(index);
    if (!editable || !row)
        return false;
    const int column = index.column();
    if (column == DeductionColumn && role == Qt::EditRole) {
        row->deduction = value.toInt();
        Q_EMIT dataChanged(index, index);
        return true;
    }
    if (role != Qt::CheckStateRole)
        return false;
    const bool checked = value.value<Qt::CheckState>() != Qt::Unchecked;
    if (column == EnabledColumn) {
        row->enabled = row->markable = value.value<Qt::CheckState>() == Qt::Checked;
        Q_EMIT dataChanged(index.siblingAtColumn(EnabledColumn), index.siblingAtColumn(DeductionColumn));
        return true;
    }
    if (column == MarkColumn) {
        row->markable = checked;
        Q_EMIT dataChanged(index, index);
        return true;
    }
    return false;
}

QVariant TCounterpointEditorRulesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case RuleColumn:
            return tr("Rule");
        case EnabledColumn:
            return tr("Enabled");
        case MarkColumn:
            return tr("Mark");
        case DeductionColumn:
            return tr("Deduction");
        default:
            return {};
        }
    }
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return section == RuleColumn ? QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter))
                                     : QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags TCounterpointEditorRulesModel::flags(const QModelIndex &index) const
{
    RuleBase *item = node(index);
    if (!item)
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (item->kind == 0 || index.column() == RuleColumn)
        return base;
    auto *row = static_cast<RuleRow *>(item);
    const Qt::ItemFlags live = Qt::ItemIsEnabled | Qt::ItemIsEditable;
    switch (index.column()) {
    case EnabledColumn:
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | (editable ? live : Qt::ItemFlags());
    case MarkColumn:
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | (editable && row->enabled ? live : Qt::ItemFlags());
    default:
        return Qt::ItemIsSelectable | (editable && row->enabled && !row->noDeduction ? live : Qt::ItemFlags());
    }
}

TCounterpointEditorRulesModel::RuleGroup *TCounterpointEditorRulesModel::addGroup(const QString &text, int extraHeight)
{
    auto *group = new RuleGroup;
    group->kind = 0;
    group->parent = this;
    group->position = int(groups.size());
    group->text = text;
    group->extraHeight = extraHeight;
    beginInsertRows({}, group->position, group->position);
    groups.append(group);
    endInsertRows();
    return group;
}

TCounterpointEditorRulesModel::RuleRow *TCounterpointEditorRulesModel::addRow(
    RuleGroup *group, const QString &text, QWidget *page, int defaultDeduction,
    const QList<TCounterpoint::RuleBase *> &rules)
{
    auto *row = new RuleRow;
    row->kind = 1;
    row->parent = group;
    row->position = int(group->rows.size());
    row->text = text;
    row->page = page;
    row->defaultDeduction = defaultDeduction;
    row->deduction = 1;
    for (TCounterpoint::RuleBase *rule : rules) {
        row->ruleIds.append(rule->jsonKey);
        rowsByRule.insert(rule->jsonKey, row);
        row->enabled = row->markable = rule->enabled.isOn();
        row->noDeduction = rule->generalRule != 0;
    }
    beginInsertRows(createIndex(group->position, 0, static_cast<RuleBase *>(group)), row->position, row->position);
    group->rows.append(row);
    endInsertRows();
    return row;
}

TCounterpointEditorRulesModel::RuleRow *TCounterpointEditorRulesModel::rowForRule(const QString &ruleId) const
{
    return rowsByRule.value(ruleId, nullptr);
}
