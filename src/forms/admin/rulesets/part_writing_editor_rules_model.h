#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

class QWidget;

namespace TPartWriting {
class RuleBase;
}

// The rules tree of the four-part rule-set editor: two groups, and under them rows that each
// stand for one or more rules, with Enabled, Mark and Deduction stored per rule id. The node
// operations also serve the counterpoint rules model, whose groups and rows are the same.
class TPartWritingEditorRulesModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { RuleColumn = 0, EnabledColumn = 1, MarkColumn = 2, DeductionColumn = 3, ColumnCount = 4 };

    // A model index carries a pointer to its node; kind tells groups (0) from rows (1).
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
        // Set by the counterpoint model for rules marked by their general marks only.
        bool noDeduction = false;
        QWidget *page = nullptr;
        QStringList ruleIds;
    };

    explicit TPartWritingEditorRulesModel(QObject *parent = nullptr);
    ~TPartWritingEditorRulesModel() override;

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
                    const QList<TPartWriting::RuleBase *> &rules);
    RuleRow *rowForRule(const QString &ruleId) const;
    bool isEditable() const { return editable; }
    void setEditable(bool on) { editable = on; }
    const QList<RuleGroup *> &ruleGroups() const { return groups; }

    // Every row back to enabled, marked and its default deduction, then the stored
    // "enabled", "markable" and "marks" of each rule id a row serves, in key order.
    void loadRuleStates(const QVariantMap &ruleSettings);
    // For every rule id of every row: "enabled", "markable" and "marks".
    QMap<QString, QVariantMap> ruleStates() const;

    // Row states changed from outside go between these, as a reset.
    void beginLoad() { beginResetModel(); }
    void endLoad() { endResetModel(); }

    // The node an index carries; the row node, or null for a group or an invalid index.
    static RuleBase *node(const QModelIndex &index);
    static RuleRow *rowNode(const QModelIndex &index);

protected:
    // A row with the ids of the rules it stands for, appended to the group.
    RuleRow *appendRow(RuleGroup *group, const QString &text, QWidget *page, int defaultDeduction,
                       const QStringList &ruleIds);

    bool editable = false;

private:
    QList<RuleGroup *> groups;
    QHash<QString, RuleRow *> rowsByRule;
};
