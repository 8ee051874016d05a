/*
 * Marks one answer per row and reads the result page back as a list of texts to compare. The level
 * holds only degree 5, so the question is the same without seeding, and only the chosen degree,
 * the stored pictures and the fifth syllable vary. The page's layout is walked in item order, so
 * the sequence of captions and pictures is checked along with their content.
 */
#include "forms/results/result_form.h"
#include "topics/z_sol/z_sol_drill.h"
#include "widget/controls/label_widget.h"
#include "z_sol_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

// The hand-sign drill's result page: the hand sign asked, and after a wrong answer the one
// chosen, each drawn at half size from the record's bytes with its syllable.

namespace {

// What the images page shows, in order: "caption" for a caption, "WxH grey" for a picture.
QStringList imagesPage(const TResultForm &page)
{
    QStringList seen;
    const QWidget *frame = page.findChild<QWidget *>(QStringLiteral("pageImagesFrame"));
    // The placeholder text matches no expected list, so a missing page fails the comparison with a
    // readable reason.
    if (!frame || !frame->layout())
        return {QStringLiteral("no images page")};
    for (int i = 0; i < frame->layout()->count(); ++i) {
        const QWidget *widget = frame->layout()->itemAt(i)->widget();
        // Picture widgets are recognised first and other labels count as captions; items that are
        // neither, spacers included, are passed over.
        if (const auto *image = qobject_cast<const TLabelWidget *>(widget)) {
            const QImage picture = image->pixmap().toImage();
            // The size is the widget's minimum size, not the pixmap's. An empty pixmap gives -1,
            // which no real grey value equals.
            seen.append(QStringLiteral("%1x%2 %3")
                            .arg(image->minimumWidth())
                            .arg(image->minimumHeight())
                            .arg(picture.isNull() ? -1 : qGray(picture.pixel(1, 1))));
        } else if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            seen.append(label->text());
        }
    }
    return seen;
}

// Fixture signs are grey, 30 per degree: sol gives 150 and re gives 60. The size is halved with
// integer division.
QString halfSign(int degree)
{
    const QSize size = fixtureSignSize(degree);
    return QStringLiteral("%1x%2 %3").arg(size.width() / 2).arg(size.height() / 2).arg(30 * degree);
}

} // namespace

class TstZSolDrillResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultPage_data();
    void resultPage();
};

void TstZSolDrillResult::resultPage_data()
{
    QTest::addColumn<QList<int>>("records");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("fifth");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("shown");

    const QList<int> all{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("right") << all << QByteArray("PNG") << "sol" << 5
                           << QStringList{"Correct answer - 'sol'", halfSign(5)};
    QTest::newRow("wrong, the right sign first")
        << all << QByteArray("PNG") << "sol" << 2
        << QStringList{"Correct answer - 'sol'", halfSign(5), "Your answer - 're'", halfSign(2)};
    QTest::newRow("renamed syllable") << all << QByteArray("PNG") << "Sol" << 1
                                      << QStringList{"Correct answer - 'Sol'", halfSign(5), "Your answer - 'do'",
                                                     halfSign(1)};
    // Only the sign asked has a record, so the chosen syllable has a caption and no picture entry
    // after it.
    QTest::newRow("chosen sign without a record")
        << QList<int>{5} << QByteArray("PNG") << "sol" << 7
        << QStringList{"Correct answer - 'sol'", halfSign(5), "Your answer - 'ti'"};
    QTest::newRow("pictures not PNG: read as PNG, no picture")
        << all << QByteArray("BMP") << "sol" << 3 << QStringList{"Correct answer - 'sol'", "Your answer - 'mi'"};
}

void TstZSolDrillResult::resultPage()
{
    QFETCH(QList<int>, records);
    QFETCH(QByteArray, format);
    QFETCH(QString, fifth);
    QFETCH(int, chosen);
    QFETCH(QStringList, shown);
    installFixtureSigns(records, format.constData());
    TZSolLevel level;
    setDegrees(level, QStringLiteral("5"));
    TZSolDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    setDefaultSyllables(drill.options.solfege);
    drill.options.solfege.syllableTexts[std::size_t(TSolfegeOptions::DegreeSlotCount + 12)] = fifth;
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.questionDegree, 5);
    drill.chosenDegree = chosen;
    // Marks the answer first: the page made next shows the chosen sign only for a wrong one.
    drill.checkAnswer();

    auto *page = qobject_cast<TResultForm *>(drill.resultForm(nullptr));
    QVERIFY(page);
    QCOMPARE(imagesPage(*page), shown);
}

QTEST_MAIN(TstZSolDrillResult)
#include "tst_z_sol_drill_result.moc"
