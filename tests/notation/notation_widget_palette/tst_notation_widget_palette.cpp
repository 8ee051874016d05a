#include "../notation_event_widgets/notation_widget_fixture.h"

#include "notation/controls/note_palette.h"
#include "notation/delegates/notation_edit_eraser.h"
#include "notation/delegates/notation_edit_phrase.h"
#include "notation/delegates/notation_edit_text.h"
#include "notation/model/notation_staff_position.h"
#include "notation/symbols/notation_note.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

#include <memory>

using Bit = TNotePaletteFlags::Bit;
using namespace TNotationMouseModeNS;

namespace {

constexpr quint64 AllButtons = 0x7FFFFF7FULL | Bit::Crescendo | Bit::Decrescendo;

QToolButton *buttonNamed(TfrmNotePalette &palette, const char *name)
{
    auto *button = palette.findChild<QToolButton *>(QString::fromLatin1(name));
    if (!button)
        qFatal("no button %s", name);
    return button;
}

// A notation of one bar in note entry with a palette that offers every button.
struct Fixture
{
    Fixture()
    {
        notationFill(notation, {{QStringLiteral("4=C 4=D 4=E 4=F")}});
        notation.MouseModeSet(EditingNotes, false);
        palette.setButtons(TNotePaletteFlags(AllButtons));
        palette.setEnabledButtons(TNotePaletteFlags(AllButtons));
        // A palette that was never shown counts as hidden.
        palette.show();
    }

    TNotation notation;
    TfrmNotePalette palette;
};

// The accidental the prompt carries for entry: 1 double flat .. 5 double sharp, 0 none.
int promptAccidental(const TNotationPrompt &prompt)
{
    if (prompt.notes.IsEmpty() || !prompt.NoteAt(0)->courtesy)
        return 0;
    return noteNameAccidentalType(prompt.NoteAt(0)->noteName);
}

} // namespace

class tst_NotationWidgetPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void attach();
    void selectionSetsThePrompt();
    void hiddenPaletteKeepsTheValue();
    void otherModes();
    void keySignatureMode_data();
    void keySignatureMode();
    void editTools();
    void paletteSync();
    void promptDurationSet();
    void voicesFollowThePart();
    void keysGoToThePalette();
};

void tst_NotationWidgetPalette::attach()
{
    Fixture f;
    QSignalSpy spy(&f.palette, &TfrmNotePalette::selectionChanged);
    // The prompt of note entry is active: the palette reports at once.
    QVERIFY(f.notation.prompt->active);
    f.notation.NotePaletteSet(&f.palette);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(f.notation.NotePalette(), &f.palette);
    QCOMPARE(f.notation.prompt->duration, 1);

    // Attaching the same palette again does nothing.
    f.notation.NotePaletteSet(&f.palette);
    QCOMPARE(spy.size(), 1);

    // A second palette replaces the first, which no longer steers the prompt.
    TfrmNotePalette second;
    second.setEnabledButtons(TNotePaletteFlags(AllButtons));
    second.show();
    f.notation.NotePaletteSet(&second);
    buttonNamed(f.palette, "btnDur8")->click();
    QCOMPARE(f.notation.prompt->duration, 1);
    buttonNamed(second, "btnDur16")->click();
    QCOMPARE(f.notation.prompt->duration, 16);

    // Detached, nothing steers it; an inactive prompt asks the new palette for nothing.
    f.notation.NotePaletteSet(nullptr);
    QCOMPARE(f.notation.NotePalette(), nullptr);
    buttonNamed(second, "btnDur2")->click();
    QCOMPARE(f.notation.prompt->duration, 16);
    f.notation.MouseModeSet(Nothing, false);
    QSignalSpy secondSpy(&second, &TfrmNotePalette::selectionChanged);
    f.notation.NotePaletteSet(&second);
    QCOMPARE(secondSpy.size(), 0);

    // A palette that goes away detaches itself.
    auto gone = std::make_unique<TfrmNotePalette>();
    f.notation.NotePaletteSet(gone.get());
    gone.reset();
    QCOMPARE(f.notation.NotePalette(), nullptr);
}

void tst_NotationWidgetPalette::selectionSetsThePrompt()
{
    Fixture f;
    f.notation.NotePaletteSet(&f.palette);
    TNotationPrompt &prompt = *f.notation.prompt;

    buttonNamed(f.palette, "btnDur8")->click();
    buttonNamed(f.palette, "btnDot1")->click();
    buttonNamed(f.palette, "btnSharp")->click();
    buttonNamed(f.palette, "btnTie")->click();
    QVERIFY(prompt.active);
    QCOMPARE(prompt.duration, 8);
    QCOMPARE(prompt.dotCount, 1);
    QCOMPARE(promptAccidental(prompt), 4);
    QVERIFY(prompt.tie);
    QVERIFY(!prompt.rest);
    QVERIFY(!prompt.IsTuplet());
    QCOMPARE(prompt.voiceIndex, 0);

    buttonNamed(f.palette, "btnDblFlat")->click();
    QCOMPARE(promptAccidental(prompt), 1);
    buttonNamed(f.palette, "btnDblFlat")->click();
    QCOMPARE(promptAccidental(prompt), 0);

    // Voice 2 enters with stems down in the second voice; voice 1 turns them up again.
    buttonNamed(f.palette, "btnVoice2")->click();
    QCOMPARE(prompt.voiceIndex, 1);
    QCOMPARE(prompt.stemDirection, int(TNotationStemDirectionNS::StemDown));
    buttonNamed(f.palette, "btnVoice1")->click();
    QCOMPARE(prompt.voiceIndex, 0);
    QCOMPARE(prompt.stemDirection, int(TNotationStemDirectionNS::StemUp));

    // A rest value.
    buttonNamed(f.palette, "btnRest4")->click();
    QCOMPARE(prompt.duration, 4);
    QVERIFY(prompt.rest);
    QVERIFY(!prompt.tie);

    // A tuplet of the palette's ratio on the prompt's value.
    f.palette.setCheckedButtons(TNotePaletteFlags(Bit::Note8 | Bit::Voice1 | Bit::Tuplet));
    f.palette.emitSelectionChanged();
    QVERIFY(prompt.IsTuplet());
    QCOMPARE(prompt.tupletLeft, 3);
    QCOMPARE(prompt.tupletRight, 2);
    QCOMPARE(prompt.tupletBase, 8);

    // No value chosen: the prompt is off in note entry and keeps its value.
    f.palette.setCheckedButtons(TNotePaletteFlags(Bit::Voice1));
    f.palette.emitSelectionChanged();
    QVERIFY(!prompt.active);
    QCOMPARE(prompt.duration, 8);
}

void tst_NotationWidgetPalette::hiddenPaletteKeepsTheValue()
{
    Fixture f;
    f.notation.NotePaletteSet(&f.palette);
    buttonNamed(f.palette, "btnDur4")->click();
    QCOMPARE(f.notation.prompt->duration, 4);
    f.palette.hide();
    buttonNamed(f.palette, "btnDur16")->click();
    QCOMPARE(f.notation.prompt->duration, 4);
}

void tst_NotationWidgetPalette::otherModes()
{
    // Outside note and chord entry the palette sets the prompt's value but not whether it
    // is shown.
    Fixture f;
    f.notation.MouseModeSet(EditingBarLines, false);
    const bool active = f.notation.prompt->active;
    f.notation.NotePaletteSet(&f.palette);
    f.palette.setCheckedButtons(TNotePaletteFlags(Bit::Voice1));
    f.palette.emitSelectionChanged();
    QCOMPARE(f.notation.prompt->active, active);
}

void tst_NotationWidgetPalette::keySignatureMode_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("active");

    QTest::newRow("flat") << true << QStringLiteral("btnFlat") << -2 << true;
    QTest::newRow("sharp") << true << QStringLiteral("btnSharp") << -4 << true;
    QTest::newRow("natural") << true << QStringLiteral("btnNatural") << 7 << false;
    QTest::newRow("not editable") << false << QStringLiteral("btnFlat") << 7 << true;
}

void tst_NotationWidgetPalette::keySignatureMode()
{
    QFETCH(bool, editable);
    QFETCH(QString, button);
    Fixture f;
    f.notation.MouseModeSet(EditingKeySig, false);
    if (editable)
        f.notation.Part(0)->MeasureAt(0)->keySig.editMode = TNotationKeySigEditModeNS::KeySigEditEditable;
    f.notation.NotePaletteSet(&f.palette);
    // Marks what the palette leaves alone.
    f.notation.prompt->duration = 7;
    f.notation.prompt->active = true;

    buttonNamed(f.palette, qPrintable(button))->click();

    QFETCH(int, kind);
    QFETCH(bool, active);
    QCOMPARE(f.notation.prompt->duration, kind);
    QCOMPARE(f.notation.prompt->active, active);
    QCOMPARE(f.notation.activeDelegate, nullptr);
}

void tst_NotationWidgetPalette::editTools()
{
    Fixture f;
    f.notation.NotePaletteSet(&f.palette);

    buttonNamed(f.palette, "btnEraser")->click();
    QVERIFY(f.notation.Eraser());
    QCOMPARE(f.notation.activeDelegate, f.notation.Eraser());
    QVERIFY(f.notation.Eraser()->IsActive());
    // Pressed again, the eraser stops.
    buttonNamed(f.palette, "btnEraser")->click();
    QVERIFY(!f.notation.Eraser()->IsActive());
    QCOMPARE(f.notation.activeDelegate, nullptr);

    buttonNamed(f.palette, "btnSlurBelow")->click();
    QVERIFY(f.notation.PhraseTool());
    QCOMPARE(f.notation.activeDelegate, f.notation.PhraseTool());
    QCOMPARE(f.notation.PhraseTool()->State(), int(TNotationEditPhrase::WaitFirst));
    // Any other report stops the phrase tool.
    f.palette.clearPhrase();
    f.palette.emitSelectionChanged();
    QVERIFY(!f.notation.PhraseTool()->IsActive());

    buttonNamed(f.palette, "btnPalText")->click();
    QVERIFY(f.notation.TextTool());
    QCOMPARE(f.notation.activeDelegate, f.notation.TextTool());
    QCOMPARE(f.notation.TextTool()->State(), int(TNotationEditText::Armed));
    buttonNamed(f.palette, "btnPalText")->click();
    QVERIFY(!f.notation.TextTool()->IsActive());
    QCOMPARE(f.notation.activeDelegate, nullptr);
}

void tst_NotationWidgetPalette::paletteSync()
{
    Fixture f;
    f.notation.NotePaletteSet(&f.palette);
    f.palette.setCheckedButtons(TNotePaletteFlags(Bit::Note8 | Bit::Voice1 | Bit::Flat | Bit::Tie | Bit::Tuplet));
    f.palette.emitSelectionChanged();
    TNotationPrompt &prompt = *f.notation.prompt;
    QCOMPARE(promptAccidental(prompt), 2);
    QVERIFY(prompt.tie);
    QVERIFY(prompt.IsTuplet());

    // After an entry the modifiers go, on the palette and on the prompt; the value stays.
    f.notation.PaletteSync();
    const TNotePaletteFlags checked = f.palette.checkedButtons();
    QVERIFY(!checked.test(Bit::Flat | Bit::Tie | Bit::Tuplet));
    QVERIFY(checked.test(Bit::Note8));
    QCOMPARE(promptAccidental(prompt), 0);
    QVERIFY(!prompt.tie);
    QVERIFY(!prompt.IsTuplet());
    QCOMPARE(prompt.tupletLeft, 0);
    QCOMPARE(prompt.tupletRight, 0);
    QCOMPARE(prompt.duration, 8);
}

void tst_NotationWidgetPalette::promptDurationSet()
{
    Fixture f;
    f.notation.NotePaletteSet(&f.palette);
    QSignalSpy spy(&f.palette, &TfrmNotePalette::selectionChanged);

    // The palette presses the button, and its report sets the prompt.
    f.notation.PromptDurationSet(2, 1, true);
    QVERIFY(f.palette.checkedButtons().test(Bit::Note2 | Bit::Dot1));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(f.notation.prompt->duration, 2);
    QCOMPARE(f.notation.prompt->dotCount, 1);

    // A value the palette does not offer stays unpressed.
    f.palette.setEnabledButtons(TNotePaletteFlags(AllButtons & ~Bit::Note16));
    f.notation.PromptDurationSet(16, 0, true);
    QVERIFY(!f.palette.checkedButtons().test(Bit::Note16));
    QCOMPARE(f.notation.prompt->duration, 2);

    // Without a palette the score sets the prompt itself.
    f.notation.NotePaletteSet(nullptr);
    f.notation.PromptDurationSet(32, 0, true);
    QCOMPARE(f.notation.prompt->duration, 32);
}

void tst_NotationWidgetPalette::voicesFollowThePart()
{
    Fixture f;
    TNotationPart *part = f.notation.Part(0);
    part->VoiceOptions(0).stemDir = TNotationStemDirectionNS::StemUp;
    part->VoiceOptions(1).stemDir = TNotationStemDirectionNS::StemDown;
    part->VoiceOptions(0).editable = false;
    part->VoiceOptions(1).editable = true;
    f.notation.Relayout();
    f.notation.NotePaletteSet(&f.palette);
    f.notation.TNotationScore::cursor.part = part;

    f.notation.NoteInput(0, 0);
    TNotePaletteFlags enabled = f.palette.enabledButtons();
    QVERIFY(!enabled.test(Bit::Voice1));
    QVERIFY(enabled.test(Bit::Voice2));
    QVERIFY(f.palette.checkedButtons().voice2Selected());
    QCOMPARE(f.notation.prompt->voiceIndex, 1);

    // Both voices editable: no part then follows, and the palette is left alone.
    part->VoiceOptions(0).editable = true;
    f.notation.Relayout();
    f.palette.setVoices(true, false, 1);
    f.notation.NoteInput(0, 0);
    QVERIFY(!f.palette.enabledButtons().test(Bit::Voice2));
    QVERIFY(!f.palette.checkedButtons().voice2Selected());
}

void tst_NotationWidgetPalette::keysGoToThePalette()
{
    Fixture f;
    f.notation.NotePaletteSet(&f.palette);
    QTest::keyClick(f.notation.InnerWidget(), Qt::Key_3, Qt::KeypadModifier);
    QCOMPARE(f.notation.prompt->duration, 8);
    QVERIFY(f.palette.checkedButtons().test(Bit::Note8));
}

QTEST_MAIN(tst_NotationWidgetPalette)
#include "tst_notation_widget_palette.moc"
