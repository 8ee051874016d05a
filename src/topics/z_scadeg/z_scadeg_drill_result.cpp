// The scale-degree drill's result page: the question with the correct degrees above,
// the student's degrees below when the answer was wrong.

#include "topics/z_scadeg/z_scadeg_drill.h"

#include "content/music/time_sig.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_measure_label.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"

namespace {

constexpr int LabelsBelow = 1;

// An empty view with one staff in the clef and signature, holding the notes.
void fillView(TNotation &view, int clef, const TKey &key, const TMidiPlayList &notes, bool melody, bool timeSigShown)
{
    view.Clear();
    view.defaultMeter = TTimeSigNS::ts44;
    view.defaultClefValue = clef;
    // The notes of a melody are always barred in 4/4; timeSigShown only decides whether the
    // signature is drawn.
    view.justified = melody ? TNotationJustifyNS::JustifyMulti : TNotationJustifyNS::JustifySingleMiddle;
    view.timeSigDraw = timeSigShown;
    view.KeySigSet(key.keySignature);
    TNotationPart *part = view.PartAdd(0);
    part->timeSigDraw = timeSigShown;
    part->ClefSet(clef);
    part->KeySigSet(key.keySignature);
    if (melody)
        part->PlayNotesLoadMeter(notes, TTimeSigNS::ts44, 0, TNotationStemDirectionNS::StemEither, true);
    else
        part->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
}

// The events of the first voice of every bar, in order.
QList<std::pair<TNotationMeasure *, TNotationEvent *>> eventsOf(const TNotation &view)
{
    // Each event comes with its bar because labels are added through the bar. Rests are left out,
    // so position i is the i-th sounding note, the same counting as in the lists of expected and
    // given degrees.
    QList<std::pair<TNotationMeasure *, TNotationEvent *>> events;
    // Must come before Part(0), as a view without parts has no part to ask for.
    if (view.PartCount() == 0)
        return events;
    const TNotationPart *part = view.Part(0);
    for (int m = 0; m < part->MeasureCount(); ++m) {
        TNotationMeasure *measure = part->MeasureAt(m);
        const TNotationVoice *voice = measure->VoiceAt(0);
        // A bar without a first voice gives null and is passed over.
        for (int e = 0; voice && e < voice->Count(); ++e) {
            if (!voice->Event(e)->rest)
                events.append({measure, voice->Event(e)});
        }
    }
    return events;
}

// Returns the label so that the caller can still colour it or make it bold.
TNotationMeasureLabel *addLabel(TNotationMeasure *measure, const QString &text)
{
    TNotationMeasureLabel *label = measure->LabelAdd(text, LabelsBelow);
    label->align = Qt::AlignHCenter | Qt::AlignVCenter;
    return label;
}

} // namespace

// Builds the page from the marked drill: correct, expectedDegrees and answerDegrees must be set
// before. The upper staff repeats the question with the right degrees, and the lower staff is
// filled only for a wrong answer.
QWidget *TZScaDegDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    TNotation &upper = *page->scoreTwoTop();
    TNotation &lower = *page->scoreTwoBottom();
    const bool wrong = !correct;

    if (questionType == NoteQuestion) {
        fillView(upper, clef, key, notes, false, false);
        // value() gives 0 for a missing entry instead of reading past the end of the list.
        const int expected = expectedDegrees.value(0);
        for (const auto &[measure, event] : eventsOf(upper))
            addLabel(measure, QString::number(expected) + u'\n' + degreeText(expected));
        const int chosen = answerDegrees.value(0, 0);
        // No choice is stored as -1, and a missing answer reads as 0. Neither is a degree that
        // could be drawn, so the lower staff then gets no note.
        if (wrong && chosen >= 1 && chosen <= 7 && !notes.isEmpty()) {
            TMidiPlayList chosenNotes;
            // The chosen degree is drawn as a pitch near the question's note, found from that
            // note, its true degree and the chosen one.
            chosenNotes.addPitch(key.degreePitchNear(notes.first().pitch(), TScaDeg(expected), TScaDeg(chosen)),
                                 WholeNoteCode);
            fillView(lower, clef, key, chosenNotes, false, false);
            // The label has two lines, the digit and below it the degree's name.
            for (const auto &[measure, event] : eventsOf(lower))
                addLabel(measure, QString::number(chosen) + u'\n' + degreeText(chosen));
        }
        page->setScoreTwoCaptions(tr("Correct (%1)").arg(key.name()), tr("Your answer"));
    } else {
        const bool solfege = options.solfege.visible;
        // Labels look like what the student entered: syllables when the ladder was used, digits
        // otherwise.
        const auto entry = [this, solfege](int degree) {
            return solfege ? degreeText(degree) : QString::number(degree);
        };
        fillView(upper, clef, key, notes, true, true);
        const auto upperEvents = eventsOf(upper);
        for (int i = 0; i < upperEvents.size(); ++i)
            addLabel(upperEvents.at(i).first, entry(expectedDegrees.value(i)));
        if (wrong) {
            // Every wrong note sounds and shows the degree the student gave.
            TMidiPlayList answered = notes;
            // One flag per sounding note, filled in the loop and read again when the labels are
            // made. With 1, 3, 5 expected and 1, 4 given, the third answer reads as 0 and the
            // flags are false, true, true.
            QList<bool> differs;
            int index = 0;
            for (TMidiPlayNote &note : answered) {
                // Rests must not raise index, or every later note would be compared with the wrong
                // degree.
                if (!note.isNote())
                    continue;
                const int expected = expectedDegrees.value(index);
                const int given = answerDegrees.value(index, 0);
                differs.append(given != expected);
                // Only an entry from 1 to 7 can rename the note, which keeps its octave number. In
                // the example the second note becomes degree 4, and the third stays as it was.
                if (given != expected && given >= 1 && given <= 7)
                    note.setNoteNameOctave(key.degreeNoteName(given), note.octave);
                ++index;
            }
            // The time signature is drawn on the upper staff only.
            fillView(lower, clef, key, answered, true, false);
            const auto lowerEvents = eventsOf(lower);
            for (int i = 0; i < lowerEvents.size(); ++i) {
                const int given = answerDegrees.value(i, 0);
                // An entry outside 1 to 7 gets a label without text, though its note is still
                // highlighted.
                TNotationMeasureLabel *label =
                    addLabel(lowerEvents.at(i).first, given >= 1 && given <= 7 ? entry(given) : QString());
                // Past the end of the list value() is false, so an event without a flag stays
                // unmarked.
                if (differs.value(i)) {
                    lowerEvents.at(i).second->highlighted = true;
                    label->colour = QColorConstants::Red;
                    label->bold = true;
                }
            }
            page->setScoreTwoCaptions(tr("Correct"), tr("Your answer"));
        } else {
            page->setScoreTwoCaptions(key.name(), QString());
        }
    }
    page->setScoreTwoBottomMarks(wrong, wrong);
    // Laid out only now, after all notes, labels and highlights are in place.
    upper.Relayout();
    lower.Relayout();
    if (questionType == MelodyQuestion)
        page->setPlayNotes(nullptr, nullptr, &notes);
    return page;
}
