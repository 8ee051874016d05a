#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

class QWidget;

namespace TCounterpoint {
class RuleBase;
}

// The rules table of a counterpoint species page: category groups, and under each one row per
// rule with Enabled, Mark and Deduction. It keeps the row states only; the page copies them
// from and into the species' rule set.
class TCounterpointEditorRulesModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { RuleColumn = 0, EnabledColumn = 1, MarkColumn = 2, DeductionColumn = 3, ColumnCount = 4 };

    // A model index carries a pointer to its node; kind tells groups from rows.
    struct RuleBase
    {
        virtual ~RuleBase() = default;
        int kind = 0;
        void *parent = nullptr;
        int position = 0;
        QString text;
    };
    struct RuleRow;
    struct RuleGroup : RuleBase
    {
        ~RuleGroup() override;
        QList<RuleRow *> rows;
        int extraHeight = 0;
    };
    struct RuleRow : RuleBase
    {
        bool enabled = true;
        bool markable = true;
        int defaultDeduction = 0;
        int deduction = 1;
        bool noDeduction = false;
        QWidget *page = nullptr;
        QStringList ruleIds;
    };

    explicit TCounterpointEditorRulesModel(QObject *parent = nullptr);
    ~TCounterpointEditorRulesModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    RuleGroup *addGroup(const QString &text, int extraHeight = 0);
    RuleRow *addRow(RuleGroup *group, const QString &text, QWidget *page, int defaultDeduction,
                    const QList<TCounterpoint::RuleBase *> &rules);
    RuleRow *rowForRule(const QString &ruleId) const;
    bool isEditable() const { return editable; }
    void setEditable(bool on) { editable = on; }
    const QList<RuleGroup *> &ruleGroups() const { return groups; }

    // Row states are changed by the page around a reset.
    void beginLoad() { beginResetModel(); }
    void endLoad() { endResetModel(); }

private:
    static RuleBase *node(const QModelIndex &index);
    static RuleRow *rowNode(const QModelIndex &index);

    bool editable = false;
    QList<RuleGroup *> groups;
    QHash<QString, RuleRow *> rowsByRule;
};
