#pragma once

// What the chord editor's tests reach in an editor: its lists, edits and staves by name,
// a chord made current by number, staff notes set as a teacher's entry leaves them, the
// boxes it shows, and closing as the window's close button does.
#include "forms/admin/frm_editor_chords.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

struct TChordEditorFixture
{
    TfrmEditorChords *editor = nullptr;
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
    TListWidget *chords() const { return child<TListWidget>("lwChords"); }
    QListWidget *voicings() const { return child<QListWidget>("lwVoicings"); }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    QToolButton *button(const char *name) const { return child<QToolButton>(name); }
    TNotation *staff(const char *name) const { return child<TNotation>(name); }

    bool selectChord(int chordNum) const
    {
        for (int row = 0; row < chords()->count(); ++row) {
            if (chords()->itemValue(chords()->item(row)) == chordNum) {
                chords()->setCurrentRow(row);
                QCoreApplication::processEvents();
                return chords()->itemValue(chords()->currentItem()) == chordNum;
            }
        }
        return false;
    }

    // Notes as the staff would hold them after entry.
    static void setNotes(TNotation *notation, int part, const QString &notes)
    {
        notation->Part(part)->PlayStringLoad(notes, notation, 0, TNotationStemDirectionNS::StemEither, true);
        notation->Relayout();
    }
    static QString notes(TNotation *notation, int part) { return notation->Part(part)->PlayStringGet(0); }

    // The symbol edit of slot 1 to 12, typed into as a teacher types.
    void typeSymbol(int slot, const QString &text) const
    {
        QLineEdit *symbol = edit(QStringLiteral("leChordSymbol%1").arg(slot).toLatin1().constData());
        symbol->setText(text);
        Q_EMIT symbol->textEdited(text);
    }

    bool close() const
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(editor, &event);
        return event.isAccepted();
    }
};
