/*
 * Takes a written answer through a real drill and into the feedback panel, and gives tests access
 * to what the panel then shows. assess does the whole run, while show only refills the panel, for
 * tests that prepare score and drill themselves. The lookups walk the panel's layouts, so groups
 * and rows come back in display order and should be fetched after the last fill.
 */
#pragma once

#include "../drill/drill_answers.h"

#include "content/part_writing/drill/part_writing_drill.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_group.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_item.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_widget.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "core/task_result.h"
#include "notation/widget/notation_widget.h"

#include <QtCore/QSharedPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

// A notation widget holding a one-bar answer, its drill, and the panel, called in the order
// the drill form calls them after an assessment.
struct TFeedbackPanelFixture
{
    // Destroyed in reverse order, so the panel goes before the drill and the score it was given.
    TNotation notation;
    QSharedPointer<TPartWriting::Drill> drill = QSharedPointer<TPartWriting::Drill>::create();
    TPartWriting::RulesFeedbackWidget panel;

    // Writes and assesses the answer, then fills the panel and clears the score's marks.
    bool assess(const QStringList &voices, const QList<int> &chords, const QByteArray &rules = drillRulesJson())
    {
        // Lets one fixture assess several answers in turn without notes of the previous one
        // remaining.
        notation.Clear();
        writeDrillAnswer(notation, voices, chords);
        notation.resize(640, 360);
        // Laid out after both the notes and the size have changed, so the layout covers both.
        notation.Relayout();
        drill->setRulesJson(rules);
        TTaskResult result;
        const bool applied = drill->applyRules(result, &notation);
        // Runs even when the rules could not be applied; only the returned value tells the caller.
        show();
        return applied;
    }

    void show()
    {
        panel.setSummary(&notation, drill);
        panel.setItems(drill->feedbackModel());
        // The empty selection means no failure is singled out on the score.
        drill->markScore(&notation, {});
    }

    template<class T = QLabel>
    T *child(const char *name) const
    {
        return panel.findChild<T *>(QString::fromLatin1(name));
    }

    // The groups in the order of the panel's layout.
    QList<TPartWriting::RulesFeedbackWidgetGroup *> groups() const
    {
        QList<TPartWriting::RulesFeedbackWidgetGroup *> list;
        const QLayout *layout = child<QLayout>("groupsLayout");
        for (int i = 0; i < layout->count(); ++i) {
            // Entries that are not groups, such as spacers, have no matching widget and are passed
            // over.
            if (auto *group = qobject_cast<TPartWriting::RulesFeedbackWidgetGroup *>(layout->itemAt(i)->widget()))
                list.append(group);
        }
        return list;
    }

    static QList<TPartWriting::RulesFeedbackWidgetItem *> rowsOf(const TPartWriting::RulesFeedbackWidgetGroup *group)
    {
        QList<TPartWriting::RulesFeedbackWidgetItem *> list;
        const QLayout *layout = group->itemsFrame()->layout();
        for (int i = 0; layout && i < layout->count(); ++i) {
            if (auto *row = qobject_cast<TPartWriting::RulesFeedbackWidgetItem *>(layout->itemAt(i)->widget()))
                list.append(row);
        }
        return list;
    }

    // Joins the rows of all groups, so an index runs across group borders: with one row in the
    // first group, at(1) is the first row of the second.
    QList<TPartWriting::RulesFeedbackWidgetItem *> rows() const
    {
        QList<TPartWriting::RulesFeedbackWidgetItem *> list;
        for (const TPartWriting::RulesFeedbackWidgetGroup *group : groups())
            list.append(rowsOf(group));
        return list;
    }
};
