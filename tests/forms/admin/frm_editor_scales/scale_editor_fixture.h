#pragma once

// What the scale editor's tests reach in an editor: its list, edits and staff by name, a
// scale made current by number, staff notes set as a teacher's entry leaves them, the boxes
// it shows, and closing as the window's close button does.
#include "forms/admin/frm_editor_scales.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "widget/controls/text_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

struct TScaleEditorFixture
{
    TfrmEditorScales *editor = nullptr;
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
    T *child(const char *name) const
    {
        return editor->findChild<T *>(QString::fromLatin1(name));
    }
    TListWidget *scales() const { return child<TListWidget>("lwScales"); }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    QToolButton *button(const char *name) const { return child<QToolButton>(name); }
    TNotation *staff() const { return child<TNotation>("notation"); }
    int currentScale() const { return scales()->currentItem() ? scales()->itemValue(scales()->currentItem()) : 0; }

    bool selectScale(int scaleNum) const
    {
        for (int row = 0; row < scales()->count(); ++row) {
            if (scales()->itemValue(scales()->item(row)) == scaleNum) {
                scales()->setCurrentRow(row);
                QCoreApplication::processEvents();
                return currentScale() == scaleNum;
            }
        }
        return false;
    }

    // Notes as the staff would hold them after entry.
    void setNotes(const QString &notes) const
    {
        staff()->Part(0)->PlayStringLoad(notes, staff(), 0, TNotationStemDirectionNS::StemEither, true);
        staff()->Relayout();
    }

    bool close() const
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(editor, &event);
        return event.isAccepted();
    }
};
