#pragma once

#include "content/music/key_signature.h"
#include "sound/midi/midi_play_list.h"
#include "widget/drill/tap_item.h"
#include "widget/drill/tapping_names.h"

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtWidgets/QFrame>

#include <memory>

class QPushButton;
class TContentExtract;
class TDrill;
class TNotation;
class TNotationPart;
class TSMF;

namespace Ui {
class ResultPageMobile;
}

// The outcome of one drill question: a title line with the verdict and the marks, the
// continue button and one content page that the drill fills in (a message, one or two
// scores, images, two guitar tabs, a jazz chord grid or a widget of the drill's own).
// From its views and play buttons it plays the question, the correct answer and the
// user's answer from whatever the drill registered: an extract, a MIDI file, a note list
// or the score in a view.
class TResultPageMobile : public QFrame
{
    Q_OBJECT

public:
    explicit TResultPageMobile(QWidget *parent = nullptr);
    ~TResultPageMobile() override;

    // Page choice: each makes one page current.
    void showMessagePage(const QString &text, Qt::Alignment alignment);
    void showScoreOnePage(int meter, int reserved, const QString &beatGrouping, const QString &beamGrouping);
    void showScoreTwoPage();
    void showImagesPage();
    // strings: the six string texts, high E first.
    void showGuitarTabPage(const QString &correctCaption, const QStringList &correctStrings,
                           const QString &yourCaption, const QStringList &yourStrings);
    void setCustomWidget(QWidget *widget, const QString &caption);
    void removeCustomWidget();

    // One-score page.
    TNotation *scoreOne() const;
    bool isPageOneScore() const;
    void setScoreOneScore(const QString &caption, const TMidiPlayList &notes, int clef, TKeySignature keySignature,
                          int staffLines);
    void setScoreOnePart(const QString &caption, const TNotationPart &part);
    void setScoreOneNotations(const Tapping::TapList &secondPartTaps, const Tapping::TapList &firstPartTaps,
                              const Tapping::TapCounts &tapCounts);
    void setScoreOneNotes(const Tapping::TapList &taps, const Tapping::TapCounts &tapCounts);

    // Two-score page: the correct answer above, the user's below.
    TNotation *scoreTwoTop() const;
    TNotation *scoreTwoBottom() const;
    void setScoreTwoNotes(const TMidiPlayList &top, const TMidiPlayList &bottom, TKeySignature keySignature, int clef,
                          int meter);
    void setScoreTwoVoices(const TMidiPlayList &topTreble, const TMidiPlayList &topBass,
                           const TMidiPlayList &bottomTreble, const TMidiPlayList &bottomBass,
                           TKeySignature keySignature, int meter);
    void setScoreTwoPartNotes(bool top, const TMidiPlayList &notes, int clef, TKeySignature keySignature,
                              int justification);
    void setScoreTwoCaptions(const QString &top, const QString &bottom);
    void setScoreTwoMessageBottom(const QString &text);
    void setScoreTwoCaptionsVisible(bool visible);
    void setScoreTwoIconsVisible(bool visible);
    void setScoreTwoCaptionsSmall(bool small);
    void setScoreTwoStretch(int layoutType);
    void setScoreTwoBottomMarks(bool showView, bool showCaption);

    // Images page, after showImagesPage.
    void resetImagesLayout();
    void addImage(const QPixmap &pixmap, const QString &caption);
    void addImageText(const QString &text, Qt::Alignment alignment);
    void addImagesSpacer();

    // Playback sources.
    void setQuestionPlayback(TNotation *view, int part);
    void setCorrectAnswerPlayback(TNotation *view, int part);
    void setUserAnswerPlayback(TNotation *view, int part);
    void setPlayNoteStrings(const QString &user, const QString &question, const QString &correct);
    void setPlayNotes(const TMidiPlayList *user, const TMidiPlayList *question, const TMidiPlayList *correct);
    void setPlaySources(TSMF *user, TSMF *question, TSMF *correct, bool smfTiming);
    void setQuestionExtract(const QSharedPointer<TContentExtract> &extract);
    void setPlayMetronome(bool on);
    void setReplayQuestionVisible(bool visible);

    // Continue and sizing.
    void setYesButtonText(const QString &text);
    void setPlayAnswerSound(bool play) { mPlayAnswerSound = play; }
    bool playAnswerSound() const { return mPlayAnswerSound; }
    void setIgnoreSpaceKey(bool ignore) { mIgnoreSpace = ignore; }
    bool ignoreSpaceKey() const { return mIgnoreSpace; }
    void setPreferredSize(int width, int height) { mPreferredSize = QSize(width, height); }
    QSize preferredSize() const { return mPreferredSize; }
    int scaledImageSize() const;

    virtual void setMessageVisible(bool visible);
    // Re-applies the designer texts; the host dialog calls it on a language change.
    void retranslateUi();

    TDrill *drill() const { return mDrill; }
    QPushButton *yesButton() const { return mYesButton; }
    QWidget *customPage() const { return mCustomPage; }
    int titleMinimumWidth() const { return mTitleMinimumWidth; }

Q_SIGNALS:
    void active();
    void finished(int result);
    void playVideo(QSharedPointer<TContentExtract> extract);

public Q_SLOTS:
    void notation_clicked();
    void playQuestion_clicked();
    void playCorrectAnswer_clicked();
    void playUserAnswer_clicked();
    void on_btnReplayAnswer_clicked();
    void on_btnReplayQuestion_clicked();
    void on_btnReplaySinging_clicked();
    void on_btnPlayQuestion_clicked();
    void on_btnPlayCorrectAnswer_clicked();
    void on_btnPlayUserAnswer_clicked();
    void btnYes_clicked();
    void on_btnZoomInNotation_clicked();
    void on_btnZoomOutNotation_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The state of a new result: with the constructor's null drill, then with each drill.
    void reset(TDrill *drill);

    std::unique_ptr<Ui::ResultPageMobile> ui;
    TDrill *mDrill = nullptr;
    QPushButton *mYesButton = nullptr;
    bool mIgnoreSpace = false;
    int mTitleMinimumWidth = 0;
    bool mPlayAnswerSound = true;
    QSize mPreferredSize;
    bool mCaptionsSmall = false;

private:
    // One of the three things that can be played.
    struct Source
    {
        TMidiPlayList notes;
        TSMF *smf = nullptr;
        QPointer<TNotation> view;
        int part = -1;
    };
    enum class Stop { All, MidiOnly };

    void play(Source &source, bool withExtract, Stop stop);
    void registerView(Source &source, TNotation *view, int part);
    // Clears a two-score view's score for new content with the page's key, metre and
    // justification.
    void prepareScoreTwoView(TNotation *view, TKeySignature keySignature, int meter);
    void setZoomButtonsVisible(bool visible);
    bool answerCorrect() const;

    Source mUser;
    Source mQuestion;
    Source mCorrect;
    bool mSmfTiming = false;
    QSharedPointer<TContentExtract> mQuestionExtract;
    QPointer<QWidget> mCustomPage;
};
