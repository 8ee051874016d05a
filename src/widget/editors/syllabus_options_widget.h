#pragma once

#include "content/solfege/solfege_options.h"
#include "widget/controls/button_group.h"

#include <QtWidgets/QWidget>

#include <memory>

class TAppSession;
class TDrillOptions;

namespace Ui {
class syllabusOptionsWidget;
}

// The general drill options of a syllabus, a course or a level: rhythm terminology, the
// instrument, drum and metronome sounds, the part-writing and counterpoint rule sets with
// their answer checks, the keyboard and piano-roll labels, the solfege do style and
// syllables, and the playback controls, with previews of the chosen sounds. Edits one
// record in place: showOptions fills the controls, scrapeOptions copies back what differs
// and raises the record's change marks.
class TSyllabusOptionsWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool showForMain READ showForMain WRITE setShowForMain)

public:
    explicit TSyllabusOptionsWidget(QWidget *parent = nullptr);
    ~TSyllabusOptionsWidget() override;

    // Fills every choice list, each keeping its selected value.
    void fillChoices();
    // After a language change: the captions and lists again, the sounds staying chosen.
    void refreshChoices();
    // The session is kept (not owned): the rule sets and their editors are reached through it.
    void showOptions(TAppSession *session, const TDrillOptions &options, bool showMixer);
    void scrapeOptions(TDrillOptions &options);
    // Hiding leaves only the rhythm terminology and the playback.
    void setAdvancedHidden(bool hidden);
    bool showForMain() const;
    void setShowForMain(bool on) { setAdvancedHidden(on); }

public Q_SLOTS:
    void on_btnCPRulesetManage_clicked();
    void on_btnParWriRulesetManage_clicked();
    void on_btnPlayDrumExample_clicked();
    void on_btnPlayDrumTapExample_clicked();
    void on_btnPlayDrumTapBothExample_clicked();
    void on_btnPlayInstrumentSoundExample_clicked();
    void on_btnPlayMetronomeSoundExample_clicked();
    void on_btnSolfegeSyllables_clicked();
    void on_mixerAvailable_currentIndexChangedInt(int index);
    void doStyle_clicked();
    void rhythmUS_UK_clicked();

private:
    void applyLanguageRule();
    void applyRhythmRule(bool usWasUnchecked);
    void fillRulesetCombo(int rulesetType);

    std::unique_ptr<Ui::syllabusOptionsWidget> ui;
    // Button ids are the do styles.
    TButtonGroup doStyleGroup;
    TSolfegeOptions solfegeOptions;
    bool syllablesEdited = false;
    TAppSession *session = nullptr;
};
