/*
 * A combo box is filled with note-value names in American or British wording, and its item index
 * serves directly as the accuracy value, without conversion in either direction.
 */
#include "topics/level_editor/select_rhythm_accuracy.h"

#include "content/content_settings.h"

#include "ui_select_rhythm_accuracy.h"

#include <QtCore/QCoreApplication>

namespace {

// In the order of Tapping::Accuracy.
struct TAccuracyText {
    const char *american;
    const char *british;
};

// Reordering these rows would change the meaning of accuracy values already stored: index 2 is
// "16th note" or "semi quaver". The macro only marks the texts for translation; the lookup happens
// in the constructor, under the same context name.
constexpr TAccuracyText AccuracyTexts[] = {
    {QT_TRANSLATE_NOOP("TSelectRhythmAccuracy", "32nd note"),
     QT_TRANSLATE_NOOP("TSelectRhythmAccuracy", "demi semi quaver")},
    {QT_TRANSLATE_NOOP("TSelectRhythmAccuracy", "dotted 32nd note"),
     QT_TRANSLATE_NOOP("TSelectRhythmAccuracy", "dotted demi semi quaver")},
    {QT_TRANSLATE_NOOP("TSelectRhythmAccuracy", "16th note"),
     QT_TRANSLATE_NOOP("TSelectRhythmAccuracy", "semi quaver")},
    {QT_TRANSLATE_NOOP("TSelectRhythmAccuracy", "dotted 16th note"),
     QT_TRANSLATE_NOOP("TSelectRhythmAccuracy", "dotted semi quaver")},
    {QT_TRANSLATE_NOOP("TSelectRhythmAccuracy", "8th note"), QT_TRANSLATE_NOOP("TSelectRhythmAccuracy", "quaver")},
    {QT_TRANSLATE_NOOP("TSelectRhythmAccuracy", "Half extract's smallest rhythmic value"),
     QT_TRANSLATE_NOOP("TSelectRhythmAccuracy", "Half extract's smallest rhythmic value")},
};

} // namespace

TSelectRhythmAccuracy::TSelectRhythmAccuracy(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::formSelectRhythmAccuracy>())
{
    ui->setupUi(this);
    const bool american = TContentSettings::instance().americanRhythmNames;
    // Items that came with the form would shift the positions, so the list starts empty and the
    // first text gets index 0.
    ui->accuracy->clear();
    for (const TAccuracyText &text : AccuracyTexts)
        ui->accuracy->addItem(
            QCoreApplication::translate("TSelectRhythmAccuracy", american ? text.american : text.british));
}

TSelectRhythmAccuracy::~TSelectRhythmAccuracy() = default;

int TSelectRhythmAccuracy::accuracy() const
{
    return ui->accuracy->currentIndex();
}

void TSelectRhythmAccuracy::setAccuracy(int value)
{
    // An index of -1 leaves nothing selected, and accuracy() then returns -1.
    ui->accuracy->setCurrentIndex(value);
}
