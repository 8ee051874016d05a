#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "forms/results/retry_form.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_system_null.h"
#include "widget/skin/skinning.h"

#include "../../../support/reference_picture.h"
#include "packaged_test_database.h"
#include "test_paths.h"

#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>

class TstRetryForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void answers_data();
    void answers();
    void titleFromTheSchoolSettings_data();
    void titleFromTheSchoolSettings();
    void wrongAnswerSoundFollowsTheSettings_data();
    void wrongAnswerSoundFollowsTheSettings();
    void retranslationRestoresTheDesignerTexts();
    void dialogPicture();
    void staysClearOfTheScores_data();
    void staysClearOfTheScores();

private:
    // Reads the school's settings row after the statements ran on a fresh copy.
    void readSchoolSettings(const QStringList &statements);
    // Runs the dialog and does the action once it is up.
    bool ask(bool ignoreSpace, const std::function<void(TRetryForm *)> &action, QWidget *parent = nullptr);

    TPackagedTestDatabase mDatabases{QStringLiteral("retry")};
    TManualWaveClock mClock;
    std::unique_ptr<TWaveSystemNull> mWaveSystem;
};

void TstRetryForm::initTestCase()
{
    TSkinning::buildColorTable(2);
    TProgramSettings::instance()->initApplication(2, QString());
    mWaveSystem = std::make_unique<TWaveSystemNull>(QStringList(), QStringList{QStringLiteral("Speakers")}, &mClock);
    TAudioSystem::instance()->setWaveSystem(mWaveSystem.get());
    readSchoolSettings({QStringLiteral("UPDATE G_SETTINGS SET SOUND_INCORRECT = 0 WHERE APP_NUM = 1")});
}

void TstRetryForm::cleanup()
{
    TAudioSystem::instance()->stopAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstRetryForm::readSchoolSettings(const QStringList &statements)
{
    QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isValid());
    TTaskResult result;
    QVERIFY2(TProgramSettings::instance()->readDB(result, database, QLocale::c()), qPrintable(result.message()));
}

bool TstRetryForm::ask(bool ignoreSpace, const std::function<void(TRetryForm *)> &action, QWidget *parent)
{
    QTimer::singleShot(0, this, [action] {
        auto *form = qobject_cast<TRetryForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        QApplication::setActiveWindow(form);
        action(form);
    });
    return TRetryForm::ask(nullptr, ignoreSpace, parent);
}

void TstRetryForm::answers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("ignoreSpace");
    QTest::addColumn<bool>("retry");

    QTest::newRow("Yes") << "yes" << false << true;
    QTest::newRow("No") << "no" << false << false;
    QTest::newRow("close button") << "close" << false << false;
    QTest::newRow("Enter chooses the focused Yes") << "enter" << false << true;
    QTest::newRow("Enter while space is ignored") << "enter" << true << true;
    QTest::newRow("Space on Yes") << "space" << false << true;
    QTest::newRow("Space while ignored, then No") << "space" << true << false;
    QTest::newRow("Escape, then No") << "escape" << false << false;
}

void TstRetryForm::answers()
{
    QFETCH(QString, action);
    QFETCH(bool, ignoreSpace);
    QFETCH(bool, retry);
    bool stillOpen = false;
    const bool result = ask(ignoreSpace, [&](TRetryForm *form) {
        auto *buttons = form->findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
        QPushButton *yes = buttons->button(QDialogButtonBox::Yes);
        QWidget *focus = QApplication::focusWidget();
        if (action == QLatin1String("yes"))
            yes->click();
        else if (action == QLatin1String("no"))
            buttons->button(QDialogButtonBox::No)->click();
        else if (action == QLatin1String("close"))
            form->close();
        else if (action == QLatin1String("enter"))
            QTest::keyClick(focus, Qt::Key_Enter);
        else if (action == QLatin1String("space"))
            QTest::keyClick(focus, Qt::Key_Space);
        else if (action == QLatin1String("escape"))
            QTest::keyClick(focus, Qt::Key_Escape);
        stillOpen = form->isVisible();
        if (stillOpen)
            buttons->button(QDialogButtonBox::No)->click();
    });
    QCOMPARE(result, retry);
    QCOMPARE(stillOpen, action == QLatin1String("escape") || (action == QLatin1String("space") && ignoreSpace));
}

void TstRetryForm::titleFromTheSchoolSettings_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("title");
    QTest::newRow("the school's text") << "'Have another go'" << "Have another go";
    QTest::newRow("no text of the school's") << "''" << "Not quite...";
}

void TstRetryForm::titleFromTheSchoolSettings()
{
    QFETCH(QString, stored);
    QFETCH(QString, title);
    readSchoolSettings({QStringLiteral("UPDATE G_SETTINGS SET QUESTION_RETRY_TEXT = %1, SOUND_INCORRECT = 0 "
                                       "WHERE APP_NUM = 1").arg(stored)});
    TRetryForm form(nullptr, false, nullptr);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("correctText"))->text(), title);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("continueText"))->text(), QStringLiteral("Do you wish to try again?"));
    QCOMPARE(form.windowTitle(), QStringLiteral(" "));
    QCOMPARE(form.objectName(), QStringLiteral("retryForm"));
    QVERIFY(form.findChild<QWidget *>(QStringLiteral("image"))->isHidden());
    QVERIFY(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

void TstRetryForm::wrongAnswerSoundFollowsTheSettings_data()
{
    QTest::addColumn<bool>("switchedOn");
    QTest::newRow("wrong-answer sound on") << true;
    QTest::newRow("wrong-answer sound off") << false;
}

void TstRetryForm::wrongAnswerSoundFollowsTheSettings()
{
    QFETCH(bool, switchedOn);
    readSchoolSettings({QStringLiteral("UPDATE G_SETTINGS SET SOUND_INCORRECT = %1, SOUND_CORRECT = 1 "
                                       "WHERE APP_NUM = 1").arg(switchedOn ? 1 : 0)});
    bool playing = false;
    bool playingAfterAnswer = true;
    ask(false, [&](TRetryForm *form) {
        playing = TAudioSystem::instance()->isWavePlaying();
        form->findChild<QDialogButtonBox *>(QStringLiteral("buttons"))->button(QDialogButtonBox::No)->click();
        playingAfterAnswer = TAudioSystem::instance()->isWavePlaying();
    });
    QCOMPARE(playing, switchedOn);
    QVERIFY(!playingAfterAnswer);
    if (switchedOn)
        QVERIFY(TAudioSystem::instance()->preparedExtract()->data.startsWith("OggS"));
}

void TstRetryForm::retranslationRestoresTheDesignerTexts()
{
    readSchoolSettings({QStringLiteral("UPDATE G_SETTINGS SET QUESTION_RETRY_TEXT = 'Again?', SOUND_INCORRECT = 0 "
                                       "WHERE APP_NUM = 1")});
    TRetryForm form(nullptr, false, nullptr);
    auto *title = form.findChild<QLabel *>(QStringLiteral("correctText"));
    QCOMPARE(title->text(), QStringLiteral("Again?"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&form, &change);
    QCOMPARE(title->text(), QStringLiteral("Incorrect Answer"));
}

void TstRetryForm::dialogPicture()
{
    readSchoolSettings({QStringLiteral("UPDATE G_SETTINGS SET QUESTION_RETRY_TEXT = '', SOUND_INCORRECT = 0 "
                                       "WHERE APP_NUM = 1")});
    TRetryForm form(nullptr, false, nullptr);
    form.resize(531, 306);
    form.show();
    QCoreApplication::processEvents();
    const QImage shot = form.grab().toImage();
    // The X server's platform theme puts icons on the dialog's standard buttons: each
    // platform has its own drawing.
    const QString name = QGuiApplication::platformName() == QLatin1String("xcb") ? QStringLiteral("retry_dialog_xcb")
                                                                                 : QStringLiteral("retry_dialog");
    const QString problem = TReferencePicture::compare(shot, kdTestPath(KD_RESULT_REFERENCE_DIR), name);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TstRetryForm::staysClearOfTheScores_data()
{
    // The drill form fills the screen, or stands narrow at one side of it; its score, as
    // shares of the form: left, top, width and height.
    QTest::addColumn<int>("side");
    QTest::addColumn<QRectF>("score");
    // A line the answer is typed in, just below the score.
    QTest::addColumn<bool>("answerLine");
    // Two rows of choices across the window below the score (or the line), one of them chosen.
    QTest::addColumn<bool>("choices");
    // A row of buttons below the score that the answer is entered with (a sharp and a flat).
    QTest::addColumn<bool>("entryButtons");
    // The drill's commands (Submit, Clear My Answer) in a row across the middle of the
    // window just below the answer.
    QTest::addColumn<bool>("commands");

    QTest::newRow("the score at the top of the window")
        << 0 << QRectF(0, 0, 1, 0.55) << false << false << false << false;
    QTest::newRow("the score at the bottom of the window")
        << 0 << QRectF(0, 0.45, 1, 0.55) << false << false << false << false;
    QTest::newRow("the score all over a window at the left")
        << -1 << QRectF(0, 0, 1, 1) << false << false << false << false;
    QTest::newRow("the score all over a window at the right")
        << 1 << QRectF(0, 0, 1, 1) << false << false << false << false;
    QTest::newRow("the score and the typed answer below it")
        << 0 << QRectF(0, 0, 1, 0.4) << true << false << false << false;
    QTest::newRow("the score and the choices below it")
        << 0 << QRectF(0, 0, 1, 0.4) << false << true << false << false;
    QTest::newRow("the score and the accidental buttons below it")
        << 0 << QRectF(0, 0, 1, 0.4) << false << false << true << false;
    QTest::newRow("the accidental buttons and the commands below them")
        << 0 << QRectF(0, 0, 1, 0.4) << false << false << true << true;
}

// The offer of another try hides no score or answer field of the drill form it asks about:
// the student's answer stays in sight; where there is room, it hides no command either.
void TstRetryForm::staysClearOfTheScores()
{
    QFETCH(int, side);
    QFETCH(QRectF, score);
    QFETCH(bool, answerLine);
    QFETCH(bool, choices);
    QFETCH(bool, entryButtons);
    QFETCH(bool, commands);
    readSchoolSettings({QStringLiteral("UPDATE G_SETTINGS SET SOUND_INCORRECT = 0 WHERE APP_NUM = 1")});
    QSize dialog;
    {
        TRetryForm measured(nullptr, false, nullptr);
        measured.ensurePolished();
        measured.adjustSize();
        dialog = measured.size();
    }
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry().adjusted(10, 10, -10, -10);
    // A narrow window leaves room for the dialog beside it; a full one, inside, beside the
    // score.
    const int narrow = area.width() - dialog.width() - 30;
    QVERIFY2(narrow > 100 && area.height() * 0.45 > dialog.height() + 30, "the screen is too small for the test");
    QRect windowRect = area;
    if (side < 0)
        windowRect.setWidth(narrow);
    else if (side > 0)
        windowRect.setLeft(area.right() + 1 - narrow);
    QWidget form;
    form.setGeometry(windowRect);
    TNotation notation(&form);
    notation.setGeometry(qRound(score.left() * windowRect.width()), qRound(score.top() * windowRect.height()),
                         qRound(score.width() * windowRect.width()), qRound(score.height() * windowRect.height()));
    QLineEdit line(&form);
    line.setGeometry(0, notation.geometry().bottom() + 4, windowRect.width() / 2, 30);
    line.setVisible(answerLine);
    // Four choices in two columns, the second row's right one chosen.
    QList<QRadioButton *> choiceButtons;
    for (int i = 0; i < 4; ++i) {
        auto *choice = new QRadioButton(QStringLiteral("Choice %1").arg(i + 1), &form);
        const int column = i % 2;
        choice->setGeometry(column * windowRect.width() / 2 + 10, notation.geometry().bottom() + 10 + (i / 2) * 30,
                            windowRect.width() / 2 - 20, 26);
        choice->setChecked(i == 3);
        choice->setVisible(choices);
        choiceButtons.append(choice);
    }
    QList<QToolButton *> signButtons;
    for (const QString &sign : {QStringLiteral("♯"), QStringLiteral("♭")}) {
        auto *button = new QToolButton(&form);
        button->setText(sign);
        button->setGeometry(windowRect.width() / 2 - 45 + int(signButtons.size()) * 50, notation.geometry().bottom() + 10,
                            40, 30);
        button->setVisible(entryButtons);
        signButtons.append(button);
    }
    QDialogButtonBox commandRow(&form);
    commandRow.addButton(QStringLiteral("Submit"), QDialogButtonBox::AcceptRole);
    commandRow.addButton(QStringLiteral("Clear My Answer"), QDialogButtonBox::ResetRole);
    commandRow.setGeometry(windowRect.width() / 2 - 80, notation.geometry().bottom() + 46, 280, 34);
    commandRow.setVisible(commands);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QRect shown;
    QRect scoreOnScreen;
    ask(
        false,
        [&](TRetryForm *retry) {
            shown = retry->frameGeometry();
            scoreOnScreen = QRect(notation.mapToGlobal(QPoint(0, 0)), notation.size());
            retry->findChild<QDialogButtonBox *>(QStringLiteral("buttons"))->button(QDialogButtonBox::No)->click();
        },
        &notation);
    QVERIFY(!shown.isNull());
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(!shown.intersects(scoreOnScreen),
             qPrintable(QStringLiteral("the dialog at %1 hides the score at %2").arg(text(shown), text(scoreOnScreen))));
    const QRect lineOnScreen(line.mapToGlobal(QPoint(0, 0)), line.size());
    QVERIFY2(!answerLine || !shown.intersects(lineOnScreen),
             qPrintable(QStringLiteral("the dialog at %1 hides the answer at %2").arg(text(shown), text(lineOnScreen))));
    for (const QRadioButton *choice : std::as_const(choiceButtons)) {
        const QRect choiceOnScreen(choice->mapToGlobal(QPoint(0, 0)), choice->size());
        QVERIFY2(!choices || !shown.intersects(choiceOnScreen),
                 qPrintable(QStringLiteral("the dialog at %1 hides the choice at %2")
                                .arg(text(shown), text(choiceOnScreen))));
    }
    for (const QToolButton *button : std::as_const(signButtons)) {
        const QRect buttonOnScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(!entryButtons || !shown.intersects(buttonOnScreen),
                 qPrintable(QStringLiteral("the dialog at %1 hides the button at %2")
                                .arg(text(shown), text(buttonOnScreen))));
    }
    for (const QAbstractButton *button : commandRow.buttons()) {
        const QRect buttonOnScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(!commands || !shown.intersects(buttonOnScreen),
                 qPrintable(QStringLiteral("the dialog at %1 hides the command %2 at %3")
                                .arg(text(shown), button->text(), text(buttonOnScreen))));
    }
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(shown), qPrintable(text(shown)));
}

QTEST_MAIN(TstRetryForm)
#include "tst_retry_form.moc"
