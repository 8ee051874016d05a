/*
 * Fills one window with lesson pages and reports navigation as signals. The show methods set up
 * the bar for their kind of page, then hand over to showContent(), which loads the page, sizes the
 * window once and shows it; showEvent() then fits it to the anchor and the screen. For a lessons
 * course, setLessonList() has to fill the drop-down before showCourseLesson() selects a row in it.
 * Navigating through the bar or closing the window stops all sound first.
 */
#include "forms/lesson_viewer.h"

#include "ui_lesson_viewer.h"

#include "core/int_text_list.h"
#include "forms/lesson_viewer_log_p.h"
#include "sound/audio/audio_system.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_properties.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtGui/QShowEvent>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>

#include <cmath>

Q_LOGGING_CATEGORY(lcLessonViewer, "kd.forms.lesson_viewer")

namespace {

// Rounds to the nearest pixel instead of truncating: 800 x 600 at a scale of 1.25 gives 1000 x
// 750.
QSize scaledSize(int width, int height, double scale)
{
    return QSize(int(std::lround(width * scale)), int(std::lround(height * scale)));
}

void stopAllSound()
{
    TAudioSystem::instance()->stopAll();
}

} // namespace

TLessonViewer::TLessonViewer(QWidget *parent, QWidget *anchor)
    : TKoldarShowForm(parent, defaultDialogFlags)
    , mAnchor(anchor)
    , ui(std::make_unique<Ui::TLessonViewer>())
{
    ui->setupUi(this);
    addButtonImages(this);
    setNoAdjustSize(this);
    ui->btnZoomIn->hide();
    ui->btnZoomOut->hide();
    connect(ui->btnPrint, &QToolButton::clicked, ui->lesson, &TLessonWidget::pagePrint);
    connect(ui->btnZoomIn, &QToolButton::clicked, ui->lesson, &TLessonWidget::zoomIn);
    connect(ui->btnZoomOut, &QToolButton::clicked, ui->lesson, &TLessonWidget::zoomOut);
    // Whichever button of the box is clicked, the runner gets the same signal as from Next, which
    // showWithButton() hides.
    connect(ui->drillButtons, &QDialogButtonBox::clicked, this, [this] {
        stopAllSound();
        Q_EMIT nextLesson();
    });
}

TLessonViewer::~TLessonViewer() = default;

TLessonWidget *TLessonViewer::lessonWidget() const
{
    return ui->lesson;
}

void TLessonViewer::showLesson(const QString &title, const QString &url, const QString &html,
                               const QString &nextText, bool previousEnabled, int terminology, bool printVisible)
{
    ui->comboLessons->hide();
    ui->btnPrint->setVisible(printVisible);
    ui->btnPrint->setEnabled(true);
    ui->btnNext->setText(nextText);
    ui->btnPrevious->setEnabled(previousEnabled);
    ui->drillButtons->hide();
    showContent(title, url, html, terminology);
}

void TLessonViewer::showPreview(const QString &title, const QString &url, const QString &html, int terminology)
{
    ui->comboLessons->hide();
    ui->btnNext->hide();
    ui->btnPrevious->hide();
    ui->drillButtons->hide();
    ui->btnPrint->show();
    ui->btnPrint->setEnabled(true);
    showContent(title, url, html, terminology);
}

// When the row changes, setCurrentIndex() runs on_comboLessons_currentIndexChanged() before the
// page is loaded, so a receiver of selectLesson() can be entered while this call is still under
// way.
void TLessonViewer::showCourseLesson(const QString &title, const QString &url, const QString &html,
                                     bool nextEnabled, bool previousEnabled, int position, int terminology)
{
    // Not blocked: a new position reaches the runner as a lesson choice.
    ui->comboLessons->setCurrentIndex(position);
    ui->btnPrint->show();
    ui->btnPrint->setEnabled(true);
    ui->btnNext->setEnabled(nextEnabled);
    ui->btnPrevious->setEnabled(previousEnabled);
    ui->drillButtons->hide();
    showContent(title, url, html, terminology);
}

void TLessonViewer::showWithButton(const QString &title, const QString &url, const QString &html,
                                   const QString &buttonText, int terminology)
{
    ui->comboLessons->hide();
    ui->btnPrint->hide();
    ui->btnNext->hide();
    ui->btnPrevious->hide();
    ui->drillButtons->show();
    if (QPushButton *submit = ui->drillButtons->button(TDrillButtonBox::Submit))
        submit->setText(buttonText);
    showContent(title, url, html, terminology);
}

void TLessonViewer::setLessonList(const TIntTextList &lessons)
{
    ui->comboLessons->setValueList(lessons);
    // A single lesson leaves nothing to choose, so the drop-down is shown but disabled.
    ui->comboLessons->setEnabled(lessons.size() > 1);
    ui->comboLessons->show();
    ui->btnNext->setText(tr("&Next"));
    ui->btnPrevious->setText(tr("&Previous"));
}

// A non-empty url wins and html is then ignored. Only the first call, whichever kind of page it
// shows, sets the window size; later calls keep the size the user may have chosen.
void TLessonViewer::showContent(const QString &title, const QString &url, const QString &html, int terminology)
{
    setWindowTitle(title);
    ui->lesson->setTerminology(terminology);
    const double scale = dpiScaleForDevice(this);
    if (!url.isEmpty()) {
        qCDebug(lcLessonViewer) << "LessonViewer: url" << url;
        ui->lesson->setMinimumSize(scaledSize(800, 600, scale));
        if (mFirstShow) {
            mFirstShow = false;
            const QScreen *shownOn = screen();
            const QRect available = shownOn ? shownOn->availableGeometry() : QRect();
            qCDebug(lcLessonViewer) << "LessonViewer: screenAvailable" << available;
            resize(ui->lesson->minimumWidth(), available.height() * 80 / 100);
        }
        ui->lesson->loadUrl(url);
    } else {
        qCDebug(lcLessonViewer) << "lesson display text";
        ui->lesson->setMinimumSize(scaledSize(600, 400, scale));
        if (mFirstShow) {
            mFirstShow = false;
            // The layout has to take in the lesson's new minimum size first; otherwise
            // minimumSize() could still give the window's old one.
            if (layout())
                layout()->activate();
            resize(minimumSize());
        }
        ui->lesson->showHtml(html);
    }
    ui->lesson->setFocus();
    qCDebug(lcLessonViewer) << "Lesson befor show" << geometry();
    show();
    qCDebug(lcLessonViewer) << "Lesson after show" << geometry();
    activateWindow();
}

void TLessonViewer::showEvent(QShowEvent *event)
{
    TKoldarShowForm::showEvent(event);
    // Moves first, because the overhang below is measured from the new position. Only y changes,
    // to 10 pixels under the anchor; the QPointer is null once the anchor is destroyed, and the
    // window is then not moved.
    if (mAnchor) {
        const QPoint anchorBottom = mAnchor->mapToGlobal(QPoint(mAnchor->width(), mAnchor->height()));
        move(x(), anchorBottom.y() + 10);
    }
    if (const QScreen *shownOn = screen()) {
        const int overhang = frameGeometry().bottom() - shownOn->availableGeometry().bottom();
        // A frame ending at 1100 on a screen usable down to 1039 overhangs by 61, so the window
        // gets 61 pixels shorter.
        if (overhang > 0)
            resize(width(), height() - overhang);
    }
}

void TLessonViewer::closeEvent(QCloseEvent *event)
{
    stopAllSound();
    TKoldarShowForm::closeEvent(event);
}

void TLessonViewer::on_btnNext_clicked()
{
    stopAllSound();
    Q_EMIT nextLesson();
}

void TLessonViewer::on_btnPrevious_clicked()
{
    stopAllSound();
    Q_EMIT previousLesson();
}

// Also runs when the program changes the row, not only on a user's choice; a combo box with no
// current item reports -1, which is passed on unchanged.
void TLessonViewer::on_comboLessons_currentIndexChanged(int index)
{
    qCWarning(lcLessonViewer) << "TLessonViewer.on_combo_indexChanged" << index;
    stopAllSound();
    Q_EMIT selectLesson(index);
}

void TLessonViewer::retranslateUi()
{
    ui->retranslateUi(this);
}
