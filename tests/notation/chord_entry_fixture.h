#pragma once

#include "../content/harmony/supplied_harmony.h"
#include "notation_edit_eraser/edit_tool_fixture.h"
#include "notation_score_rows/score_widgets_fixture.h"

#include "content/music/tonality_data.h"
#include "content/theory_reference/chord_data.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/chopro_combos.h"
#include "notation/controls/chopro_palettes.h"
#include "notation/controls/jazz_chord_buttons.h"
#include "notation/controls/notation_controller.h"
#include "notation/model/notation_staff_position.h"
#include "widget/controls/button_group.h"
#include "widget/controls/group_box.h"
#include "widget/value/combo_box.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

// The chord entry controls as a drill form or the notation editor holds them: a notation
// widget, the entry-mode combo and the chord palettes, with a controller attached, shown
// offscreen. The harmony data and the chord library come from a copy of the packaged
// database.

// Loads the harmony data, the tonalities and the chord library once; the load's errors.
inline QStringList chordEntryDataLoad(TPackagedTestDatabase &databases)
{
    QStringList errors = loadSuppliedHarmony(databases, THarData::instance());
    const QSqlDatabase database = databases.open();
    TTaskResult result;
    if (!TTonalityData::instance().readDB(result, database) || !TChordData::instance()->readDB(result, database))
        errors << result.fullMessage();
    return errors;
}

struct TChordEntryHost
{
    explicit TChordEntryHost(const QStringList &bars, int width = 1800)
    {
        auto *layout = new QVBoxLayout(&form);
        modeCombo = new TComboBox(&form);
        modeCombo->addItem(QStringLiteral("Nothing"), 0);
        modeCombo->addItem(QStringLiteral("Notes"), TNotationMouseModeNS::EditingNotes);
        modeCombo->addItem(QStringLiteral("Roman numerals"), TNotationMouseModeNS::EditingFiguredChords);
        modeCombo->addItem(QStringLiteral("Jazz chords"), TNotationMouseModeNS::EditingJazzChords);
        notation = new TNotation(&form);
        palettes = new TChoProPalettes(&form);
        layout->addWidget(modeCombo);
        layout->addWidget(notation, 1);
        layout->addWidget(palettes);
        notationFill(*notation, {bars});
        notation->Part(0)->editable = true;
        notation->chordLabelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::V64;
        controller = std::make_unique<TNotationController>(notation);
        controller->setModeCombo(modeCombo);
        controller->setChoProPalettes(palettes);
        form.resize(width, 900);
        form.show();
        QApplication::processEvents();
    }

    TChoProCombos *figured() const { return palettes->figuredPalette; }
    TJazChoProButtons *jazz() const { return palettes->jazzPalette; }

    // A chord symbol below (or above) the staff at the event of bar 0, with its editor.
    TNotationBarChord *chordAdd(int event, int number, bool above = false)
    {
        const int row = notation->ChordRowSelect(above);
        const int offset = eventOf(*notation, 0, 0, 0, event)->offset;
        auto *chord = static_cast<TNotationBarChord *>(
            widgetAdd(*notation, 0, offset, above, row, TNotationBarWidgetTypeNS::bwtChordSymbol));
        chord->EditorCreate(notation->InnerWidget(), notation);
        if (number != 0)
            chord->ChordSet(number, false, notation);
        return chord;
    }

    // A click below the staff at the column of an event of bar 0.
    void clickBelow(int event)
    {
        notation->Relayout();
        const TNotationEvent *e = eventOf(*notation, 0, 0, 0, event);
        const QPoint origin = measureOrigin(*notation, 0, 0);
        const QPoint units(notation->BarAt(0)->System()->x + notation->BarAt(0)->x + e->division->x,
                           origin.y() + staffPosition(TNoteNameNS::nnC, 3, false, TClefTypeNS::ctTreble, 0));
        const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
        QTest::mouseMove(notation->InnerWidget(), pixels + QPoint(1, 1));
        QTest::mouseMove(notation->InnerWidget(), pixels);
        QTest::mouseClick(notation->InnerWidget(), Qt::LeftButton, Qt::NoModifier, pixels);
    }

    // The palette's chord button of a chord number.
    QAbstractButton *figuredButton(int number) const
    {
        TButtonGroup *group = figured()->buttonGroup();
        return group ? group->button(number) : nullptr;
    }

    // What a user's pick in a combo box does: the item becomes current and is activated.
    static void comboPick(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    // The chord numbers of the chords below the staff of a score saved in the native
    // format and read back.
    QList<int> reloadedChordNumbers(bool above = false) const
    {
        TNotation copy;
        const QString error = copy.LoadData(notation->SaveData(false));
        if (!error.isEmpty())
            return {-1};
        QList<int> numbers;
        for (const TNotationBarChord *chord : copy.BarChordList(above, -1))
            numbers << chord->ChordNum();
        return numbers;
    }

    QWidget form;
    TComboBox *modeCombo = nullptr;
    TNotation *notation = nullptr;
    TChoProPalettes *palettes = nullptr;
    std::unique_ptr<TNotationController> controller;
};
