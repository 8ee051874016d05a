/*
 * Sets up the form that edits part writing rule sets and moves their data between JSON, the
 * in-memory blob and the widgets. The constructor wires each option in blob to a widget through
 * the binders in guis, and reads the stored rule sets only once that wiring is complete. When a
 * rule set is shown, the JSON goes into blob, from there into the widgets, and the rule rows go
 * into the tree's model. Saving runs the other way: the widgets are stored into blob, and the
 * model's row states are merged into the resulting document. Selecting another rule can trigger
 * such a save before the options page changes.
 */
#include "forms/admin/rulesets/part_writing_ruleset_editor.h"

#include "ui_part_writing_ruleset_editor.h"

#include "content/part_writing/rules/options/combo_box_option.h"
#include "forms/admin/rulesets/part_writing_editor_rules_model.h"
#include "forms/admin/rulesets/ruleset_editor_logging_p.h"
#include "forms/admin/rulesets/rules_tree_layout.h"
#include "widget/delegates/centered_check_box.h"
#include "widget/delegates/spin_box_delegate.h"
#include "widget/forms/dpi_scale.h"

#include <QtWidgets/QScrollArea>

#include <array>
#include <cmath>

// editorTexts() is static, so it can be called here, while the base is being constructed and no
// member of this class exists yet.
TPartWritingRulesetEditor::TPartWritingRulesetEditor(TAppSession *session, int rulesetNum, QWidget *parent)
    : TRulesetEditorController(session, RulesetType, editorTexts(), rulesetNum, parent)
    , ui(std::make_unique<Ui::PartWritingRulesetEditor>())
{
    ui->setupUi(this);
    // The widget pointers in ui are set by setupUi, so they can be gathered only after it has run.
    startEditing(widgetsOf(*ui));

    const double s = dpiScaleForWidget(this);
    // With a parent the page area takes at least 60 percent of its height: 755 * 60 / 100 gives
    // 453. The multiplication has to come first, since 60 / 100 in whole numbers is 0. Without a
    // parent the minimum is 150 scaled, so a scale of 1.5 gives 225.
    ui->ruleOptionsStacked->setMinimumHeight(parent ? parent->height() * 60 / 100 : int(std::lround(150 * s)));
    ui->rulesTree->setMinimumWidth(int(std::lround(450 * s)));

    // The option pages stand on a white ground without frames of their own.
    QPalette white = palette();
    // Only the Window role of the copied palette changes; text, buttons and the rest keep this
    // widget's colours.
    white.setColor(QPalette::Window, Qt::white);
    for (int page = 0; page < ui->ruleOptionsStacked->count(); ++page) {
        // findChildren searches every level below the page, so scroll areas nested inside tabs are
        // reached as well.
        for (QScrollArea *area : ui->ruleOptionsStacked->widget(page)->findChildren<QScrollArea *>()) {
            area->setFrameShape(QFrame::NoFrame);
            // A scroll area may hold no widget, and its widget may have no layout, so both are
            // tested before use.
            if (QWidget *content = area->widget()) {
                content->setPalette(white);
                if (content->layout())
                    content->layout()->setContentsMargins(0, 0, 0, 0);
            }
        }
    }

    // The binders keep pointers into blob, which works because blob and guis are members of the
    // same editor. Passing this as owner makes the editor the parent of the model.
    rulesModel = buildRulesTree(*ui, blob, guis, this);
    registerNestedCheckBoxes(*ui, nestedChecks);
    ui->tabsOmissions->setCurrentIndex(0);
    ui->tabsDoubling->setCurrentIndex(0);
    // The selection model belongs to the tree's current model, which buildRulesTree sets, so the
    // connection has to follow that call. Setting another model on the tree later would bring a
    // new selection model without this connection.
    connect(ui->rulesTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TPartWritingRulesetEditor::rulesTree_selectionChanged);
    // Reading comes last because showRules needs the form, the binders, the nested boxes and the
    // model. In this constructor body virtual calls already reach this class's overrides; from the
    // base constructor they would not.
    readRulesets();
}

// Defined here because the header only declares the form class, and unique_ptr needs the complete
// type to delete it.
TPartWritingRulesetEditor::~TPartWritingRulesetEditor() = default;

// Returns the texts untranslated: QT_TR_NOOP marks them for extraction but leaves the literals as
// they are. They are given by position, so a new or moved text must match the order of
// MessageTexts, and the %1 marks must survive any rewording.
const TRulesetEditorController::MessageTexts &TPartWritingRulesetEditor::editorTexts()
{
    static const MessageTexts texts{
        QT_TR_NOOP("You must provide a name for this ruleset."),
        QT_TR_NOOP("You cannot have two rulesets with the same name."),
        QT_TR_NOOP("Ruleset desc is too long by %1 characters."),
        QT_TR_NOOP("We couldn't save ruleset details."),
        QT_TR_NOOP("Unable to get new ruleset number."),
        QT_TR_NOOP("Are you sure you wish to delete ruleset %1?"),
        QT_TR_NOOP("Copy of %1"),
        QT_TR_NOOP("< New Ruleset >"),
        QT_TR_NOOP("We couldn't read the stored rulesets."),
        QT_TR_NOOP("This ruleset cannot be changed."),
    };
    return texts;
}

// Works only on the form, blob and binders it is given, so it can run without an editor. The
// binders end up holding plain pointers to options and widgets and own neither, so blob and the
// form must outlive any use of guis. The rows must be added and the model set on the tree before
// the tree is expanded.
TPartWritingEditorRulesModel *TPartWritingRulesetEditor::buildRulesTree(Ui::PartWritingRulesetEditor &form,
                                                                        TPartWriting::Blob &blob,
                                                                        TPartWriting::BlobGuis &guis, QObject *owner)
{
    Ui::PartWritingRulesetEditor *ui = &form;
    auto *rulesModel = new TPartWritingEditorRulesModel(owner);
    TPartWriting::RuleSet &r = blob.ruleSet;
    // The literals are marked with QT_TR_NOOP at each call because lupdate cannot find a text that
    // reaches tr() through a variable. The translation itself happens here, once per row. A row
    // holds pointers to rules inside blob, and one row may stand for several rules.
    const auto row = [rulesModel](TPartWritingEditorRulesModel::RuleGroup *group, const char *text, QWidget *page,
                                  int deduction, const QList<TPartWriting::RuleBase *> &rules) {
        rulesModel->addRow(group, tr(text), page, deduction, rules);
    };
    auto *spelling = rulesModel->addGroup(tr("Chord Spelling"), 0);
    row(spelling, QT_TR_NOOP("Chord Spelling: Upper Voices"), ui->pageSpellingUpperVoices, 2, {&r.r4P01_01});
    // Rows without options of their own share pageNoOptions. The selection handler compares
    // against this page to decide whether leaving a row saves, so a row that gains options needs a
    // page of its own.
    row(spelling, QT_TR_NOOP("Chord Spelling: Bass"), ui->pageNoOptions, 2, {&r.r4P01_02});
    row(spelling, QT_TR_NOOP("Range"), ui->pageRange, 2, {&r.r4P02});
    row(spelling, QT_TR_NOOP("Spacing"), ui->pageSpacing, 1, {&r.r4P03_01, &r.r4P03_02, &r.r4P03_03});
    row(spelling, QT_TR_NOOP("Tripling"), ui->pageTripling, 1, {&r.r4P05_03});
    row(spelling, QT_TR_NOOP("Omission: Root, 3rd, 7th"), ui->pageNoOptions, 2, {&r.r4P05_01});
    row(spelling, QT_TR_NOOP("Omission: Chordal 5ths"), ui->pageOmissions, 1, {&r.r4P05_02});
    // One row stands for five rules here, so the tree shows a single line for all of them while
    // their options are bound separately below.
    row(spelling, QT_TR_NOOP("Doubling"), ui->pageDoubling, 1,
        {&r.r4P04_01, &r.r4P05_05, &r.r4P04_02, &r.r4P04_03, &r.r4P04_04});
    row(spelling, QT_TR_NOOP("Voice Crossing"), ui->pageVoiceCrossing, 1, {&r.r4P14_01});
    auto *leading = rulesModel->addGroup(tr("Voice Leading"), 25);
    row(leading, QT_TR_NOOP("Parallel 5ths"), ui->pageParallel5ths, 2, {&r.r4P10_01});
    row(leading, QT_TR_NOOP("Parallel 8ves"), ui->pageParallel8ves, 2, {&r.r4P11_01});
    row(leading, QT_TR_NOOP("Parallel Unison"), ui->pageParallelUnison, 2, {&r.r4P20_01});
    row(leading, QT_TR_NOOP("Hidden 5ths"), ui->pageHiddenFifths, 1, {&r.r4P12_01});
    row(leading, QT_TR_NOOP("Hidden 8ves"), ui->pageHidden8ves, 1, {&r.r4P21_01});
    row(leading, QT_TR_NOOP("Unequal 5ths"), ui->pageUnequal5ths, 1, {&r.r4P13_01});
    row(leading, QT_TR_NOOP("Voice Overlap"), ui->pageVoiceOverlapping, 1, {&r.r4P15_01});
    row(leading, QT_TR_NOOP("Contrary 5ths"), ui->pageContrary5ths, 2, {&r.r4P18_02});
    row(leading, QT_TR_NOOP("Contrary 8ves"), ui->pageContary8ves, 2, {&r.r4P18_01});
    row(leading, QT_TR_NOOP("Chord Resolution: Leading-tone"), ui->pageLeadingTone, 2, {&r.r4P16_01});
    row(leading, QT_TR_NOOP("Chord Resolution: 7ths"), ui->pageChordal7ths, 2, {&r.r4P17_01});
    row(leading, QT_TR_NOOP("Chord Resolution: Cad64"), ui->pageCadential64, 1, {&r.r4P22_01});
    row(leading, QT_TR_NOOP("Chord Resolution: Aug6"), ui->pageNoOptions, 1, {&r.r4P23_01, &r.r4P23_02, &r.r4P23_03});
    row(leading, QT_TR_NOOP("Chord Resolution: bII"), ui->pageNoOptions, 1, {&r.r4P23_04});
    row(leading, QT_TR_NOOP("Chord Preparation: 7th"), ui->pagePrepChordal7ths, 1, {&r.r4P17_02});
    row(leading, QT_TR_NOOP("Chord Preparation: Cad64"), ui->pagePrepCadential64, 1, {&r.r4P17_03});
    row(leading, QT_TR_NOOP("Cross Relations"), ui->pageCrossRelations, 1, {&r.r4P19_01});
    row(leading, QT_TR_NOOP("Melodic Leaps: Aug/Dim"), ui->pageMelodicAugDim, 1, {&r.r4P40_04});
    row(leading, QT_TR_NOOP("Melodic Leaps: Maximum"), ui->pageMelodicMaximum, 1, {&r.r4P40_08});
    row(leading, QT_TR_NOOP("Melodic Leaps: 7ths"), ui->pageMelodic7ths, 1, {&r.r4P40_06});

    // The model is set after all rows are in it, so that expandAll below finds both groups.
    ui->rulesTree->setModel(rulesModel);
    // One delegate serves both check box columns. A view does not take ownership of its delegates,
    // so owner must be the parent that deletes them.
    auto *checkBoxes = new TCenteredCheckBox(owner);
    ui->rulesTree->setItemDelegateForColumn(TPartWritingEditorRulesModel::EnabledColumn, checkBoxes);
    ui->rulesTree->setItemDelegateForColumn(TPartWritingEditorRulesModel::MarkColumn, checkBoxes);
    ui->rulesTree->setItemDelegateForColumn(TPartWritingEditorRulesModel::DeductionColumn,
                                            new TSpinBoxDelegate(1, 100, owner));
    ui->rulesTree->expandAll();

    // The marking binder gets the whole marking record and the tree's model besides its single
    // fields. A leaf binder that is never bound does nothing and reports nothing, so a field added
    // to the record but not bound here would neither appear on the form nor be saved from it.
    TPartWriting::Scoring::ParamsGui &marking = guis.marking;
    marking.option = &blob.marking;
    marking.rulesModel = rulesModel;
    marking.spellingMax.bind(&blob.marking.spellingMax, ui->marking_spelling_spin);
    marking.spellingMax1.bind(&blob.marking.spellingMax1, ui->marking_spelling_spin1);
    marking.spellingMax2.bind(&blob.marking.spellingMax2, ui->marking_spelling_spin2);
    marking.spellingMax3.bind(&blob.marking.spellingMax3, ui->marking_spelling_spin3);
    marking.vlMax.bind(&blob.marking.vlMax, ui->marking_vl_spin);
    marking.vlMax1.bind(&blob.marking.vlMax1, ui->marking_vl_spin1);
    marking.vlMax2.bind(&blob.marking.vlMax2, ui->marking_vl_spin2);
    marking.vlMax3.bind(&blob.marking.vlMax3, ui->marking_vl_spin3);
    marking.assignZeroVl.bind(&blob.marking.assignZeroVl, ui->marking_vl0_checkbox);
    marking.assignZeroVlErrors.bind(&blob.marking.assignZeroVlErrors, ui->marking_vl0_spin);

    TPartWriting::FeedbackGui &feedback = guis.feedback;
    feedback.option = &blob.feedback;
    feedback.scoreInDrill.bind(&blob.feedback.scoreInDrill, ui->fb_score_in_drill_cb);
    feedback.errorName.bind(&blob.feedback.errorName, ui->fb_error_name_cb);
    feedback.errorLocationVoice.bind(&blob.feedback.errorLocationVoice, ui->fb_error_location_voice_cb);
    feedback.errorDetailTip.bind(&blob.feedback.errorDetailTip, ui->fb_error_detail_tip_cb);
    feedback.ruleDefinitions.bind(&blob.feedback.ruleDefinitions, ui->fb_rule_definitions_cb);

    guis.spellingUpperVoices.bind(&r.r4P01_01.option1, ui->opt_4P01_01_1);
    // The place in the list decides the voice: with two combos per voice, the tenor's lowest pitch
    // is at index 4 and its highest at 5. Swapped entries would still compile, but would tie one
    // voice's limit to another voice's combo.
    guis.ranges.bind(&r.r4P02.option1,
                     {ui->opt_4P02_1_sop_low, ui->opt_4P02_1_sop_high, ui->opt_4P02_1_alt_low, ui->opt_4P02_1_alt_high,
                      ui->opt_4P02_1_ten_low, ui->opt_4P02_1_ten_high, ui->opt_4P02_1_bas_low, ui->opt_4P02_1_bas_high});
    guis.sopranoAlto.bind(&r.r4P03_01.option1, ui->opt_4P03_01_1);
    guis.altoTenor.bind(&r.r4P03_01.option2, ui->opt_4P03_01_2);
    guis.tenorBass.bind(&r.r4P03_01.option3, ui->opt_4P03_01_3);
    guis.compoundTritones.bind(&r.r4P03_03.option1, ui->opt_4P03_03_1);
    // This binder takes its option and widget through its constructor instead of a bind call. The
    // assignment overwrites the member in place, so its address stays the same and pointers to it
    // held by a group remain valid.
    guis.largestInterval = TPartWriting::ComboGui(&r.r4P03_02.option1, ui->opt_4P03_02_1);

    // From here each line ties one option of the rule set to its widget on the form, page by
    // page: the runs look alike as lists of widgets, and what they do is these two binders.
    const auto check = [&guis](TPartWriting::CheckBoxOption &option, QCheckBox *box) { guis.addCheckBox(&option, box); };
    // Both helpers take the option by non-const reference and pass on its address, so they must be
    // given the option inside the rule set itself. With a local copy the widget would edit an
    // object that is gone when this function returns.
    const auto combo = [&guis](TPartWriting::ComboBoxOption &option, QComboBox *box) { guis.addComboBox(&option, box); };

    TPartWriting::R_4P04_01 &root = r.r4P04_01;
    check(root.option1, ui->opt_4P04_01_1);
    check(root.option2, ui->opt_4P04_01_2);
    check(root.option3, ui->opt_4P04_01_3);
    check(root.option4, ui->opt_4P04_01_4);
    check(root.option5, ui->opt_4P04_01_5);
    check(root.option6, ui->opt_4P04_01_6);
    // Some options are wrapped in a larger one; the box is then tied to the inner option member,
    // as here and for 7ai, 13a, 13ai and 13b.
    check(root.option7a_v2.option, ui->opt_4P04_01_7a);
    check(root.option7ai.option, ui->opt_4P04_01_7ai);
    check(root.option7b, ui->opt_4P04_01_7b);
    check(root.option8, ui->opt_4P04_01_8);
    check(root.option9, ui->opt_4P04_01_9);
    check(root.option10, ui->opt_4P04_01_10);
    check(root.option11, ui->opt_4P04_01_11);
    check(root.option10a, ui->opt_4P04_01_10a);
    check(root.option12a, ui->opt_4P04_01_12a);
    check(root.option12b, ui->opt_4P04_01_12b);
    check(root.option12c, ui->opt_4P04_01_12c);
    check(root.option13a.option, ui->opt_4P04_01_13a);
    check(root.option13ai.option, ui->opt_4P04_01_13ai);
    check(root.option13b.option, ui->opt_4P04_01_13b);
    check(root.option14, ui->opt_4P04_01_14);
    check(root.option15a, ui->opt_4P04_01_15a);
    check(root.option15b, ui->opt_4P04_01_15b);

    TPartWriting::R_4P04_02 &third = r.r4P04_02;
    // Options 1b and 4 of this rule are not single check boxes, so they go through addTable with
    // their own widgets.
    guis.addTable(&third.option1b, ui->opt_4P04_02_1b);
    check(third.option2a, ui->opt_4P04_02_2a);
    check(third.option2b, ui->opt_4P04_02_2b);
    check(third.option2bi, ui->opt_4P04_02_2bi);
    check(third.option2bii, ui->opt_4P04_02_2bii);
    check(third.option3a, ui->opt_4P04_02_3a);
    check(third.option3b, ui->opt_4P04_02_3b);
    check(third.option3bi, ui->opt_4P04_02_3bi);
    guis.addTable(&third.option4, ui->opt_4P04_02_4);
    check(third.option5, ui->opt_4P04_02_5);
    check(third.option5a, ui->opt_4P04_02_5a);
    check(third.option5b, ui->opt_4P04_02_5b);
    check(third.option6, ui->opt_4P04_02_6);
    check(third.option6a, ui->opt_4P04_02_6a);
    check(third.option7, ui->opt_4P04_02_7);
    // The seventh-chord boxes are entries of option 8, by their place in its list; 8d and 8f
    // have no box.
    QList<TPartWriting::CheckBoxOption> &sevenths = third.option8.subOptions;
    // The index follows the letter, a being 0, so e is 4 and l is 11; places 3 and 5 are skipped.
    // The pointers lead into the list's own storage, so the list must not be replaced or resized
    // once it is wired, or the binders would point at freed entries.
    check(sevenths[0], ui->opt_4P04_02_8a);
    check(sevenths[1], ui->opt_4P04_02_8b);
    check(sevenths[2], ui->opt_4P04_02_8c);
    check(sevenths[4], ui->opt_4P04_02_8e);
    check(sevenths[6], ui->opt_4P04_02_8g);
    check(sevenths[7], ui->opt_4P04_02_8h);
    check(sevenths[8], ui->opt_4P04_02_8i);
    check(sevenths[9], ui->opt_4P04_02_8j);
    check(sevenths[10], ui->opt_4P04_02_8k);
    // Index 11 needs at least twelve entries in the list. QList checks the range of [] only by an
    // assertion, which release builds normally leave out.
    check(sevenths[11], ui->opt_4P04_02_8l);

    TPartWriting::R_4P04_03 &fifth = r.r4P04_03;
    check(fifth.option1, ui->opt_4P04_03_1);
    check(fifth.option1a, ui->opt_4P04_03_1a);
    check(fifth.option2, ui->opt_4P04_03_2);
    check(fifth.option2a, ui->opt_4P04_03_2a);
    check(fifth.option3, ui->opt_4P04_03_3);
    check(fifth.option4, ui->opt_4P04_03_4);
    check(fifth.option4b, ui->opt_4P04_03_4b);
    check(r.r4P04_04.option1, ui->opt_4P04_04_1);

    TPartWriting::R_4P05_02 &omission = r.r4P05_02;
    check(omission.option1a, ui->opt_4P05_02_1a);
    check(omission.option1ai, ui->opt_4P05_02_1ai);
    check(omission.option1aii, ui->opt_4P05_02_1aii);
    // Entries of option 1c by their place in its list; 1cii and 1civ have no box.
    QList<TPartWriting::CheckBoxOption> &rootSevenths = omission.option1c.subOptions;
    check(rootSevenths[0], ui->opt_4P05_02_1ci);
    check(rootSevenths[2], ui->opt_4P05_02_1ciii);
    check(rootSevenths[4], ui->opt_4P05_02_1cv);
    check(rootSevenths[5], ui->opt_4P05_02_1cvi);
    check(rootSevenths[6], ui->opt_4P05_02_1cvii);
    check(rootSevenths[7], ui->opt_4P05_02_1cviii);
    check(rootSevenths[8], ui->opt_4P05_02_1cix);
    // Here the numeral no longer gives the place: cix is at index 8 and cxii follows directly at
    // 9. Take the index from the order of the list, not from the widget's name.
    check(rootSevenths[9], ui->opt_4P05_02_1cxii);
    // Option 1d has both a switch of its own and a list of two entries, so it needs three
    // bindings: the inner option for 1d and entries 0 and 1 for 1di and 1dii.
    check(omission.option1d.option, ui->opt_4P05_02_1d);
    check(omission.option1d.subOptions[0], ui->opt_4P05_02_1di);
    check(omission.option1d.subOptions[1], ui->opt_4P05_02_1dii);
    check(omission.option1fi, ui->opt_4P05_02_1fi);
    check(omission.option1fii, ui->opt_4P05_02_1fii);

    check(r.r4P05_03.option1, ui->opt_4P05_03_1);
    check(r.r4P05_03.option1a, ui->opt_4P05_03_1a);
    // This rule belongs to the Doubling row of the tree, although 4P05_03 just above has the
    // Tripling row.
    check(r.r4P05_05.option1a, ui->opt_4P05_05_1a);
    check(r.r4P05_05.option1b, ui->opt_4P05_05_1b);

    combo(r.r4P10_01.option1, ui->opt_4P10_01_1);
    check(r.r4P11_01.option1, ui->opt_4P11_01_1);

    // The hidden fifths and hidden octaves pages are alike: two boxes, each with three
    // choices of parts.
    const auto hidden = [&check, &combo](auto &rule, QCheckBox *box1, const std::array<QComboBox *, 3> &parts1,
                                         QCheckBox *box2, const std::array<QComboBox *, 3> &parts2) {
        // The rule's type is deduced, so the two rules need no common base, only members with
        // these names; a missing one stops the build. The arrays have a fixed length of three, but
        // a shorter list would be filled up with null pointers, leaving those options unbound.
        check(rule.option1, box1);
        combo(rule.option1a, parts1[0]);
        combo(rule.option1b, parts1[1]);
        combo(rule.option1c, parts1[2]);
        check(rule.option2, box2);
        combo(rule.option2a, parts2[0]);
        combo(rule.option2b, parts2[1]);
        combo(rule.option2c, parts2[2]);
    };
    hidden(r.r4P12_01, ui->opt_4P12_01_1, {ui->opt_4P12_01_1a, ui->opt_4P12_01_1b, ui->opt_4P12_01_1c},
           ui->opt_4P12_01_2, {ui->opt_4P12_01_2a, ui->opt_4P12_01_2b, ui->opt_4P12_01_2c});

    // Binding treats all these boxes alike, whatever their level. That 1ai depends on 1a, and 1a
    // on 1, is set up only in registerNestedCheckBoxes.
    TPartWriting::R_4P13_01 &unequal = r.r4P13_01;
    check(unequal.option1, ui->opt_4P13_01_1);
    check(unequal.option1a, ui->opt_4P13_01_1a);
    check(unequal.option1ai, ui->opt_4P13_01_1ai);
    check(unequal.option1b, ui->opt_4P13_01_1b);
    check(unequal.option1bi, ui->opt_4P13_01_1bi);
    check(unequal.option1c, ui->opt_4P13_01_1c);
    check(unequal.option1ci, ui->opt_4P13_01_1ci);
    check(unequal.option1d, ui->opt_4P13_01_1d);
    check(unequal.option1di, ui->opt_4P13_01_1di);
    check(unequal.option1f, ui->opt_4P13_01_1f);
    check(unequal.option1fi, ui->opt_4P13_01_1fi);
    check(unequal.option2, ui->opt_4P13_01_2);
    check(unequal.option2a, ui->opt_4P13_01_2a);
    check(unequal.option2ai, ui->opt_4P13_01_2ai);

    TPartWriting::R_4P16_01 &leadingTone = r.r4P16_01;
    check(leadingTone.option1, ui->opt_4P16_01_1);
    check(leadingTone.option2, ui->opt_4P16_01_2);
    check(leadingTone.option2a, ui->opt_4P16_01_2a);
    check(leadingTone.option3, ui->opt_4P16_01_3);
    check(leadingTone.option3b, ui->opt_4P16_01_3b);
    check(leadingTone.option3c.option, ui->opt_4P16_01_3c);
    check(leadingTone.option3d.option, ui->opt_4P16_01_3d);
    check(leadingTone.option4, ui->opt_4P16_01_4);
    check(leadingTone.option4a, ui->opt_4P16_01_4a);
    check(leadingTone.option4b, ui->opt_4P16_01_4b);
    check(leadingTone.option5.option, ui->opt_4P16_01_5);
    check(leadingTone.option6, ui->opt_4P16_01_6);

    // The name differs from sevenths above, which is still in scope and refers to the list of the
    // doubling rule.
    TPartWriting::R_4P17_01 &sevenths7 = r.r4P17_01;
    check(sevenths7.option1, ui->opt_4P17_01_1);
    check(sevenths7.option2, ui->opt_4P17_01_2);
    check(sevenths7.option2a, ui->opt_4P17_01_2a);
    check(sevenths7.option2ai, ui->opt_4P17_01_2ai);
    TPartWriting::R_4P17_02 &preparation = r.r4P17_02;
    check(preparation.option1a, ui->opt_4P17_02_1a);
    check(preparation.option1b, ui->opt_4P17_02_1b);
    check(preparation.option1c, ui->opt_4P17_02_1c);
    check(preparation.option1ci, ui->opt_4P17_02_1ci);
    check(preparation.option1d, ui->opt_4P17_02_1d);
    check(preparation.option1di, ui->opt_4P17_02_1di);
    check(preparation.option2a, ui->opt_4P17_02_2a);
    check(preparation.option2b, ui->opt_4P17_02_2b);
    check(preparation.option2c, ui->opt_4P17_02_2c);
    check(r.r4P17_03.option1, ui->opt_4P17_03_1);
    check(r.r4P17_03.option2, ui->opt_4P17_03_2);

    // The numbers run against the tree here: 4P18_01 is the Contrary 8ves row with a combo, and
    // 4P18_02 the Contrary 5ths row with a check box.
    combo(r.r4P18_01.option1, ui->opt_4P18_01_1);
    check(r.r4P18_02.option1, ui->opt_4P18_02_1);
    combo(r.r4P20_01.option1, ui->opt_4P20_01_1);

    TPartWriting::R_4P19_01 &crossRelations = r.r4P19_01;
    check(crossRelations.option1a, ui->opt_4P19_01_1a);
    check(crossRelations.option1b, ui->opt_4P19_01_1b);
    check(crossRelations.option1c, ui->opt_4P19_01_1c);
    check(crossRelations.option1d, ui->opt_4P19_01_1d);
    check(crossRelations.option1e, ui->opt_4P19_01_1e);

    hidden(r.r4P21_01, ui->opt_4P21_01_1, {ui->opt_4P21_01_1a, ui->opt_4P21_01_1b, ui->opt_4P21_01_1c},
           ui->opt_4P21_01_2, {ui->opt_4P21_01_2a, ui->opt_4P21_01_2b, ui->opt_4P21_01_2c});
    check(r.r4P22_01.option1, ui->opt_4P22_01_1);

    TPartWriting::R_4P40_04 &augDim = r.r4P40_04;
    check(augDim.option1, ui->opt_4P40_04_1);
    check(augDim.option2, ui->opt_4P40_04_2);
    check(augDim.option2a, ui->opt_4P40_04_2a);
    check(augDim.option3a, ui->opt_4P40_04_3a);
    check(augDim.option3b, ui->opt_4P40_04_3b);
    check(augDim.option4a, ui->opt_4P40_04_4a);
    check(augDim.option4b, ui->opt_4P40_04_4b);
    check(augDim.option5, ui->opt_4P40_04_5);
    check(augDim.option6, ui->opt_4P40_04_6);
    check(r.r4P40_06.option1, ui->opt_4P40_06_1);
    check(r.r4P40_08.option1, ui->opt_4P40_08_1);
    // The model is already set on the tree and is a child of owner, so the caller may keep the
    // pointer but must not delete it.
    return rulesModel;
}

// Each call names a box and the boxes directly below it. The nesting comes from these calls alone,
// not from the widgets' names: opt_4P04_01_10a, for one, is registered under no other box.
void TPartWritingRulesetEditor::registerNestedCheckBoxes(Ui::PartWritingRulesetEditor &form,
                                                         TPartWriting::NestedCheckBoxMap &map)
{
    Ui::PartWritingRulesetEditor *ui = &form;
    map.add(ui->opt_4P04_01_7a, {ui->opt_4P04_01_7ai});
    map.add(ui->opt_4P04_01_13a, {ui->opt_4P04_01_13ai});
    map.add(ui->opt_4P04_02_2b, {ui->opt_4P04_02_2bi, ui->opt_4P04_02_2bii});
    map.add(ui->opt_4P04_02_3b, {ui->opt_4P04_02_3bi});
    map.add(ui->opt_4P04_02_5, {ui->opt_4P04_02_5a, ui->opt_4P04_02_5b});
    map.add(ui->opt_4P04_02_6, {ui->opt_4P04_02_6a});
    map.add(ui->opt_4P04_03_1, {ui->opt_4P04_03_1a});
    map.add(ui->opt_4P04_03_2, {ui->opt_4P04_03_2a});
    map.add(ui->opt_4P04_03_4, {ui->opt_4P04_03_4b});
    map.add(ui->opt_4P05_02_1a, {ui->opt_4P05_02_1ai, ui->opt_4P05_02_1aii});
    map.add(ui->opt_4P05_02_1d, {ui->opt_4P05_02_1di, ui->opt_4P05_02_1dii});
    map.add(ui->opt_4P05_03_1, {ui->opt_4P05_03_1a});
    // Deeper levels take one call per level: box 1 governs 1a, and the next call makes 1a govern
    // 1ai. The same holds for 2, 2a and 2ai.
    map.add(ui->opt_4P13_01_1,
            {ui->opt_4P13_01_1a, ui->opt_4P13_01_1b, ui->opt_4P13_01_1c, ui->opt_4P13_01_1d, ui->opt_4P13_01_1f});
    map.add(ui->opt_4P13_01_1a, {ui->opt_4P13_01_1ai});
    map.add(ui->opt_4P13_01_1b, {ui->opt_4P13_01_1bi});
    map.add(ui->opt_4P13_01_1c, {ui->opt_4P13_01_1ci});
    map.add(ui->opt_4P13_01_1d, {ui->opt_4P13_01_1di});
    map.add(ui->opt_4P13_01_1f, {ui->opt_4P13_01_1fi});
    map.add(ui->opt_4P13_01_2, {ui->opt_4P13_01_2a});
    map.add(ui->opt_4P13_01_2a, {ui->opt_4P13_01_2ai});
    map.add(ui->opt_4P16_01_2, {ui->opt_4P16_01_2a});
    map.add(ui->opt_4P16_01_3, {ui->opt_4P16_01_3b, ui->opt_4P16_01_3c, ui->opt_4P16_01_3d});
    map.add(ui->opt_4P16_01_4, {ui->opt_4P16_01_4a, ui->opt_4P16_01_4b});
    map.add(ui->opt_4P17_01_2, {ui->opt_4P17_01_2a});
    map.add(ui->opt_4P17_01_2a, {ui->opt_4P17_01_2ai});
    map.add(ui->opt_4P17_02_1c, {ui->opt_4P17_02_1ci});
    map.add(ui->opt_4P17_02_1d, {ui->opt_4P17_02_1di});
}

void TPartWritingRulesetEditor::prepareNewRecord(TPartWritingRuleset &) const
{
    // Everything else, the type version included, comes from the default rule set.
}

// The form's own retranslateUi may set a window title from the form, so the blank title has to be
// set after it.
void TPartWritingRulesetEditor::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
}

// Both arguments are ignored; the handler works from the row it remembered and the tree's current
// row. A group row has no valid parent, so leaving one saves nothing. Going from Range to Spacing
// saves, while leaving Chord Spelling: Bass does not, since its page is pageNoOptions.
void TPartWritingRulesetEditor::rulesTree_selectionChanged(const QItemSelection &, const QItemSelection &)
{
    qCDebug(lcRulesetEditor) << "rulesTree_selectionChanged:" << "showing" << showing << "shownNum" << shownNum
                             << "index" << ui->rulesTree->currentIndex();
    // With showing set, nothing is saved and the page stays. showRules sets the remembered row and
    // the page itself, and a save at that point could store widgets that are only partly loaded.
    if (showing)
        return;
    // Leaving a page of options saves them; the move goes on whatever the save says, since
    // a failure has shown its message.
    if (currentRuleIndex.isValid() && currentRuleIndex.parent().isValid()
        && ui->ruleOptionsStacked->currentWidget() != ui->pageNoOptions)
        scrapeRuleset();
    // Until this line the member still names the row being left, which the test above relies on.
    // Updating it earlier would decide about saving from the new row while the old page is still
    // on show.
    currentRuleIndex = ui->rulesTree->currentIndex();
    showRuleOptions();
}

// Builds the document to be saved from two sources: the options come from the widgets by way of
// blob, while the states of the rule rows live only in the tree's model and are merged in
// afterwards.
QJsonObject TPartWritingRulesetEditor::scrapeRules()
{
    // The widgets must be stored before the document is taken, or it would hold the values from
    // before the edits.
    guis.store();
    QJsonObject document = blob.document();
    const QString ruleSettingsKey = blob.ruleSet.key();
    // toObject gives a separate object, so the merged result has to be inserted back under the
    // same key; without that the changes to the rows would be lost. If the key is absent, the
    // merge starts from an empty object.
    QJsonObject ruleSettings = document.value(ruleSettingsKey).toObject();
    TPartWriting::mergeRuleSettings(rulesModel->ruleStates(), ruleSettings);
    document.insert(ruleSettingsKey, ruleSettings);
    return document;
}

// Falls back to pageNoOptions when there is no current rule row or the row has no page, so the
// stack never keeps showing the options of a rule that is no longer selected.
void TPartWritingRulesetEditor::showRuleOptions()
{
    QWidget *page = ui->pageNoOptions;
    if (const TPartWritingEditorRulesModel::RuleRow *row = TPartWritingEditorRulesModel::rowNode(currentRuleIndex)) {
        if (row->page)
            page = row->page;
    }
    ui->ruleOptionsStacked->setCurrentWidget(page);
}

// Refills the whole editor from one rule set. The order matters: blob before the binders that read
// it, the check boxes before the nesting that depends on them, and the tree's rows before its
// place is restored and its columns are sized.
void TPartWritingRulesetEditor::showRules(const QJsonObject &rules, bool editableRuleset, int rowCount)
{
    // The tree's place is taken before anything is reloaded, so that it can be given back once the
    // new states are in.
    const TRulesTreePlace place = rulesTreePlace(ui->rulesTree);
    blob.load(rules);
    guis.setEnabled(editableRuleset);
    guis.load();
    // This has to follow both calls above. Enabling the binders also enables boxes such as 7ai
    // whose upper box 7a may be unchecked, and whether 7a is checked is known only after the load.
    nestedChecks.reapply();
    rulesModel->setEditable(editableRuleset);
    // Enabled, Mark and Deduction go straight from the JSON into the model, from the same section
    // that scrapeRules writes them to. A missing section gives an empty map.
    rulesModel->loadRuleStates(rules.value(blob.ruleSet.key()).toObject().toVariantMap());

    restoreRulesTreePlace(ui->rulesTree, place);
    // The remembered row is taken again after the restore, so that the next selection change
    // judges the row now current, and the page is matched to it.
    currentRuleIndex = ui->rulesTree->currentIndex();
    showRuleOptions();
    sizeRulesTreeColumns(ui->rulesTree, dpiScaleForWidget(this));

    // With no rule set in the list all four areas are disabled, whatever the editable flag says.
    const bool listed = rowCount > 0;
    // Marking and feedback follow the rule set's editable flag too: a read-only rule set is
    // never stored, so its widgets offer no edits that would be dropped.
    ui->markingGroup->setEnabled(listed && editableRuleset);
    ui->feedbackGroup->setEnabled(listed && editableRuleset);
    // The tree and the pages depend on listed alone, so a read-only rule set can still be browsed.
    // With three rule sets and a read-only one on show, the tree works while marking and feedback
    // are off. Enabling the stack does not undo guis.setEnabled(false), because Qt keeps a widget
    // disabled that was disabled explicitly.
    ui->rulesTree->setEnabled(listed);
    ui->ruleOptionsStacked->setEnabled(listed);
}
