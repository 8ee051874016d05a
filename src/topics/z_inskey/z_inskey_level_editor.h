#pragma once

#include "content/reference/instrument.h"
#include "topics/level_editor/level_editor.h"

#include <memory>

class QCheckBox;
class TLevelEditorInstrument;
class TZInsKeyLevel;

namespace Ui {
class TZInsKeyEditForm;
}

// The level editor of the instrument keys topic: the two question types and the level's
// instruments, from those with a key range. The level's check guards starting and saving
// a level.
class TZInsKeyLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZInsKeyLevelEditor(QWidget *parent = nullptr);
    ~TZInsKeyLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

    QCheckBox *commonKeyBox() const;
    QCheckBox *otherKeysBox() const;
    TLevelEditorInstrument *instrumentPage() const;
    const TInstrumentList &offeredInstruments() const { return mOffered; }

private:
    TZInsKeyLevel *keyLevel() const;

    std::unique_ptr<Ui::TZInsKeyEditForm> ui;
    TInstrumentList mOffered;
};
