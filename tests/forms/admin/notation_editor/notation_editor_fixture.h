#pragma once

// What the notation editor page's tests share: small native scores, a summary of what a
// score holds that its file formats carry, clicks that enter notes the way a teacher does,
// and the answers that stand in for the teacher's dialogs.

#include "content/music/note_name.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

namespace NotationEditorFixture {

// A native document of parts, each a list of measures given by play strings.
inline QByteArray nativeScore(const QList<QStringList> &parts, const QByteArray &rootAttributes = QByteArray())
{
    const int barCount = parts.isEmpty() ? 0 : int(parts.first().size());
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<notation version=\"2\" " + rootAttributes
        + "><bars>";
    for (int b = 0; b < barCount; ++b)
        text += "<bar/>";
    text += "</bars><parts>";
    for (int p = 0; p < parts.size(); ++p) {
        text += "<part part-name=\"Part " + QByteArray::number(p + 1) + "\">";
        for (const QString &measure : parts.at(p)) {
            text += "<measure>";
            if (!measure.isEmpty())
                text += "<voice midiplay=\"" + measure.toUtf8() + "\"/>";
            text += "</measure>";
        }
        text += "</part>";
    }
    return text + "</parts></notation>\n";
}

// Two parts of two bars with notes, rests and a chord.
inline QByteArray twoPartScore()
{
    return nativeScore({{QStringLiteral("L4 C D E F"), QStringLiteral("L2 G L4 A R")},
                        {QStringLiteral("L2 O4 C O4 G"), QStringLiteral("L1 O4 C")}});
}

inline QString eventText(const TNotationEvent *event)
{
    QString text = QStringLiteral("%1.%2").arg(event->duration).arg(event->dotCount);
    if (event->rest)
        return QStringLiteral("r") + text;
    QStringList notes;
    for (int n = 0; n < event->NoteCount(); ++n) {
        const TNotationNote *note = event->NoteAt(n);
        notes << QStringLiteral("%1/%2").arg(note->noteName).arg(note->octave);
    }
    // A chord's notes in any order are the same chord.
    notes.sort();
    return text + QLatin1Char(':') + notes.join(QLatin1Char(','));
}

// The bars, parts and every voice's events with their values and pitches.
inline QStringList summary(const TNotationScore &score)
{
    QStringList lines;
    lines << QStringLiteral("bars %1 parts %2").arg(score.BarCount()).arg(score.PartCount());
    for (int p = 0; p < score.PartCount(); ++p) {
        const TNotationPart *part = score.Part(p);
        for (int m = 0; m < part->MeasureCount(); ++m) {
            const TNotationMeasure *measure = part->MeasureAt(m);
            QString line = QStringLiteral("p%1 m%2").arg(p).arg(m);
            for (int v = 0; v < measure->VoiceCount(); ++v) {
                const TNotationVoice *voice = measure->VoiceAt(v);
                QStringList events;
                for (int e = 0; e < voice->Count(); ++e)
                    events << eventText(voice->Event(e));
                line += QStringLiteral(" | ") + events.join(QLatin1Char(' '));
            }
            lines << line;
        }
    }
    return lines;
}

// The notes of the first part's first voice, in order, as "name/octave".
inline QStringList enteredNotes(const TNotationScore &score)
{
    QStringList notes;
    if (score.PartCount() == 0)
        return notes;
    const TNotationPart *part = score.Part(0);
    for (int m = 0; m < part->MeasureCount(); ++m) {
        const TNotationMeasure *measure = part->MeasureAt(m);
        if (measure->VoiceCount() == 0)
            continue;
        const TNotationVoice *voice = measure->VoiceAt(0);
        for (int e = 0; e < voice->Count(); ++e) {
            const TNotationEvent *event = voice->Event(e);
            for (int n = 0; n < event->NoteCount(); ++n)
                notes << QStringLiteral("%1/%2").arg(event->NoteAt(n)->noteName).arg(event->NoteAt(n)->octave);
        }
    }
    return notes;
}

// A click of the mouse on the first part's staff at the pitch, in the first column of
// the bar, as a teacher enters a note.
inline void clickNote(TNotation &notation, int barIndex, int noteName, int octave)
{
    notation.Relayout();
    const TNotationBar *bar = notation.BarAt(barIndex);
    QVERIFY(bar);
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(0, index);
    const TClefType clef = TClefType(notation.Part(0)->MeasureAt(barIndex)->clefType);
    const QPoint units(bar->System()->x + bar->x + (column ? column->x : 0),
                       bar->System()->y + bar->y + bar->Measure(0)->y + staffPosition(noteName, octave, false, clef, 0));
    const QPoint pixels(notation.UnitsToPixels(units.x()), notation.UnitsToPixels(units.y()));
    QTest::mouseMove(notation.InnerWidget(), pixels + QPoint(1, 1));
    QTest::mouseMove(notation.InnerWidget(), pixels);
    QTest::mouseClick(notation.InnerWidget(), Qt::LeftButton, Qt::NoModifier, pixels);
}

// The teacher's answers: every ask is recorded; a question gets the answer set for it
// (Yes by default), a box Ok, and the score settings dialog is closed as accepted.
class TTeacherAnswers
{
public:
    TTeacherAnswers()
    {
        TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            asked_.append(asked);
            if (asked.kind == QLatin1String("question"))
                return questionAnswer;
            if (asked.kind == QLatin1String("TNotationEditorSettings")
                || asked.kind == QLatin1String("TransposeOptionsForm"))
                return int(QDialog::Accepted);
            return int(QMessageBox::Ok);
        });
    }
    ~TTeacherAnswers() { TScriptedAnswers::clear(); }
    TTeacherAnswers(const TTeacherAnswers &) = delete;
    TTeacherAnswers &operator=(const TTeacherAnswers &) = delete;

    // The asks of a kind, as "title: text".
    QStringList of(const QString &kind) const
    {
        QStringList texts;
        for (const TScriptedAnswers::TAsked &asked : asked_) {
            if (asked.kind == kind)
                texts << asked.title + QStringLiteral(": ") + asked.text;
        }
        return texts;
    }
    void forget() { asked_.clear(); }

    int questionAnswer = QMessageBox::Yes;

private:
    QList<TScriptedAnswers::TAsked> asked_;
};

} // namespace NotationEditorFixture
