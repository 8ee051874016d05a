#include "../notation_bar/bar_metres.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"
#include "widget/skin/skinning.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace {

const TKey kNoKey(TTonalityNS::tonNone, 0, true);

const QByteArray kScore = "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.0\"><part-list>"
                          "<score-part id=\"P1\"><part-name>Flute</part-name></score-part>"
                          "</part-list><part id=\"P1\"><measure number=\"1\"/></part></score-partwise>";

// A notation widget that notes, at the end of each import (while the loads still run),
// the message of the progress window when it shows.
class TLoadWatch : public TNotation
{
public:
    void EditorsUpdate() override
    {
        TNotation::EditorsUpdate();
        TProgressForm *form = TLongRunningTask::sharedForm();
        if (form && form->isVisible())
            shownMessages << form->progressMessage();
    }
    QStringList shownMessages;
};

// An archive of the score and a stored (uncompressed) padding file of the given length.
QByteArray archive(int padding)
{
    QBuffer buffer;
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    const QList<QPair<QString, QByteArray>> entries{
        {"META-INF/container.xml",
         "<container><rootfiles><rootfile full-path=\"score.xml\"/></rootfiles></container>"},
        {"score.xml", kScore},
        {"padding.txt", QByteArray(padding, ' ')}};
    for (const auto &[name, data] : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, 0, 0))
            return QByteArray();
        file.write(data);
        file.close();
    }
    zip.close();
    return buffer.data();
}

// An archive of exactly size bytes: stored padding grows the archive byte for byte.
QByteArray archiveOfSize(int size)
{
    const QByteArray base = archive(0);
    return archive(size - base.size());
}

} // namespace

class tst_MusicXmlWidgetLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void progressForLargeDevices_data();
    void progressForLargeDevices();

private:
    TBarMetres metres;
};

void tst_MusicXmlWidgetLoad::initTestCase()
{
    TSkinning::buildColorTable(2);
    // The part's instrument comes from the catalogue.
    const QString error = metres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_MusicXmlWidgetLoad::progressForLargeDevices_data()
{
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("progress");
    QTest::newRow("plain at the limit") << false << 512000 << false;
    QTest::newRow("plain over the limit") << false << 512001 << true;
    QTest::newRow("compressed at the limit") << true << 102400 << false;
    QTest::newRow("compressed over the limit") << true << 102401 << true;
}

void tst_MusicXmlWidgetLoad::progressForLargeDevices()
{
    QFETCH(bool, compressed);
    QFETCH(int, size);
    QFETCH(bool, progress);

    QByteArray data;
    if (compressed) {
        data = archiveOfSize(size);
    } else {
        // The document padded with a comment after its root.
        data = kScore + "\n<!--";
        data += QByteArray(size - data.size() - 4, ' ') + "-->\n";
    }
    QCOMPARE(data.size(), size);
    QBuffer buffer;
    buffer.setData(data);
    if (!compressed)
        QVERIFY(buffer.open(QIODevice::ReadOnly));

    TLoadWatch notation;
    const QString error = compressed ? notation.MusicXmlMxlLoad(&buffer, kNoKey) : notation.MusicXmlLoad(&buffer, kNoKey);
    QCOMPARE(error, QString());
    QCOMPARE(notation.PartCount(), 1);
    QCOMPARE(notation.Part(0)->playInstrument, 74);
    QCOMPARE(notation.shownMessages, progress ? QStringList{QStringLiteral("Loading file")} : QStringList());
    // Afterwards the window is gone and the cursor is back.
    QVERIFY(!TLongRunningTask::sharedForm() || !TLongRunningTask::sharedForm()->isVisible());
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(tst_MusicXmlWidgetLoad)
#include "tst_music_xml_widget_load.moc"
