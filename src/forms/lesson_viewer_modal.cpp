/*
 * Runs one page as a modal dialog that is deleted afterwards. The static methods build the dialog
 * and pass it to run(), which blocks until the user leaves; the page is already requested in the
 * constructor. An empty button text selects the plain reading form, any other text the tall form
 * with printing.
 */
#include "forms/lesson_viewer_modal.h"

#include "ui_lesson_viewer_modal.h"

#include "application/i18n/i18n_system.h"
#include "application/settings/program_settings.h"
#include "forms/lesson_viewer_log_p.h"
#include "sound/audio/audio_system.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_properties.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <cmath>

TLessonViewerModal::TLessonViewerModal(const QString &url, const QString &title, const QString &buttonText,
                                       QWidget *parent)
    : TKoldarForm(parent, defaultDialogFlags)
    , ui(std::make_unique<Ui::TLessonViewerModal>())
{
    setNoAdjustSize(this);
    ui->setupUi(this);
    ui->btnZoomIn->hide();
    ui->btnZoomOut->hide();
    setWindowTitle(title);
    ui->btnNext->setText(buttonText.isEmpty() ? tr("&Close") : buttonText);
    ui->lesson->loadUrl(url);
    if (buttonText.isEmpty()) {
        // A page to read: at the size of the form, left through its own Close button (a
        // window manager may show no close button of its own) or the window's.
        ui->btnPrint->hide();
        return;
    }
    const double scale = dpiScaleForWidget(this);
    ui->lesson->setMinimumSize(int(std::lround(800 * scale)), int(std::lround(200 * scale)));
    // The parent's screen decides the height; a dialog without parent takes the primary one.
    const QScreen *shownOn = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = shownOn ? shownOn->availableGeometry() : QRect();
    qCDebug(lcLessonViewer) << "LessonViewer: screenAvailable" << available;
    // An available height of 1000 asks for a dialog 800 high; the width is the lesson's scaled
    // minimum, 1000 at a scale of 1.25.
    resize(ui->lesson->minimumWidth(), available.height() * 80 / 100);
    connect(ui->btnPrint, &QToolButton::clicked, ui->lesson, &TLessonWidget::pagePrint);
    connect(ui->btnZoomIn, &QToolButton::clicked, ui->lesson, &TLessonWidget::zoomIn);
    connect(ui->btnZoomOut, &QToolButton::clicked, ui->lesson, &TLessonWidget::zoomOut);
}

TLessonViewerModal::~TLessonViewerModal() = default;

TLessonWidget *TLessonViewerModal::lessonWidget() const
{
    return ui->lesson;
}

// Takes over the dialog, which has to come from new: exec() returns once it is closed, and
// deleteLater() frees it when control is back in the event loop. Callers must not use the pointer
// afterwards.
void TLessonViewerModal::run(TLessonViewerModal *dialog)
{
    dialog->exec();
    dialog->deleteLater();
}

void TLessonViewerModal::showPage(const QString &html, const QString &title, QWidget *parent)
{
    // A "data:" page is shown as text in the instruction style.
    run(new TLessonViewerModal(QStringLiteral("data:") + html, title, QString(), parent));
}

QString TLessonViewerModal::welcomeUrl(int appNum, bool staff)
{
    QString product;
    if (appNum == 1)
        product = QStringLiteral("yarvela");
    else if (appNum == 2)
        product = QStringLiteral("zentoria");
    // Checked before the staff choice, so number 3 gives an empty address for staff too, though
    // their page name holds no product.
    if (product.isEmpty())
        return QString();
    // The staff's page serves both products.
    const QString page = staff ? QStringLiteral("welcome_staff.html") : QStringLiteral("welcome_%1_stu.html").arg(product);
    // Nothing is put between the parts, so lessonsUrl() has to end with a slash.
    return Ti18nSystem::instance()->lessonsUrl() + QStringLiteral("html-display/") + page;
}

void TLessonViewerModal::showWelcome(QWidget *parent, bool staff)
{
    const QString url = welcomeUrl(TProgramSettings::instance()->appNum(), staff);
    // Returns before a dialog is built, so no empty window appears.
    if (url.isEmpty())
        return;
    run(new TLessonViewerModal(url, tr("Welcome!"), tr("&Start"), parent));
}

void TLessonViewerModal::showClosingPage(QWidget *parent)
{
    Q_UNUSED(parent)
}

void TLessonViewerModal::on_btnNext_clicked()
{
    // Stopped here and in closeEvent(), so sound from the page ends by the button and by the
    // window's close alike.
    TAudioSystem::instance()->stopAll();
    accept();
}

void TLessonViewerModal::closeEvent(QCloseEvent *event)
{
    TAudioSystem::instance()->stopAll();
    TKoldarForm::closeEvent(event);
}

void TLessonViewerModal::retranslateUi()
{
    ui->retranslateUi(this);
}
