#include "core/random/random.h"
#include "key_sig_entry_clicks.h"
#include "key_sig_question_fixture.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_keysig/z_keysig_drill.h"
#include "topics/z_keysig/z_keysig_drill_form.h"
#include "widget/controls/group_box.h"
#include "widget/forms/dpi_scale.h"

#include "../../support/reference_picture.h"
#include "test_paths.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

// The key-signature drill form shown offscreen: the question the drill made, the answer
// ticked among the four keys or the signature clicked into the staff with the sharp and
// flat buttons, and what goes back into the drill.

class TstZKeySigDrillForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void choiceQuestions_data();
    void choiceQuestions();
    void enteredSignature_data();
    void enteredSignature();
    void entryPicture();
    void accidentalButtonsBeforeAQuestion();
    void unhandledQuestionType();
    void minimumSizesFollowTheDpi();
    void closingItsWindowQuitsTheQuestion();

private:
    template <typename T> T *child(const char *name) const
    {
        T *widget = mForm->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    QList<QRadioButton *> answers() const
    {
        return {child<QRadioButton>("answer0"), child<QRadioButton>("answer1"), child<QRadioButton>("answer2"),
                child<QRadioButton>("answer3")};
    }
    // Asks the drill for a question and shows it.
    void nextQuestion();

    TZKeySigLevel mLevel;
    std::unique_ptr<TZKeySigDrill> mDrill;
    std::unique_ptr<TZKeySigDrillForm> mForm;
};

void TstZKeySigDrillForm::init()
{
    setSimulatedDpi(96);
    mDrill = std::make_unique<TZKeySigDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    mForm = std::make_unique<TZKeySigDrillForm>(mDrill.get(), nullptr);
    mForm->resize(600, 500);
    mForm->show();
}

void TstZKeySigDrillForm::cleanup()
{
    mForm.reset();
    mDrill.reset();
    setSimulatedDpi(0);
}

void TstZKeySigDrillForm::nextQuestion()
{
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm->showDrill();
}

void TstZKeySigDrillForm::choiceQuestions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<TKey>>("keys");
    QTest::addColumn<bool>("staffShown");

    QTest::newRow("which key") << 0 << QList<TKey>{majorKey(3)} << true;
    QTest::newRow("relative major") << 1 << QList<TKey>{minorKey(-2)} << false;
    QTest::newRow("relative minor") << 2 << QList<TKey>{majorKey(5)} << false;
}

// Two questions in a row: the keys offered are the drill's, the staff shows the question
// key's signature only where the question does, Submit waits for a ticked answer, the
// ticked index goes back into the drill and no tick survives into the next question.
void TstZKeySigDrillForm::choiceQuestions()
{
    QFETCH(int, type);
    QFETCH(QList<TKey>, keys);
    QFETCH(bool, staffShown);

    setUpLevel(mLevel, type, keys);
    TRandom::seed(7);
    for (int round = 0; round < 2; ++round) {
        nextQuestion();
        QCOMPARE(child<QLabel>("instructions")->text(), mDrill->instructions);
        QVERIFY(child<TGroupBox>("answerBox")->isVisible());
        QVERIFY(!child<TGroupBox>("accidentalBox")->isVisible());
        auto *notation = child<TNotation>("notation");
        QCOMPARE(notation->isVisible(), staffShown);
        QCOMPARE(notation->Part(0)->KeySigGet(), mDrill->questionKey.keySignature);
        QCOMPARE(notation->Part(0)->clefType, mDrill->clef);

        const QList<QRadioButton *> buttons = answers();
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons.at(i)->text(), mDrill->choices[std::size_t(i)].name());
            QVERIFY(!buttons.at(i)->isChecked());
        }
        QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
        mForm->scrapeDrill();
        QCOMPARE(mDrill->chosenChoice, -1);

        const int ticked = (mDrill->correctChoice + round) % 4;
        // On the indicator: the button is wider than its text.
        QTest::mouseClick(buttons.at(ticked), Qt::LeftButton, Qt::NoModifier, QPoint(8, buttons.at(ticked)->height() / 2));
        QCOMPARE(mForm->isAnswerComplete(), QString());
        mForm->scrapeDrill();
        QCOMPARE(mDrill->chosenChoice, ticked);
        QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), round == 0);
    }
}

void TstZKeySigDrillForm::enteredSignature_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QList<EntryClick>>("clicks");
    QTest::addColumn<QString>("entered"); // accidental types and places, left to right
    QTest::addColumn<QString>("feedback");

    using namespace TNoteNameNS;
    const QString flat = QString::number(TNotationAccidentalTypeNS::accFlat);
    const QString sharp = QString::number(TNotationAccidentalTypeNS::accSharp);
    QTest::newRow("nothing entered for C major")
        << majorKey(0) << "T" << QList<EntryClick>{} << "" << "";
    QTest::newRow("nothing entered for D major")
        << majorKey(2) << "T" << QList<EntryClick>{} << ""
        << "Your answer did not match the key signature of D Major.  Your answer matched the key signature of C Major.";
    QTest::newRow("D major in the treble clef")
        << majorKey(2) << "T" << QList<EntryClick>{{"", nnF, 6}, {"", nnC, 6}}
        << QString("%1F6 %1C6").arg(sharp) << "";
    QTest::newRow("only the first sharp of D major matches G major")
        << majorKey(2) << "T" << QList<EntryClick>{{"", nnF, 6}} << QString("%1F6").arg(sharp)
        << "Your answer did not match the key signature of D Major.  Your answer matched the key signature of G Major.";
    QTest::newRow("flats chosen with the flat button, bass clef")
        << majorKey(-2) << "B" << QList<EntryClick>{{"f", nnB, 3}, {"", nnE, 4}}
        << QString("%1B3 %1E4").arg(flat) << "";
    QTest::newRow("back to sharps affects later clicks only")
        << majorKey(-2) << "T" << QList<EntryClick>{{"f", nnB, 5}, {"s", nnE, 6}}
        << QString("%1B5 %2E6").arg(flat, sharp)
        << "Your answer did not match the key signature of Bb Major.";
    QTest::newRow("the same place again takes the accidental out")
        << majorKey(1) << "A" << QList<EntryClick>{{"", nnF, 5}, {"", nnC, 5}, {"", nnC, 5}}
        << QString("%1F5").arg(sharp) << "";
}

// The enter-the-signature question starts on an empty editable signature with the sharp
// button down; clicks into the staff enter what the buttons chose, Submit is always
// allowed, and the entry goes back into the drill, which judges it.
void TstZKeySigDrillForm::enteredSignature()
{
    QFETCH(TKey, key);
    QFETCH(QString, clefs);
    QFETCH(QList<EntryClick>, clicks);
    QFETCH(QString, entered);
    QFETCH(QString, feedback);

    setUpLevel(mLevel, 3, {key}, clefs);
    nextQuestion();
    QVERIFY(!child<TGroupBox>("answerBox")->isVisible());
    QVERIFY(child<TGroupBox>("accidentalBox")->isVisible());
    auto *notation = child<TNotation>("notation");
    QVERIFY(notation->isVisible());
    QVERIFY(child<QToolButton>("btnSharp")->isChecked());
    QCOMPARE(entryKeySig(*notation).Count(), 0);
    QCOMPARE(notation->mouseMode, int(TNotationMouseModeNS::EditingKeySig));

    for (const EntryClick &click : clicks) {
        if (!click.button.isEmpty())
            QTest::mouseClick(child<QToolButton>(click.button == u"f" ? "btnFlat" : "btnSharp"), Qt::LeftButton);
        clickIntoSignature(*notation, TClefType(mDrill->clef), click.noteName, click.octave);
    }
    QStringList places;
    const TNotationKeySig &keySig = entryKeySig(*notation);
    static const QString letters = QStringLiteral("CDEFGAB");
    for (int i = 0; i < keySig.Count(); ++i) {
        const TNotationAccidental *accidental = keySig.Item(i);
        places << QString::number(accidental->accidentalType) + letters.at(accidental->noteName / 5)
                      + QString::number(accidental->octave);
    }
    QCOMPARE(places.join(u' '), entered);

    QCOMPARE(mForm->isAnswerComplete(), QString());
    mForm->scrapeDrill();
    QCOMPARE(mDrill->enteredSignature.Count(), keySig.Count());
    QCOMPARE(mDrill->isAnswerCorrect(), feedback);
    // The drill marked its copy; the staff keeps the entry as it was.
    QCOMPARE(keySig.editMode, int(TNotationKeySigEditModeNS::KeySigEditEditable));

    // The next question starts empty with sharps again.
    if (!clicks.isEmpty()) {
        QTest::mouseClick(child<QToolButton>("btnFlat"), Qt::LeftButton);
        nextQuestion();
        QCOMPARE(entryKeySig(*notation).Count(), 0);
        QVERIFY(child<QToolButton>("btnSharp")->isChecked());
        QCOMPARE(entryKeySig(*notation).kind, 0);
    }
}

// Three sharps clicked into the treble staff: placed left to right on their staff places,
// drawn as the reference drawing shows them.
void TstZKeySigDrillForm::entryPicture()
{
    using namespace TNoteNameNS;
    setUpLevel(mLevel, 3, {majorKey(3)});
    nextQuestion();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
    const QList<QPair<int, int>> places{{nnF, 6}, {nnC, 6}, {nnG, 6}};
    for (const auto &[noteName, octave] : places)
        clickIntoSignature(*child<TNotation>("notation"), TClefType(mDrill->clef), noteName, octave);
    auto *notation = child<TNotation>("notation");
    const TNotationKeySig &keySig = entryKeySig(*notation);
    QCOMPARE(keySig.Count(), 3);
    for (int i = 0; i < keySig.Count(); ++i) {
        const TNotationAccidental *accidental = keySig.Item(i);
        QCOMPARE(accidental->staffPosition,
                 staffPosition(places.at(i).first, places.at(i).second, false, TClefTypeNS::ctTreble, 0));
        if (i > 0)
            QVERIFY2(accidental->x > keySig.Item(i - 1)->x + keySig.Item(i - 1)->Width() - 1,
                     qPrintable(QStringLiteral("accidental %1 at %2").arg(i).arg(accidental->x)));
    }
    // Leave the pointer off the staff, so that no prompt is drawn.
    QTest::mouseMove(notation->InnerWidget(), QPoint(1, 1));
    notation->MouseModeSet(TNotationMouseModeNS::Nothing, false);
    const QImage shot = notation->grab().toImage();
    const QString problem =
        TReferencePicture::compare(shot, kdTestPath(KD_KEYSIG_REFERENCE_DIR), QStringLiteral("keysig_entry"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TstZKeySigDrillForm::accidentalButtonsBeforeAQuestion()
{
    QTest::mouseClick(child<QToolButton>("btnFlat"), Qt::LeftButton);
    QCOMPARE(child<TNotation>("notation")->PartCount(), 0);
}

void TstZKeySigDrillForm::unhandledQuestionType()
{
    setUpLevel(mLevel, 0, {majorKey(1)});
    nextQuestion();
    mDrill->questionType = 5;
    QTest::ignoreMessage(QtWarningMsg, "TfrmZKeySigDrill.isAnswerComplete: Unhandled question type 5");
    QCOMPARE(mForm->isAnswerComplete(), QString());
    QTest::ignoreMessage(QtWarningMsg, "TfrmZKeySigDrill.scrapeDrill: Unhandled question type 5");
    mDrill->chosenChoice = 2;
    mForm->scrapeDrill();
    QCOMPARE(mDrill->chosenChoice, 2);
    QTest::ignoreMessage(QtWarningMsg, "TfrmZKeySigDrill.showDrill: Unhandled question type 5");
    mForm->showDrill();
}

void TstZKeySigDrillForm::minimumSizesFollowTheDpi()
{
    QCOMPARE(mForm->minimumWidth(), 500);
    QCOMPARE(child<TNotation>("notation")->minimumSize(), QSize(200, 140));
    setSimulatedDpi(144);
    TZKeySigDrillForm large(mDrill.get(), nullptr);
    QCOMPARE(large.minimumWidth(), 750);
    QCOMPARE(large.findChild<TNotation *>(QStringLiteral("notation"))->minimumSize(), QSize(300, 210));
}

// Over the runner's page the form is a dialog of its own with a close button, as every
// drill form of a topic is; its close ends the question as the user's quit and leaves the
// page it was shown over alone.
void TstZKeySigDrillForm::closingItsWindowQuitsTheQuestion()
{
    QWidget host;
    host.resize(800, 600);
    host.show();
    TZKeySigDrillForm form(mDrill.get(), &host);
    QVERIFY(form.isWindow());
    QCOMPARE(form.windowFlags() & TDrillForm::windowFlagsOfTopics, TDrillForm::windowFlagsOfTopics);
    setUpLevel(mLevel, 0, {majorKey(1)});
    QCOMPARE(mDrill->generateQuestion(), QString());
    form.showDrill();
    form.show();
    QSignalSpy ended(&form, &TDrillForm::questionEnded);
    QVERIFY(form.close());
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.constFirst().constFirst().toInt(), 3);
    QVERIFY(!form.isVisible());
    QVERIFY(host.isVisible());
}

QTEST_MAIN(TstZKeySigDrillForm)
#include "tst_z_keysig_drill_form.moc"
