/*
 * Each rhythm element has a check box and a picture label that share its index. A click first
 * settles the rule that the simple triplet and the compound quavers exclude each other, then
 * reports the element's number. The pictures are loaded when the widget is first shown.
 */
#include "topics/level_editor/select_rhythm_elements.h"

#include "content/rhythm_gen/rhythm_elements.h"
#include "core/file/file_helpers.h"
#include "topics/level_editor/rhythm_element_picture.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"

#include "ui_select_rhythm_elements.h"

#include <QtWidgets/QCheckBox>

namespace {

constexpr int SimpleTriplet = 7;
constexpr int CompoundQuavers = 10;
// Compound elements are wider: their pictures are drawn smaller.
constexpr double CompoundPictureScale = 0.75;

} // namespace

TSelectRhythmElements::TSelectRhythmElements(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSelectRhythmElements>())
{
    ui->setupUi(this);
    for (int index = 0; index < RhythmElementCount; ++index) {
        // The form must hold a check box and a label for each index below RhythmElementCount,
        // because the pointers found are used without a test.
        auto *check = findChild<QCheckBox *>(QStringLiteral("elementCheck%1").arg(index));
        auto *label = findChild<TLabelWidget *>(QStringLiteral("elementLabel%1").arg(index));
        mChecks.append(check);
        mLabels.append(label);
        // clicked is not emitted by setChecked(), so the changes made in elementClicked() do not
        // call it again.
        connect(check, &QCheckBox::clicked, this, &TSelectRhythmElements::elementClicked);
        check->setText(QString());
        label->setText(QString());
    }
    ui->tabWidget->setCurrentIndex(0);
}

TSelectRhythmElements::~TSelectRhythmElements() = default;

void TSelectRhythmElements::elementClicked()
{
    QCheckBox *triplet = mChecks.at(SimpleTriplet);
    QCheckBox *quavers = mChecks.at(CompoundQuavers);
    // The ticked one of the pair unticks and disables the other; if both are ticked, the triplet
    // wins. Both become available again once neither is ticked.
    if (triplet->isChecked()) {
        quavers->setChecked(false);
        quavers->setEnabled(false);
        mLabels.at(CompoundQuavers)->setEnabled(false);
    } else if (quavers->isChecked()) {
        triplet->setChecked(false);
        triplet->setEnabled(false);
        mLabels.at(SimpleTriplet)->setEnabled(false);
    } else {
        for (const int index : {SimpleTriplet, CompoundQuavers}) {
            mChecks.at(index)->setEnabled(true);
            mLabels.at(index)->setEnabled(true);
        }
    }
    // In a direct call there is no sender, so only the exclusion is applied and no signal goes
    // out.
    const QString name = sender() ? sender()->objectName() : QString();
    if (name.isEmpty())
        return;
    // The element number is the end of the object name: "elementCheck12" gives 12, while
    // "elementCheck7" has a letter before its last digit and gives 7.
    const bool twoDigits = name.size() >= 2 && name.at(name.size() - 2).isDigit();
    emit customElementClicked(name.right(twoDigits ? 2 : 1).toInt());
}

void TSelectRhythmElements::showEvent(QShowEvent *event)
{
    // Show events can come repeatedly; the flag limits reading and scaling the pictures to the
    // first.
    if (!mPicturesLoaded) {
        mPicturesLoaded = true;
        for (int index = 0; index < RhythmElementCount; ++index)
            mLabels.at(index)->setImageData(readFileBytes(rhythmElementPicturePath(index)));
        const double scale = dpiScaleForDevice(this);
        // The tab that holds a label decides its size: at a scale of 2, simple pictures use 2 and
        // compound ones 1.5.
        for (TLabelWidget *label : ui->tabSimple->findChildren<TLabelWidget *>())
            label->setScale(scale);
        for (TLabelWidget *label : ui->tabCompound->findChildren<TLabelWidget *>())
            label->setScale(CompoundPictureScale * scale);
    }
    QWidget::showEvent(event);
}
