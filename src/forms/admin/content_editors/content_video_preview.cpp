/*
 * Shows one extract's web video in a dialog that the constructor sets up completely: caption,
 * player and play bar are filled from the extract, which may be null. A language change writes the
 * caption again from the same extract, which the dialog shares for as long as it lives.
 */
#include "forms/admin/content_editors/content_video_preview.h"

#include "ui_content_video_preview.h"

#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "topics/drill/extract_video_link.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_placement.h"
#include "widget/help/help_system.h"

#include <cmath>

TContentVideoPreview::TContentVideoPreview(const QSharedPointer<TContentExtract> &extract, QWidget *parent)
    : TKoldarForm(parent, Qt::WindowFlags())
    , extract(extract)
    , ui(std::make_unique<Ui::ContentVideoPreview>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Preview: ") + (extract ? extract->name.text() : QString()));
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    setSizeHint(preferredSize(dpiScaleForWidget(this)));
    if (extract) {
        if (const auto video = videoLink(*extract))
            ui->player->loadVideo(*video, false);
    }
    ui->playControls->setVideoPlayer(ui->player);
    ui->playControls->setExtract(extract);
}

TContentVideoPreview::~TContentVideoPreview() = default;

QSize TContentVideoPreview::preferredSize(double scale)
{
    // At scale 1 the height comes to 662.5 and becomes 663, at scale 2 it comes to 762.5 and
    // becomes 763; plain truncation would lose the half pixel.
    return QSize(1000, int(std::ceil(562.5 + 100.0 * scale)));
}

void TContentVideoPreview::showEvent(QShowEvent *event)
{
    fitToMainWindow(this, parentWidget() ? parentWidget()->window() : nullptr, storedSizeHint(), 20);
    TKoldarForm::showEvent(event);
}

void TContentVideoPreview::retranslateUi()
{
    // The generated call writes the form's own texts again, so the blank title and the caption
    // have to be set after it.
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    // The form's own caption is only a placeholder for the extract's.
    ui->windowCaption->setText(tr("Preview: ") + (extract ? extract->name.text() : QString()));
}

void TContentVideoPreview::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/video_preview.html"), QString());
}
