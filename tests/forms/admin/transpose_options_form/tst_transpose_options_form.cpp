/*
 * Runs the transpose dialog against real score fixtures and checks what it does to the score it is
 * given. A test loads a fixture, installs a step that operates the dialog's controls, then calls
 * transposeNotation, which runs that step while the dialog exists. The step records the texts and
 * the score's saved bytes into locals of the test, and the checks follow once the call returns.
 * Saved bytes taken before, during and after tell whether a preview changed the score, whether OK
 * kept it and whether Cancel undid it. The tonality data must be read from the database before the
 * tests run.
 */
#include "packaged_test_database.h"
#include "test_paths.h"

#include "content/music/tonality_data.h"
#include "core/task_result.h"
#include "forms/admin/transpose_options_form.h"
#include "forms/admin/transpose_options_frame.h"
#include "notation/model/notation_score.h"
#include "notation/transpose/transpose_score_info.h"
#include "topics/level_editor/select_clefs.h"
#include "topics/level_editor/select_key_sigs.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlDatabase>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>

using namespace TIntervalNameNS;
using Transpose::Direction;
using Transpose::Type;

namespace {

// Null comes back only when the file cannot be opened. A load that fails still returns a score,
// with its message in error, so callers check both the pointer and the empty text.
std::unique_ptr<TNotationScore> loadFixture(const QString &name, QString &error)
{
    QFile file(kdTestPath(KD_TRANSPOSE_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open ") + file.fileName();
        return nullptr;
    }
    auto score = std::make_unique<TNotationScore>(nullptr);
    const QByteArray data = file.readAll();
    // The file name's ending picks the loader: "treble_c_major.musicxml" goes through the MusicXML
    // import, and any other name, such as "bass_f_major.kdml", through the native one.
    error = name.endsWith(QLatin1String(".musicxml")) ? score->MusicXmlLoadData(data, TKey(TTonalityNS::tonNone, 0, true))
                                                       : score->LoadData(data);
    score->Relayout();
    return score;
}

// The saved form serves as a fingerprint of the score, so equal bytes mean equal content. The
// tests check the modified flag separately.
QByteArray native(const TNotationScore &score)
{
    return score.SaveData(false);
}

// The highest MIDI note of the score.
int highestNote(const TNotationScore &score)
{
    return Transpose::availableOptions(score).highestNote;
}

// What a teacher does in the dialog's frame.
class TFrameHand
{
public:
    // A null dialog is accepted and leaves the frame null too, so a step can build the hand first
    // and test afterwards. The other methods dereference these pointers, so found() has to be true
    // before they are used.
    explicit TFrameHand(TransposeOptionsForm *dialog)
        : mDialog(dialog)
        , mFrame(dialog ? dialog->findChild<TransposeOptionsFrame *>(QStringLiteral("optionsFrame")) : nullptr)
    {
    }

    bool found() const { return mFrame; }
    TComboBox *combo(const char *name) const { return mFrame->findChild<TComboBox *>(QLatin1String(name)); }
    QString resultText() const { return mFrame->findChild<QLabel *>(QStringLiteral("keyTranspose"))->text(); }
    TSelectClefs *clefs() const { return mFrame->findChild<TSelectClefs *>(QStringLiteral("clefs")); }
    TSelectKeySigs *keySigs() const { return mFrame->findChild<TSelectKeySigs *>(QStringLiteral("keySigs")); }

    void choose(const char *name, int value) const { combo(name)->setCurrentValue(value); }
    // The box of a key signature, positive for sharps.
    QAbstractButton *keySigBox(int signedKeySig) const
    {
        // For example, 3 gives "key_sharp_3", -2 gives "key_flat_2" and 0 gives "key_nothing".
        const QString name = signedKeySig == 0 ? QStringLiteral("key_nothing")
            : signedKeySig > 0                 ? QStringLiteral("key_sharp_%1").arg(signedKeySig)
                                               : QStringLiteral("key_flat_%1").arg(-signedKeySig);
        return keySigs()->findChild<QAbstractButton *>(name);
    }
    void clickKeySig(int signedKeySig) const { keySigBox(signedKeySig)->click(); }
    // The ticked key signatures, whether or not the group is enabled.
    QList<int> tickedKeySigs() const
    {
        QList<int> ticked;
        // Seven flats to seven sharps, fifteen boxes in all, and the result is in ascending order.
        // More than one entry would show that the group is not behaving as a single choice.
        for (int n = -7; n <= 7; ++n) {
            if (keySigBox(n)->isChecked())
                ticked.append(n);
        }
        return ticked;
    }
    // A whole choice: the type, then the interval or the key signature, the direction last.
    void transpose(Type type, int interval, int keySig, Direction direction) const
    {
        // The type goes first because the key signature boxes need it: click() on a disabled
        // button does nothing, and choosing the key type is what must leave that group enabled.
        choose("transposeType", int(type));
        // Only one of the two arguments is used. With an interval the keySig is ignored, and with
        // another type the interval is, so callers pass 0 or intNone for the spare one.
        if (type == Type::Interval)
            choose("interval", interval);
        else
            clickKeySig(keySig);
        choose("direction", int(direction));
    }
    void click(TDrillButtonBox::DrillButton which) const
    {
        mDialog->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(which)->click();
    }

private:
    TransposeOptionsForm *mDialog;
    TransposeOptionsFrame *mFrame;
};

// Answers the dialog with what the step does to it; the step returns the outcome.
void answerDialog(QWidget *host, const std::function<int(TransposeOptionsForm *)> &step)
{
    // The dialog is looked up below host, so the test must pass the same widget as parent to
    // transposeNotation. Questions of another kind get no scripted answer. The step is copied into
    // the handler, but what it captured by reference still belongs to the test function.
    TScriptedAnswers::install([host, step](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind != QStringLiteral("TransposeOptionsForm"))
            return std::nullopt;
        return step(host->findChild<TransposeOptionsForm *>());
    });
}

} // namespace

class TstTransposeOptionsForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void dialogForm();
    void previewAndAccept_data();
    void previewAndAccept();
    void cancelRestoresScore_data();
    void cancelRestoresScore();
    void failedPreview_data();
    void failedPreview();
    void incompleteChoiceChangesNothing();
    void acceptWithoutChange_data();
    void acceptWithoutChange();

private:
    // Declared before the database handle and so destroyed after it, which keeps the directory in
    // place while the handle exists.
    QTemporaryDir mTemp;
    QSqlDatabase mDatabase;
    // Parent of each dialog, and the place where the steps find it. A widget can be a member here
    // because QTEST_MAIN creates the application before the test object.
    QWidget mHost;
};

void TstTransposeOptionsForm::initTestCase()
{
    QVERIFY(mTemp.isValid());
    QString error;
    // The tests work on a copy in the temporary directory. The connection name given here is the
    // one cleanupTestCase removes.
    mDatabase = openPackagedDatabaseCopy(mTemp.filePath(QStringLiteral("transpose.fdb")), QStringLiteral("transpose"), &error);
    QVERIFY2(mDatabase.isOpen(), qPrintable(error));
    TTaskResult result;
    // The tonality data is a single shared instance, filled once for the whole run. A failure in
    // initTestCase makes Qt Test skip the test functions.
    QVERIFY2(TTonalityData::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

void TstTransposeOptionsForm::cleanup()
{
    // Runs after each test and each data row. The installed handler may hold references to locals
    // of the test that has just returned, so it must not stay for the next one.
    TScriptedAnswers::clear();
}

void TstTransposeOptionsForm::cleanupTestCase()
{
    // The member has to let go of the connection first, because removeDatabase warns about a
    // connection that is still in use.
    mDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("transpose"));
}

// The dialog's own form on a score in D minor whose staves have different clefs.
void TstTransposeOptionsForm::dialogForm()
{
    QString error;
    std::unique_ptr<TNotationScore> score = loadFixture(QStringLiteral("satb_d_minor.musicxml"), error);
    QVERIFY2(score && error.isEmpty(), qPrintable(error));

    // transposeNotation must answer false here, which it could also do without showing a dialog.
    // The flag proves that the step ran and found one.
    bool seen = false;
    answerDialog(&mHost, [&](TransposeOptionsForm *dialog) {
        seen = dialog;
        if (!dialog)
            return int(QDialog::Rejected);
        TFrameHand hand(dialog);
        // A failing QVERIFY or QCOMPARE leaves the enclosing function with a bare return, which
        // does not fit a step that returns int. This inner void lambda takes that return, and the
        // step still goes on to reject the dialog.
        [&] {
            QVERIFY(hand.found());
            QCOMPARE(dialog->windowTitle(), QStringLiteral(" "));
            QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), QStringLiteral("Transpose"));
            QVERIFY(dialog->isModal());
            QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(dialog->windowFlags().testFlag(Qt::CustomizeWindowHint));
            QCOMPARE(dialog->findChild<QToolButton *>(QStringLiteral("btnHelp"))->toolTip(), QStringLiteral("Help"));
            auto *buttons = dialog->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
            QCOMPARE(buttons->button(TDrillButtonBox::Submit)->text(), QStringLiteral("OK"));
            QCOMPARE(buttons->button(TDrillButtonBox::Submit)->toolTip(), QStringLiteral("Accept any changes and close."));
            QCOMPARE(buttons->button(TDrillButtonBox::ClearAnswer)->text(), QStringLiteral("Cancel"));
            QCOMPARE(buttons->button(TDrillButtonBox::ClearAnswer)->toolTip(),
                     QStringLiteral("Cancel any changes, restore the notation and close."));
            QVERIFY(!buttons->button(TDrillButtonBox::Replay));

            // The tonality is the score's and stays so; one key signature and one clef,
            // and the clef stays "Original" because the staves' clefs differ.
            QCOMPARE(hand.combo("tonality")->currentText(), QStringLiteral("Minor"));
            QVERIFY(!hand.combo("tonality")->isEnabled());
            QCOMPARE(hand.keySigs()->title(), QStringLiteral("Key Signature"));
            QVERIFY(hand.keySigs()->selectSingle());
            // With nothing chosen yet the box without sharps or flats is ticked, although D minor
            // itself has one flat.
            QCOMPARE(hand.tickedKeySigs(), QList<int>{0});
            QCOMPARE(hand.clefs()->title(), QStringLiteral("Clef"));
            // The percussion entry stands for keeping the clefs as they are, which is why its
            // label is checked to be "Original".
            QCOMPARE(hand.clefs()->selectedClefs(), QList<int>{TClefTypeNS::ctPercussion});
            QCOMPARE(hand.clefs()->percussionLabel(), QStringLiteral("Original"));
            QVERIFY(!hand.clefs()->isEnabled());
            // An index of -1 means that no item is selected, so the dialog opens without a default
            // transposition.
            for (const char *name : {"transposeType", "interval", "direction"})
                QCOMPARE(hand.combo(name)->currentIndex(), -1);

            // Choosing a key keeps the tonality fixed; the clef stays fixed too.
            hand.choose("transposeType", int(Type::Key));
            QCOMPARE(hand.combo("tonality")->currentText(), QStringLiteral("Minor"));
            QVERIFY(!hand.combo("tonality")->isEnabled());
            QVERIFY(hand.keySigs()->isEnabled());
            QVERIFY(!hand.clefs()->isEnabled());
            QCOMPARE(hand.combo("direction")->count(), 4);
        }();
        return int(QDialog::Rejected);
    });
    QVERIFY(!TransposeOptionsForm::transposeNotation(*score, &mHost));
    QVERIFY(seen);
}

void TstTransposeOptionsForm::previewAndAccept_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("keySig");
    QTest::addColumn<int>("direction");
    // The text shows the side the user did not choose: the new key when an interval was picked,
    // the interval when a key was picked.
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<int>("newKeySig");
    QTest::addColumn<int>("semitones");
    // True where the staves share one clef, so that a new clef may be chosen. With treble and bass
    // together the group stays disabled.
    QTest::addColumn<bool>("clefChoice");

    const int byInterval = int(Type::Interval);
    const int byKey = int(Type::Key);
    // F major has one flat. A major 2nd up gives G major with one sharp, and each note rises 2
    // semitones.
    QTest::newRow("native, bass in F major, up a major 2nd")
        << "bass_f_major.kdml" << byInterval << int(intMaj2) << 0 << int(Direction::Up) << "G Major" << 1 << 2 << true;
    // D lies 4 semitones above B flat and 8 below it, so the closest way is up.
    QTest::newRow("native, three trebles in Bb major, to D major by the closest way")
        << "three_trebles_bb_major.kdml" << byKey << int(intNone) << 2 << int(Direction::Closest) << "Major 3rd Up" << 2 << 4
        << true;
    QTest::newRow("MusicXML, treble in C major, down a minor 3rd")
        << "treble_c_major.musicxml" << byInterval << int(intMin3) << 0 << int(Direction::Down) << "A Major" << 3 << -3
        << true;
    // The direction is binding even when it is the longer way: F is 2 semitones below G, but going
    // up makes it 10.
    QTest::newRow("MusicXML, treble and bass in G major, up to F major")
        << "treble_bass_g_major.musicxml" << byKey << int(intNone) << -1 << int(Direction::Up) << "Minor 7th Up" << -1 << 10
        << false;
    QTest::newRow("MusicXML, four parts in D minor, up a perfect 4th")
        << "satb_d_minor.musicxml" << byInterval << int(intPer4) << 0 << int(Direction::Up) << "G Minor" << -2 << 5
        << false;
    // The one sharp is read in the score's own mode, giving E minor and not G major. Down from D
    // that is 10 semitones, though E lies only 2 above.
    QTest::newRow("MusicXML, four parts in D minor, down to E minor")
        << "satb_d_minor.musicxml" << byKey << int(intNone) << 1 << int(Direction::Down) << "Minor 7th Down" << 1 << -10
        << false;
}

// Each change previews at once on the score itself; OK keeps the transposed score.
void TstTransposeOptionsForm::previewAndAccept()
{
    QFETCH(QString, fixture);
    QFETCH(int, type);
    QFETCH(int, interval);
    QFETCH(int, keySig);
    QFETCH(int, direction);
    QFETCH(QString, resultText);
    QFETCH(int, newKeySig);
    QFETCH(int, semitones);
    QFETCH(bool, clefChoice);

    QString error;
    std::unique_ptr<TNotationScore> score = loadFixture(fixture, error);
    QVERIFY2(score && error.isEmpty(), qPrintable(error));
    // Every note should move by the same distance, so the highest one measures it: after a minor
    // 3rd down it must be 3 lower.
    const int highest = highestNote(*score);
    QVERIFY(highest > 0);
    const QByteArray before = native(*score);

    QString shownText;
    // No key signature has the value 99. It stays if the step never runs, and is set again when
    // the number of ticked boxes is not one.
    int shownKeySig = 99;
    // Starts as the opposite of what is expected, so the comparison fails unless the step really
    // read the group.
    bool clefsEnabled = !clefChoice;
    QByteArray duringPreview;
    answerDialog(&mHost, [&](TransposeOptionsForm *dialog) {
        TFrameHand hand(dialog);
        // Rejecting makes transposeNotation answer false, so a dialog that cannot be operated
        // fails the test below.
        if (!dialog || !hand.found())
            return int(QDialog::Rejected);
        hand.transpose(Type(type), interval, keySig, Direction(direction));
        shownText = hand.resultText();
        const QList<int> ticked = hand.tickedKeySigs();
        shownKeySig = ticked.size() == 1 ? ticked.constFirst() : 99;
        clefsEnabled = hand.clefs()->isEnabled();
        // Taken before OK from the caller's own score, which shows that the preview works on that
        // object and not on a copy.
        duringPreview = native(*score);
        hand.click(TDrillButtonBox::Submit);
        return dialog->result();
    });
    QVERIFY(TransposeOptionsForm::transposeNotation(*score, &mHost));
    QCOMPARE(shownText, resultText);
    QCOMPARE(shownKeySig, newKeySig);
    QCOMPARE(clefsEnabled, clefChoice);
    QVERIFY(duringPreview != before);
    // OK must add nothing to the last preview. Applying the transposition a second time would show
    // here as different bytes.
    QCOMPARE(native(*score), duringPreview);
    QCOMPARE(score->KeySigSigned(), newKeySig);
    QCOMPARE(highestNote(*score), highest + semitones);
    QVERIFY(score->modified);
}

void TstTransposeOptionsForm::cancelRestoresScore_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("modifiedBefore");

    for (const char *fixture : {"bass_f_major.kdml", "three_trebles_bb_major.kdml", "treble_c_major.musicxml",
                                "treble_bass_g_major.musicxml", "satb_d_minor.musicxml"}) {
        // Each fixture runs with both states of the flag, since a restore that simply cleared it
        // would pass with an unmodified score alone.
        QTest::addRow("%s, unmodified", fixture) << QString::fromLatin1(fixture) << false;
        QTest::addRow("%s, modified", fixture) << QString::fromLatin1(fixture) << true;
    }
}

// Cancel after several previews gives back the score exactly as it was opened, with its
// modified flag.
void TstTransposeOptionsForm::cancelRestoresScore()
{
    QFETCH(QString, fixture);
    QFETCH(bool, modifiedBefore);

    QString error;
    std::unique_ptr<TNotationScore> score = loadFixture(fixture, error);
    QVERIFY2(score && error.isEmpty(), qPrintable(error));
    score->modified = modifiedBefore;
    const QByteArray before = native(*score);

    QList<QByteArray> previews;
    answerDialog(&mHost, [&](TransposeOptionsForm *dialog) {
        TFrameHand hand(dialog);
        // Accepting is the outcome this test must not see, so a missing dialog or frame cannot
        // pass for a cancel.
        if (!dialog || !hand.found())
            return int(QDialog::Accepted);
        hand.transpose(Type::Interval, intMaj2, 0, Direction::Up);
        previews.append(native(*score));
        // Three sharps is the key signature of none of the fixtures, so this preview cannot turn
        // out as no change. The fixtures have one flat, two flats, none, one sharp and one flat.
        hand.transpose(Type::Key, intNone, 3, Direction::Closest);
        previews.append(native(*score));
        hand.transpose(Type::Interval, intPer4, 0, Direction::Down);
        previews.append(native(*score));
        hand.click(TDrillButtonBox::ClearAnswer);
        return dialog->result();
    });
    QVERIFY(!TransposeOptionsForm::transposeNotation(*score, &mHost));
    QCOMPARE(previews.size(), 3);
    // Without a real change in each preview, the equality below would hold even if Cancel restored
    // nothing.
    for (const QByteArray &preview : previews)
        QVERIFY(preview != before);
    QCOMPARE(native(*score), before);
    QCOMPARE(score->modified, modifiedBefore);
}

void TstTransposeOptionsForm::failedPreview_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("message");

    // F double sharp has no augmented unison above it.
    QTest::newRow("a note that cannot move") << "treble_double_sharp.musicxml" << "Cannot transpose note F## by ";
    // G sharp major would need eight sharps.
    QTest::newRow("a key that cannot move") << "treble_bass_g_major.musicxml" << "Cannot transpose starting key G Major by ";
}

// A failing preview shows its message in red, leaves the score as the saved copy had it and
// keeps the dialog open; the next change starts again from the copy.
void TstTransposeOptionsForm::failedPreview()
{
    QFETCH(QString, fixture);
    QFETCH(QString, message);

    QString error;
    std::unique_ptr<TNotationScore> score = loadFixture(fixture, error);
    QVERIFY2(score && error.isEmpty(), qPrintable(error));
    const QByteArray before = native(*score);
    const int highest = highestNote(*score);

    QByteArray afterFirst;
    QByteArray afterFailure;
    QString failureText;
    bool openAfterFailure = false;
    QByteArray afterRetry;
    bool ran = false;
    // The dialog runs for real; the steps run once it shows and always end it.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &) { return std::nullopt; });
    // Queued before the dialog exists and run by the event loop that the modal dialog starts. The
    // locals captured by reference are still alive then, because transposeNotation does not return
    // until the dialog has ended.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = mHost.findChild<TransposeOptionsForm *>();
        TFrameHand hand(dialog);
        if (!dialog || !hand.found())
            return;
        ran = true;
        // A good preview comes first, so that the failure has something to discard. The score must
        // fall back to its opening state, not stay at this major 2nd.
        hand.transpose(Type::Interval, intMaj2, 0, Direction::Up);
        afterFirst = native(*score);
        hand.choose("interval", intAug1);
        afterFailure = native(*score);
        failureText = hand.resultText();
        // Lets pending events run, so a close that the failure had queued would take effect before
        // the dialog is checked.
        QCoreApplication::processEvents();
        // Visible with a result of 0 means that the dialog was neither accepted nor closed.
        openAfterFailure = dialog->isVisible() && dialog->result() == 0;
        hand.choose("interval", intMin3);
        afterRetry = native(*score);
        hand.click(TDrillButtonBox::Submit);
        // If OK did not close the dialog, its modal loop would keep the test waiting for ever.
        // Rejecting it turns that into a failed check.
        if (dialog->isVisible())
            dialog->reject();
    });
    const bool transposed = TransposeOptionsForm::transposeNotation(*score, &mHost);
    QVERIFY(ran);
    QVERIFY(afterFirst != before);
    QVERIFY2(failureText.startsWith(QStringLiteral("<span style=\"color:red;\">") + message), qPrintable(failureText));
    QVERIFY(failureText.endsWith(QStringLiteral("</span>")));
    QCOMPARE(afterFailure, before);
    QVERIFY(openAfterFailure);
    QVERIFY(afterRetry != before);
    QVERIFY(transposed);
    QCOMPARE(native(*score), afterRetry);
    // The retry counts from the opening notes: a minor 3rd gives 3 semitones, while adding it to
    // the earlier major 2nd would give 5.
    QCOMPARE(highestNote(*score), highest + 3);
}

// An interval transposition without an interval is incomplete: it changes neither the
// score nor the result text.
void TstTransposeOptionsForm::incompleteChoiceChangesNothing()
{
    QString error;
    std::unique_ptr<TNotationScore> score = loadFixture(QStringLiteral("treble_c_major.musicxml"), error);
    QVERIFY2(score && error.isEmpty(), qPrintable(error));
    const QByteArray before = native(*score);

    QByteArray afterIncomplete;
    // The marker tells a text that was read as empty from one that was never read, as empty is the
    // expected value.
    QString textAfterIncomplete = QStringLiteral("unread");
    QString textAfterComplete;
    answerDialog(&mHost, [&](TransposeOptionsForm *dialog) {
        TFrameHand hand(dialog);
        if (!dialog || !hand.found())
            return int(QDialog::Accepted);
        // The choices are made one by one because transpose() would also set the interval, the
        // very part that has to be missing here.
        hand.choose("transposeType", int(Type::Interval));
        hand.choose("direction", int(Direction::Up));
        afterIncomplete = native(*score);
        textAfterIncomplete = hand.resultText();
        // The interval completes the choice even though it comes after the direction, and the
        // preview follows at once: C major up a perfect 5th gives G major.
        hand.choose("interval", intPer5);
        textAfterComplete = hand.resultText();
        hand.click(TDrillButtonBox::ClearAnswer);
        return dialog->result();
    });
    QVERIFY(!TransposeOptionsForm::transposeNotation(*score, &mHost));
    QCOMPARE(afterIncomplete, before);
    QCOMPARE(textAfterIncomplete, QString());
    QCOMPARE(textAfterComplete, QStringLiteral("G Major"));
    QCOMPARE(native(*score), before);
}

void TstTransposeOptionsForm::acceptWithoutChange_data()
{
    QTest::addColumn<bool>("modifiedBefore");
    QTest::addColumn<bool>("previewOwnKey");
    QTest::addColumn<QString>("resultText");

    QTest::newRow("nothing chosen, unmodified") << false << false << QString();
    QTest::newRow("nothing chosen, modified") << true << false << QString();
    QTest::newRow("after a preview back to the score's key, unmodified") << false << true << "No change";
    QTest::newRow("after a preview back to the score's key, modified") << true << true << "No change";
}

// OK without any effective transposition answers false and leaves the modified flag as it
// was before the dialog.
void TstTransposeOptionsForm::acceptWithoutChange()
{
    QFETCH(bool, modifiedBefore);
    QFETCH(bool, previewOwnKey);
    QFETCH(QString, resultText);

    QString error;
    std::unique_ptr<TNotationScore> score = loadFixture(QStringLiteral("bass_f_major.kdml"), error);
    QVERIFY2(score && error.isEmpty(), qPrintable(error));
    score->modified = modifiedBefore;
    const QByteArray before = native(*score);

    QString shownText = QStringLiteral("unread");
    answerDialog(&mHost, [&](TransposeOptionsForm *dialog) {
        TFrameHand hand(dialog);
        if (!dialog || !hand.found())
            return int(QDialog::Rejected);
        if (previewOwnKey) {
            // F major first goes up to G major, then the one flat asks for F major again. As each
            // preview starts from the saved copy, the second one has nothing to move and reports
            // "No change".
            hand.transpose(Type::Interval, intMaj2, 0, Direction::Up);
            hand.transpose(Type::Key, intNone, -1, Direction::Closest);
        }
        shownText = hand.resultText();
        hand.click(TDrillButtonBox::Submit);
        return dialog->result();
    });
    // OK was clicked, yet the answer is false: it tells the caller whether the score was
    // transposed, not which button closed the dialog.
    QVERIFY(!TransposeOptionsForm::transposeNotation(*score, &mHost));
    QCOMPARE(shownText, resultText);
    QCOMPARE(native(*score), before);
    // The first preview did alter the score for a while, so the flag has to be put back and not
    // merely left alone.
    QCOMPARE(score->modified, modifiedBefore);
}

QTEST_MAIN(TstTransposeOptionsForm)
#include "tst_transpose_options_form.moc"
