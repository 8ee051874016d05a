#pragma once

// What the harmony editors' tests share: the boxes the forms show (questions answered Yes),
// a preset row made current by number, chords put into the embedded selection as the
// palette leaves them, and closing as the window's close button does.
#include "content/harmony/har_data.h"
#include "forms/admin/harmony/harmony_chord_presets_editor.h"
#include "forms/admin/harmony/harmony_chord_select.h"
#include "widget/controls/line_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"
#include "widget/value/table_widget.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QMessageBox>

struct THarmonyEditorFixture
{
    QStringList boxes;

    void answerBoxes(int answer = QMessageBox::Yes)
    {
        TScriptedAnswers::install([this, answer](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            boxes.append(asked.kind + QStringLiteral(": ") + asked.text
                         + (asked.detail.isEmpty() ? QString() : QStringLiteral(" | ") + asked.detail));
            return asked.kind == QLatin1String("question") ? answer : QMessageBox::Ok;
        });
    }

    static bool selectPreset(THarmonyChordPresetsEditor &editor, int presetNum)
    {
        const int row = editor.presetList->rowOfValue(presetNum);
        if (row < 0)
            return false;
        editor.presetList->setCurrentCell(row, 0);
        QCoreApplication::processEvents();
        return editor.shownPresetNum() == presetNum;
    }

    // The chords as the palette's add button lists them in the tonality on show.
    static void addChords(THarmonyChordSelect &select, const QList<int> &chords)
    {
        for (int chordNum : chords)
            select.selectedDiatonics->addValue(QString::number(chordNum), chordNum);
    }

    static bool close(QWidget &form)
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(&form, &event);
        return event.isAccepted();
    }
};
