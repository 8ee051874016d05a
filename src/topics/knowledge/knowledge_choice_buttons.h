#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>

class QAbstractButton;
class QObject;
class TButtonGroup;

// The radio buttons of a knowledge topic's multiple-choice form, ids 0, 1, 2 ... in the
// order given (their order on the form). Showing a question never preselects an answer.
class TKnowledgeChoiceButtons
{
public:
    TKnowledgeChoiceButtons(QObject *parent, const QList<QAbstractButton *> &buttons);

    // Button i shows text i; buttons beyond the texts are hidden. Every button is unchecked.
    void show(const QStringList &texts);
    // The checked button's id; -1 when none is checked.
    int checkedId() const;
    // Null outside the ids.
    QAbstractButton *button(int id) const;
    int count() const;
    TButtonGroup *group() const { return mGroup; }

private:
    TButtonGroup *mGroup;
};
