/*
 * Checks a chosen note range against what the drill content needs, and draws random start notes
 * from it. checkRange is the entry that picks the checks to run: none for range type 2, checkRoom
 * alone when intUp or intDown is set, and otherwise order, width and then a fixed start note. The
 * checks return a message and also set the colour members, so the order in which they run affects
 * what ends up red. randomStartNote is independent of them and returns no note when the range
 * cannot hold the span.
 */
#include "content/music/start_note_range.h"

#include "content/music/note_range_type.h"
#include "content/music/spelling_map.h"
#include "core/random/random.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

// The TStartNoteRange constructor repeats these values instead of reading them, so it does not
// depend on these objects being initialised first.
const TPitch pitchC4(TNoteNameNS::nnC, 4);
const TPitch pitchC5(TNoteNameNS::nnC, 5);
const TPitch pitchC6(TNoteNameNS::nnC, 6);

namespace {

// Octave first, then the note name's number.
int compareWritten(const TPitch &a, const TPitch &b)
{
    // Spelling decides here, not sound: C sharp ranks below D flat of the same octave, so
    // checkOrder does not report such a pair as the same note.
    if (a.octave != b.octave)
        return a.octave < b.octave ? -1 : 1;
    if (a.noteName != b.noteName)
        return a.noteName < b.noteName ? -1 : 1;
    return 0;
}

QColor colourFor(const QString &message)
{
    return message.isEmpty() ? QColor(Qt::black) : QColor(Qt::red);
}

} // namespace

TStartNoteRange::TStartNoteRange()
    : startNote(TNoteNameNS::nnC, 5)
    , bottom(TNoteNameNS::nnC, 4)
    , top(TNoteNameNS::nnC, 6)
{
}

QString TStartNoteRange::checkOrder()
{
    QString message;
    const int order = compareWritten(bottom, top);
    if (order == 0)
        message = tr("Your bottom note is the same as your top note!");
    else if (order > 0)
        message = tr("Your bottom note is higher than your top note!");
    // Clears the top colour, so this has to run before checkWidth, which may set it to red.
    topColour = Qt::black;
    bottomColour = colourFor(message);
    return message;
}

QString TStartNoteRange::checkRange()
{
    // Resets the colours up front because an early return, or a check that passes, may not touch
    // them.
    startColour = Qt::black;
    bottomColour = Qt::black;
    topColour = Qt::black;
    if (rangeType == 2)
        return QString();
    if (hasRoomNeeds())
        return checkRoom();
    const QString order = checkOrder();
    if (!order.isEmpty())
        return order;
    // The text of checkWidth is replaced by one that also suggests Vocal Range, but the red it
    // sets on top and bottom remains.
    if (!checkWidth().isEmpty()) {
        return tr("Your range is not wide enough for the content that you have already selected!\n"
                  "You will need to enlarge your range, or select Vocal Range.");
    }
    return fixedStart ? checkStartNote() : QString();
}

// Compares MIDI numbers throughout. The branches go from the general to the particular, so a
// reversed range is reported before any complaint about the start note.
QString TStartNoteRange::checkRoom()
{
    const int s = startNote.midiNote();
    const int b = bottom.midiNote();
    const int t = top.midiNote();
    QString message;
    if (t < b) {
        message = tr("Bottom note cannot be higher than top note of range.");
    } else if (!fixedStart) {
        // A random start asks for the larger of the two needs, not their sum: 5 down and 7 up pass
        // in a range of 7 semitones. A fixed start is tested against each side on its own below.
        if (t - b < std::max(intDown, intUp))
            message = tr("The range is not wide enough to hold the required content.");
    } else if (s < b || s > t) {
        message = tr("The starting note must be between top and bottom notes.");
    } else if (intDown > 0 && s - intDown < b) {
        message = tr("The starting note is too close to the bottom of the range.");
    } else if (intUp > 0 && s + intUp > t) {
        message = tr("The starting note is too close to the top of the range.");
    }
    // The three colours change together, whichever note caused the message.
    startColour = bottomColour = topColour = colourFor(message);
    return message;
}

// Compares by sound when enharmonic is set, and then also tests that the chosen semitones fit in
// each direction. The written comparison tests only that the note lies between bottom and top.
QString TStartNoteRange::checkStartNote()
{
    const QString suffix = tr("\nPlease select a different starting note.");
    QString message;
    if (enharmonic) {
        const int s = startNote.midiNote();
        const int b = bottom.midiNote();
        const int t = top.midiNote();
        // A number below 1 counts as no note chosen, and must be caught before the range tests
        // would call it too low.
        if (s < 1)
            message = tr("You must select a starting note!");
        else if (t < s)
            message = tr("Your starting note is too HIGH - it's out of range.") + suffix;
        else if (s < b)
            message = tr("Your starting note is too LOW - it's out of range.") + suffix;
        else if (up && t < s + semitones)
            message = tr("Your starting note is too HIGH - the questions that you've selected won't fit.") + suffix;
        else if (down && s - semitones < b)
            message = tr("Your starting note is too LOW - the questions that you've selected won't fit.") + suffix;
    } else {
        if (startNote.isNone())
            message = tr("You must select a starting note!");
        else if (compareWritten(startNote, top) > 0)
            message = tr("Your starting note is too HIGH - it's out of range.") + suffix;
        else if (compareWritten(startNote, bottom) < 0)
            message = tr("Your starting note is too LOW - it's out of range.") + suffix;
    }
    startColour = colourFor(message);
    return message;
}

QString TStartNoteRange::checkWidth()
{
    // Without a direction the content makes no demand on the width.
    if (!up && !down)
        return QString();
    // Both directions need room on either side of the start: 7 semitones up and down ask for a top
    // at least 14 above the bottom.
    const int need = bottom.midiNote() + (up && down ? 2 * semitones : semitones);
    if (need <= top.midiNote())
        return QString();
    // Nothing here sets the colours back to black on success; checkRange does that before calling.
    topColour = Qt::red;
    bottomColour = Qt::red;
    return tr("Your range is not wide enough for the content that you have already selected!\n\n"
              "You will need to enlarge your range.");
}

QString TStartNoteRange::describe() const
{
    // The arg overload taking several strings fills the places in one pass, so a percent sequence
    // inside a name is not taken for a place.
    QString text = QStringLiteral("%1 range %2 - %3;  start %4")
                       .arg(rangeTypeName(rangeType), bottom.toString(), top.toString(),
                            fixedStart ? startNote.toString() : QStringLiteral("random"));
    if (enharmonic)
        text += QStringLiteral("; enh");
    if (semitones != 0)
        text += QStringLiteral("; semis %1").arg(semitones);
    if (up)
        text += QStringLiteral("; up");
    if (down)
        text += QStringLiteral("; down");
    if (intDown != 0)
        text += QStringLiteral("; intDown %1").arg(intDown);
    if (intUp != 0)
        text += QStringLiteral("; intUp %1").arg(intUp);
    return text;
}

// The parameter up hides the member of the same name; the members up, down and semitones play no
// part here.
TPitch TStartNoteRange::randomStartNote(int span, bool up, int spellingMode) const
{
    if (bottom.isNone() || top.isNone())
        return TPitch();
    const int room = std::max(span, 0);
    // Takes the span off the end it would run past. For a range of 48 to 72 and a span of 7, the
    // start lies in 48 to 65 going up and in 55 to 72 going down.
    const int low = bottom.midiNote() + (up ? 0 : room);
    const int high = top.midiNote() - (up ? room : 0);
    if (low > high)
        return TPitch();

    TPitch note;
    if (spellingMode != 2) {
        // Mode 0 passes true for sharps; any other mode that gets here passes false.
        note.setMidi(TRandom::randomRange(low, high), spellingMode == 0);
        return note;
    }
    static const TSpellingMap plainMap = buildSpellingMap(plainNoteNames());
    QList<int> candidates;
    // Collecting the fitting numbers first gives them equal chances and shows when there are none:
    // a range holding just 61 has class 1, which the plain names lack.
    for (int midi = low; midi <= high; ++midi) {
        if (plainMap.contains(midi % 12))
            candidates.append(midi);
    }
    if (candidates.isEmpty())
        return TPitch();
    note.setFromMidi(candidates.at(TRandom::randomInt(int(candidates.size()))), false, plainMap);
    return note;
}
