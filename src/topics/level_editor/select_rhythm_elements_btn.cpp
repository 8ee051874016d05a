/*
 * Builds a selector of picture buttons from the form: the constructor finds each element's button
 * by its object name, registers it in the group under the element's index, then swaps its text for
 * a scaled picture. From then on the exclusive group does the work, keeping at most one button
 * checked and passing the clicked id on as elementClicked.
 */
#include "topics/level_editor/select_rhythm_elements_btn.h"

#include "content/rhythm_gen/rhythm_elements.h"
#include "core/file/file_helpers.h"
#include "topics/level_editor/rhythm_element_picture.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"

#include "ui_select_rhythm_elements_btn.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace {

// The simple-time page has fewer, taller buttons (it holds the 5:4 and 7:4 tuplets).
constexpr double SimplePictureScale = 1.25;

} // namespace

TSelectRhythmElementsBtn::TSelectRhythmElementsBtn(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSelectRhythmElementsBtn>())
{
    mGroup.setExclusive(true);
    ui->setupUi(this);
    for (int index = 0; index < RhythmElementCount; ++index) {
        // The name carries the id: elementButton7 in the form becomes id 7. An index without a
        // button is passed over here and again in the loop below.
        if (auto *button = findChild<QPushButton *>(QStringLiteral("elementButton%1").arg(index)))
            mGroup.addButton(button, index);
    }
    // The group reports clicks but not setChecked, so preparing the buttons below emits nothing.
    connect(&mGroup, &QButtonGroup::idClicked, this, &TSelectRhythmElementsBtn::elementClicked);
    const double scale = dpiScaleForDevice(this);
    for (int index = 0; index < RhythmElementCount; ++index) {
        QAbstractButton *button = mGroup.button(index);
        if (!button)
            continue;
        // The codes name the buttons in the form only.
        button->setText(QString());
        auto *picture = new TLabelWidget;
        picture->setImageData(readFileBytes(rhythmElementPicturePath(index)));
        picture->setScale(ui->elementsSimple->isAncestorOf(button) ? SimplePictureScale * scale : scale);
        auto *layout = new QHBoxLayout;
        layout->addWidget(picture, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        // The picture and the layout are created without a parent; this call hands both to the
        // button, which deletes them with itself.
        button->setLayout(layout);
        button->setCheckable(true);
        button->setChecked(false);
        button->setFocusPolicy(Qt::NoFocus);
        // The style sheet's rules for checkable buttons apply only after a new polish.
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

TSelectRhythmElementsBtn::~TSelectRhythmElementsBtn() = default;
