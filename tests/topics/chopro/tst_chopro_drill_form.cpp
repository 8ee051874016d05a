#include "topics/chopro/chopro_drill_form.h"

#include "content/harmony/har_data.h"
#include "content/progression/har_progression.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/topics/topic.h"
#include "core/drill_settings.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/note_palette.h"
#include "notation/controls/notation_controller.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "recorded_playback.h"
#include "sound/midi/midi_message.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"
#include "topics/chopro/chopro_clear_form.h"
#include "topics/chopro/chopro_drill.h"
#include "topics/chopro/chopro_level.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/sound/midi_mixer_widget.h"

#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <memory>

namespace {

// The aural topic number this program does not register; the drill keys its behaviour on it.
constexpr int AuralTopic = 213;

// Rows from the bass up as letters: E enter, S show, H hide.
void setRows(TChoProLevel &level, const QString &rows)
{
    for (int row = 0; row < TChoProLevel::RowCount; ++row) {
        const QChar c = rows.at(row);
        level.voiceOptions[size_t(row)] = {c == u'E', c == u'S', c == u'H'};
    }
}

// Questions play after a short delay; a test that plays the answer has no question to wait for.
TDrillSettings testSettings()
{
    TDrillSettings values;
    values.delayBeforePlayMsecs = 50;
    return values;
}

// The staff of the form's score that holds a voice row: the only one when one is shown.
TNotationPart *staffOf(TNotationScore &score, int row)
{
    return score.Part(score.PartCount() == 1 ? 0 : TChoProDrill::voiceStaffPosition(row).staff);
}

// Writes a voice row into the form's score as the student enters it: the first count notes
// (all when count < 0) with their generated pitches, the first one shift semitones off, the
// rest still without a pitch.
void enterVoice(const TChoProDrill &drill, TNotationScore &score, int row, int count, int shift = 0)
{
    TMidiPlayList notes;
    drill.generator.appendVoiceNotes(notes, row);
    int pitched = 0;
    for (TMidiPlayNote &note : notes) {
        if (!note.isNote())
            continue;
        if (count >= 0 && pitched >= count && !(drill.displayFirstNote && pitched == 0))
            note.setNoteNum(0, true);
        else if (pitched == 0 && shift != 0)
            note.setNoteNum(note.noteNum + shift, true);
        ++pitched;
    }
    const TChoProDrill::StaffPosition place = TChoProDrill::voiceStaffPosition(row);
    TNotationPart *part = staffOf(score, row);
    part->PlayNotesLoadMeter(notes, drill.playParts.timeSig, place.voice, place.stemDir, false);
    if (drill.displayFirstNote)
        part->MeasureAt(0)->VoiceAt(place.voice)->Event(0)->editable = false;
    score.Relayout();
}

// The pitched notes of a voice row in the form's score.
int pitchedNotes(TNotationScore &score, int row)
{
    TMidiPlayList notes;
    staffOf(score, row)->PlayNotesGet(notes, TChoProDrill::voiceStaffPosition(row).voice);
    return notes.countAbove(0);
}

QList<int> firstPitches(const TChoProDrill &drill, int row)
{
    TMidiPlayList notes;
    drill.generator.appendVoiceNotes(notes, row);
    for (const TMidiPlayNote &note : notes) {
        if (note.isNote())
            return {note.noteNum};
    }
    return {};
}

} // namespace

class TstChoProDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void paletteAndNoteEntry_data();
    void paletteAndNoteEntry();
    void clickedChordKeptExactly();
    void clearing_data();
    void clearing();
    void completeness_data();
    void completeness();
    void playAnswerReachesThePlayer();
    void mixerTakesTheVoices();
    void sizedOnlyWithoutStoredSize_data();
    void sizedOnlyWithoutStoredSize();

private:
    // A question of the rows on a new drill and form; the topic number keys the aural flag.
    void makeQuestion(int topicNum, const QString &rows, bool firstNote = false, bool answerPlayback = false);
    TNotation *score() const { return mForm->findChild<TNotation *>(QStringLiteral("progression")); }
    TDrillButtonBox *buttons() const { return mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons")); }
    void enterChords(bool rightChords);

    TPackagedTestDatabase mDatabases{QStringLiteral("chopro-form")};
    TRecordedPlayback mPlayback;
    TTopic mTopic;
    TChoProLevel mLevel;
    std::unique_ptr<TChoProDrill> mDrill;
    std::unique_ptr<QWidget> mHost;
    std::unique_ptr<TChoProDrillForm> mForm;
};

void TstChoProDrillForm::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false"));
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    TDrillSettings::setReader(&testSettings);
    QCOMPARE(mPlayback.attach(), QString());
}

void TstChoProDrillForm::cleanupTestCase()
{
    mForm.reset();
    mPlayback.detach();
    TDrillSettings::setReader(nullptr);
    THarData::instance().clear();
}

// Four bars of the primary triads in C major.
void TstChoProDrillForm::init()
{
    mLevel.topicNum = TChoProLevel::BasicTopic;
    mLevel.initDefaults();
    mLevel.harmony.clearTonalities();
    TLevelHarmonyTonality *major = mLevel.harmony.tonality(1);
    major->chords = {1, 10, 13};
    major->vocabGroups = {10001};
    major->finalCadences = {1, 3};
    TRandom::seed(11);
}

void TstChoProDrillForm::cleanup()
{
    TAudioSystem::instance()->stopAll();
    mForm.reset();
    mDrill.reset();
    mHost.reset();
    mPlayback.output.clearMessages();
}

void TstChoProDrillForm::makeQuestion(int topicNum, const QString &rows, bool firstNote, bool answerPlayback)
{
    setRows(mLevel, rows);
    mLevel.displayFirstNote = firstNote;
    mLevel.answerPlayback = answerPlayback;
    mTopic.topicNum = topicNum;
    mTopic.libraryMidiMixer = true;
    mForm.reset();
    mDrill = std::make_unique<TChoProDrill>(&mTopic, nullptr);
    mDrill->options.mixerAvailable = 1;
    mDrill->setSingleLevel(&mLevel, {});
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm = std::make_unique<TChoProDrillForm>(mDrill.get(), mHost.get());
    mForm->showDrill();
}

// Every chord box given its generated chord through the palette, or another chord when wrong.
void TstChoProDrillForm::enterChords(bool rightChords)
{
    QList<THar_ChordSlot *> generated;
    mDrill->generator.chordSlots(generated);
    const QList<TNotationBarChord *> boxes = score()->BarChordList(false, -1);
    QCOMPARE(boxes.size(), generated.size());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        int chordNum = generated.at(i)->chord->chordNum;
        if (!rightChords)
            chordNum = chordNum == 10 ? 13 : 10;
        mForm->controller()->figuredSetCurrent(boxes.at(i), true);
        mForm->controller()->figuredPalette_chordClicked(chordNum, false);
        QCOMPARE(boxes.at(i)->ChordNum(), chordNum);
    }
}

void TstChoProDrillForm::paletteAndNoteEntry_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("notePalette");
    QTest::addColumn<bool>("chordPalettes");
    QTest::addColumn<int>("mouseMode");
    QTest::addColumn<QString>("screenshot");

    const int notes = TNotationMouseModeNS::EditingNotes;
    QTest::newRow("voices, not aural: no note palette") << 157 << "EEHHH" << false << false << notes << "";
    QTest::newRow("voices, aural") << AuralTopic << "EEHHH" << true << false << notes << "";
    QTest::newRow("chords only, aural") << AuralTopic << "SSSSE" << false << true << -1 << "";
    QTest::newRow("soprano and chords, aural: notes first")
        << AuralTopic << "SSSEE" << true << true << notes << "chopro_progression";
}

// The note palette shows for the voices of aural drills only, with the voice buttons the
// score offers; the chord palettes show for chord symbols, and a score taking voices stays in
// note entry. Notes and chords entered on the form reach the drill, which marks them right.
void TstChoProDrillForm::paletteAndNoteEntry()
{
    QFETCH(int, topic);
    QFETCH(QString, rows);
    QFETCH(bool, notePalette);
    QFETCH(bool, chordPalettes);
    QFETCH(int, mouseMode);
    QFETCH(QString, screenshot);
    makeQuestion(topic, rows);
    mForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));

    auto *palette = mForm->findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
    QCOMPARE(palette->isVisible(), notePalette);
    QCOMPARE(mForm->findChild<QWidget *>(QStringLiteral("chordButtonsgroup"))->isVisible(), chordPalettes);
    if (notePalette) {
        const TNotePaletteFlags enabled = palette->enabledButtons();
        QCOMPARE(enabled.test(TNotePaletteFlags::Voice1), score()->libraryPalette.test(TNotePaletteFlags::Voice1));
        QCOMPARE(enabled.test(TNotePaletteFlags::Voice2), score()->libraryPalette.test(TNotePaletteFlags::Voice2));
    }
    if (mouseMode >= 0)
        QCOMPARE(score()->mouseMode, mouseMode);
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
             QStringLiteral("<b>Tonality: Major</b> ") + mDrill->instructions);

    if (!screenshot.isEmpty()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QImage image = mForm->grab().toImage();
        QVERIFY(!image.isNull());
        const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
        if (!suffix.isEmpty())
            image.save(QDir(QCoreApplication::applicationDirPath()).filePath(screenshot + suffix + QStringLiteral(".png")));
    }

    for (int row = vrBass; row <= vrSoprano; ++row) {
        if (mDrill->voiceActions[size_t(row)] == vaEnter)
            enterVoice(*mDrill, *score(), row, -1);
    }
    if (mDrill->chordsEnter)
        enterChords(true);
    QCOMPARE(mForm->isAnswerComplete(), QString());
    mForm->scrapeDrill();
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
}

// A chord box keeps the very chord clicked in the palette, a cadential six-four too, where
// other chord entry stores its base chord.
void TstChoProDrillForm::clickedChordKeptExactly()
{
    makeQuestion(157, QStringLiteral("SSSSE"));
    const QList<TNotationBarChord *> boxes = score()->BarChordList(false, -1);
    QVERIFY(boxes.size() > 1);
    mForm->controller()->figuredSetCurrent(boxes.at(0), true);
    mForm->controller()->figuredPalette_chordClicked(2048, false);
    QCOMPARE(boxes.at(0)->chordNum, 2048);
    QCOMPARE(boxes.at(0)->ChordNum(), 2048);
}

void TstChoProDrillForm::clearing_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("firstNote");
    // The rows the dialog offers (empty: no dialog), those left ticked, and OK or Cancel.
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QList<int>>("cleared");

    const QList<int> none;
    QTest::newRow("bass alone: no dialog") << "EHHHH" << false << none << none << true << QList<int>{vrBass};
    QTest::newRow("chords alone: no dialog") << "SSSSE" << false << none << none << true << QList<int>{vrChords};
    QTest::newRow("bass and tenor as offered")
        << "EEHHH" << false << QList<int>{vrBass, vrTenor} << QList<int>{vrBass, vrTenor} << true
        << QList<int>{vrBass, vrTenor};
    QTest::newRow("bass and tenor, tenor unticked, first notes given")
        << "EEHHH" << true << QList<int>{vrBass, vrTenor} << QList<int>{vrBass} << true << QList<int>{vrBass};
    QTest::newRow("soprano and chords, cancelled")
        << "SSSEE" << false << QList<int>{vrSoprano, vrChords} << QList<int>{vrSoprano, vrChords} << false << none;
    QTest::newRow("every row, chords only ticked")
        << "EEEEE" << false << QList<int>{vrBass, vrTenor, vrAlto, vrSoprano, vrChords} << QList<int>{vrChords}
        << true << QList<int>{vrChords};
}

// Clear empties at once the only row to enter; with more, the dialog offers exactly the
// entered rows, all ticked, and clears the ticked ones when accepted, nothing when
// cancelled. A cleared voice has its notes again without pitches (a given first note keeps
// its pitch); cleared chord boxes are empty.
void TstChoProDrillForm::clearing()
{
    QFETCH(QString, rows);
    QFETCH(bool, firstNote);
    QFETCH(QList<int>, offered);
    QFETCH(QList<int>, ticked);
    QFETCH(bool, accept);
    QFETCH(QList<int>, cleared);
    makeQuestion(157, rows, firstNote);
    mForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
    for (int row = vrBass; row <= vrSoprano; ++row) {
        if (mDrill->voiceActions[size_t(row)] == vaEnter)
            enterVoice(*mDrill, *score(), row, -1);
    }
    if (mDrill->chordsEnter)
        enterChords(true);
    const int chords = mDrill->chordCount;

    QList<int> shownEnabled;
    QList<int> shownTicked;
    QString dialogTitle;
    bool dialogShown = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<TfrmChoProClear *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogShown = true;
        dialogTitle = dialog->windowTitle();
        for (int row = vrBass; row <= vrChords; ++row) {
            QCheckBox *box = dialog->rowBox(row);
            if (box->isEnabled())
                shownEnabled.append(row);
            if (box->isChecked())
                shownTicked.append(row);
            box->setChecked(ticked.contains(row));
        }
        auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    buttons()->button(TDrillButtonBox::ClearAnswer)->click();
    QCoreApplication::processEvents();

    QCOMPARE(dialogShown, !offered.isEmpty());
    if (dialogShown) {
        QCOMPARE(dialogTitle, QStringLiteral("Select elements to clear"));
        QCOMPARE(shownEnabled, offered);
        QCOMPARE(shownTicked, offered);
    }
    for (int row = vrBass; row <= vrSoprano; ++row) {
        if (mDrill->voiceActions[size_t(row)] != vaEnter)
            continue;
        const bool emptied = cleared.contains(row);
        QCOMPARE(pitchedNotes(*score(), row), emptied ? (firstNote ? 1 : 0) : chords);
        if (emptied && firstNote) {
            const TNotationPart *part = staffOf(*score(), row);
            const int voice = TChoProDrill::voiceStaffPosition(row).voice;
            QVERIFY(!part->MeasureAt(0)->VoiceAt(voice)->Event(0)->editable);
            QVERIFY(part->MeasureAt(0)->VoiceAt(voice)->Event(1)->editable);
        }
    }
    if (mDrill->chordsEnter) {
        int filled = 0;
        for (const TNotationBarChord *box : score()->BarChordList(false, -1))
            filled += box->ChordNum() != 0 ? 1 : 0;
        QCOMPARE(filled, cleared.contains(vrChords) ? 0 : chords);
    }
}

void TstChoProDrillForm::completeness_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("firstNote");
    // Pitched notes entered per voice row from the bass up (-1: all of them).
    QTest::addColumn<QList<int>>("entered");
    QTest::addColumn<bool>("chordsFilled");
    // Voice rows reported, from the top down; chords: the chord text.
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<bool>("chordsReported");

    QTest::newRow("soprano alone, nothing entered")
        << "HHHEH" << false << QList<int>{0, 0, 0, 0} << false << QList<int>{vrSoprano} << false;
    QTest::newRow("soprano alone, complete") << "HHHEH" << false << QList<int>{0, 0, 0, -1} << false << QList<int>{}
                                             << false;
    QTest::newRow("tenor short of notes")
        << "EEHHH" << false << QList<int>{-1, 2, 0, 0} << false << QList<int>{vrTenor} << false;
    QTest::newRow("tenor and bass short, one line each")
        << "EEHHH" << false << QList<int>{1, 2, 0, 0} << false << QList<int>{vrTenor, vrBass} << false;
    QTest::newRow("first note given counts")
        << "ESSSH" << true << QList<int>{0, 0, 0, 0} << false << QList<int>{vrBass} << false;
    QTest::newRow("chords missing come first")
        << "HHHEE" << false << QList<int>{0, 0, 0, 1} << false << QList<int>{} << true;
    QTest::newRow("chords in, soprano short")
        << "HHHEE" << false << QList<int>{0, 0, 0, 1} << true << QList<int>{vrSoprano} << false;
}

// An answer is complete when every chord box holds a chord and every entered voice has a
// pitch for every chord; otherwise the form says what is missing, one line per voice.
void TstChoProDrillForm::completeness()
{
    QFETCH(QString, rows);
    QFETCH(bool, firstNote);
    QFETCH(QList<int>, entered);
    QFETCH(bool, chordsFilled);
    QFETCH(QList<int>, reported);
    QFETCH(bool, chordsReported);
    makeQuestion(157, rows, firstNote);
    for (int row = vrBass; row <= vrSoprano; ++row) {
        if (mDrill->voiceActions[size_t(row)] == vaEnter)
            enterVoice(*mDrill, *score(), row, entered.at(row));
    }
    if (chordsFilled)
        enterChords(true);

    QString expected;
    if (chordsReported) {
        expected = QStringLiteral("You haven't clicked in enough chords!");
    } else {
        QStringList lines;
        for (const int row : reported) {
            const int count = entered.at(row) < 0 ? mDrill->chordCount : std::max(entered.at(row), firstNote ? 1 : 0);
            lines.append(QStringLiteral("You have only clicked in %1 out of %2 notes for voice %3.")
                             .arg(count)
                             .arg(mDrill->chordCount)
                             .arg(THar_Progression::voiceName(row)));
        }
        expected = lines.join(u'\n');
    }
    QCOMPARE(mForm->isAnswerComplete(), expected);
    if (!chordsReported && mDrill->voicesEnter > 0) {
        // The check leaves the answer with every voice for the drill.
        QVERIFY(mDrill->putBackScore);
        QCOMPARE(mDrill->putBackScore->PartCount(), 2);
        QVERIFY(mDrill->answerSMF);
    }
}

// Play my answer plays the student's voices with the hidden ones put back: the first chord
// sounds the student's first soprano note over the generated alto, tenor and bass.
void TstChoProDrillForm::playAnswerReachesThePlayer()
{
    makeQuestion(157, QStringLiteral("HHHEH"), false, true);
    QPushButton *play = buttons()->button(TDrillButtonBox::PlayAnswer);
    QVERIFY(play);
    mForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
    QVERIFY(play->isVisible());
    enterVoice(*mDrill, *score(), vrSoprano, -1, 2);
    mPlayback.output.clearMessages();

    play->click();
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    QVERIFY(player->isPlaying());
    for (int i = 0; i < 20; ++i) {
        mPlayback.clock.advanceMsecs(5);
        QCoreApplication::processEvents();
    }
    QList<int> sounded;
    for (const quint32 message : mPlayback.output.shortMessages()) {
        const bool noteOn = (message & 0xf0) == 0x90 && ((message >> 16) & 0x7f) > 0;
        if (noteOn)
            sounded.append(int((message >> 8) & 0x7f));
    }
    QList<int> chord = firstPitches(*mDrill, vrBass) + firstPitches(*mDrill, vrTenor) + firstPitches(*mDrill, vrAlto);
    chord.append(firstPitches(*mDrill, vrSoprano).value(0) + 2);
    std::sort(chord.begin(), chord.end());
    std::sort(sounded.begin(), sounded.end());
    QCOMPARE(sounded, chord);
    // The form's own score keeps what the student entered.
    QCOMPARE(score()->PartCount(), 1);
}

// An aural question with the mixer gives it a strip per generated voice, and a strip's
// volume reaches the MIDI player as the channel's volume.
void TstChoProDrillForm::mixerTakesTheVoices()
{
    makeQuestion(AuralTopic, QStringLiteral("SSSSE"));
    QVERIFY(mDrill->mixerShown);
    TMidiMixerWidget *mixer = mForm->mixer();
    QVERIFY(mixer);
    QCOMPARE(mixer->params().channels.size(), mDrill->playParts.size());
    QCOMPARE(mixer->params().channels.size(), 4);
    QCOMPARE(mixer->strips().size(), 4);
    const int channel = mixer->params().channels.at(1).channelNum;
    mPlayback.output.clearMessages();
    mixer->volumeChanged(1, 33);
    QVERIFY(mPlayback.output.shortMessages().contains(midiControlChange(channel, 7, 33)));
}

void TstChoProDrillForm::sizedOnlyWithoutStoredSize_data()
{
    QTest::addColumn<int>("hostWidth");
    QTest::newRow("no host") << 0;
    QTest::newRow("narrow host") << 600;
    QTest::newRow("wide host") << 1500;
}

// The first question sizes a form without a stored size to four fifths of the window it
// opens over, at least 760 wide, and 700 high; the next question keeps a stored size.
void TstChoProDrillForm::sizedOnlyWithoutStoredSize()
{
    QFETCH(int, hostWidth);
    if (hostWidth > 0) {
        mHost = std::make_unique<QWidget>();
        mHost->resize(hostWidth, 800);
    }
    setRows(mLevel, QStringLiteral("SSSSE"));
    mTopic.topicNum = 157;
    mDrill = std::make_unique<TChoProDrill>(&mTopic, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm = std::make_unique<TChoProDrillForm>(mDrill.get(), mHost.get());
    QVERIFY(!mForm->storedSizeHint().isValid());
    const int over = hostWidth > 0 ? hostWidth : mForm->width();
    mForm->showDrill();
    const double scale = dpiScaleForWidget(mForm.get());
    QCOMPARE(mForm->storedSizeHint(), QSize(std::max(qRound(0.8 * over), qRound(760 * scale)), qRound(700 * scale)));

    mForm->setSizeHint(900, 500);
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
    QCOMPARE(mForm->storedSizeHint(), QSize(900, 500));
}

QTEST_MAIN(TstChoProDrillForm)
#include "tst_chopro_drill_form.moc"
