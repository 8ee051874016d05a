#include "application/course_runner/activity_tool_bar.h"

#include "ui_activity_tool_bar.h"

#include "application/course_runner/question_runner_base.h"
#include "application/settings/program_settings.h"
#include "sound/instruments/screen_devices.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QtMath>
#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace {

const QString imageFolder = QStringLiteral(":/images/activity_toolbar/");

// The four image files of a button, each with "%1" for the product code where it has one.
struct TButtonImages
{
    QToolButton *button;
    const char *normalOff;
    const char *normalOn;
    const char *activeOff;
    const char *disabledOff;
};

QIcon buttonIcon(const TButtonImages &images, const QString &product)
{
    const auto file = [&product](const char *name) -> QString {
        const QString text = QString::fromLatin1(name);
        return imageFolder + (text.contains(QLatin1String("%1")) ? text.arg(product) : text);
    };
    QIcon icon;
    icon.addFile(file(images.normalOff), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(file(images.normalOn), QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(file(images.activeOff), QSize(), QIcon::Active, QIcon::Off);
    icon.addFile(file(images.disabledOff), QSize(), QIcon::Disabled, QIcon::Off);
    return icon;
}

// The numbers of a status text (a count, a score, a percentage) are given room for three
// digits of the widest: a label sized so keeps its width while they grow, and the controls
// beside it stay where they were.
constexpr int numberRoom = 3;

void keepRoomForNumbers(QLabel *label)
{
    const QString text = label->text();
    const QFontMetrics metrics = label->fontMetrics();
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    QString roomy;
    qsizetype digits = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i).isDigit()) {
            ++digits;
            continue;
        }
        if (digits > 0)
            roomy += QString(qMax<qsizetype>(digits, numberRoom), widest);
        digits = 0;
        if (i < text.size())
            roomy += text.at(i);
    }
    // The label's own margins come on top of its text (a label without a frame has no indent).
    const QMargins margins = label->contentsMargins();
    const int spare = margins.left() + margins.right() + 2 * label->margin();
    label->setMinimumWidth(text.isEmpty() ? 0 : spare + metrics.horizontalAdvance(roomy));
}

} // namespace

TActivityToolBar::TActivityToolBar(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TActivityToolbar>())
    , controllerGroup(new TButtonGroup(this))
{
    ui->setupUi(this);
    ui->textBox2Line1->clear();

    controllerGroup->addButton(ui->show_piano, TScreenDevices::Piano);
    controllerGroup->addButton(ui->show_guitar, TScreenDevices::Guitar);
    controllerGroup->addButton(ui->show_solfege, TScreenDevices::SolfegeLadder);
    controllerGroup->addButton(ui->show_piano_roll, TScreenDevices::PianoRoll);

    // The mixer button reaches on_midiMixerButton_clicked through the form's slot names.
    connect(ui->metronomeButton, &QToolButton::clicked, this, &TActivityToolBar::metronomeToggled);
    connect(ui->tempo, &TToolBarTempo::userSetTempo, this, &TActivityToolBar::userSetTempo);
    connect(ui->btnNextLevel, &QToolButton::clicked, this, &TActivityToolBar::nextLevel);
    connect(ui->btnPreviousLevel, &QToolButton::clicked, this, &TActivityToolBar::previousLevel);
    connect(controllerGroup, &QButtonGroup::idClicked, this, &TActivityToolBar::controllerButtonSelected);
    connect(ui->speakerButton, &QToolButton::clicked, this, &TActivityToolBar::speakerButtonClicked);

    setIcons();

    const double scale = dpiScaleForWidget(this);
    const QSize iconSize(qRound(24 * scale), qRound(24 * scale));
    for (QToolButton *button : findChildren<QToolButton *>())
        button->setIconSize(iconSize);
    ui->tempo->setMinimumWidth(int(160 * scale));

    setStatus(TActivityStatus());
}

TActivityToolBar::~TActivityToolBar() = default;

void TActivityToolBar::setIcons()
{
    const QString product = TProgramSettings::instance()->appNum() == 1 ? QStringLiteral("yar") : QStringLiteral("zen");
    const TButtonImages images[] = {
        {ui->btnNextLevel, "btn_levelup_normal.svg", "btn_levelup_click_%1.svg", "btn_levelup_over_%1.svg",
         "btn_levelup_disabled.svg"},
        {ui->btnPreviousLevel, "btn_leveldown_normal.svg", "btn_leveldown_click_%1.svg", "btn_leveldown_over_%1.svg",
         "btn_leveldown_disabled.svg"},
        {ui->metronomeButton, "btn_metronome_off.svg", "btn_metronome_on_%1.svg", "btn_metronome_over_%1.svg",
         "btn_metronome_disabled.svg"},
        {ui->show_piano, "btn_piano_off.svg", "btn_piano_on_%1.svg", "btn_piano_on_%1.svg", "btn_piano_disabled.svg"},
        {ui->show_guitar, "btn_guitar_off.svg", "btn_guitar_on_%1.svg", "btn_guitar_on_%1.svg", "btn_guitar_disabled.svg"},
        {ui->show_solfege, "btn_solfege_off.svg", "btn_solfege_on_%1.svg", "btn_solfege_on_%1.svg",
         "btn_solfege_disabled.svg"},
        {ui->show_piano_roll, "btn_piano_roll_off.svg", "btn_piano_roll_on_%1.svg", "btn_piano_roll_on_%1.svg",
         "btn_piano_roll_disabled.svg"},
        {ui->speakerButton, "btn_speaker_%1.svg", "btn_speaker_click_%1.svg", "btn_speaker_over_%1.svg",
         "btn_speaker_disabled.svg"},
        {ui->midiMixerButton, "btn_mixer_off.svg", "btn_mixer_on_%1.svg", "btn_mixer_on_%1.svg", "btn_mixer_disabled.svg"},
    };
    for (const TButtonImages &entry : images)
        entry.button->setIcon(buttonIcon(entry, product));

    const QPixmap clock(imageFolder + QStringLiteral("clock_%1.svg").arg(product));
    ui->wholeTimerImage->setPixmap(clock);
    ui->entryTimerImage->setPixmap(clock);
}

void TActivityToolBar::keepRowsHeight()
{
    // The boxes a status shows or hides, each measured with the style it is drawn in.
    ensurePolished();
    const QWidget *const boxes[] = {ui->levelUpDownBox, ui->textBox1,       ui->timers,        ui->textBox2,
                                    ui->tempoBox,       ui->controllersBox, ui->speakerButton, ui->midiMixerButton};
    int height = 0;
    for (const QWidget *box : boxes)
        height = qMax(height, box->sizeHint().height());
    // The status lines' box is always shown: held at that height, it keeps the toolbar as
    // tall as its tallest box whether that box is shown or not.
    ui->levelBox->setMinimumHeight(height);
}

void TActivityToolBar::setStatus(const TActivityStatus &status)
{
    keepRowsHeight();
    ui->activityLine1->setText(status.title);
    ui->activityLine2->setText(status.subtitle);
    ui->activityLine2->setToolTip(status.subtitleToolTip);
    if (!status.subtitleToolTip.isEmpty())
        window()->setAttribute(Qt::WA_AlwaysShowToolTips);

    ui->levelUpDownBox->setVisible(status.showLevelButtons);
    if (status.showLevelButtons) {
        ui->btnNextLevel->setEnabled(status.nextLevelEnabled);
        ui->btnPreviousLevel->setEnabled(status.previousLevelEnabled);
    }

    ui->timers->setVisible(status.showTimers);
    ui->timersLine->setVisible(status.showTimers);

    ui->textBox1Line1->setText(status.countText);
    ui->textBox1Line2->setText(status.scoreText);
    keepRoomForNumbers(ui->textBox1Line1);
    keepRoomForNumbers(ui->textBox1Line2);
    const bool textBox1Shown = !status.countText.isEmpty() || !status.scoreText.isEmpty();
    ui->textBox1->setVisible(textBox1Shown);
    ui->textBox1Line->setVisible(textBox1Shown);

    ui->textBox2Line2->setText(status.requiredText);
    ui->textBox2->setVisible(!status.requiredText.isEmpty());
    ui->textBox2Line->setVisible(!status.requiredText.isEmpty());

    ui->tempoBox->setVisible(status.showTempo);
    ui->tempoBoxLine->setVisible(status.showTempo);
    ui->tempo->setEnabled(status.tempoEnabled);

    ui->metronomeButton->setVisible(status.showTempo && status.showMetronome);
    ui->metronomeButton->setChecked(status.metronomeOn);

    ui->speakersLine->setVisible(status.showSpeaker || status.showMixer);
    ui->speakerButton->setVisible(status.showSpeaker);
    ui->midiMixerButton->setVisible(status.showMixer);

    if (status.showMixer && status.restoreMixer) {
        ui->midiMixerButton->setChecked(mixerOn);
        emit mixerButtonClicked(mixerOn);
    }

    if (status.hideControllers) {
        for (QAbstractButton *button : controllerGroup->buttons())
            button->hide();
        controllerGroup->setCheckedId(-1);
        ui->controllersBox->hide();
        ui->controllersBoxLine->hide();
    }
}

void TActivityToolBar::setQuestionRunner(QObject *runner)
{
    if (runner == questionRunner)
        return;
    // Connections of a destroyed runner are gone already; disconnecting them is harmless.
    for (const QMetaObject::Connection &connection : std::as_const(runnerConnections))
        disconnect(connection);
    runnerConnections.clear();
    questionRunner = runner;
    if (auto *questions = qobject_cast<TQuestionRunnerBase *>(runner))
        connectRunner(questions);
}

void TActivityToolBar::connectRunner(TQuestionRunnerBase *questions)
{
    if (TScreenDevices *devices = questions->controllerOwner()) {
        runnerConnections << connect(devices, &TScreenDevices::setControllerButtons, this,
                                     &TActivityToolBar::setControllerButtons)
                          << connect(this, &TActivityToolBar::controllerButtonSelected, devices,
                                     &TScreenDevices::selectController);
    }
    runnerConnections << connect(this, &TActivityToolBar::userSetTempo, questions, &TQuestionRunnerBase::setTempo)
                      << connect(this, &TActivityToolBar::metronomeToggled, questions,
                                 &TQuestionRunnerBase::setMetronome)
                      << connect(this, &TActivityToolBar::speakerButtonClicked, questions,
                                 &TQuestionRunnerBase::openSoundSettings)
                      << connect(this, &TActivityToolBar::mixerButtonClicked, questions,
                                 &TQuestionRunnerBase::showMixer)
                      << connect(questions, &TQuestionRunnerBase::hideMidiMixer, this, &TActivityToolBar::mixerHidden);
}

void TActivityToolBar::on_midiMixerButton_clicked(bool checked)
{
    mixerOn = checked;
    emit mixerButtonClicked(checked);
}

void TActivityToolBar::mixerHidden()
{
    ui->midiMixerButton->setChecked(false);
    emit mixerButtonClicked(false);
}

void TActivityToolBar::setControllerButtons(bool piano, bool guitar, bool solfege, bool pianoRoll, int current)
{
    ui->show_piano->setVisible(piano);
    ui->show_guitar->setVisible(guitar);
    ui->show_solfege->setVisible(solfege);
    ui->show_piano_roll->setVisible(pianoRoll);
    controllerGroup->setCheckedId(current);
    const bool anyShown = piano || guitar || solfege || pianoRoll;
    ui->controllersBox->setVisible(anyShown);
    ui->controllersBoxLine->setVisible(anyShown);
}

void TActivityToolBar::setWholeTimer(const QString &html)
{
    ui->wholeTimer->setText(html);
    ui->wholeTimerImage->setVisible(!html.isEmpty());
}

void TActivityToolBar::setWholeTimer()
{
    setWholeTimer(QString());
}

void TActivityToolBar::setEntryTimer(const QString &html)
{
    ui->entryTimer->setText(html);
    ui->entryTimerImage->setVisible(!html.isEmpty());
}

void TActivityToolBar::setEntryTimer()
{
    setEntryTimer(QString());
}
