/*
 * Serves a two-level tree to Qt's item views, with groups at the top and rule rows below them,
 * each index carrying a pointer to its node. loadRuleStates finds the row of each stored rule id
 * through a hash and sets its state, setData changes that state from the view, and ruleStates
 * hands it out again per id. Rules that share a row therefore share one state. Positions are fixed
 * when a node is appended, so index and parent agree only while nodes keep their places.
 */
#include "forms/admin/rulesets/part_writing_editor_rules_model.h"

#include "content/part_writing/rules/rule_base.h"

#include <QtCore/QSize>

// A group owns its rows, so deleting the groups frees the whole tree.
TPartWritingEditorRulesModel::RuleGroup::~RuleGroup()
{
    qDeleteAll(rows);
}

TPartWritingEditorRulesModel::TPartWritingEditorRulesModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

TPartWritingEditorRulesModel::~TPartWritingEditorRulesModel()
{
    // The hash only borrows the rows, so its pointers are dropped before the groups delete them.
    rowsByRule.clear();
    qDeleteAll(groups);
}

TPartWritingEditorRulesModel::RuleGroup *TPartWritingEditorRulesModel::addGroup(const QString &text, int extraHeight)
{
    auto *group = new RuleGroup;
    group->kind = 0;
    group->parent = this;
    group->position = int(groups.size());
    group->text = text;
    group->extraHeight = extraHeight;
    // Views must be told of the new position before the list grows; the old size is that position.
    beginInsertRows({}, group->position, group->position);
    groups.append(group);
    endInsertRows();
    return group;
}

TPartWritingEditorRulesModel::RuleRow *TPartWritingEditorRulesModel::addRow(
    RuleGroup *group, const QString &text, QWidget *page, int defaultDeduction,
    const QList<TPartWriting::RuleBase *> &rules)
{
    // Only the ids are kept, not the rule objects. Each pointer in the list must be non-null.
    QStringList ids;
    for (const TPartWriting::RuleBase *rule : rules)
        ids.append(rule->id);
    return appendRow(group, text, page, defaultDeduction, ids);
}

TPartWritingEditorRulesModel::RuleRow *TPartWritingEditorRulesModel::appendRow(RuleGroup *group, const QString &text,
                                                                               QWidget *page, int defaultDeduction,
                                                                               const QStringList &ruleIds)
{
    auto *row = new RuleRow;
    row->kind = 1;
    // Held as a void pointer, so it has to be read back as RuleGroup, as parent() does. A group's
    // own parent is the model instead, which is why kind must be checked before casting.
    row->parent = group;
    row->position = int(group->rows.size());
    row->text = text;
    row->page = page;
    row->defaultDeduction = defaultDeduction;
    // The default deduction is not shown yet; loadRuleStates puts it in.
    row->deduction = 1;
    for (const QString &id : ruleIds) {
        row->ruleIds.append(id);
        // Insert replaces an earlier entry, so an id given to two rows leads to the one added
        // last.
        rowsByRule.insert(id, row);
    }
    // The cast to RuleBase matters: the index stores a bare address, and node() reads it back as a
    // RuleBase pointer.
    beginInsertRows(createIndex(group->position, 0, static_cast<RuleBase *>(group)), row->position, row->position);
    group->rows.append(row);
    endInsertRows();
    return row;
}

QVariant TPartWritingEditorRulesModel::data(const QModelIndex &index, int role) const
{
    RuleBase *item = node(index);
    if (!item)
        return {};
    if (item->kind == 0) {
        auto *group = static_cast<RuleGroup *>(item);
        if (role == Qt::DisplayRole)
            return index.column() == RuleColumn ? QVariant(group->text) : QVariant();
        // A group with extra height has its text at the bottom, so the added space appears above
        // it as a gap from what precedes it.
        if (group->extraHeight > 0 && role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignBottom));
        if (group->extraHeight > 0 && role == Qt::SizeHintRole)
            return QSize(0, group->extraHeight);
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
            return row->deduction;
        return {};
    case Qt::TextAlignmentRole:
        return column == RuleColumn ? QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter))
                                    : QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::CheckStateRole:
        if (column == EnabledColumn)
            return row->enabled ? Qt::Checked : Qt::Unchecked;
        if (column == MarkColumn)
            return row->markable ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

QVariant TPartWritingEditorRulesModel::headerData(int section, Qt::Orientation orientation, int role) const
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

Qt::ItemFlags TPartWritingEditorRulesModel::flags(const QModelIndex &index) const
{
    RuleBase *item = node(index);
    if (!item)
        return Qt::NoItemFlags;
    // Groups and rule names stay selectable and enabled even when the rule set cannot be edited,
    // so the tree can still be browsed.
    if (item->kind == 0 || index.column() == RuleColumn)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    auto *row = static_cast<RuleRow *>(item);
    // Added only to cells that may be changed now. In an editable set, a row with enabled off
    // keeps a live Enabled cell, while its Mark and Deduction cells are greyed out until it is
    // enabled again.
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

TPartWritingEditorRulesModel::RuleBase *TPartWritingEditorRulesModel::node(const QModelIndex &index)
{
    // Valid only for indexes made by this class, whose internal pointer is a RuleBase address.
    return index.isValid() ? static_cast<RuleBase *>(index.internalPointer()) : nullptr;
}

TPartWritingEditorRulesModel::RuleRow *TPartWritingEditorRulesModel::rowNode(const QModelIndex &index)
{
    RuleBase *item = node(index);
    return item && item->kind == 1 ? static_cast<RuleRow *>(item) : nullptr;
}

QModelIndex TPartWritingEditorRulesModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    if (!parent.isValid())
        return row < groups.size() ? createIndex(row, column, static_cast<RuleBase *>(groups.at(row))) : QModelIndex();
    RuleBase *item = node(parent);
    // By Qt's convention only column 0 of a group has children, and rows are leaves. rowCount
    // applies the same test, and the two must agree.
    if (item->kind != 0 || parent.column() != 0)
        return {};
    auto *group = static_cast<RuleGroup *>(item);
    return row < group->rows.size() ? createIndex(row, column, static_cast<RuleBase *>(group->rows.at(row)))
                                    : QModelIndex();
}

void TPartWritingEditorRulesModel::loadRuleStates(const QVariantMap &ruleSettings)
{
    beginResetModel();
    for (RuleGroup *group : std::as_const(groups)) {
        for (RuleRow *row : std::as_const(group->rows)) {
            // Every row is reset first, or a rule the new settings do not mention would keep the
            // state of the rule set shown before.
            row->enabled = row->markable = true;
            row->deduction = row->defaultDeduction;
        }
    }
    // QVariantMap iterates in key order, so a stored "markable" wins over the copy that
    // "enabled" makes, and of several ids of one row the last in key order wins.
    for (auto it = ruleSettings.constBegin(); it != ruleSettings.constEnd(); ++it) {
        RuleRow *row = rowsByRule.value(it.key(), nullptr);
        // Stored ids without a row are skipped, so they do not come back from ruleStates either.
        if (!row)
            continue;
        const QVariantMap settings = it.value().toMap();
        // Stored "enabled" false with "markable" true first turns both off, then marking on again.
        // With "enabled" false alone, both stay off.
        for (auto setting = settings.constBegin(); setting != settings.constEnd(); ++setting) {
            if (setting.key() == QLatin1String("enabled"))
                row->enabled = row->markable = setting.value().toBool();
            else if (setting.key() == QLatin1String("markable"))
                row->markable = setting.value().toBool();
            else if (setting.key() == QLatin1String("marks"))
                row->deduction = setting.value().toInt();
        }
    }
    endResetModel();
}

QModelIndex TPartWritingEditorRulesModel::parent(const QModelIndex &child) const
{
    RuleRow *row = rowNode(child);
    if (!row)
        return {};
    auto *group = static_cast<RuleGroup *>(row->parent);
    // The index of a parent is given in column 0, matching the column in which index() and
    // rowCount accept children.
    return createIndex(group->position, 0, static_cast<RuleBase *>(group));
}

TPartWritingEditorRulesModel::RuleRow *TPartWritingEditorRulesModel::rowForRule(const QString &ruleId) const
{
    return rowsByRule.value(ruleId, nullptr);
}

int TPartWritingEditorRulesModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(groups.size());
    RuleBase *item = node(parent);
    if (item->kind != 0 || parent.column() != 0)
        return 0;
    return int(static_cast<RuleGroup *>(item)->rows.size());
}

int TPartWritingEditorRulesModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QMap<QString, QVariantMap> TPartWritingEditorRulesModel::ruleStates() const
{
    // Gives the full state, defaults included, rather than only what was changed. A row serving
    // two ids with a deduction of 2 yields two entries, each with 2 as "marks".
    QMap<QString, QVariantMap> states;
    for (const RuleGroup *group : groups) {
        for (const RuleRow *row : group->rows) {
            for (const QString &id : row->ruleIds)
                states.insert(id, QVariantMap{{QStringLiteral("enabled"), row->enabled},
                                              {QStringLiteral("markable"), row->markable},
                                              {QStringLiteral("marks"), row->deduction}});
        }
    }
    return states;
}

bool TPartWritingEditorRulesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    RuleRow *row = rowNode(index);
    // The model refuses changes itself, so a caller that does not ask flags() first cannot alter a
    // rule set that is not editable.
    if (!editable || !row)
        return false;
    const int column = index.column();
    if (column == DeductionColumn && role == Qt::EditRole) {
        // The number is stored as given: -1, which DeductionComboBoxDelegate writes for "Max",
        // would stay -1.
        row->deduction = value.toInt();
        Q_EMIT dataChanged(index, index);
        return true;
    }
    if (role != Qt::CheckStateRole)
        return false;
    if (column == EnabledColumn) {
        // Switching a rule on or off sets its marking to the same state, just as loading "enabled"
        // does; marking can then be changed by itself.
        row->enabled = row->markable = value.toInt() == Qt::Checked;
        // The range reaches to the Deduction column because the Mark check and the flags of both
        // later cells depend on enabled.
        Q_EMIT dataChanged(index.siblingAtColumn(EnabledColumn), index.siblingAtColumn(DeductionColumn));
        return true;
    }
    if (column == MarkColumn) {
        row->markable = value.toInt() != Qt::Unchecked;
        Q_EMIT dataChanged(index, index);
        return true;
    }
    return false;
}
