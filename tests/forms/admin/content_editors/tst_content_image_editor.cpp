// The image editor on images made by the test (PNGs 300 and 900 pixels high and an SVG)
// stored in the local content store of a copy of the packaged database: the preview and its
// area, the settings shown and copied back in both modes, read-only items and questions, and
// an image that cannot be fetched.

#include "content/files/content_file_data.h"
#include "content/files/local_content_file_store.h"
#include "content/library/question_extract.h"
#include "core/task_result.h"
#include "forms/admin/content_editors/content_image_editor.h"
#include "packaged_test_database.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QBuffer>
#include <QtGui/QCloseEvent>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtSvg/QSvgRenderer>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>

#include <cmath>
#include <memory>

namespace {

// Opens the image editor on images of known size and compares the preview, the controls and the
// settings copied back at close with expected values. The rows and image bytes are stored once, in
// a local store that is made the global one for the class. The records are read anew before each
// test, so settings changed in one do not reach the next. A test sets the properties of an item or
// of a question's link, builds the editor on it, works the widgets and sends a close event, which
// makes the editor write its settings into that object; nothing is saved to the database
// afterwards.
constexpr int Png300 = 201;
constexpr int Png900 = 202;
constexpr int Svg = 203;
constexpr int Missing = 204;
constexpr int ReadOnly = 205;

// The number fills the last three of the twelve digits in the final group, so it must have exactly
// three digits: 201 gives "...3a2f5d7c9201". The rows and the stored blobs both take their id from
// here, which is how a record finds its image.
QString uuidOf(int fileNum)
{
    return QStringLiteral("{7a2b3c40-1d2e-4f57-8e0b-3a2f5d7c9%1}").arg(fileNum);
}

// The first arg replaces both places of %1, so 201 gives the number 201 and the name 'image201'.
QString fileRow(int fileNum, int editable = 1)
{
    return QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID, EDITABLE) VALUES (%1, "
                          "'image%1', 2, '%2', %3)")
        .arg(fileNum)
        .arg(uuidOf(fileNum))
        .arg(editable);
}

// For these images START_POS holds the width and END_POS the height. The extract takes the number
// of its file, which works because each file has one extract.
QString extractRow(int fileNum, int width, int height, int editable = 1)
{
    return QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME, START_POS, "
                          "END_POS, EDITABLE) VALUES (%1, %1, 1, 'image %1', %2, %3, %4)")
        .arg(fileNum)
        .arg(width)
        .arg(height)
        .arg(editable);
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    // The buffer writes straight into bytes, so the encoded PNG is complete there once save
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The width and height attributes give the drawing a natural size of 160 by 100, the same as in
// its extract row.
const QByteArray SvgImage = QByteArrayLiteral(
    "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"100\" "
    "viewBox=\"0 0 160 100\"><rect x=\"10\" y=\"10\" width=\"140\" height=\"80\" fill=\"#336699\"/></svg>");

TContentImageProperties properties(bool useDefaults, int zoom, int alignment, bool shrinkToFit)
{
    TContentImageProperties result;
    result.useDefaults = useDefaults;
    result.zoom = zoom;
    result.alignment = alignment;
    result.shrinkToFit = shrinkToFit;
    return result;
}

} // namespace


class TstContentImageEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void previewArea_data();
    void previewArea();
    void itemSettingsShownAndCopiedBack_data();
    void itemSettingsShownAndCopiedBack();
    void zoomScalesThePreview();
    void readOnlyItemIsNotChanged();
    void questionMode_data();
    void questionMode();
    void uncheckingUseDefaultsKeepsTheItemValues();
    void questionThatMayNotChangeDisablesEverything();
    void imageThatCannotBeFetched();

private:
    // Finds a widget of the editor by object name. The default type is enough where only the
    // enabled or hidden state is asked for; a name that is not found gives null.
    template<class T = QWidget>
    T *child(const char *name) const
    {
        return mEditor->findChild<T *>(QString::fromLatin1(name));
    }
    // Looks the record up on each call. It is the object the editor works on, so a test sees the
    // copied settings here after close.
    TContentExtractPtr extract(int fileNum) const
    {
        return TContentFileData::instance()->findFile(fileNum)->defaultExtract();
    }
    // The constructor with two arguments edits the item's own settings; the question tests use the
    // one with four.
    void openItem(int fileNum)
    {
        mEditor = std::make_unique<TContentImageEditor>(extract(fileNum), &mParent);
    }
    // Closing accepts the dialog, so it is also the way settings are copied back. A failed check
    // returns only from this helper: the test is marked as failed but its remaining lines still
    // run.
    void close()
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(mEditor.get(), &event);
        QVERIFY(event.isAccepted());
        QCOMPARE(mEditor->result(), int(QDialog::Accepted));
    }
    TLabelWidget *image() const { return child<TLabelWidget>("imageLabel"); }
    // The position belongs to the layout item that holds the label, not to the label itself, so it
    // is read from the layout of the parent widget.
    int imageAlignment() const
    {
        QLayout *layout = image()->parentWidget()->layout();
        return int(layout->itemAt(layout->indexOf(image()))->alignment());
    }

    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TLocalContentFileStore> mStore;
    QWidget mParent;
    // Has mParent as its Qt parent and is declared after it, so the editor is destroyed first and
    // the parent does not delete it a second time.
    std::unique_ptr<TContentImageEditor> mEditor;
    QStringList mBoxes;
};

void TstContentImageEditor::initTestCase()
{
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("content-image-editor"));
    mDatabase = mDatabases->open({fileRow(Png300), extractRow(Png300, 400, 300), fileRow(Png900),
                                  extractRow(Png900, 200, 900), fileRow(Svg), extractRow(Svg, 160, 100),
                                  fileRow(Missing), extractRow(Missing, 10, 10), fileRow(ReadOnly, 0),
                                  extractRow(ReadOnly, 400, 300, 0)});
    QVERIFY(mDatabase.isOpen());
    mStore = std::make_unique<TLocalContentFileStore>(mDatabase);
    // The global store is a plain pointer to mStore, so cleanupTestCase resets it before the store
    // is destroyed.
    TContentFileStore::setGlobal(mStore.get());
    // Missing has rows but no entry here, which is what makes its fetch fail later.
    const QList<std::pair<int, QByteArray>> blobs = {
        {Png300, png(400, 300)}, {Png900, png(200, 900)}, {Svg, SvgImage}, {ReadOnly, png(400, 300)}};
    for (const auto &[fileNum, bytes] : blobs) {
        QBuffer buffer;
        // The data has to be set before the buffer is opened, as QBuffer ignores setData on an
        // open device.
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QUuid uuid(uuidOf(fileNum));
        TTaskResult result;
        QVERIFY2(mStore->loadBlobFromFile(uuid, buffer, QString(), result), qPrintable(result.fullMessage()));
    }
}

void TstContentImageEditor::cleanupTestCase()
{
    TContentFileStore::setGlobal(nullptr);
    mStore.reset();
    // The handle is released before mDatabases, which opened the connection, is destroyed.
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstContentImageEditor::init()
{
    mBoxes.clear();
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.text);
        return QMessageBox::Ok;
    });
    TTaskResult result;
    // Qt Test runs init before each data row as well, so each row starts from the stored settings.
    QVERIFY2(TContentFileData::instance()->readDB(result, mDatabase, std::nullopt, kctAll),
             qPrintable(result.fullMessage()));
}

void TstContentImageEditor::cleanup()
{
    TScriptedAnswers::clear();
    // The editor goes before the records it was opened on are cleared.
    mEditor.reset();
    TContentFileData::instance()->clear();
}

void TstContentImageEditor::previewArea_data()
{
    QTest::addColumn<int>("fileNum");
    QTest::addColumn<int>("imageHeight");
    QTest::newRow("PNG 300 high") << Png300 << 300;
    QTest::newRow("PNG 900 high") << Png900 << 900;
    QTest::newRow("SVG 100 high") << Svg << 100;
}

void TstContentImageEditor::previewArea()
{
    QFETCH(int, fileNum);
    QFETCH(int, imageHeight);
    openItem(fileNum);
    QVERIFY(mBoxes.isEmpty());
    QCOMPARE(mEditor->windowTitle(), QStringLiteral(" "));
    QCOMPARE(child<QLabel>("windowCaption")->text(), QStringLiteral("Image size and alignment"));
    const int available = mParent.screen()->availableGeometry().height();
    QVERIFY(available > 0);
    // The area is twice the image height but at most 80 % of the usable screen height. On a screen
    // with 800 usable pixels the limit is 640, so the heights 300, 900 and 100 give 600, 640 and
    // 200.
    QCOMPARE(child<QScrollArea>("scrollArea")->minimumSize(),
             QSize(1000, std::min(2 * imageHeight, int(std::round(available * 0.8)))));
    // The choice between item and own settings exists only for a question, so the box is hidden
    // for an item.
    QVERIFY(child("useDefaults")->isHidden());
    QVERIFY(child("editControls")->isEnabled());
    // The image is in the preview: its natural height times the scale of 100 %.
    QCOMPARE(image()->scale(), dpiScaleForWidget(mEditor.get()));
    // The scale of an SVG shows in the size hint of the label, while the pixmap of a PNG keeps the
    // pixel height of the file.
    if (fileNum == Svg)
        QCOMPARE(image()->sizeHint().height(), int(std::round(imageHeight * image()->scale())));
    else
        QCOMPARE(image()->pixmap().height(), imageHeight);
}

void TstContentImageEditor::itemSettingsShownAndCopiedBack_data()
{
    QTest::addColumn<int>("fileNum");
    QTest::addColumn<TContentImageProperties>("stored");
    QTest::addColumn<int>("shownAlignment"); // -1: no entry
    QTest::addColumn<int>("shownZoom");
    QTest::addColumn<TContentImageProperties>("closed");
    QTest::addColumn<bool>("modified");

    // Closing writes back the same values, and that alone does not mark the record as modified.
    QTest::newRow("unchanged") << Png300 << properties(true, 80, 4, false) << 4 << 80 << properties(true, 80, 4, false)
                               << false;
    // The slider ends at 250, so a stored 300 is cut to 250, and opening and closing is enough to
    // change the record.
    QTest::newRow("zoom above the slider") << Svg << properties(true, 300, 2, true) << 2 << 250
                                           << properties(true, 250, 2, true) << true;
    // The list has no entry for 8 (Qt::AlignJustify), so nothing is selected, and closing without
    // a selection stores 0.
    QTest::newRow("alignment of no entry") << Png900 << properties(true, 100, 8, true) << -1 << 100
                                           << properties(true, 100, 0, true) << true;
    // 0x20 | 4 is 36, and 36 & 0x1f leaves 4, the centred entry. The stored 36 becomes 4 at close,
    // which counts as a change.
    QTest::newRow("high bits of the alignment ignored")
        << Png300 << properties(true, 100, 0x20 | 4, true) << 4 << 100 << properties(true, 100, 4, true) << true;
}

void TstContentImageEditor::itemSettingsShownAndCopiedBack()
{
    QFETCH(int, fileNum);
    QFETCH(TContentImageProperties, stored);
    QFETCH(int, shownAlignment);
    QFETCH(int, shownZoom);
    QFETCH(TContentImageProperties, closed);
    QFETCH(bool, modified);
    extract(fileNum)->imageProperties = stored;
    // Clears the flag so that its state at the end comes from the close alone.
    extract(fileNum)->setModified(false);
    openItem(fileNum);
    TComboBox *alignment = child<TComboBox>("alignment");
    QCOMPARE(alignment->count(), 3);
    QCOMPARE(alignment->itemText(0), QStringLiteral("Left"));
    QCOMPARE(alignment->valueAt(1), int(Qt::AlignHCenter));
    QCOMPARE(alignment->valueAt(2), int(Qt::AlignRight));
    // The value is asked for only when an entry is selected; an index below 0 is compared as -1.
    QCOMPARE(alignment->currentIndex() < 0 ? -1 : alignment->currentValue(), shownAlignment);
    // The preview follows the stored low bits even where the list has no entry: 8 is applied to
    // the layout although nothing is selected.
    QCOMPARE(imageAlignment(), stored.alignment & 0x1f);
    QCOMPARE(child<QSlider>("zoom")->value(), shownZoom);
    QCOMPARE(child<QLabel>("zoomAmount")->text(), QStringLiteral("%1%").arg(shownZoom));
    QCOMPARE(child<QCheckBox>("shrinkToFit")->isChecked(), stored.shrinkToFit);
    close();
    QCOMPARE(extract(fileNum)->imageProperties, closed);
    QCOMPARE(extract(fileNum)->modifiedFlag(), modified);
}

void TstContentImageEditor::zoomScalesThePreview()
{
    openItem(Svg);
    const QSize natural = QSvgRenderer(SvgImage).defaultSize();
    auto *zoom = child<QSlider>("zoom");
    zoom->setValue(250);
    // Zoom multiplies the DPI scale: at a DPI scale of 1 the 160 by 100 drawing becomes 400 by
    // 250.
    const double scale = dpiScaleForWidget(mEditor.get()) * 2.5;
    QCOMPARE(child<QLabel>("zoomAmount")->text(), QStringLiteral("250%"));
    QCOMPARE(image()->scale(), scale);
    QCOMPARE(image()->sizeHint(),
             QSize(int(std::round(natural.width() * scale)), int(std::round(natural.height() * scale))));
    child<TComboBox>("alignment")->setCurrentValue(Qt::AlignRight);
    // The preview moves as soon as the entry changes, before anything is copied to the record.
    QCOMPARE(imageAlignment(), int(Qt::AlignRight));
    child<QCheckBox>("shrinkToFit")->setChecked(false);
    close();
    QCOMPARE(extract(Svg)->imageProperties, properties(true, 250, int(Qt::AlignRight), false));
    QVERIFY(extract(Svg)->modifiedFlag());
}

void TstContentImageEditor::readOnlyItemIsNotChanged()
{
    const TContentImageProperties before = extract(ReadOnly)->imageProperties;
    openItem(ReadOnly);
    QVERIFY(!child("editControls")->isEnabled());
    // Disabled widgets still take values set from code, so the controls now differ from the record
    // and the test shows that close leaves it alone.
    child<QSlider>("zoom")->setValue(40);
    child<TComboBox>("alignment")->setCurrentValue(Qt::AlignRight);
    close();
    QCOMPARE(extract(ReadOnly)->imageProperties, before);
    QVERIFY(!extract(ReadOnly)->modifiedFlag());
}

void TstContentImageEditor::questionMode_data()
{
    QTest::addColumn<TContentImageProperties>("linked");
    QTest::addColumn<bool>("checkUseDefaults"); // the state the teacher leaves the box in
    QTest::addColumn<TContentImageProperties>("closed");
    QTest::addColumn<bool>("modified");

    QTest::newRow("defaults kept") << properties(true, 100, 1, true) << true << properties(true, 100, 1, true)
                                   << false;
    // With the box checked, closing stores the fixed set 100, 1, true in place of the numbers in
    // the link. The leftover 40, 2, false is replaced, so the link is modified although nobody
    // touched a control.
    QTest::newRow("defaults with stray numbers") << properties(true, 40, 2, false) << true
                                                 << properties(true, 100, 1, true) << true;
    QTest::newRow("own values kept") << properties(false, 60, 4, false) << false << properties(false, 60, 4, false)
                                     << false;
    // Checking the box discards the link's own 60, 4, false; the fixed set is stored, not the
    // item's 150.
    QTest::newRow("own values given up") << properties(false, 60, 4, false) << true << properties(true, 100, 1, true)
                                         << true;
    // As for an item, an alignment without an entry is stored as 0.
    QTest::newRow("own alignment of no entry") << properties(false, 60, 8, true) << false
                                               << properties(false, 60, 0, true) << true;
}

void TstContentImageEditor::questionMode()
{
    QFETCH(TContentImageProperties, linked);
    QFETCH(bool, checkUseDefaults);
    QFETCH(TContentImageProperties, closed);
    QFETCH(bool, modified);
    // The item's own settings differ from every link's, so that showing them is seen.
    extract(Png300)->imageProperties = properties(true, 150, int(Qt::AlignHCenter), false);
    auto link = QSharedPointer<TQuestionExtract>::create();
    link->imageProperties = linked;
    link->setModified(false);
    // The link receives the settings and the item's extract supplies the image and the defaults;
    // the third argument says whether the question may be changed.
    mEditor = std::make_unique<TContentImageEditor>(link, extract(Png300), true, &mParent);
    auto *useDefaults = child<QCheckBox>("useDefaults");
    QVERIFY(!useDefaults->isHidden());
    QCOMPARE(useDefaults->isChecked(), linked.useDefaults);
    QCOMPARE(child("editControls")->isEnabled(), !linked.useDefaults);
    // A link that uses the defaults shows the item's 150, otherwise its own 60.
    QCOMPARE(child<QSlider>("zoom")->value(), linked.useDefaults ? 150 : linked.zoom);
    useDefaults->setChecked(checkUseDefaults);
    QCOMPARE(child("editControls")->isEnabled(), !checkUseDefaults);
    close();
    QCOMPARE(link->imageProperties, closed);
    QCOMPARE(link->modifiedFlag(), modified);
    // The item is only read in this mode. Assigning its properties above did not raise the flag,
    // so a raised one would come from the editor.
    QVERIFY(!extract(Png300)->modifiedFlag());
}

void TstContentImageEditor::uncheckingUseDefaultsKeepsTheItemValues()
{
    extract(Svg)->imageProperties = properties(true, 150, int(Qt::AlignRight), false);
    auto link = QSharedPointer<TQuestionExtract>::create();
    // These numbers differ from the item's, so the check after close tells which of the two sets
    // was kept.
    link->imageProperties = properties(true, 100, 1, true);
    mEditor = std::make_unique<TContentImageEditor>(link, extract(Svg), true, &mParent);
    // The controls keep the item's 150, right and no shrinking when they become enabled, and these
    // values become the link's own at close.
    child<QCheckBox>("useDefaults")->setChecked(false);
    QVERIFY(child("editControls")->isEnabled());
    close();
    QCOMPARE(link->imageProperties, properties(false, 150, int(Qt::AlignRight), false));
    QVERIFY(link->modifiedFlag());
}

void TstContentImageEditor::questionThatMayNotChangeDisablesEverything()
{
    auto link = QSharedPointer<TQuestionExtract>::create();
    link->imageProperties = properties(false, 60, 4, false);
    // The link has its own values, which would normally enable the controls; the false alone keeps
    // them and the box disabled.
    mEditor = std::make_unique<TContentImageEditor>(link, extract(Png300), false, &mParent);
    QVERIFY(!child("useDefaults")->isEnabled());
    QVERIFY(!child("editControls")->isEnabled());
    close();
    QCOMPARE(link->imageProperties, properties(false, 60, 4, false));
    // The flag was not cleared in this test, so the check also relies on a new link starting
    // unmodified.
    QVERIFY(!link->modifiedFlag());
}

void TstContentImageEditor::imageThatCannotBeFetched()
{
    openItem(Missing);
    // The editor reports the failure once, while it is being built, and still opens.
    QCOMPARE(mBoxes.size(), 1);
    QCOMPARE(mBoxes.first(), QStringLiteral("error: Could not fetch image"));
    // Without an image the height is 0. The 10 in the extract row is not used, so the area depends
    // on the fetched image and not on the record.
    QCOMPARE(child<QScrollArea>("scrollArea")->minimumSize(), QSize(1000, 0));
    // The settings can still be set.
    QVERIFY(child("editControls")->isEnabled());
    child<QSlider>("zoom")->setValue(50);
    close();
    // The settings are copied back at close even though no preview could be shown.
    QCOMPARE(extract(Missing)->imageProperties.zoom, 50);
}

QTEST_MAIN(TstContentImageEditor)
#include "tst_content_image_editor.moc"
