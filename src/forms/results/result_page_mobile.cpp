/*
 * Shows the outcome of a drill on one page of a stack and replays the sounds that belong to it.
 * reset binds the page to a drill and undoes what the previous one set; then a show method picks
 * the page and the setters fill it. The show methods for scores and images first reset their
 * page's content, so the setters have to follow them. Playback rests on three sources, the user's
 * answer, the question and the correct answer, and both the play buttons and clicks on a notation
 * end in play, which chooses what to sound. The yes button stops the audio and emits finished.
 */
#include "forms/results/result_page_mobile.h"

#include "ui_result_page_mobile.h"

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "core/drill_settings.h"
#include "core/file/file_helpers.h"
#include "notation/controls/jazz_chord_grid.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_properties.h"
#include "widget/sound/guitar_tab.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

using namespace TNotationJustifyNS;

namespace {

// Feedback equal to this text says no more than the verdict does, so setCustomWidget treats it
// like an empty message.
const char *const incorrectGenericText = "Incorrect.";

// Cuts off the fraction instead of rounding: 136 at scale 1.2 is 163.2 and gives 163.
int scaled(double value, double scale)
{
    return int(value * scale);
}

// A clef given by the caller wins; ctNone asks the notes themselves for the clef that suits them.
int clefFor(const TMidiPlayList &notes, int clef)
{
    if (clef != TClefTypeNS::ctNone)
        return clef;
    return notes.bestClef(true, false, false, true);
}

// The part-label font for a caption shown as a part name.
void showPartCaption(TNotationPart *part, const QString &caption)
{
    part->partName = caption;
    part->partNameFont = TNotationFontRoleNS::FontPartLabel;
}

} // namespace

// Ends with reset(nullptr), so a new page is in the same state as one between two drills. Until a
// drill is set, showScoreOnePage and showGuitarTabPage return without switching the page.
TResultPageMobile::TResultPageMobile(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::ResultPageMobile>())
{
    ui->setupUi(this);
    clearMobileProperty(this);
    setProperty("scoreTwoCaptionSmall", false);
    setProperty("imagesCaptionSmall", false);

    // One slot serves all four views; notation_clicked finds out through sender() which one was
    // clicked.
    for (TNotation *view : {ui->scoreOne, ui->scoreTwoTop, ui->scoreTwoBottom, static_cast<TNotation *>(ui->jazz_chord_grid)})
        connect(view, &TNotation::Clicked, this, &TResultPageMobile::notation_clicked);

    const double s = dpiScaleForDevice(this);
    ui->topFrame->setMinimumSize(int(std::lround(400 * s)), int(std::lround(300 * s)));
    ui->titleSpacer->setMinimumWidth(scaled(60, s));
    for (QPushButton *button : {ui->btnReplayQuestion, ui->btnReplayAnswer, ui->btnReplaySinging})
        button->setMinimumWidth(scaled(100, s));

    // Has to be set before the reset at the end, which installs the event filter on this button.
    mYesButton = ui->btnYesDesktop;
    ui->btnYesMobile->hide();

    ui->scoreTwoTop->ScrollAreaFollow(ui->scoreTwoScroll);
    ui->scoreTwoBottom->ScrollAreaFollow(ui->scoreTwoScroll);

    const QByteArray tick = readFileBytes(QStringLiteral(":/images/misc_icons/tick.svg"));
    const QByteArray cross = readFileBytes(QStringLiteral(":/images/misc_icons/cross.svg"));
    // The icons are fixed to their places: the tick stands by the correct answer, the cross by the
    // user's.
    ui->scoreTwoTopIcon->setImageData(tick);
    ui->guitabCorrectIcon->setImageData(tick);
    ui->scoreTwoBottomIcon->setImageData(cross);
    ui->guitabYourAnswerIcon->setImageData(cross);

    // The on_..._clicked slots are connected by their names in setupUi. btnYes_clicked does not
    // follow that pattern and needs its own connect.
    connect(mYesButton, &QPushButton::clicked, this, &TResultPageMobile::btnYes_clicked);
    reset(nullptr);
}

// Defined here because the unique_ptr needs the complete Ui::ResultPageMobile to delete it, and
// only this source includes that header.
TResultPageMobile::~TResultPageMobile() = default;

// One page serves drill after drill, so a state that a setter changes for one drill has to be put
// back here, or the next drill shows it. The drill is only pointed to, never deleted by the page,
// and may be null.
void TResultPageMobile::reset(TDrill *drill)
{
    mDrill = drill;
    mIgnoreSpace = false;
    mTitleMinimumWidth = 400;
    mPlayAnswerSound = true;
    // An invalid size tells showResult to work out a new one.
    mPreferredSize = QSize();
    mCaptionsSmall = false;

    // Views and SMF objects are borrowed from the drill or the page. Clearing the pointers keeps
    // play and notation_clicked from reaching those of the previous drill.
    for (Source *source : {&mUser, &mQuestion, &mCorrect}) {
        source->notes.clear();
        source->smf = nullptr;
        source->view = nullptr;
        source->part = -1;
    }
    mQuestionExtract.reset();

    ui->btnPlayUserAnswer->hide();
    ui->btnPlayQuestion->hide();
    ui->btnPlayCorrectAnswer->hide();
    removeCustomWidget();
    ui->messageText->clear();
    setScoreTwoCaptions(tr("Correct answer"), tr("Your answer"));

    // Undoes setScoreTwoBottomMarks, setScoreTwoCaptionsVisible and setScoreTwoIconsVisible, each
    // of which can hide some of these. It follows setScoreTwoCaptions, which sets the visibility
    // of the bottom caption by its text.
    for (QWidget *widget : {static_cast<QWidget *>(ui->scoreTwoTopCaption), static_cast<QWidget *>(ui->scoreTwoBottomCaption),
                            static_cast<QWidget *>(ui->scoreTwoTopIcon), static_cast<QWidget *>(ui->scoreTwoBottomIcon),
                            static_cast<QWidget *>(ui->scoreTwoBottom)})
        widget->show();
    if (property("scoreTwoIconsVisible") != QVariant(true))
        setProperty("scoreTwoIconsVisible", true);
    setProperty("scoreTwoCaptionsSmall", false);

    ui->playMetronome->hide();
    ui->playMetronome->setChecked(false);
    for (QWidget *widget : {static_cast<QWidget *>(ui->scoreTwoMessageBottom), static_cast<QWidget *>(ui->scoreOneMessageBottom),
                            static_cast<QWidget *>(ui->bottomWidget), static_cast<QWidget *>(ui->btnReplayAnswer),
                            static_cast<QWidget *>(ui->btnReplayQuestion), static_cast<QWidget *>(ui->btnReplaySinging)})
        widget->hide();

    // Installing twice keeps one filter: Qt moves it to the front.
    mYesButton->installEventFilter(this);
    // removeItem hands the spacer back to the caller, so it is deleted here. The null makes later
    // resets skip this block.
    if (ui->bottomFixedSpacer) {
        ui->bottomLayout->removeItem(ui->bottomFixedSpacer);
        delete ui->bottomFixedSpacer;
        ui->bottomFixedSpacer = nullptr;
    }
    setMinimumSize(0, 0);
}

// False without a drill. evaluateLater plays no part here, unlike in the "correct" property that
// showResult sets.
bool TResultPageMobile::answerCorrect() const
{
    return mDrill && mDrill->correct;
}

// The zoom slots act on the two score pages only, so the methods that switch to another page hide
// the buttons.
void TResultPageMobile::setZoomButtonsVisible(bool visible)
{
    ui->btnZoomInNotation->setVisible(visible);
    ui->btnZoomOutNotation->setVisible(visible);
}

// >>> Page choice

void TResultPageMobile::showMessagePage(const QString &text, Qt::Alignment alignment)
{
    ui->pageMessage->setMinimumWidth(500);
    ui->pages->setCurrentWidget(ui->pageMessage);
    ui->messageText->setText(text);
    ui->messageText->setAlignment(alignment);
    setZoomButtonsVisible(false);
}

// Prepares an empty score; setScoreOneScore or setScoreOnePart then add the parts. Called after
// them, it would reset the view they filled.
void TResultPageMobile::showScoreOnePage(int meter, int reserved, const QString &beatGrouping,
                                         const QString &beamGrouping)
{
    Q_UNUSED(reserved)
    if (!mDrill)
        return;
    ui->pages->setCurrentWidget(ui->pageOneScore);
    setZoomButtonsVisible(true);
    // May be empty; preferOneScoreSize hides the label in that case.
    ui->scoreOneMessage->setText(mDrill->feedbackText);
    TNotation *view = ui->scoreOne;
    view->Reset();
    view->justified = JustifySingle;
    view->systemsVAlign = TNotationVAlignNS::VAlignMiddle;
    view->defaultMeter = meter;
    view->defaultBeatGrouping = beatGrouping;
    view->defaultBeamGrouping = beamGrouping;
    view->minimumAboveDefault = 0;
    view->minimumBelowDefault = 0;
    view->tempoFromScore = false;
    ui->scoreOneTapCounts->hide();
}

// Both views get the same margins, so that the two answers can be compared line by line.
// Justification is left to the setters: prepareScoreTwoView and setScoreTwoPartNotes choose it.
void TResultPageMobile::showScoreTwoPage()
{
    ui->pages->setCurrentWidget(ui->pageTwoScore);
    setZoomButtonsVisible(true);
    for (TNotation *view : {ui->scoreTwoTop, ui->scoreTwoBottom}) {
        view->Reset();
        view->MarginSet(0);
        view->measureMarginBottom = 0;
        view->measureMarginTop = 4;
        view->minimumAboveDefault = 0;
        view->minimumBelowDefault = 0;
        view->systemMarginBottom = 0;
        view->systemMarginTop = 0;
        view->tempoFromScore = false;
    }
    mCaptionsSmall = false;
    // The scroll area is kept between drills and would otherwise open where the last one was left.
    ui->scoreTwoScroll->verticalScrollBar()->setValue(0);
}

// Leaves the frame without a layout. resetImagesLayout has to follow, since addImage, addImageText
// and addImagesSpacer do nothing while there is none.
void TResultPageMobile::showImagesPage()
{
    ui->pages->setCurrentWidget(ui->pageImages);
    // Only direct children are collected, because each takes its own children with it. A full
    // search would list those too, and qDeleteAll would delete them a second time.
    const QList<QWidget *> children = ui->pageImagesFrame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
    delete ui->pageImagesFrame->layout();
    setZoomButtonsVisible(false);
}

void TResultPageMobile::showGuitarTabPage(const QString &correctCaption, const QStringList &correctStrings,
                                          const QString &yourCaption, const QStringList &yourStrings)
{
    if (!mDrill)
        return;
    // QStringList::value gives an empty string past the end, so a list of four fills the first
    // four places and leaves the last two empty; entries after the sixth are ignored.
    const auto stringsOf = [](TGuitarTab *tab, const QStringList &texts) {
        tab->setStrings(texts.value(0), texts.value(1), texts.value(2), texts.value(3), texts.value(4),
                        texts.value(5));
    };
    ui->pages->setCurrentWidget(ui->pageGuiSym);
    ui->guitabCorrectLabel->setText(correctCaption);
    stringsOf(ui->guitabCorrect, correctStrings);
    // A correct answer would only repeat the upper tab, so the user's tab is shown and filled for
    // a wrong one alone.
    const bool wrong = !mDrill->correct;
    ui->guitabYourAnswerLabel->setVisible(wrong);
    ui->guitabYourAnswer->setVisible(wrong);
    ui->guitabYourAnswerIcon->setVisible(wrong);
    if (wrong) {
        ui->guitabYourAnswerLabel->setText(yourCaption);
        stringsOf(ui->guitabYourAnswer, yourStrings);
    }
    setZoomButtonsVisible(false);
}

// Takes over the widget: the stack becomes its parent and removeCustomWidget deletes it later, so
// the caller must not. A null widget just removes the present custom page.
void TResultPageMobile::setCustomWidget(QWidget *widget, const QString &caption)
{
    // Without a caption the drill's answer and message decide the page.
    if (caption.isEmpty() && !mDrill)
        return;
    removeCustomWidget();
    if (!widget)
        return;
    const QString message = mDrill ? mDrill->feedbackText : QString();
    // mDrill can be used here because an empty caption without a drill has already returned.
    // Example without a caption: a wrong answer with the feedback "Incorrect." shows the bare
    // widget, while any other non-empty feedback for it is put in a label above the widget.
    const bool plain = caption.isEmpty()
        && (mDrill->correct || mDrill->evaluateLater || message.isEmpty()
            || message == QLatin1String(incorrectGenericText));
    if (plain) {
        ui->pages->addWidget(widget);
        ui->pages->setCurrentWidget(widget);
        mCustomPage = widget;
    } else {
        // The wrapper owns the label and the widget, so deleting mCustomPage removes all three.
        auto *page = new QWidget(this);
        page->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(caption.isEmpty() ? message : caption, page);
        label->setObjectName(QStringLiteral("customWidgetCaption"));
        label->setWordWrap(true);
        layout->addWidget(label);
        // A widget of fixed height gets the stretch and is aligned to the top left, so spare room
        // stays below it instead of centring it. Other widgets grow into the room themselves.
        if (widget->sizePolicy().verticalPolicy() == QSizePolicy::Fixed)
            layout->addWidget(widget, 1, Qt::AlignLeft | Qt::AlignTop);
        else
            layout->addWidget(widget, 0);
        ui->pages->addWidget(page);
        ui->pages->setCurrentWidget(page);
        mCustomPage = page;
    }
    setZoomButtonsVisible(false);
    // Zero makes showResult leave the minimum width of the title alone.
    mTitleMinimumWidth = 0;
    // The widget may be a notation itself or contain one; with several inside, only the first one
    // found answers clicks.
    auto *view = qobject_cast<TNotation *>(widget);
    if (!view)
        view = widget->findChild<TNotation *>();
    // UniqueConnection keeps a view that is already connected from starting playback twice per
    // click.
    if (view)
        connect(view, &TNotation::Clicked, this, &TResultPageMobile::notation_clicked, Qt::UniqueConnection);
}

// Does nothing when there is no custom page, so reset and setCustomWidget can call it at any time.
void TResultPageMobile::removeCustomWidget()
{
    if (!mCustomPage)
        return;
    QWidget *page = mCustomPage;
    // removeWidget takes the page out of the stack but does not delete it. Without a parent it is
    // no longer found by a search through this form, and deleteLater lets a handler of the page
    // that is still running finish first.
    ui->pages->removeWidget(page);
    page->hide();
    page->setParent(nullptr);
    page->deleteLater();
    mCustomPage = nullptr;
}

// <<< Page choice

// >>> One-score page

TNotation *TResultPageMobile::scoreOne() const
{
    return ui->scoreOne;
}

bool TResultPageMobile::isPageOneScore() const
{
    return ui->pages->currentWidget() == ui->pageOneScore;
}

// Each call adds a further part to the view and replaces none. Clef, key and staff lines are set
// before the notes are loaded; equalizing and the new layout come last, when the view has all its
// parts so far.
void TResultPageMobile::setScoreOneScore(const QString &caption, const TMidiPlayList &notes, int clef,
                                         TKeySignature keySignature, int staffLines)
{
    TNotation *view = ui->scoreOne;
    TNotationPart *part = view->PartAdd(-1);
    part->ClefSet(clef);
    part->KeySigSet(keySignature);
    part->StaffLinesSet(staffLines);
    part->PlayNotesLoad(notes, view, 0, TNotationStemDirectionNS::StemEither, true);
    showPartCaption(part, caption);
    view->PartsMeasuresEqualize();
    view->Relayout();
}

void TResultPageMobile::setScoreOnePart(const QString &caption, const TNotationPart &source)
{
    TNotation *view = ui->scoreOne;
    TNotationPart *part = view->PartAdd(-1);
    part->Assign(source, true, false, true);
    // Written after Assign, so the caption stands whatever name the source part carries.
    showPartCaption(part, caption);
    view->PartsMeasuresEqualize();
    view->Relayout();
}

// The first list goes to index 1 and the second to index 0. Both have the same type, so the
// compiler does not notice swapped arguments.
void TResultPageMobile::setScoreOneNotations(const Tapping::TapList &secondPartTaps,
                                             const Tapping::TapList &firstPartTaps,
                                             const Tapping::TapCounts &tapCounts)
{
    TNotation *view = ui->scoreOne;
    view->TapLegendSet(ui->scoreOneTapCounts, tapCounts);
    view->TapItemsSet(1, QSharedPointer<Tapping::TapList>::create(secondPartTaps));
    view->TapItemsSet(0, QSharedPointer<Tapping::TapList>::create(firstPartTaps));
}

void TResultPageMobile::setScoreOneNotes(const Tapping::TapList &taps, const Tapping::TapCounts &tapCounts)
{
    TNotation *view = ui->scoreOne;
    view->TapLegendSet(ui->scoreOneTapCounts, tapCounts);
    // The view gets its own copy of the list, so the caller's may go out of scope.
    view->TapItemsSet(0, QSharedPointer<Tapping::TapList>::create(taps));
}

// <<< One-score page

// >>> Two-score page

TNotation *TResultPageMobile::scoreTwoTop() const
{
    return ui->scoreTwoTop;
}

TNotation *TResultPageMobile::scoreTwoBottom() const
{
    return ui->scoreTwoBottom;
}

// Clears the view, so setScoreTwoNotes and setScoreTwoVoices replace what was shown.
// setScoreTwoPartNotes does not come through here and adds to it.
void TResultPageMobile::prepareScoreTwoView(TNotation *view, TKeySignature keySignature, int meter)
{
    view->KeySigSet(keySignature);
    view->defaultMeter = meter;
    view->justified = JustifySingleMiddle;
    view->Clear();
}

void TResultPageMobile::setScoreTwoNotes(const TMidiPlayList &top, const TMidiPlayList &bottom,
                                         TKeySignature keySignature, int clef, int meter)
{
    const QList<QPair<TNotation *, const TMidiPlayList *>> views{{ui->scoreTwoTop, &top}, {ui->scoreTwoBottom, &bottom}};
    for (const auto &[view, notes] : views) {
        // Chosen for each view on its own: with ctNone the two answers can end up in different
        // clefs, while a given clef applies to both.
        const int partClef = clefFor(*notes, clef);
        view->defaultClefValue = partClef;
        view->defaultClefKind = partClef;
        prepareScoreTwoView(view, keySignature, meter);
        TNotationPart *part = view->PartAdd(-1);
        part->ClefSet(partClef);
        part->KeySigSet(keySignature);
        part->PlayNotesLoad(*notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
        view->PartsMeasuresEqualize();
        view->Relayout();
    }
}

// Writes each answer as a treble and a bass part with fixed clefs. Both parts and the bar are
// there before the first notes are loaded.
void TResultPageMobile::setScoreTwoVoices(const TMidiPlayList &topTreble, const TMidiPlayList &topBass,
                                          const TMidiPlayList &bottomTreble, const TMidiPlayList &bottomBass,
                                          TKeySignature keySignature, int meter)
{
    struct Lists
    {
        TNotation *view;
        const TMidiPlayList *treble;
        const TMidiPlayList *bass;
    };
    for (const Lists &lists : {Lists{ui->scoreTwoTop, &topTreble, &topBass}, Lists{ui->scoreTwoBottom, &bottomTreble, &bottomBass}}) {
        TNotation *view = lists.view;
        prepareScoreTwoView(view, keySignature, meter);
        TNotationPart *treble = view->PartAdd(-1);
        TNotationPart *bass = view->PartAdd(-1);
        view->BarAdd(-1);
        treble->ClefSet(TClefTypeNS::ctTreble);
        bass->ClefSet(TClefTypeNS::ctBass);
        for (TNotationPart *part : {treble, bass})
            part->KeySigSet(keySignature);
        treble->PlayNotesLoad(*lists.treble, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
        bass->PlayNotesLoad(*lists.bass, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
        view->PartsMeasuresEqualize();
        view->Relayout();
    }
}

// Adds one part per call, so several calls build up a score with several parts. The view takes the
// justification of the latest call.
void TResultPageMobile::setScoreTwoPartNotes(bool top, const TMidiPlayList &notes, int clef,
                                             TKeySignature keySignature, int justification)
{
    TNotation *view = top ? ui->scoreTwoTop : ui->scoreTwoBottom;
    view->justified = justification;
    TNotationPart *part = view->PartAdd(-1);
    // Resolved first because the number of staff lines depends on it: one line for the percussion
    // clef, five for any other, including one found from the notes.
    const int partClef = clefFor(notes, clef);
    part->ClefSet(partClef);
    part->StaffLinesSet(partClef == TClefTypeNS::ctPercussion ? 1 : 5);
    part->KeySigSet(keySignature);
    part->timeSigDraw = false;
    part->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
    view->PartsMeasuresEqualize();
    view->Relayout();
}

void TResultPageMobile::setScoreTwoCaptions(const QString &top, const QString &bottom)
{
    ui->scoreTwoTopCaption->setText(top);
    ui->scoreTwoBottomCaption->setText(bottom);
    // An empty bottom text hides the caption, and preferTwoScoreSize then reserves no height for
    // it.
    ui->scoreTwoBottomCaption->setVisible(!bottom.isEmpty());
}

void TResultPageMobile::setScoreTwoMessageBottom(const QString &text)
{
    ui->scoreTwoMessageBottom->setText(text);
    ui->scoreTwoMessageBottom->setVisible(!text.isEmpty());
}

// Shows or hides both captions whatever their texts are. For the bottom one the later call of this
// method and setScoreTwoCaptions decides.
void TResultPageMobile::setScoreTwoCaptionsVisible(bool visible)
{
    ui->scoreTwoTopCaption->setVisible(visible);
    ui->scoreTwoBottomCaption->setVisible(visible);
}

void TResultPageMobile::setScoreTwoIconsVisible(bool visible)
{
    ui->scoreTwoTopIcon->setVisible(visible);
    ui->scoreTwoBottomIcon->setVisible(visible);
    // The property mirrors the state of the icons; reset sets it back to true along with them.
    if (property("scoreTwoIconsVisible") != QVariant(visible))
        setProperty("scoreTwoIconsVisible", visible);
}

void TResultPageMobile::setScoreTwoCaptionsSmall(bool small)
{
    mCaptionsSmall = small;
    setProperty("scoreTwoCaptionsSmall", small);
}

// Shares the spare height: type 1 gives the top view two parts and the bottom one, type 2 the
// reverse. Any other value sets both factors to 0, which leaves the division to the size hints and
// policies. reset does not touch the factors, so they last until the next call.
void TResultPageMobile::setScoreTwoStretch(int layoutType)
{
    int top = 0;
    int bottom = 0;
    if (layoutType == 1) {
        top = 2;
        bottom = 1;
    } else if (layoutType == 2) {
        top = 1;
        bottom = 2;
    }
    ui->scoreTwoScrolledLayout->setStretchFactor(ui->scoreTwoTop, top);
    ui->scoreTwoScrolledLayout->setStretchFactor(ui->scoreTwoBottom, bottom);
}

// A visible view always brings its caption and icon. With showView false and showCaption true the
// two stand without a staff; with both false the whole lower half is hidden.
void TResultPageMobile::setScoreTwoBottomMarks(bool showView, bool showCaption)
{
    ui->scoreTwoBottom->setVisible(showView);
    ui->scoreTwoBottomCaption->setVisible(showView || showCaption);
    ui->scoreTwoBottomIcon->setVisible(showView || showCaption);
}

// <<< Two-score page

// >>> Images page

void TResultPageMobile::resetImagesLayout()
{
    // A widget holds one layout at a time, so the old one has to go before the new one can be
    // installed. This deletes the layout only; widgets in the frame are removed by showImagesPage.
    delete ui->pageImagesFrame->layout();
    auto *layout = new QVBoxLayout(ui->pageImagesFrame);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TResultPageMobile::addImage(const QPixmap &pixmap, const QString &caption)
{
    // Null between showImagesPage and resetImagesLayout; the image is then dropped without a
    // message.
    QLayout *layout = ui->pageImagesFrame->layout();
    if (!layout)
        return;
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, ui->pageImagesFrame);
        label->setWordWrap(true);
        label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    auto *image = new TLabelWidget(ui->pageImagesFrame);
    image->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    image->setAlignment(Qt::AlignCenter);
    image->setImagePixmap(pixmap);
    // Pixmap sizes are in device pixels, widget sizes in logical ones: 800 x 600 at a ratio of 2
    // gives a minimum of 400 x 300. A ratio of zero or less counts as 1.
    const double ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
    image->setMinimumSize(int(std::lround(pixmap.width() / ratio)), int(std::lround(pixmap.height() / ratio)));
    layout->addWidget(image);
    ui->pageImagesFrame->adjustSize();
}

void TResultPageMobile::addImageText(const QString &text, Qt::Alignment alignment)
{
    QLayout *layout = ui->pageImagesFrame->layout();
    if (!layout || text.isEmpty())
        return;
    auto *label = new QLabel(text, ui->pageImagesFrame);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addWidget(label);
}

// The spacer belongs to the layout and is not a child widget, so it goes when showImagesPage
// deletes the layout.
void TResultPageMobile::addImagesSpacer()
{
    if (QLayout *layout = ui->pageImagesFrame->layout())
        layout->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// <<< Images page

// >>> Playback

void TResultPageMobile::registerView(Source &source, TNotation *view, int part)
{
    // A null view is allowed: the source then sounds through its notes or its SMF and no click
    // matches it. A negative part stands for the whole score.
    source.view = view;
    source.part = part;
    if (!view)
        return;
    view->MouseModeSet(TNotationMouseModeNS::SelectToPlay, false);
    view->ClickIconVisibleSet(false);
    // The mode belongs to the view, so when two sources share one view the later registration
    // decides it.
    view->playMode = part < 0 ? TNotationPlayModeNS::PlayAll : TNotationPlayModeNS::PlayPart;
}

void TResultPageMobile::setQuestionPlayback(TNotation *view, int part)
{
    registerView(mQuestion, view, part);
}

void TResultPageMobile::setCorrectAnswerPlayback(TNotation *view, int part)
{
    registerView(mCorrect, view, part);
}

void TResultPageMobile::setUserAnswerPlayback(TNotation *view, int part)
{
    registerView(mUser, view, part);
}

// Replaces all three lists, whereas setPlayNotes keeps those for which it gets null. An SMF set
// earlier stays and goes before the notes in play.
void TResultPageMobile::setPlayNoteStrings(const QString &user, const QString &question, const QString &correct)
{
    mSmfTiming = false;
    // Channel 1 unless the string names another.
    const auto parse = [](TMidiPlayList &list, const QString &text) {
        list.clear();
        list.setNoteString(text, true);
    };
    parse(mUser.notes, user);
    parse(mQuestion.notes, question);
    parse(mCorrect.notes, correct);
}

void TResultPageMobile::setPlayNotes(const TMidiPlayList *user, const TMidiPlayList *question,
                                     const TMidiPlayList *correct)
{
    mSmfTiming = false;
    // The lists are copied, so the pointers need to be valid only during the call.
    if (user)
        mUser.notes = *user;
    if (question)
        mQuestion.notes = *question;
    if (correct)
        mCorrect.notes = *correct;
}

// Keeps bare pointers. The objects have to live until they are replaced or the next reset clears
// them. A null SMF lets play fall back to the notes.
void TResultPageMobile::setPlaySources(TSMF *user, TSMF *question, TSMF *correct, bool smfTiming)
{
    mUser.smf = user;
    mQuestion.smf = question;
    mCorrect.smf = correct;
    mSmfTiming = smfTiming;
}

void TResultPageMobile::setQuestionExtract(const QSharedPointer<TContentExtract> &extract)
{
    // While it is set, it takes the place of the SMF, notes and view of both the question and the
    // correct answer.
    mQuestionExtract = extract;
}

// play reads the check box itself, so the user can still switch the metronome off. It has an
// effect on SMF playback only.
void TResultPageMobile::setPlayMetronome(bool on)
{
    ui->playMetronome->setVisible(on);
    ui->playMetronome->setChecked(on);
}

void TResultPageMobile::setReplayQuestionVisible(bool visible)
{
    ui->btnReplayQuestion->setVisible(visible);
}

// Stops what is sounding, then plays the first thing it finds in this order: the extract, if the
// source may use it, the SMF, the note list, the view. A source with both an SMF and notes
// therefore sounds the SMF. If there is none of them, it is only the stop that happens.
void TResultPageMobile::play(Source &source, bool withExtract, Stop stop)
{
    TAudioSystem *audio = TAudioSystem::instance();
    TMidiPlay *player = audio->midiPlay();
    if (stop == Stop::All)
        audio->stopAll();
    else
        player->playStop();
    TNotation *view = source.view;
    if (view) {
        player->setNotation(view);
        // Part indices include both ends: part 1 gives the range 1 to 1, a whole score of three
        // parts 0 to 2.
        if (source.part >= 0)
            view->PlayRangeSet(source.part, source.part, 0);
        else
            view->PlayRangeSet(0, view->PartCount() - 1, 0);
    }
    if (withExtract && mQuestionExtract) {
        const QSharedPointer<TContentFile> file = mQuestionExtract->contentFile();
        // A video is handed on by signal for a receiver to show; any other extract is played by
        // the audio system. Either way the return keeps the MIDI player from starting as well.
        if (file && file->isVideo())
            Q_EMIT playVideo(mQuestionExtract);
        else
            audio->playExtract(mQuestionExtract, this, 1.0f);
        return;
    }
    if (source.smf)
        player->playSMF(*source.smf, mSmfTiming, ui->playMetronome->isChecked(), 0);
    else if (!source.notes.isEmpty())
        player->playList(source.notes);
    else if (view)
        view->PlayBar(-1); // the range set above
}

// The only source that stops just the MIDI player before it starts; the other two stop all audio.
void TResultPageMobile::playQuestion_clicked()
{
    play(mQuestion, true, Stop::MidiOnly);
}

void TResultPageMobile::playCorrectAnswer_clicked()
{
    play(mCorrect, true, Stop::All);
}

void TResultPageMobile::playUserAnswer_clicked()
{
    // The extract is left out because it does not hold what the user played.
    play(mUser, false, Stop::All);
}

void TResultPageMobile::on_btnReplayAnswer_clicked()
{
    playUserAnswer_clicked();
}

void TResultPageMobile::on_btnReplayQuestion_clicked()
{
    playQuestion_clicked();
}

// The recording is held by the audio system and not by a source, so this goes past play and has to
// stop the MIDI player itself.
void TResultPageMobile::on_btnReplaySinging_clicked()
{
    TAudioSystem *audio = TAudioSystem::instance();
    audio->midiPlay()->playStop();
    audio->playRecording(this);
}

void TResultPageMobile::on_btnPlayQuestion_clicked()
{
    playQuestion_clicked();
}

void TResultPageMobile::on_btnPlayCorrectAnswer_clicked()
{
    playCorrectAnswer_clicked();
}

void TResultPageMobile::on_btnPlayUserAnswer_clicked()
{
    playUserAnswer_clicked();
}

// Looks first for a source registered for the very part that was clicked, then for one that covers
// the whole view. Example: the question is part 0 and the correct answer part 1 of one view, so a
// click on part 1 plays the correct answer. Where several sources match, the order is user,
// question, correct answer.
void TResultPageMobile::notation_clicked()
{
    // sender() is set only while a signal is being handled; a direct call of this slot ends here.
    auto *view = qobject_cast<TNotation *>(sender());
    if (!view)
        return;
    // A click outside any part gives -1, which equals no registered part and leaves only the
    // sources for a whole view.
    const int clicked = view->cursor.part ? view->PartIndexOf(view->cursor.part) : -1;
    const bool anyPart = mUser.part >= 0 || mQuestion.part >= 0 || mCorrect.part >= 0;
    if (anyPart) {
        if (view == mUser.view && clicked == mUser.part && mUser.part >= 0)
            return playUserAnswer_clicked();
        if (view == mQuestion.view && clicked == mQuestion.part && mQuestion.part >= 0)
            return playQuestion_clicked();
        if (view == mCorrect.view && clicked == mCorrect.part && mCorrect.part >= 0)
            return playCorrectAnswer_clicked();
    }
    if (view == mUser.view && mUser.part < 0)
        return playUserAnswer_clicked();
    if (view == mQuestion.view && mQuestion.part < 0)
        return playQuestion_clicked();
    if (view == mCorrect.view && mCorrect.part < 0)
        return playCorrectAnswer_clicked();
}

// <<< Playback

void TResultPageMobile::setYesButtonText(const QString &text)
{
    ui->btnYesDesktop->setText(text);
    ui->btnYesMobile->setText(text);
}

int TResultPageMobile::scaledImageSize() const
{
    return scaled(136, dpiScaleForDevice(this));
}

void TResultPageMobile::setMessageVisible(bool visible)
{
    ui->messageText->setVisible(visible);
}

void TResultPageMobile::retranslateUi()
{
    // Writes the texts of the form design again, so captions set since then may need to be set
    // once more.
    ui->retranslateUi(this);
}

void TResultPageMobile::btnYes_clicked()
{
    // Stopped before the signal, so nothing is still sounding when the receivers take over.
    TAudioSystem::instance()->stopAll();
    Q_EMIT finished(1);
}

void TResultPageMobile::on_btnZoomInNotation_clicked()
{
    if (ui->pages->currentWidget() == ui->pageOneScore) {
        ui->scoreOne->ZoomIn();
    } else if (ui->pages->currentWidget() == ui->pageTwoScore) {
        // Both views change together, so the two answers stay comparable in size.
        ui->scoreTwoTop->ZoomIn();
        ui->scoreTwoBottom->ZoomIn();
    }
}

void TResultPageMobile::on_btnZoomOutNotation_clicked()
{
    if (ui->pages->currentWidget() == ui->pageOneScore) {
        ui->scoreOne->ZoomOut();
    } else if (ui->pages->currentWidget() == ui->pageTwoScore) {
        ui->scoreTwoTop->ZoomOut();
        ui->scoreTwoBottom->ZoomOut();
    }
}

// Swallows the press of the space bar on the yes button while mIgnoreSpace is set, so that it does
// not close the result. Other keys pass, and reset clears the flag. The cast is valid only after
// the type check before it.
bool TResultPageMobile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mYesButton && mIgnoreSpace && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space)
        return true;
    return QFrame::eventFilter(watched, event);
}

void TResultPageMobile::keyPressEvent(QKeyEvent *event)
{
    // The modifiers have to be exactly Ctrl and Shift. mDrill is tested before the password is
    // asked for, so without a drill no prompt appears. The event goes on to the base class in each
    // case.
    if (event->key() == Qt::Key_F12 && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && mDrill
        && TDrillSettings::askDrillInfoPassword(this))
        mDrill->showDrillInformation(this);
    QFrame::keyPressEvent(event);
}
