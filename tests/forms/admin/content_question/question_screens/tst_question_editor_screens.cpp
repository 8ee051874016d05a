// The question editor as drawn on a multiple-choice, a notate and a tapping question of the
// school's own: the form opens on the question with its name, the type's radio checked and
// the type's input page on show, and the picture of the form holds that page and its
// controls drawn where the layout puts them. On an X server (KD_SCREENSHOT_SUFFIX set) each
// picture is saved beside the test program for review; screenshots/ keeps one set. The
// extracts the question shows load without a notice.

#include "content_question_fixture.h"

#include "application/session/app_session.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>

#include <memory>

namespace {

constexpr int AppNum = 2;

// The colours of the picture within the widget's visible place on the form.
int coloursIn(const QImage &image, const QWidget *form, const QWidget *widget)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect visible = widget->visibleRegion().boundingRect();
    const QRect place(widget->mapTo(form, visible.topLeft()), visible.size());
    const QRect pixels = QRectF(QPointF(place.topLeft()) * ratio, QSizeF(place.size()) * ratio).toRect() & image.rect();
    QSet<QRgb> colours;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

} // namespace

class TstQuestionEditorScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void questionAsDrawn_data();
    void questionAsDrawn();

private:
    ContentQuestionFixture::TContentQuestionFixture mFixture;
    std::unique_ptr<TAppSession> mSession;
    QStringList mBoxes;
};

void TstQuestionEditorScreens::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
}

void TstQuestionEditorScreens::init()
{
    QString error;
    QVERIFY2(mFixture.reset(error), qPrintable(error));
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mFixture.database());
    // The default syllabus of the database gives the extracts' scores their chord names.
    QVERIFY(mSession->reloadSyllabi(true, true));
    mSession->chordsUpdated();
    QVERIFY(!mSession->chordSymbolMap().isEmpty());
    mBoxes.clear();
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.text);
        return QMessageBox::Ok;
    });
}

void TstQuestionEditorScreens::cleanup()
{
    TScriptedAnswers::clear();
    mSession.reset();
}

void TstQuestionEditorScreens::questionAsDrawn_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("page");
    // A control of the page that the question's type shows.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("picture");

    QTest::newRow("multiple choice") << 0 << "questionTypeMultipleChoice" << "pageInputMulti" << "btnChoices"
                                     << "question_editor_multiple_choice";
    QTest::newRow("notate") << 3 << "questionTypeNotation" << "pageInputNotation" << "questionNotationType"
                            << "question_editor_notate";
    QTest::newRow("tapping") << 9 << "questionTypeTapping" << "pageInputTapping" << "tapTypeNoPlay"
                             << "question_editor_tapping";
}

void TstQuestionEditorScreens::questionAsDrawn()
{
    QFETCH(int, questionType);
    QFETCH(QString, radio);
    QFETCH(QString, page);
    QFETCH(QString, control);
    QFETCH(QString, picture);

    const int questionNum = ContentQuestionFixture::customNumber(AppNum, questionType);
    // Shown over the main window as the window shows it, the form is a window of its own
    // whose frame is fitted to the main window less a margin of 20 on each side.
    QWidget window;
    window.resize(1400, 1000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    std::unique_ptr<TAdminContentQuestion> shown(
        new TAdminContentQuestion(ADMIN_CONTENT_QUESTION, 0, mSession.get(), &window, questionNum));
    TAdminContentQuestion &form = *shown;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    QVERIFY(form.isWindow());
    QCOMPARE(form.frameGeometry().size(), window.size() - QSize(40, 40));
    QCOMPARE(form.shownQuestionNum(), questionNum);
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    // Every extract the question shows loaded.
    for (const QLabel *label : form.findChildren<QLabel *>()) {
        if (label->isVisibleTo(&form))
            QVERIFY2(!label->text().contains(QLatin1String("issue loading")), qPrintable(label->text()));
    }

    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("edtQuestionName"))->text(),
             QStringLiteral("Question %1").arg(questionNum));
    auto *typeRadio = form.findChild<QRadioButton *>(radio);
    QVERIFY(typeRadio);
    QVERIFY(typeRadio->isChecked());
    auto *pages = form.findChild<QStackedWidget *>(QStringLiteral("inputPages"));
    QVERIFY(pages);
    QCOMPARE(pages->currentWidget()->objectName(), page);
    QVERIFY(pages->currentWidget()->isVisible());
    auto *shownControl = pages->currentWidget()->findChild<QWidget *>(control);
    QVERIFY(shownControl);
    QVERIFY(shownControl->isVisible());
    // The form scrolls: the control is brought into view, as a teacher scrolls to it.
    for (QWidget *parent = shownControl->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(parent)) {
            area->ensureWidgetVisible(shownControl);
            break;
        }
    }
    QCoreApplication::processEvents();

    const QImage image = form.grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        QVERIFY(image.save(QDir(QCoreApplication::applicationDirPath()).filePath(picture + suffix + QStringLiteral(".png"))));
    QCOMPARE(image.size(), (QSizeF(form.size()) * image.devicePixelRatio()).toSize());
    // The page, the control on it and the type's radio are drawn, not left blank.
    QVERIFY2(coloursIn(image, &form, pages->currentWidget()) > 3, qPrintable(page));
    QVERIFY2(coloursIn(image, &form, shownControl) > 2, qPrintable(control));
    QVERIFY2(coloursIn(image, &form, typeRadio) > 2, qPrintable(radio));
}

QTEST_MAIN(TstQuestionEditorScreens)
#include "tst_question_editor_screens.moc"
