#pragma once

#include "widget/controls/group_box.h"

#include <memory>

class QAbstractButton;
class TButtonGroup;
class TLevelControllers;

namespace Ui {
class select_controllers;
}

// The entry controllers a level offers (on-screen keyboard, guitar, solfege ladder, MIDI
// device, piano roll), the one the drill starts with, and whether other entry is switched
// off while they are used. The button ids are the controller numbers of the level block.
// Pages hide controllers their topic cannot use; a hidden controller is never stored.
class TSelectControllers : public TGroupBox
{
    Q_OBJECT
    Q_PROPERTY(bool showGuitar READ showGuitar WRITE setShowGuitar)
    Q_PROPERTY(bool showPiano READ showPiano WRITE setShowPiano)
    Q_PROPERTY(bool showPianoRoll READ showPianoRoll WRITE setShowPianoRoll)
    Q_PROPERTY(bool showSolfege READ showSolfege WRITE setShowSolfege)
    Q_PROPERTY(bool showMidiIn READ showMidiIn WRITE setShowMidiIn)
    Q_PROPERTY(bool showDisable READ showDisable WRITE setShowDisable)

public:
    explicit TSelectControllers(QWidget *parent = nullptr);
    ~TSelectControllers() override;

    void showControllers(const TLevelControllers &block);
    // A disabled selector stores a level without controllers.
    void scrapeControllers(TLevelControllers &block) const;
    // Ids without a controller are ignored.
    void setControllerEnabled(int id, bool enabled);
    void setDisableOtherAllowed(bool allowed);

    bool showGuitar() const;
    void setShowGuitar(bool show);
    bool showPiano() const;
    void setShowPiano(bool show);
    bool showPianoRoll() const;
    void setShowPianoRoll(bool show);
    bool showSolfege() const;
    void setShowSolfege(bool show);
    bool showMidiIn() const;
    void setShowMidiIn(bool show);
    bool showDisable() const;
    void setShowDisable(bool show);

private slots:
    void controller_clicked(int id);

private:
    void applyDisableOtherRule();
    // Checks the first visible, enabled and checked controller's default, or none.
    void chooseDefault();
    bool showController(int id) const;
    void setShowController(int id, bool show);

    std::unique_ptr<Ui::select_controllers> ui;
    TButtonGroup *controllerGroup;
    TButtonGroup *defaultGroup;
    bool disableOtherAllowed = true;
};
