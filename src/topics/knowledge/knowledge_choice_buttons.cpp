/*
 * Wraps an exclusive button group whose ids are the buttons' positions in the list, so that a
 * choice index and a button id are the same number.
 */
#include "topics/knowledge/knowledge_choice_buttons.h"

#include "widget/controls/button_group.h"

#include <QtWidgets/QAbstractButton>

TKnowledgeChoiceButtons::TKnowledgeChoiceButtons(QObject *parent, const QList<QAbstractButton *> &buttons)
    : mGroup(new TButtonGroup(parent))
{
    mGroup->setExclusive(true);
    for (int id = 0; id < buttons.size(); ++id)
        mGroup->addButton(buttons.at(id), id);
}

void TKnowledgeChoiceButtons::show(const QStringList &texts)
{
    // With five buttons and three texts, ids 0 to 2 are shown and 3 and 4 are blanked and hidden.
    for (int id = 0; id < count(); ++id) {
        QAbstractButton *shown = mGroup->button(id);
        const bool used = id < texts.size();
        shown->setText(used ? texts.at(id) : QString());
        shown->setVisible(used);
    }
    // Without this, the previous question's tick would still be reported by checkedId.
    mGroup->uncheckAll();
}

int TKnowledgeChoiceButtons::checkedId() const
{
    return mGroup->checkedId();
}

QAbstractButton *TKnowledgeChoiceButtons::button(int id) const
{
    return mGroup->button(id);
}

int TKnowledgeChoiceButtons::count() const
{
    return int(mGroup->buttons().size());
}
