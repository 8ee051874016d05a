#pragma once

// What the term editor's tests reach in an editor: its list, edits, radio buttons and rating
// combos by name, a term made current by number, a whole term filled in as a teacher would,
// the boxes it shows, and closing as the window's close button does.
#include "forms/admin/frm_editor_terms.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

struct TTermEditorFixture
{
    TfrmEditorTerms *editor = nullptr;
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
    TListWidget *terms() const { return child<TListWidget>(QStringLiteral("lwTerms")); }
    QLineEdit *question() const { return child<QLineEdit>(QStringLiteral("leTermQuestion")); }
    QLineEdit *answer(int i) const { return child<QLineEdit>(QStringLiteral("edtAnswer%1").arg(i)); }
    TComboBox *rating(int i) const { return child<TComboBox>(QStringLiteral("comboRating%1").arg(i)); }
    QRadioButton *radio(const QString &name) const { return child<QRadioButton>(name); }
    QToolButton *button(const char *name) const { return child<QToolButton>(QString::fromLatin1(name)); }
    int currentTerm() const { return terms()->currentItem() ? terms()->itemValue(terms()->currentItem()) : 0; }

    bool selectTerm(int termNum) const
    {
        for (int row = 0; row < terms()->count(); ++row) {
            if (terms()->itemValue(terms()->item(row)) == termNum) {
                terms()->setCurrentRow(row);
                QCoreApplication::processEvents();
                return currentTerm() == termNum;
            }
        }
        return false;
    }

    // Answers "<prefix> 1" to "<prefix> 8" rated 1, 2, 2, 3, 3, 3, 4, 4.
    void fillAnswers(const QString &prefix) const
    {
        const int ratings[] = {1, 2, 2, 3, 3, 3, 4, 4};
        for (int i = 1; i <= 8; ++i) {
            answer(i)->setText(QStringLiteral("%1 %2").arg(prefix).arg(i));
            rating(i)->setCurrentIndex(ratings[i - 1] - 1);
        }
    }

    bool close() const
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(editor, &event);
        return event.isAccepted();
    }
};
