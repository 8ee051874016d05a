#include "edit_tool_fixture.h"

#include "notation/controls/note_palette.h"
#include "notation/delegates/notation_edit_eraser.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/range/notation_range.h"

#include "../notation_score_rows/score_widgets_fixture.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace TNotationEditOptionNS;
using Bit = TNotePaletteFlags::Bit;

namespace {

// A widget of one bar with the eraser armed (no palette).
struct Fixture
{
    explicit Fixture(const QString &bar)
    {
        editableNotationFill(notation, {bar});
        eraser = notation.EraserEnsure();
        notation.activeDelegate = eraser;
        eraser->Arm(nullptr);
    }

    const TNotationVoice &voice() const { return *notation.BarAt(0)->Measure(0)->VoiceAt(0); }
    TNotationEvent *event(int n) const { return voice().Event(n); }

    TNotation notation;
    TNotationEditEraser *eraser = nullptr;
};

// Adds notes of octave 5 to an event, each editable or not.
void chordNotesAdd(TNotationEvent *event, const QList<QPair<int, bool>> &notes)
{
    for (const auto &[name, editable] : notes) {
        event->notes.NoteAdd(name, 5, false, false);
        event->notes.Item(event->NoteCount() - 1)->editable = editable;
    }
    event->NotesSort();
}

int noteIndexOf(const TNotationEvent *event, int name)
{
    for (int n = 0; n < event->NoteCount(); ++n) {
        if (event->NoteAt(n)->noteName == name)
            return n;
    }
    return -1;
}

// A slur of part 0 in bar 0 between two offsets.
Notation::Range slur(int start, int end, bool above, bool erasable = true)
{
    Notation::Range range;
    range.startOffset = start;
    range.endOffset = end;
    range.above = above;
    range.erasable = erasable;
    return range;
}

// A point in the column of event n of bar 0, beyond the column's notes on one side.
QPoint beyondColumn(const TNotation &notation, int n, bool above)
{
    const auto *column = static_cast<const TNotationEventDivision *>(eventOf(notation, 0, 0, 0, n)->division);
    const QPoint origin = measureOrigin(notation, 0, 0);
    const int y = above ? std::min(origin.y(), origin.y() + column->y + column->bounds.y1) - 5
                        : origin.y() + column->y + column->bounds.y2 + 5;
    return QPoint(headPoint(notation, 0, 0, 0, n).x(), y);
}

} // namespace

class tst_NotationEditEraser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void armed();
    void eraseEvent_data();
    void eraseEvent();
    void noteMadeReadOnlyBeforeTheClick();
    void nothingUnderTheMouse();
    void phraseMarks_data();
    void phraseMarks();
    void labels();
    void leaveAndStaleTargets();
    void palette();
};

void tst_NotationEditEraser::armed()
{
    Fixture f(QStringLiteral("4=C 4=D 4=E 4=F"));
    QVERIFY(f.eraser->IsActive());
    QCOMPARE(f.eraser->Owner(), &f.notation);
    // The prompt shows no note while erasing.
    QCOMPARE(f.notation.prompt->duration, 0);
    // The hit test takes the nearest column, as the bar-line tool does.
    hover(f.notation, headPoint(f.notation, 0, 0, 0, 1));
    QVERIFY(f.notation.cursor.barLineRule);
}

void tst_NotationEditEraser::eraseEvent_data()
{
    QTest::addColumn<QString>("bar");
    // Notes added to event 1 (editable), making it a chord.
    QTest::addColumn<QList<int>>("chordNotes");
    // The note of event 1 the mouse points at, by name; nnNone for its first note.
    QTest::addColumn<int>("pointAt");
    QTest::addColumn<bool>("allowDelete");
    QTest::addColumn<QString>("expected");

    const QString plain = QStringLiteral("4=C 4=D 4=E 4=F");
    const int none = TNoteNameNS::nnNone;
    // Deleting shifts the later events forward; otherwise the event stays as a rest.
    QTest::newRow("single note, delete allowed") << plain << QList<int>() << none << true << "4C 4E 4F";
    QTest::newRow("single note, delete not allowed") << plain << QList<int>() << none << false << "4C 4r 4E 4F";
    QTest::newRow("rest, delete allowed") << QStringLiteral("4=C 4r 4=E 4=F") << QList<int>() << none << true
                                          << "4C 4E 4F";
    QTest::newRow("dotted note, delete allowed") << QStringLiteral("4=C 4.=D 8=E 4=F") << QList<int>() << none
                                                 << true << "4C 8E 4F";
    // One note of a chord goes, whatever the option says.
    QTest::newRow("chord note, delete allowed") << plain << QList<int>{TNoteNameNS::nnF, TNoteNameNS::nnA}
                                                << int(TNoteNameNS::nnF) << true << "4C 4DA 4E 4F";
    QTest::newRow("chord note, delete not allowed") << plain << QList<int>{TNoteNameNS::nnF, TNoteNameNS::nnA}
                                                    << int(TNoteNameNS::nnA) << false << "4C 4DF 4E 4F";
    // A tuplet member is never deleted: the group would lose its length.
    QTest::newRow("tuplet member, delete allowed")
        << QStringLiteral("4=C 8/3:2S=D 8/3:2M=E 8/3:2E=F 2=G") << QList<int>() << none << true
        << "4C 8r 8E 8F 2G";
}

void tst_NotationEditEraser::eraseEvent()
{
    QFETCH(QString, bar);
    QFETCH(QList<int>, chordNotes);
    QFETCH(int, pointAt);
    QFETCH(bool, allowDelete);
    QFETCH(QString, expected);

    Fixture f(bar);
    f.notation.EditOptionSet(AllowDelete, allowDelete);
    if (!chordNotes.isEmpty()) {
        QList<QPair<int, bool>> notes;
        for (int name : chordNotes)
            notes.append({name, true});
        chordNotesAdd(f.event(1), notes);
        f.notation.Relayout();
    }
    const int note = pointAt == TNoteNameNS::nnNone ? 0 : noteIndexOf(f.event(1), pointAt);
    QSignalSpy modified(&f.notation, &TNotation::ModifiedChanged);

    hover(f.notation, headPoint(f.notation, 0, 0, 0, 1, note));
    const TNotationEditEraser::Target target = f.eraser->TargetGet();
    QCOMPARE(target.part, 0);
    QCOMPARE(target.measure, 0);
    QCOMPARE(target.voice, 0);
    QCOMPARE(target.event, 1);
    QCOMPARE(target.note, chordNotes.isEmpty() ? -1 : note);
    // What a click would delete shows highlighted.
    if (chordNotes.isEmpty())
        QVERIFY(f.event(1)->highlighted);
    else
        QVERIFY(f.event(1)->NoteAt(note)->highlighted);

    f.notation.MouseRelease();
    QCOMPARE(voiceSummary(f.voice()), expected);
    QVERIFY(f.notation.modified);
    QCOMPARE(modified.size(), 1);
    // The hover after the click points at what now stands there; leaving clears it.
    f.notation.MouseLeave();
    for (int i = 0; i < f.voice().Count(); ++i) {
        QVERIFY(!f.event(i)->highlighted);
        for (int n = 0; n < f.event(i)->NoteCount(); ++n)
            QVERIFY(!f.event(i)->NoteAt(n)->highlighted);
    }
}

void tst_NotationEditEraser::noteMadeReadOnlyBeforeTheClick()
{
    // A chord whose pointed note is no longer editable when the click comes turns into a
    // rest as a whole, even where deleting is allowed.
    Fixture f(QStringLiteral("4=C 4=D 4=E 4=F"));
    f.notation.EditOptionSet(AllowDelete, true);
    chordNotesAdd(f.event(1), {{TNoteNameNS::nnF, true}, {TNoteNameNS::nnA, true}});
    f.notation.Relayout();
    const int note = noteIndexOf(f.event(1), TNoteNameNS::nnF);
    hover(f.notation, headPoint(f.notation, 0, 0, 0, 1, note));
    QCOMPARE(f.eraser->TargetGet().note, note);

    f.event(1)->NoteAt(note)->editable = false;
    f.notation.MouseRelease();
    QCOMPARE(voiceSummary(f.voice()), QStringLiteral("4C 4r 4E 4F"));
}

void tst_NotationEditEraser::nothingUnderTheMouse()
{
    // A given event, a part that is not editable and a chord whose only editable note is
    // the one the mouse is not on.
    Fixture f(QStringLiteral("4=C 4=Dg 4=E 4=F"));
    hover(f.notation, headPoint(f.notation, 0, 0, 0, 1));
    QCOMPARE(f.eraser->TargetGet(), TNotationEditEraser::Target());
    f.notation.MouseRelease();
    QCOMPARE(voiceSummary(f.voice()), QStringLiteral("4C 4D 4E 4F"));
    QVERIFY(!f.notation.modified);

    f.notation.Part(0)->editable = false;
    hover(f.notation, headPoint(f.notation, 0, 0, 0, 2));
    QCOMPARE(f.eraser->TargetGet(), TNotationEditEraser::Target());
    f.notation.MouseRelease();
    QCOMPARE(voiceSummary(f.voice()), QStringLiteral("4C 4D 4E 4F"));

    // With one editable note in a chord, that note is the target wherever the mouse is
    // in the column.
    f.notation.Part(0)->editable = true;
    chordNotesAdd(f.event(2), {{TNoteNameNS::nnG, false}, {TNoteNameNS::nnB, false}});
    f.notation.Relayout();
    const int g = noteIndexOf(f.event(2), TNoteNameNS::nnG);
    hover(f.notation, headPoint(f.notation, 0, 0, 0, 2, g));
    QCOMPARE(f.eraser->TargetGet().event, 2);
    QCOMPARE(f.eraser->TargetGet().note, noteIndexOf(f.event(2), TNoteNameNS::nnE));
}

void tst_NotationEditEraser::phraseMarks_data()
{
    QTest::addColumn<quint64>("palette");
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("erasable");
    QTest::addColumn<bool>("erased");

    QTest::newRow("slur above, palette offers it") << quint64(Bit::SlurAbove) << true << true << true;
    QTest::newRow("slur below, palette offers it") << quint64(Bit::SlurBelow) << false << true << true;
    QTest::newRow("slur above, palette offers only below") << quint64(Bit::SlurBelow) << true << true << false;
    QTest::newRow("slur above, not erasable") << quint64(Bit::SlurAbove) << true << false << false;
}

void tst_NotationEditEraser::phraseMarks()
{
    QFETCH(quint64, palette);
    QFETCH(bool, above);
    QFETCH(bool, erasable);
    QFETCH(bool, erased);

    Fixture f(QStringLiteral("4=C 4=D 4=E 4=F"));
    f.notation.libraryPalette = TNotePaletteFlags(palette);
    f.notation.phrases.rangesAppend(slur(2400, 7200, above, erasable));
    f.notation.Relayout();

    hover(f.notation, beyondColumn(f.notation, 3, above));
    QCOMPARE(f.eraser->TargetGet().phrase, erased ? 0 : -1);
    QCOMPARE(f.notation.phrases.rangesAt(0).highlighted, erased);
    if (!erased)
        return;

    f.notation.MouseRelease();
    QCOMPARE(f.notation.phrases.rangesCount(), 0);
    QCOMPARE(voiceSummary(f.voice()), QStringLiteral("4C 4D 4E 4F"));
}

void tst_NotationEditEraser::labels()
{
    Fixture f(QStringLiteral("4=C 4=D 4=E 4=F"));
    f.notation.RowInsert(true, 0, TNotationBarWidgetTypeNS::bwtLabel, 20, 0, TNotationAlignNS::AlignCenter);
    TNotationBarWidget *label = widgetAdd(f.notation, 0, 2400, true, 0, TNotationBarWidgetTypeNS::bwtLabel);
    label->TextSet(QStringLiteral("rit."));
    label->EditableSet(true);
    label->EditorCreate(f.notation.InnerWidget(), &f.notation);
    f.notation.Relayout();
    QVERIFY(label->editor);
    QPointer<QWidget> editor = label->editor;

    const QPoint centre = editor->geometry().center();
    hover(f.notation, QPoint(f.notation.PixelsToUnits(centre.x()), f.notation.PixelsToUnits(centre.y())));
    QCOMPARE(f.notation.cursor.barWidget, label);
    QCOMPARE(f.eraser->TargetGet().measure, 0);
    QCOMPARE(f.eraser->TargetGet().label, 0);
    QCOMPARE(editor->property("deletable"), QVariant(true));

    // Moving away takes the delete look off again.
    hover(f.notation, headPoint(f.notation, 0, 0, 0, 0));
    QVERIFY(!editor->property("deletable").isValid());
    QCOMPARE(f.eraser->TargetGet().label, -1);

    hover(f.notation, QPoint(f.notation.PixelsToUnits(centre.x()), f.notation.PixelsToUnits(centre.y())));
    f.notation.MouseRelease();
    QCOMPARE(f.notation.BarAt(0)->WidgetCount(), 0);
    QCOMPARE(voiceSummary(f.voice()), QStringLiteral("4C 4D 4E 4F"));
}

void tst_NotationEditEraser::leaveAndStaleTargets()
{
    Fixture f(QStringLiteral("4=C 4=D 4=E 4=F"));
    hover(f.notation, headPoint(f.notation, 0, 0, 0, 2));
    QVERIFY(f.event(2)->highlighted);
    f.notation.MouseLeave();
    QVERIFY(!f.event(2)->highlighted);
    QCOMPARE(f.eraser->TargetGet(), TNotationEditEraser::Target());

    // The target's event goes before the click: the stale indexes delete nothing.
    hover(f.notation, headPoint(f.notation, 0, 0, 0, 3));
    QCOMPARE(f.eraser->TargetGet().event, 3);
    f.notation.BarAt(0)->Measure(0)->VoiceAt(0)->Delete(3);
    f.notation.Relayout();
    QVERIFY(!f.eraser->TargetDelete());
    f.eraser->TargetClear();
    QCOMPARE(voiceSummary(f.voice()), QStringLiteral("4C 4D 4E"));

    // Likewise a phrase mark that went.
    f.notation.libraryPalette = TNotePaletteFlags(Bit::SlurAbove);
    f.notation.phrases.rangesAppend(slur(0, 4800, true));
    f.notation.Relayout();
    hover(f.notation, beyondColumn(f.notation, 0, true));
    QCOMPARE(f.eraser->TargetGet().phrase, 0);
    f.notation.phrases.rangesClear();
    QVERIFY(!f.eraser->TargetDelete());
    f.eraser->TargetClear();

    // A cleared score stops the tool.
    f.notation.Clear();
    QVERIFY(!f.eraser->IsActive());
    QVERIFY(!f.notation.activeDelegate);
}

void tst_NotationEditEraser::palette()
{
    TNotation notation;
    editableNotationFill(notation, {QStringLiteral("4=C 4=D 4=E 4=F")});
    TfrmNotePalette palette;
    const TNotePaletteFlags offered(Bit::Note4 | Bit::Note8 | Bit::Rest | Bit::Eraser | Bit::Text);
    palette.setButtons(offered);
    palette.setEnabledButtons(offered);
    palette.show();
    notation.NotePaletteSet(&palette);
    palette.setCheckedButtons(TNotePaletteFlags(Bit::Note4 | Bit::Eraser));
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);

    TNotationEditEraser *eraser = notation.EraserEnsure();
    notation.activeDelegate = eraser;
    eraser->Arm(&palette);
    // Only the eraser stays usable while it is armed.
    QCOMPARE(palette.enabledButtons().mask, quint64(Bit::Eraser));
    QCOMPARE(spy.size(), 0);

    eraser->Stop();
    QVERIFY(!eraser->IsActive());
    QVERIFY(!notation.activeDelegate);
    QCOMPARE(palette.enabledButtons().mask, offered.mask);
    QCOMPARE(palette.visibleButtons().mask, offered.mask);
    // The palette is back as it was, without the eraser pressed, and says so.
    QCOMPARE(palette.checkedButtons().mask, quint64(Bit::Note4));
    QCOMPARE(spy.size(), 1);

    // Stopping an idle eraser does nothing.
    eraser->Stop();
    QCOMPARE(spy.size(), 1);
}

QTEST_MAIN(tst_NotationEditEraser)
#include "tst_notation_edit_eraser.moc"
