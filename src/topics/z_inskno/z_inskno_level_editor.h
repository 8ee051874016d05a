#pragma once

#include "content/reference/instrument.h"
#include "topics/level_editor/level_editor.h"

#include <QtCore/QList>

#include <memory>

class TCheckBoxWrap;
class TLevelEditorInstrument;
class TZInsKnoLevel;

namespace Ui {
class TZInsKnoEditForm;
}

// The level editor of the instrument knowledge topic: the nine question types (the two on
// strings apart) and the level's instruments, from those that answer a knowledge question.
// The level's check guards starting and saving a level.
class TZInsKnoLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZInsKnoLevelEditor(QWidget *parent = nullptr);
    ~TZInsKnoLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

    // In question-type order.
    const QList<TCheckBoxWrap *> &questionBoxes() const { return mQuestionBoxes; }
    TLevelEditorInstrument *instrumentPage() const;
    const TInstrumentList &offeredInstruments() const { return mOffered; }

private:
    TZInsKnoLevel *knowledgeLevel() const;

    std::unique_ptr<Ui::TZInsKnoEditForm> ui;
    QList<TCheckBoxWrap *> mQuestionBoxes;
    TInstrumentList mOffered;
};
