// A student of the demo school practises key signatures end to end: the window signs in to
// the local service in its own process, the topic is opened on the practice page and its
// first supplied level started. A question answered by choosing a key asks for one of the
// level's keys among four different ones; it is first submitted with no key chosen, then
// answered wrongly; a question that asks for a signature to be entered is submitted with
// the signature left out. The box that says the answer is incomplete and each offer of
// another try (declined) stand clear of the staff, the choices and the sharp and flat
// buttons the signature is entered with.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/topic_level.h"
#include "forms/results/retry_form.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_keysig/z_keysig_drill.h"
#include "topics/z_keysig/z_keysig_drill_form.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace {

constexpr int KeySignatureTopicNum = 111;
constexpr int SyllabusNum = 47;
// Treble clef, major keys up to one sharp or flat: which key has the signature, and the
// signature of a named key entered.
constexpr int PractisedLevel = 111001;
// Its keys: C, G and F major.
const QList<TKey> PractisedKeys{TKey(TTonalityNS::tonMajor, 0, true), TKey(TTonalityNS::tonMajor, 1, true),
                                TKey(TTonalityNS::tonMajor, 1, false)};
const QList<int> SyllabusLevels{111001, 111002, 111003, 111004, 111005};
// Enough questions for both kinds to come up, with a key that has a sign.
constexpr int MaxQuestions = 40;

const TWindowStep::TStepVariables Steps("KD_KEY_SIGNATURES");

// What a dialog over the drill window hid of it when it opened: the names of the staff,
// the choices and the sharp and flat buttons that were shown, and of those it covered.
struct TCovered
{
    QString dialog;
    QStringList shown;
    QStringList hidden;
};

// The drill's own window, over the main window.
const QWidget *drillWindow()
{
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<const TZKeySigDrillForm *>(window) && window->isVisible())
            return window;
    }
    return nullptr;
}

TCovered coveredBy(const QString &dialog, const QWidget &over)
{
    TCovered covered{dialog, {}, {}};
    const QWidget *asking = drillWindow();
    if (!asking)
        return covered;
    for (const QWidget *widget : asking->findChildren<QWidget *>()) {
        const bool kept = qobject_cast<const TNotation *>(widget) || qobject_cast<const QRadioButton *>(widget)
            || qobject_cast<const QToolButton *>(widget);
        if (!kept || !widget->isVisible() || widget->window() != asking)
            continue;
        covered.shown << widget->objectName();
        if (QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).intersects(over.frameGeometry()))
            covered.hidden << widget->objectName();
    }
    return covered;
}

// The practising student who also notes what each box over the drill and each offer of
// another try covered.
class TKeysStudent : public TPracticeRoad::TPractisingStudent
{
public:
    using TPractisingStudent::TPractisingStudent;

    QList<TCovered> covered;

protected:
    bool answerOwn(QWidget *window) override
    {
        if (qobject_cast<TRetryForm *>(window))
            covered.append(coveredBy(QStringLiteral("retry"), *window));
        // The shared student declines the offer.
        return false;
    }

    void seeBox(QMessageBox *box) override
    {
        if (box->windowTitle() == QLatin1String("Answer incomplete"))
            covered.append(coveredBy(QStringLiteral("incomplete"), *box));
    }
};

} // namespace

class TstKoldarMainKeySignatures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void boxesOverTheDrillLeaveTheAnswerInSight();

private:
    void practise(TKoldarMain &window, TKeysStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainKeySignatures::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainKeySignatures::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainKeySignatures::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainKeySignatures::boxesOverTheDrillLeaveTheAnswerInSight()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainKeySignatures::practise);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("boxesOverTheDrillLeaveTheAnswerInSight"), &output),
             "the key-signature practice in the window failed");
}

void TstKoldarMainKeySignatures::practise(TKoldarMain &window, TKeysStudent &student)
{
    TZKeySigDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, KeySignatureTopicNum, SyllabusLevels, PractisedLevel, drill);
    if (QTest::currentTestFailed())
        return;
    bool incompleteSubmitted = false;
    bool choiceWrong = false;
    bool entryWrong = false;
    for (int question = 0; question < MaxQuestions && !(incompleteSubmitted && choiceWrong && entryWrong); ++question) {
        TZKeySigDrillForm *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZKeySigDrillForm *>()) && form->isVisible()
                                     && int(student.results.size()) == question,
                                 30000);
        if (drill->questionType == ZKeySig::WhichKeyType) {
            auto *staff = form->findChild<TNotation *>(QStringLiteral("notation"));
            QVERIFY(staff && staff->isVisible());
            if (!incompleteSubmitted) {
                // Submitted with no key chosen: the box says so and the question stays.
                const qsizetype before = student.covered.size();
                TPracticeRoad::submitAnswer(*form);
                QTRY_COMPARE_WITH_TIMEOUT(student.covered.size(), before + 1, 30000);
                QCOMPARE(student.covered.constLast().dialog, QStringLiteral("incomplete"));
                QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && QApplication::activeModalWidget() == nullptr, 30000);
                incompleteSubmitted = true;
            }
            // The signature is of one of the level's keys, offered among four different keys
            // (the others of signatures near it, major or minor).
            QVERIFY2(PractisedKeys.contains(drill->answerKey), qPrintable(drill->answerKey.name()));
            QStringList offered;
            for (int i = 0; i < TZKeySigDrill::ChoiceCount; ++i)
                offered << form->findChild<QRadioButton *>(QStringLiteral("answer%1").arg(i))->text();
            QCOMPARE(offered.at(drill->correctChoice), drill->answerKey.name());
            QCOMPARE(QSet<QString>(offered.cbegin(), offered.cend()).size(), qsizetype(TZKeySigDrill::ChoiceCount));
            // A key other than the one of the signature.
            const int wrong = (drill->correctChoice + 1) % TZKeySigDrill::ChoiceCount;
            TPracticeRoad::chooseAnswer(form->findChild<QRadioButton *>(QStringLiteral("answer%1").arg(wrong)));
            choiceWrong = true;
        } else if (drill->questionType == ZKeySig::EnterKeyType) {
            QVERIFY(form->findChild<QToolButton *>(QStringLiteral("btnSharp"))->isVisible());
            QVERIFY(form->findChild<QToolButton *>(QStringLiteral("btnFlat"))->isVisible());
            // The signature left out: wrong for a key with a sign, right for C major.
            entryWrong = entryWrong || drill->questionKey.keySignature.accidentals > 0;
        }
        TPracticeRoad::submitAnswer(*form);
        QTRY_COMPARE_WITH_TIMEOUT(int(student.results.size()), question + 1, 30000);
    }
    QVERIFY2(incompleteSubmitted && choiceWrong && entryWrong, "the level asked not both kinds of question");

    // Each box and offer hid nothing of the staff, the choices or the sign buttons: the box
    // over a choice of keys, the offers over the chosen key and over the entered signature.
    QStringList seen;
    QStringList hidden;
    for (const TCovered &covered : std::as_const(student.covered)) {
        seen << covered.dialog + QStringLiteral(" over ") + covered.shown.join(QLatin1Char(','));
        if (!covered.hidden.isEmpty())
            hidden << covered.dialog + QStringLiteral(" hides ") + covered.hidden.join(QLatin1Char(','));
    }
    const auto over = [&seen](const QString &dialog, const QString &widget) {
        return !seen.filter(QRegularExpression(QStringLiteral("^%1 over .*\\b%2\\b").arg(dialog, widget))).isEmpty();
    };
    QVERIFY2(over(QStringLiteral("incomplete"), QStringLiteral("notation"))
                 && over(QStringLiteral("incomplete"), QStringLiteral("answer0")),
             qPrintable(seen.join(QLatin1Char('\n'))));
    QVERIFY2(over(QStringLiteral("retry"), QStringLiteral("answer0")), qPrintable(seen.join(QLatin1Char('\n'))));
    QVERIFY2(over(QStringLiteral("retry"), QStringLiteral("btnSharp")) && over(QStringLiteral("retry"), QStringLiteral("btnFlat")),
             qPrintable(seen.join(QLatin1Char('\n'))));
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char('\n'))));
    TZKeySigDrillForm *form = window.findChild<TZKeySigDrillForm *>();
    QVERIFY(form);
    TPracticeRoad::closePractice(window, *form, student);
}

QTEST_MAIN(TstKoldarMainKeySignatures)
#include "tst_koldar_main_key_signatures.moc"
