#include "forms/admin/rulesets/part_writing_ruleset_editor.h"

#include "ui_part_writing_ruleset_editor.h"

#include "forms/admin/rulesets/part_writing_editor_rules_model.h"
#include "forms/admin/rulesets/ruleset_editor_logging_p.h"
#include "forms/admin/rulesets/rules_tree_layout.h"
#include "widget/delegates/centered_check_box.h"
#include "widget/delegates/spin_box_delegate.h"
#include "widget/forms/dpi_scale.h"

#include <QtWidgets/QScrollArea>

#include <cmath>

TPartWritingRulesetEditor::TPartWritingRulesetEditor(TAppSession *session, int rulesetNum, QWidget *parent)
    : TRulesetEditorController(session, RulesetType, editorTexts(), rulesetNum, parent)
    , ui(std::make_unique<Ui::PartWritingRulesetEditor>())
{
    ui->setupUi(this);
    startEditing({ui->rulesetList, ui->rulesetName, ui->rulesetDesc, ui->rulesetNameGroup, ui->btnNew,
                  ui->btnDelete, ui->btnCopy});

    const double s = dpiScaleForWidget(this);
    ui->ruleOptionsStacked->setMinimumHeight(parent ? parent->height() * 60 / 100 : int(std::lround(150 * s)));
    ui->rulesTree->setMinimumWidth(int(std::lround(450 * s)));

    // The option pages stand on a white ground without frames of their own.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    for (int page = 0; page < ui->ruleOptionsStacked->count(); ++page) {
        for (QScrollArea *area : ui->ruleOptionsStacked->widget(page)->findChildren<QScrollArea *>()) {
            area->setFrameShape(QFrame::NoFrame);
            if (QWidget *content = area->widget()) {
                content->setPalette(white);
                if (content->layout())
                    content->layout()->setContentsMargins(0, 0, 0, 0);
            }
        }
    }

    rulesModel = buildRulesTree(*ui, blob, guis, this);
    connect(ui->rulesTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TPartWritingRulesetEditor::rulesTree_selectionChanged);
    readRulesets();
}

TPartWritingRulesetEditor::~TPartWritingRulesetEditor() = default;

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

TPartWritingEditorRulesModel *TPartWritingRulesetEditor::buildRulesTree(Ui::PartWritingRulesetEditor &form,
                                                                        TPartWriting::Blob &blob,
                                                                        TPartWriting::BlobGuis &guis, QObject *owner)
{
    Ui::PartWritingRulesetEditor *ui = &form;
    auto *rulesModel = new TPartWritingEditorRulesModel(owner);
    TPartWriting::RuleSet &r = blob.ruleSet;
    const auto row = [rulesModel](TPartWritingEditorRulesModel::RuleGroup *group, const char *text, QWidget *page,
                                  int deduction, const QList<TPartWriting::RuleBase *> &rules) {
        rulesModel->addRow(group, tr(text), page, deduction, rules);
    };
    auto *spelling = rulesModel->addGroup(tr("Chord Spelling"), 0);
    row(spelling, QT_TR_NOOP("Chord Spelling: Upper Voices"), ui->pageSpellingUpperVoices, 2, {&r.r4P01_01});
    row(spelling, QT_TR_NOOP("Chord Spelling: Bass"), ui->pageNoOptions, 2, {&r.r4P01_02});
    row(spelling, QT_TR_NOOP("Range"), ui->pageRange, 2, {&r.r4P02});
    row(spelling, QT_TR_NOOP("Spacing"), ui->pageSpacing, 1, {&r.r4P03_01, &r.r4P03_02, &r.r4P03_03});
    row(spelling, QT_TR_NOOP("Tripling"), ui->pageTripling, 1, {&r.r4P05_03});
    row(spelling, QT_TR_NOOP("Omission: Root, 3rd, 7th"), ui->pageNoOptions, 2, {&r.r4P05_01});
    row(spelling, QT_TR_NOOP("Omission: Chordal 5ths"), ui->pageOmissions, 1, {&r.r4P05_02});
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

    ui->rulesTree->setModel(rulesModel);
    auto *checkBoxes = new TCenteredCheckBox(owner);
    ui->rulesTree->setItemDelegateForColumn(TPartWritingEditorRulesModel::EnabledColumn, checkBoxes);
    ui->rulesTree->setItemDelegateForColumn(TPartWritingEditorRulesModel::MarkColumn, checkBoxes);
    ui->rulesTree->setItemDelegateForColumn(TPartWritingEditorRulesModel::DeductionColumn,
                                            new TSpinBoxDelegate(1, 100, owner));
    ui->rulesTree->expandAll();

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
    return rulesModel;
}

void TPartWritingRulesetEditor::prepareNewRecord(TPartWritingRuleset &) const
{
    // Everything else, the type version included, comes from the default rule set.
}

void TPartWritingRulesetEditor::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
}

void TPartWritingRulesetEditor::rulesTree_selectionChanged(const QItemSelection &, const QItemSelection &)
{
    qCDebug(lcRulesetEditor) << "rulesTree_selectionChanged:" << "showing" << showing << "shownNum" << shownNum
                             << "index" << ui->rulesTree->currentIndex();
    if (showing)
        return;
    // Leaving a page of options saves them; the move goes on whatever the save says, since
    // a failure has shown its message.
    if (currentRuleIndex.isValid() && currentRuleIndex.parent().isValid()
        && ui->ruleOptionsStacked->currentWidget() != ui->pageNoOptions)
        scrapeRuleset();
    currentRuleIndex = ui->rulesTree->currentIndex();
    showRuleOptions();
}

QJsonObject TPartWritingRulesetEditor::scrapeRules()
{
    guis.store();
    QJsonObject document = blob.document();
    const QString ruleSettingsKey = blob.ruleSet.key();
    QJsonObject ruleSettings = document.value(ruleSettingsKey).toObject();
    TPartWriting::mergeRuleSettings(rulesModel->ruleStates(), ruleSettings);
    document.insert(ruleSettingsKey, ruleSettings);
    return document;
}

void TPartWritingRulesetEditor::showRuleOptions()
{
    QWidget *page = ui->pageNoOptions;
    if (const TPartWritingEditorRulesModel::RuleRow *row = TPartWritingEditorRulesModel::rowNode(currentRuleIndex)) {
        if (row->page)
            page = row->page;
    }
    ui->ruleOptionsStacked->setCurrentWidget(page);
}

void TPartWritingRulesetEditor::showRules(const QJsonObject &rules, bool editableRuleset, int rowCount)
{
    const TRulesTreePlace place = rulesTreePlace(ui->rulesTree);
    blob.load(rules);
    guis.setEnabled(editableRuleset);
    guis.load();
    nestedChecks.reapply();
    rulesModel->setEditable(editableRuleset);
    rulesModel->loadRuleStates(rules.value(blob.ruleSet.key()).toObject().toVariantMap());

    restoreRulesTreePlace(ui->rulesTree, place);
    currentRuleIndex = ui->rulesTree->currentIndex();
    showRuleOptions();
    sizeRulesTreeColumns(ui->rulesTree, dpiScaleForWidget(this));

    const bool listed = rowCount > 0;
    // Marking and feedback follow the rule set's editable flag too: a read-only rule set is
    // never stored, so its widgets offer no edits that would be dropped.
    ui->markingGroup->setEnabled(listed && editableRuleset);
    ui->feedbackGroup->setEnabled(listed && editableRuleset);
    ui->rulesTree->setEnabled(listed);
    ui->ruleOptionsStacked->setEnabled(listed);
}
