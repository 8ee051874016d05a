#pragma once

#include "content/reference/instrument.h"
#include "topics/level_editor/level_editor.h"

#include <memory>

class TLevelEditorInstrument;
class TZInsRecLevel;

namespace Ui {
class TZInsRecEditForm;
}

// The level editor of the instrument recognition topic: the level's instruments picked
// from those that have recordings. The level's check guards starting and saving a level.
class TZInsRecLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZInsRecLevelEditor(QWidget *parent = nullptr);
    ~TZInsRecLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

    const TInstrumentList &offeredInstruments() const { return mOffered; }
    TLevelEditorInstrument *instrumentSelector() const;

private:
    TZInsRecLevel *recognitionLevel() const;

    TInstrumentList mOffered;
    std::unique_ptr<Ui::TZInsRecEditForm> ui;
};
