/*
 * Previews an image and edits its zoom, alignment and shrink-to-fit settings, either for the image
 * item or for one question's link to it. Both constructors run setupUi, then initEditor, which
 * loads the picture and fills the alignment list, then showProperties, which needs that list. The
 * slots keep the preview in step with the controls. Nothing is stored until closeEvent, where a
 * non-null link decides which record receives the settings.
 */
#include "forms/admin/content_editors/content_image_editor.h"

#include "ui_content_image_editor.h"

#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file_store.h"
#include "content/library/question_extract.h"
#include "core/task_result.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"
#include "widget/progress/long_running_task.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcContentImageEditor, "kd.admin.content_image_editor")

namespace {

// Covers Qt's horizontal alignment flags and drops the vertical ones: a stored 0x84 (centred both
// ways) becomes 0x04, AlignHCenter, which the list can match.
constexpr int AlignmentMask = 0x1f;
constexpr int PreviewMinimumWidth = 1000;

} // namespace

TContentImageEditor::TContentImageEditor(const QSharedPointer<TContentExtract> &extract, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , extract(extract)
    , ui(std::make_unique<Ui::ContentImageEditor>())
{
    ui->setupUi(this);
    initEditor();
    // There is nothing to fall back on when editing the item's own settings, so the choice is
    // hidden. The link stays null in this mode.
    ui->useDefaults->hide();
    ui->editControls->setEnabled(extract->isEditable());
    showProperties(extract->imageProperties);
}

TContentImageEditor::TContentImageEditor(const QSharedPointer<TQuestionExtract> &link,
                                         const QSharedPointer<TContentExtract> &extract, bool editable,
                                         QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , extract(extract)
    , link(link)
    , ui(std::make_unique<Ui::ContentImageEditor>())
{
    ui->setupUi(this);
    initEditor();
    const bool useDefaults = link->imageProperties.useDefaults;
    {
        // setupUi has already connected the slots by name, so the signal is blocked here; the
        // lines below set up the controls themselves.
        const QSignalBlocker blocker(ui->useDefaults);
        ui->useDefaults->setChecked(useDefaults);
    }
    showProperties(useDefaults ? extract->imageProperties : link->imageProperties);
    ui->editControls->setEnabled(!useDefaults);
    // This must come after the line that enables the controls for a link with its own settings, or
    // it would be undone.
    if (!editable) {
        ui->useDefaults->setEnabled(false);
        ui->editControls->setEnabled(false);
    }
}

TContentImageEditor::~TContentImageEditor() = default;

void TContentImageEditor::initEditor()
{
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Image size and alignment"));
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);

    const QByteArray data = loadImageData();
    const QSize size = ui->imageLabel->setImageData(data);
    int minimumHeight = 0;
    if (size.isValid() && !size.isEmpty()) {
        const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
        const double available = screen ? screen->availableGeometry().height() : 0.0;
        // Twice the image height, capped at 80% of the usable screen height. On 1040 usable
        // pixels, an image 300 high gives 600 and one 900 high gives 832. Without a valid image
        // the minimum stays 0.
        minimumHeight = std::min(2 * size.height(), int(std::round(available * 0.8)));
    }
    ui->scrollArea->setMinimumSize(PreviewMinimumWidth, minimumHeight);

    // Filling the list would otherwise fire the alignment slot before any settings are shown.
    const QSignalBlocker blocker(ui->alignment);
    TIntTextList alignments;
    alignments.add(Qt::AlignLeft, tr("Left"));
    alignments.add(Qt::AlignHCenter, tr("Center"));
    alignments.add(Qt::AlignRight, tr("Right"));
    ui->alignment->setValueList(alignments, Qt::AlignLeft);
}

QByteArray TContentImageEditor::loadImageData()
{
    TTaskResult result;
    QByteArray data;
    {
        // The inner block ends the progress task, and with it the progress connection, before an
        // error message can appear.
        TLongRunningTask task(this, tr("Fetching media"), true, 100);
        if (TContentFileStore *store = TContentFileStore::global())
            connect(store, &TContentFileStore::transferProgress, &task, &TLongRunningTask::setProgressPercent,
                    Qt::QueuedConnection);
        data = extract ? extract->loadBlob(result) : QByteArray();
    }
    if (!result.isOk() || data.isEmpty()) {
        // A successful load without data is turned into an error, so both cases are reported the
        // same way. The caller gets an empty array and the form still opens.
        if (result.isOk())
            result.setError(tr("The image has no data."), TErrorTypeNS::etGeneralError);
        qCDebug(lcContentImageEditor) << "loadImageData: failed" << result.fullMessage();
        errorResult(tr("Could not fetch image"), result);
        return {};
    }
    return data;
}

void TContentImageEditor::showProperties(const TContentImageProperties &properties)
{
    ui->zoom->setValue(properties.zoom);
    // setValue emits no signal when the value is unchanged, so the slot is called directly to make
    // sure that the scale and the percentage text are set.
    on_zoom_valueChanged(ui->zoom->value());
    ui->shrinkToFit->setChecked(properties.shrinkToFit);
    const int alignment = properties.alignment & AlignmentMask;
    {
        const QSignalBlocker blocker(ui->alignment);
        ui->alignment->setCurrentValue(alignment);
    }
    // The signal was blocked above, so the preview is aligned explicitly.
    alignImage(alignment);
}

void TContentImageEditor::alignImage(int alignment)
{
    ui->verticalLayout_2->setAlignment(ui->imageLabel, Qt::Alignment(alignment));
}

void TContentImageEditor::on_zoom_valueChanged(int value)
{
    // Zoom is a percentage on top of the screen scale: a scale of 1.5 at zoom 50 gives 0.75.
    ui->imageLabel->setScale(dpiScaleForWidget(this) * value / 100.0);
    ui->zoomAmount->setText(QStringLiteral("%1%").arg(value));
}

void TContentImageEditor::on_alignment_currentIndexChanged(int)
{
    alignImage(ui->alignment->currentValue() & AlignmentMask);
}

void TContentImageEditor::on_useDefaults_stateChanged(int state)
{
    const bool checked = state != Qt::Unchecked;
    ui->editControls->setEnabled(!checked);
    // Ticking the box replaces the shown values with the item's. Unticking leaves them in place as
    // the starting point for the link's own settings.
    if (checked && extract)
        showProperties(extract->imageProperties);
}

void TContentImageEditor::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/image_selections.html"), QString());
}

TContentImageProperties TContentImageEditor::shownProperties(bool useDefaults) const
{
    TContentImageProperties properties;
    properties.useDefaults = useDefaults;
    properties.zoom = ui->zoom->value();
    properties.alignment = ui->alignment->currentValue() & AlignmentMask;
    properties.shrinkToFit = ui->shrinkToFit->isChecked();
    return properties;
}

void TContentImageEditor::closeEvent(QCloseEvent *event)
{
    if (link) {
        // With the box ticked, a default-constructed value is stored and not a copy of the item's
        // settings on display.
        const TContentImageProperties properties =
            ui->useDefaults->isChecked() ? TContentImageProperties() : shownProperties(false);
        if (!(properties == link->imageProperties)) {
            link->imageProperties = properties;
            link->setModified();
        }
    } else if (extract && extract->isEditable()) {
        const TContentImageProperties properties = shownProperties(true);
        if (!(properties == extract->imageProperties)) {
            extract->imageProperties = properties;
            extract->setModified();
        }
    }
    event->accept();
    accept();
}

void TContentImageEditor::retranslateUi()
{
    // The percentage is set at run time, so it is saved before the form's texts are put back.
    const QString amount = ui->zoomAmount->text();
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Image size and alignment"));
    ui->zoomAmount->setText(amount);
    const QSignalBlocker blocker(ui->alignment);
    // Names are replaced by value, without refilling the list.
    ui->alignment->replaceValueName(Qt::AlignLeft, tr("Left"));
    ui->alignment->replaceValueName(Qt::AlignHCenter, tr("Center"));
    ui->alignment->replaceValueName(Qt::AlignRight, tr("Right"));
}
