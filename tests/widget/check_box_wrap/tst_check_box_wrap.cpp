#include "widget/controls/check_box_wrap.h"
#include "widget/controls/label_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

class TCheckBoxWrapTest : public QObject
{
    Q_OBJECT

private slots:
    void captionClickTogglesBox_data();
    void captionClickTogglesBox();
    void disabledBoxIgnoresCaption();
    void propertiesReachTheParts();
    void tabFocusLandsOnTheBox();
    void eventFiltersSeeAllThreeParts();
};

void TCheckBoxWrapTest::captionClickTogglesBox_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    // The caption reports a release of any button.
    QTest::newRow("right") << Qt::RightButton;
}

void TCheckBoxWrapTest::captionClickTogglesBox()
{
    QFETCH(Qt::MouseButton, button);

    TCheckBoxWrap wrap;
    auto *caption = wrap.findChild<TLabelWidget *>(QStringLiteral("label"));
    QVERIFY(caption);
    QSignalSpy clicked(&wrap, &TCheckBoxWrap::clicked);
    QSignalSpy stateChanged(&wrap, &TCheckBoxWrap::stateChanged);

    QTest::mouseClick(caption, button);
    QVERIFY(wrap.isChecked());
    QTest::mouseClick(caption, button);
    QVERIFY(!wrap.isChecked());

    QCOMPARE(clicked.size(), 2);
    QCOMPARE(stateChanged.size(), 2);
    QCOMPARE(stateChanged.at(0).at(0).toInt(), int(Qt::Checked));
    QCOMPARE(stateChanged.at(1).at(0).toInt(), int(Qt::Unchecked));
}

void TCheckBoxWrapTest::disabledBoxIgnoresCaption()
{
    TCheckBoxWrap wrap;
    auto *caption = wrap.findChild<TLabelWidget *>(QStringLiteral("label"));
    auto *box = wrap.findChild<QCheckBox *>(QStringLiteral("checkBox"));
    QSignalSpy clicked(&wrap, &TCheckBoxWrap::clicked);

    box->setEnabled(false);
    QTest::mouseClick(caption, Qt::LeftButton);
    QVERIFY(!wrap.isChecked());
    QCOMPARE(clicked.size(), 0);

    // The whole wrapper disabled: the caption takes no clicks at all.
    box->setEnabled(true);
    wrap.setEnabled(false);
    QTest::mouseClick(caption, Qt::LeftButton);
    QVERIFY(!wrap.isChecked());
}

void TCheckBoxWrapTest::propertiesReachTheParts()
{
    TCheckBoxWrap wrap;
    auto *caption = wrap.findChild<TLabelWidget *>(QStringLiteral("label"));
    auto *box = wrap.findChild<QCheckBox *>(QStringLiteral("checkBox"));
    QCOMPARE(wrap.objectName(), QStringLiteral("checkBoxWrap"));
    QCOMPARE(wrap.text(), QStringLiteral("label"));
    QVERIFY(caption->wordWrap());
    QVERIFY(box->text().isEmpty());

    wrap.setProperty("text", QStringLiteral("A long option text that wraps"));
    QCOMPARE(caption->text(), QStringLiteral("A long option text that wraps"));
    wrap.setProperty("checked", true);
    QVERIFY(box->isChecked());
    QCOMPARE(wrap.property("checked").toBool(), true);

    wrap.setTristate(true);
    QVERIFY(wrap.isTristate());
    wrap.setCheckState(Qt::PartiallyChecked);
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);
}

void TCheckBoxWrapTest::tabFocusLandsOnTheBox()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *before = new QLineEdit(&form);
    auto *wrap = new TCheckBoxWrap(&form);
    layout->addWidget(before);
    layout->addWidget(wrap);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), wrap->findChild<QCheckBox *>(QStringLiteral("checkBox")));
}

void TCheckBoxWrapTest::eventFiltersSeeAllThreeParts()
{
    class TRecorder : public QObject
    {
    public:
        QSet<QObject *> watched;
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() == QEvent::User)
                watched.insert(object);
            return false;
        }
    } recorder;

    TCheckBoxWrap wrap;
    wrap.installEventFilters(&recorder);
    const QList<QObject *> parts{&wrap, wrap.findChild<QCheckBox *>(), wrap.findChild<TLabelWidget *>()};
    for (QObject *part : parts) {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(part, &event);
    }
    QCOMPARE(recorder.watched, QSet<QObject *>(parts.cbegin(), parts.cend()));
}

QTEST_MAIN(TCheckBoxWrapTest)
#include "tst_check_box_wrap.moc"
