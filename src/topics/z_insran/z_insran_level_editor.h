#pragma once

#include "content/reference/instrument.h"
#include "topics/level_editor/level_editor.h"

#include <memory>

class QCheckBox;
class TLevelEditorInstrument;
class TZInsRanLevel;

namespace Ui {
class TZInsRanEditForm;
}

// The level editor of the instrument ranges topic: the two range types and the level's
// instruments, picked from those that have a key range with all four range texts.
class TZInsRanLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZInsRanLevelEditor(QWidget *parent = nullptr);
    ~TZInsRanLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

    QCheckBox *comfortableBox() const;
    QCheckBox *professionalBox() const;
    TLevelEditorInstrument *instrumentSelector() const;
    // The instruments offered, made once when the editor is built.
    const TInstrumentList &instrumentPool() const { return mPool; }

private:
    TZInsRanLevel *rangeLevel() const;

    std::unique_ptr<Ui::TZInsRanEditForm> ui;
    TInstrumentList mPool;
};
