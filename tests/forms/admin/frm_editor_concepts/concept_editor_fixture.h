#pragma once

// What the concept editor's tests reach in an editor: its list, question, answer edits and
// rating combos by name, a concept made current by number, the eight answers and ratings
// filled as a teacher leaves them, the boxes it shows, and closing as the window's close
// button does.
#include "forms/admin/frm_editor_concepts.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

struct TConceptEditorFixture
{
    TfrmEditorConcepts *editor = nullptr;
    // Every box the editor showed, as "kind: text" followed by " | detail" when it has a
    // detail; questions are answered Yes.
    QStringList boxes;

    void answerBoxes()
    {
        TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            boxes.append(asked.kind + QStringLiteral(": ") + asked.text
                         + (asked.detail.isEmpty() ? QString() : QStringLiteral(" | ") + asked.detail));
            return asked.kind == QLatin1String("question") ? QMessageBox::Yes : QMessageBox::Ok;
        });
    }

    template<class T = QWidget>
    T *child(const QString &name) const
    {
        return editor->findChild<T *>(name);
    }
    TListWidget *concepts() const { return child<TListWidget>(QStringLiteral("lwConcepts")); }
    QLineEdit *question() const { return child<QLineEdit>(QStringLiteral("leConceptQuestion")); }
    QLineEdit *answer(int i) const { return child<QLineEdit>(QStringLiteral("edtAnswer%1").arg(i)); }
    TComboBox *rating(int i) const { return child<TComboBox>(QStringLiteral("comboRating%1").arg(i)); }
    QToolButton *button(const char *name) const { return child<QToolButton>(QString::fromLatin1(name)); }
    int currentConcept() const
    {
        return concepts()->currentItem() ? concepts()->itemValue(concepts()->currentItem()) : 0;
    }

    bool selectConcept(int conceptNum) const
    {
        for (int row = 0; row < concepts()->count(); ++row) {
            if (concepts()->itemValue(concepts()->item(row)) == conceptNum) {
                concepts()->setCurrentRow(row);
                QCoreApplication::processEvents();
                return currentConcept() == conceptNum;
            }
        }
        return false;
    }

    // Answers "<prefix> 1" .. "<prefix> 8" rated 1, 2, 2, 3, 3, 3, 4, 4.
    void fillAnswers(const QString &prefix) const
    {
        static const int ratings[] = {1, 2, 2, 3, 3, 3, 4, 4};
        for (int i = 1; i <= 8; ++i) {
            answer(i)->setText(QStringLiteral("%1 %2").arg(prefix).arg(i));
            rating(i)->setCurrentIndex(ratings[i - 1] - 1);
        }
    }

    QStringList ratingsShown() const
    {
        QStringList shown;
        for (int i = 1; i <= 8; ++i)
            shown << QString::number(rating(i)->currentIndex() + 1);
        return shown;
    }

    bool close() const
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(editor, &event);
        return event.isAccepted();
    }
};
