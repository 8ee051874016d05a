#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>

class QAbstractButton;
class QCheckBox;

namespace TPartWriting {

// Check boxes that are usable only while the box they depend on is enabled and checked. The
// rule reacts to changes of a parent's check state and passes down to children that are
// parents themselves; it never changes a child's check mark.
class NestedCheckBoxMap : public QObject
{
    Q_OBJECT

public:
    explicit NestedCheckBoxMap(QObject *parent = nullptr);

    // Registers the children of the parent, follows the parent's state changes and applies
    // the rule once at once.
    void add(QCheckBox *parentBox, const QList<QAbstractButton *> &children);
    // The rule again for every parent, in the order of registration, with its check state.
    void reapply();

public Q_SLOTS:
    void onStateChanged(QCheckBox *parent_cb, bool topFlag);

private:
    QMap<QCheckBox *, QList<QAbstractButton *>> childrenOf;
    QList<QCheckBox *> parents;
};

} // namespace TPartWriting
