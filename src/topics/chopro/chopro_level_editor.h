#pragma once

#include "topics/level_editor/level_editor.h"

#include <QtCore/QList>

#include <memory>

class QButtonGroup;
class TChoProLevel;

namespace Ui {
class TZChoProEditForm;
}

// The level editor of the chord progression topics, on two pages: the time signature, the
// length in bars or in chords, the number of cadences the length allows, the first chord
// symbol given, the key signatures and the chord-symbol style; then, per tonality, the
// chords, the cadences and (basic topic only) the vocabulary groups. Saving always shows the
// four voices and asks for the chord symbols.
class TZChoProLevelEditor : public TLevelEditor
{
    Q_OBJECT

public:
    explicit TZChoProLevelEditor(QWidget *parent = nullptr);
    ~TZChoProLevelEditor() override;

    void retranslateUi() override;
    void showLevel() override;
    void saveLevel() override;

    // The harmony chords the chord page offers for the basic or the advanced topic.
    static QList<int> offeredChords(bool advanced);
    // The text of the cadence count at index (0: one, the final cadence).
    static QString cadenceText(int index);

public Q_SLOTS:
    void timeSigs_clicked(int timeSigType);
    void lengthTypes_clicked();
    void length_valueChanged();
    void on_number_cadences_currentIndexChanged(int index);

private:
    TChoProLevel *progressionLevel() const;
    // The length ranges of the time signature and topic.
    void applyLengthRanges(int timeSigType);

    std::unique_ptr<Ui::TZChoProEditForm> ui;
    QButtonGroup *timeSigs = nullptr;
    QButtonGroup *lengthTypes = nullptr;
    bool advanced = false;
    bool updating = false;
};
