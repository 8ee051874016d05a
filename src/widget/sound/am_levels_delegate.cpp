/*
 * Gives each cell of the table an editor that suits its column and carries values between that
 * editor and the model. createEditor chooses the widget, going by the row's mode when a pitch is
 * edited; the later callbacks look at the widget's type instead of repeating that choice. Columns
 * past ShapeColumn go to QItemDelegate. Combo cells use two roles, an index for editing and a text
 * for display, while spin boxes store one number.
 */
#include "widget/sound/am_levels_delegate.h"

#include "sound/audio/tone_gen.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QSpinBox>

Q_LOGGING_CATEGORY(lcLevelsDelegate, "kd.widget.levels_delegate")

namespace {

enum Column { LevelColumn = 0, PitchColumn = 1, ModeColumn = 2, ShapeColumn = 3 };

// Mode 1 is the position of "Multiplier" in mModes, so the two must change together. Data that is
// missing or not a number reads as 0 and counts as a note number.
bool isMultiplierRow(const QModelIndex &index)
{
    return index.sibling(index.row(), ModeColumn).data(Qt::EditRole).toInt() == 1;
}

void storeComboChoice(QComboBox *combo, QAbstractItemModel *model, const QModelIndex &index)
{
    const int current = combo->currentIndex();
    // The index goes in first and the text second, under different roles; a model that merges the
    // two would be left with the text only, and setEditorData could not restore the choice. With
    // no entry selected the combo reports -1, stored as 0.
    model->setData(index, current < 0 ? 0 : current, Qt::EditRole);
    model->setData(index, combo->currentText(), Qt::DisplayRole);
}

} // namespace

AMLevelsDelegate::AMLevelsDelegate(QObject *parent)
    : QItemDelegate(parent)
    , mModes{QStringLiteral("Note number"), QStringLiteral("Multiplier")}
    , mShapes{QStringLiteral("Sine"), QStringLiteral("Square"), QStringLiteral("Triangle"), QStringLiteral("Sawtooth"),
              QStringLiteral("Noise")}
{
    // Names run from note 0 to 120 without gaps, so a combo index is the MIDI number itself: index
    // 60 is note 60.
    for (int n = 0; n <= 120; ++n)
        mNoteNames.append(midiNoteName(n));
}

QWidget *AMLevelsDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    qCDebug(lcLevelsDelegate) << "CreateEditor" << index.row() << index.column();
    switch (index.column()) {
    case LevelColumn: {
        auto *spin = new QSpinBox(parent);
        spin->setRange(0, 100);
        return spin;
    }
    case PitchColumn: {
        // The mode is read as the editor opens, so a row switched to multiplier gets its spin box
        // at the next edit.
        if (isMultiplierRow(index)) {
            auto *spin = new QDoubleSpinBox(parent);
            spin->setRange(0.0, 100.0);
            return spin;
        }
        auto *combo = new QComboBox(parent);
        combo->addItems(mNoteNames);
        return combo;
    }
    case ModeColumn: {
        auto *combo = new QComboBox(parent);
        combo->addItems(mModes);
        return combo;
    }
    case ShapeColumn: {
        auto *combo = new QComboBox(parent);
        combo->addItems(mShapes);
        return combo;
    }
    default:
        return QItemDelegate::createEditor(parent, option, index);
    }
}

void AMLevelsDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    qCDebug(lcLevelsDelegate) << "setEditorData" << index.row() << index.column();
    if (index.column() > ShapeColumn) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(editor))
        spin->setValue(index.data(Qt::DisplayRole).toInt());
    else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor))
        spin->setValue(index.data(Qt::DisplayRole).toDouble());
    else if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setCurrentIndex(index.data(Qt::EditRole).toInt());
    else
        QItemDelegate::setEditorData(editor, index);
}

void AMLevelsDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    qCDebug(lcLevelsDelegate) << "setModelData" << index.row() << index.column();
    if (index.column() > ShapeColumn) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        // Parses text that is still being typed, so value() matches what the user entered.
        spin->interpretText();
        model->setData(index, spin->value(), Qt::EditRole);
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
        spin->interpretText();
        model->setData(index, spin->value(), Qt::EditRole);
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        storeComboChoice(combo, model, index);
    } else {
        QItemDelegate::setModelData(editor, model, index);
    }
}

void AMLevelsDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    qCDebug(lcLevelsDelegate) << "updateGeometry" << index.row() << index.column();
    if (index.column() > ShapeColumn) {
        QItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    editor->setGeometry(option.rect);
}
