/*
 * Checks the product's button image table against a copy of its rows kept here, together with the
 * helpers that find, load and scale the picture files. The data functions turn that copy, or short
 * lists of names, into test rows; the tests then ask for an icon and compare its pixels with the
 * file that imageFile names. A small set of pictures under test_lookup has known colours, so that
 * one centre pixel tells which file was used. The tests share global state: the image suffix in
 * TSkinning, the single table instance and the list of collected messages.
 */
#include "widget/skin/button_image_table.h"
#include "widget/skin/scaled_pixmap.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

// One expected row. In the lookups an exact row answers to its whole name only, while other rows
// also answer to longer names that begin with theirs. btnDur1 is exact, as btnDur16 begins with it
// and must get its own picture; btnDur5 is not, so btnDur5th still finds it.
struct TImageRow
{
    // Case counts in the lookup: btnAdd finds a picture, btnadd does not. The name is also the tag
    // of the test row.
    const char *objectName;
    // The path below the images folder, without extension. Callers append a variant such as
    // _disabled themselves; imageFile tries the product suffix and the extensions.
    const char *imageName;
    bool exact;
};

// The program's button image table, as the product defines it.
const TImageRow kImageRows[] = {
    {"btnAdd", "tool_buttons/btn_add", false},
    {"btnAllExclude", "tool_buttons/btn_all_exclude", false},
    {"btnContinue", "tool_buttons/btn_next", false},
    {"btnCopy", "tool_buttons/btn_copy", false},
    {"btnCustomLevel", "tool_buttons/btn_custom", false},
    {"btnDelete", "tool_buttons/btn_delete", false},
    {"btnDown", "tool_buttons/btn_down", false},
    {"btnEdit", "tool_buttons/btn_edit", false},
    {"btnExclude", "tool_buttons/btn_previous", false},
    {"btnEye", "tool_buttons/btn_eye", false},
    {"btnFavList", "tool_buttons/btn_favlist", false},
    {"btnFavourite", "tool_buttons/btn_favourite", false},
    {"btnFilter", "tool_buttons/btn_filter", false},
    {"btnHelp", "tool_buttons/btn_help", false},
    {"btnInclude", "tool_buttons/btn_next", false},
    {"btnInfo", "tool_buttons/btn_info", false},
    {"btnInsert", "tool_buttons/btn_add", false},
    {"btnLesson", "tool_buttons/btn_lesson", false},
    {"btnMisc", "tool_buttons/btn_misc", false},
    {"btnMoveDown", "tool_buttons/btn_down", false},
    {"btnMoveUp", "tool_buttons/btn_up", false},
    {"btnNext", "tool_buttons/btn_next", false},
    {"btnNew", "tool_buttons/btn_add", false},
    {"btnPartDown", "tool_buttons/btn_down", false},
    {"btnPartUp", "tool_buttons/btn_up", false},
    {"btnPrevious", "tool_buttons/btn_previous", false},
    {"btnPrint", "tool_buttons/btn_print", false},
    {"btnRun", "tool_buttons/btn_run", false},
    {"btnSettings", "tool_buttons/btn_cog", false},
    {"btnSpeaker", "tool_buttons/btn_speaker", false},
    {"btnUp", "tool_buttons/btn_up", false},
    {"btnPartAssess", "part_buttons/tick", false},
    {"btnPartEdit", "part_buttons/edit", false},
    {"btnPartHighlight", "part_buttons/highlight", false},
    {"btnPartPercussion", "part_buttons/percussion", false},
    {"btnPartPlay", "part_buttons/speaker2", false},
    {"btnPartView", "part_buttons/eye", false},
    {"btnPause", "transport_buttons/btn_pause", false},
    {"btnPlay", "transport_buttons/btn_play", false},
    {"btnRangeStart", "transport_buttons/btn_range_start", false},
    {"btnRangeEnd", "transport_buttons/btn_range_end", false},
    {"btnSkipBack", "transport_buttons/btn_skip_back", false},
    {"btnSkipForward", "transport_buttons/btn_skip_fwd", false},
    {"btnStop", "transport_buttons/btn_stop", false},
    {"btnZoomIn", "transport_buttons/btn_zoomin", false},
    {"btnZoomOut", "transport_buttons/btn_zoomout", false},
    {"question_figureChords", "content_icons/figurechords", false},
    {"question_highlight", "content_icons/highlight", false},
    {"question_jazzChords", "content_icons/jazzchords", false},
    {"question_multChoice", "content_icons/multchoice", false},
    {"question_notation", "content_icons/notation", false},
    {"question_presentation", "content_icons/presentation", false},
    {"question_tap", "content_icons/tap", false},
    {"question_text", "content_icons/text", false},
    {"question_record", "content_icons/record", false},
    {"content_audio", "content_icons/btn_mediatype_audio", false},
    {"content_image", "content_icons/btn_mediatype_image", false},
    {"content_midi", "content_icons/btn_mediatype_midi", false},
    {"content_notation", "content_icons/btn_mediatype_notation", false},
    {"content_web_video", "content_icons/btn_mediatype_youtube", false},
    {"content_lock", "content_icons/btn_lock", false},
    {"coursenav_attempted", "coursenav_icons/btn_attempted", true},
    {"coursenav_attemptedTimedOut", "coursenav_icons/btn_attempted_timedout", false},
    {"coursenav_display", "coursenav_icons/btn_text", false},
    {"coursenav_drill", "coursenav_icons/btn_drill", false},
    {"coursenav_lesson", "coursenav_icons/btn_lesson", false},
    {"coursenav_notAttempted", "coursenav_icons/btn_notattempted", true},
    {"coursenav_notAttemptedTimedOut", "coursenav_icons/btn_notattempted_timedout", false},
    {"coursenav_test", "coursenav_icons/btn_test", false},
    {"btnDblFlat", "notation/btn_dblflat", false},
    {"btnDblSharp", "notation/btn_dblsharp", false},
    {"btnFlat", "notation/btn_flat", false},
    {"btnSharp", "notation/btn_sharp", false},
    {"btnNatural", "notation/btn_natural", false},
    {"btnDur1", "notation/btn_dur_1", true},
    {"btnDur2", "notation/btn_dur_2", true},
    {"btnDur4", "notation/btn_dur_4", true},
    {"btnDur5", "notation/btn_dur_5", false},
    {"btnDur8", "notation/btn_dur_8", true},
    {"btnDur16", "notation/btn_dur_16", true},
    {"btnDur32", "notation/btn_dur_32", true},
    {"btnRest1", "notation/btn_dur_1_rest", true},
    {"btnRest2", "notation/btn_dur_2_rest", false},
    {"btnRest4", "notation/btn_dur_4_rest", false},
    {"btnRest5", "notation/btn_breverest", false},
    {"btnRest8", "notation/btn_dur_8_rest", false},
    {"btnRest16", "notation/btn_dur_16_rest", false},
    {"btnRest32", "notation/btn_dur_32_rest", false},
    {"btnRest", "notation/btn_rest", true},
    {"btnTie", "notation/btn_tie", false},
    {"btnDot1", "notation/btn_dur_dot1", false},
    {"btnDot2", "notation/btn_dur_dot2", false},
    {"btnVoice1", "notation/btn_voice1", false},
    {"btnVoice2", "notation/btn_voice2", false},
    {"btnTuplet", "notation/btn_tuplet", false},
    {"btnSlurAbove", "notation/btn_slurabove", false},
    {"btnSlurBelow", "notation/btn_slurbelow", false},
    {"btnPinCres", "notation/btn_cres", false},
    {"btnPinDecres", "notation/btn_decres", false},
    {"btnEraser", "notation/btn_eraser", false},
    {"btnPalText", "notation/btn_text", false},
    {"htmled_align_center", "html_editor/format_align_center_black_24dp", false},
    {"htmled_align_justify", "html_editor/format_align_justify_black_24dp", false},
    {"htmled_align_left", "html_editor/format_align_left_black_24dp", false},
    {"htmled_align_right", "html_editor/format_align_right_black_24dp", false},
    {"htmled_bold", "html_editor/format_bold_black_24dp", false},
    {"htmled_indent_decrease", "html_editor/format_indent_decrease_black_24dp", false},
    {"htmled_indent_increase", "html_editor/format_indent_increase_black_24dp", false},
    {"htmled_italic", "html_editor/format_italic_black_24dp", false},
    {"htmled_link", "html_editor/link_black_24dp", false},
    {"htmled_list_bulleted", "html_editor/format_list_bulleted_black_24dp", false},
    {"htmled_list_numbered", "html_editor/format_list_numbered_black_24dp", false},
    {"htmled_strikethrough", "html_editor/format_strikethrough_black_24dp", false},
    {"htmled_subscript", "html_editor/subscript_black_24dp", false},
    {"htmled_superscript", "html_editor/superscript_black_24dp", false},
    {"htmled_underlined", "html_editor/format_underlined_black_24dp", false},
    {"alarm_clock", "misc_icons/alarmclock", false},
    {"btnRecordPlayTempo", "misc_icons/btn_metronome", false},
    {"btnRecordPlayStartingPitch", "misc_icons/btn_tuner", false},
};

// Reads one pixel next to the middle of a 16 x 16 pixmap, which is enough to tell the test
// pictures apart by colour. The ratio is fixed at 1.0, so the result does not depend on the
// screen.
QColor centreColour(const QIcon &icon, QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off)
{
    return icon.pixmap(QSize(16, 16), 1.0, mode, state).toImage().pixelColor(8, 8);
}

// QImage counts two images of different formats as unequal, so both this function and fileImage
// convert to ARGB32 before a test compares their results.
QImage picture(const QIcon &icon, QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off)
{
    return icon.pixmap(QSize(32, 32), 1.0, mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Through a pixmap, as an icon holds it, so that both sides are rounded alike.
QImage fileImage(const QString &path)
{
    // A path that cannot be loaded gives a null pixmap and so a null image, which the check for
    // double-resolution files relies on.
    return QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A real picture: a dozen opaque pixels at least (a half note at 32 pixels has few)
// and more than a flat colour.
bool isRealPicture(const QImage &image)
{
    // A null image has no rows, so the count stays at 0 and the answer is false.
    int opaque = 0;
    // Transparent pixels add a value too. A flat shape on a clear ground has two values, so asking
    // for more than two calls for shading or soft edges.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Alpha runs from 0 to 255; edge pixels at 200 or below do not count as opaque.
            if (qAlpha(pixel) > 200)
                ++opaque;
            colours.insert(pixel);
        }
    return opaque >= 12 && colours.size() > 2;
}

// Global because a Qt message handler is a plain function and has no object to store into.
// scaledPixmapFileChoice clears it before use.
QStringList debugLines;

// Receives the bare text without Qt's output pattern, so a test can compare the whole line.
// Messages of other types are neither kept nor passed on.
void collectMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        debugLines.append(message);
}

// The filter that was active before enableImageSystemDebug, kept so that it can be called first
// and put back at the end.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

void enableImageSystemDebug(QLoggingCategory *category)
{
    // installFilter passes the existing categories through the new filter before it returns, so
    // the first calls come while previousFilter is still null.
    if (previousFilter)
        previousFilter(category);
    // Comes after the previous filter, which could otherwise switch the category off again.
    if (qstrcmp(category->categoryName(), "kd.image_system") == 0)
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the rows for the slot of the same name without that ending.
class TestButtonImageTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanupTestCase();
    void tableHasEveryRow();
    void everyRowHasARealPictureWithItsVariants_data();
    void everyRowHasARealPictureWithItsVariants();
    void lookupByName_data();
    void lookupByName();
    void imageFileOrder_data();
    void imageFileOrder();
    void iconModesAndStates();
    void disabledOnFallsBackToDisabled();
    void setButtonIcon();
    void setActionIcon();
    void rebuiltAfterDestroy();
    void scaledPixmapFileChoice();
    void scaledPixmapSize();
    void iconThemeLicenceShips();
};

// Runs before each test function and each of its data rows. imageFileOrder and iconModesAndStates
// leave a suffix behind in TSkinning, and without this reset later tests would look for that
// product's files first.
void TestButtonImageTable::init()
{
    TSkinning::setImageSuffix(QString());
}

// Runs once after the last test, while the application object made by QTEST_MAIN still exists.
// Pixmaps need that object, so the table and its icons must go before it.
void TestButtonImageTable::cleanupTestCase()
{
    TButtonImageTable::destroyInstance();
}

void TestButtonImageTable::tableHasEveryRow()
{
    QCOMPARE(TButtonImageTable::instance()->size(), qsizetype(std::size(kImageRows)));
    // The number is fixed separately, so that a row dropped from both the product's table and the
    // copy here still fails. Adding a row means changing it too.
    QCOMPARE(std::size(kImageRows), size_t(119));
}

void TestButtonImageTable::everyRowHasARealPictureWithItsVariants_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("imageName");
    for (const TImageRow &row : kImageRows)
        QTest::newRow(row.objectName) << QString::fromLatin1(row.objectName) << QString::fromLatin1(row.imageName);
}

// Works in two halves: the files are first found and compared without the table, then the icon
// built by the table is matched against them. This tells a wrong file from a wrongly assembled
// icon.
void TestButtonImageTable::everyRowHasARealPictureWithItsVariants()
{
    QFETCH(QString, objectName);
    QFETCH(QString, imageName);
    const QString base = TButtonImageTable::imageFile(imageName);
    // imageFile answers a missing picture with an empty string.
    QVERIFY2(!base.isEmpty(), qPrintable(imageName));
    const QImage normal = fileImage(base);
    QVERIFY(isRealPicture(normal));

    // Disabled, pressed and hover variants, each with its double-resolution file.
    for (const QString &variant : {QString(), QStringLiteral("_disabled"), QStringLiteral("_click"), QStringLiteral("_over")}) {
        // The first pass has no variant and covers the normal file, mainly for the sake of its
        // double-resolution partner.
        const QString file = TButtonImageTable::imageFile(imageName + variant);
        QVERIFY2(!file.isEmpty(), qPrintable(imageName + variant));
        const QImage image = fileImage(file);
        const QImage doubled = fileImage(doubleResolutionPath(file));
        QVERIFY2(!doubled.isNull(), qPrintable(doubleResolutionPath(file)));
        // Exactly twice in both directions: a 32 x 32 picture needs a partner of 64 x 64.
        QCOMPARE(doubled.size(), image.size() * 2);
        // On the first pass the normal file would be compared with itself. The other passes catch
        // a variant that is a mere copy of it.
        if (!variant.isEmpty())
            QVERIFY2(image != normal, qPrintable(file));
    }

    // The row's icon is built from these files.
    const QIcon icon = TButtonImageTable::instance()->buttonIcon(objectName);
    QVERIFY(!icon.isNull());
    // The normal file is scaled to the 32 x 32 pixels that picture asks for; the variant files
    // below are compared at their own size.
    QCOMPARE(picture(icon), fileImage(base).scaled(32, 32));
    // Modes and states stand for the variants: Disabled shows _disabled, Active shows _over, and
    // Normal in the On state shows _click.
    QCOMPARE(picture(icon, QIcon::Disabled), fileImage(TButtonImageTable::imageFile(imageName + "_disabled")));
    QCOMPARE(picture(icon, QIcon::Active), fileImage(TButtonImageTable::imageFile(imageName + "_over")));
    QCOMPARE(picture(icon, QIcon::Normal, QIcon::On), fileImage(TButtonImageTable::imageFile(imageName + "_click")));
}

// The names cover both matching rules and their borders. An empty imageName means that no picture
// may be found.
void TestButtonImageTable::lookupByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("imageName");
    QTest::newRow("prefix itself") << "btnAdd" << "tool_buttons/btn_add";
    QTest::newRow("prefix and number") << "btnAdd_2" << "tool_buttons/btn_add";
    QTest::newRow("prefix and word") << "btnAddCourse" << "tool_buttons/btn_add";
    // The name begins with btnAdd and is refused all the same, as it sorts after btnAddz. A prefix
    // row covers a range of names that ends at the z, not simply whatever starts with its text.
    QTest::newRow("continues past the z") << "btnAddz2" << "";
    QTest::newRow("shorter than the prefix") << "btnAdz" << "";
    QTest::newRow("edit prefix") << "btnEditor" << "tool_buttons/btn_edit";
    QTest::newRow("exact 16") << "btnDur16" << "notation/btn_dur_16";
    QTest::newRow("exact 1") << "btnDur1" << "notation/btn_dur_1";
    // btnDur1 and btnDur16 are both exact, so neither answers to this longer name.
    QTest::newRow("exact rows keep neighbours apart") << "btnDur16x" << "";
    QTest::newRow("prefix duration 5") << "btnDur5th" << "notation/btn_dur_5";
    QTest::newRow("exact rest") << "btnRest" << "notation/btn_rest";
    QTest::newRow("exact whole rest") << "btnRest1" << "notation/btn_dur_1_rest";
    // btnRest1 is exact and does not catch this name, which goes to the row btnRest16.
    QTest::newRow("prefix rest 16") << "btnRest16" << "notation/btn_dur_16_rest";
    // btnRest is exact; as a prefix row it would give this button the picture of a rest.
    QTest::newRow("restart is no rest") << "btnRestart" << "";
    QTest::newRow("attempted") << "coursenav_attempted" << "coursenav_icons/btn_attempted";
    QTest::newRow("attempted timed out") << "coursenav_attemptedTimedOut" << "coursenav_icons/btn_attempted_timedout";
    QTest::newRow("not attempted with more") << "coursenav_notAttemptedX" << "";
    // Several rows begin with btnPart, but a name shorter than a row's own does not match that
    // row.
    QTest::newRow("part alone") << "btnPart" << "";
    QTest::newRow("part up") << "btnPartUp_3" << "tool_buttons/btn_up";
    QTest::newRow("case matters") << "btnadd" << "";
    QTest::newRow("empty") << "" << "";
    // Sorts behind the names of all rows, so a search that runs to the end of the table must still
    // come back with a null icon.
    QTest::newRow("after the last key") << "zzz" << "";
}

void TestButtonImageTable::lookupByName()
{
    QFETCH(QString, name);
    QFETCH(QString, imageName);
    const QIcon icon = TButtonImageTable::instance()->buttonIcon(name);
    if (imageName.isEmpty()) {
        QVERIFY(icon.isNull());
        return;
    }
    QVERIFY(!icon.isNull());
    // Finding the wrong row shows as different pixels. Rows that share a picture, such as btnAdd
    // and btnNew, cannot be told apart this way.
    QCOMPARE(picture(icon), fileImage(TButtonImageTable::imageFile(imageName)).scaled(32, 32));
}

// The files under test_lookup fix the order of the search: the product's own svg, then the general
// svg, then the png.
void TestButtonImageTable::imageFileOrder_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QString>("file");
    QTest::newRow("product file preferred") << "_zen" << "test_lookup/pic" << ":/images/test_lookup/pic_zen.svg";
    QTest::newRow("no product variant") << "_zen" << "test_lookup/pic_over" << ":/images/test_lookup/pic_over.svg";
    QTest::newRow("no suffix, no product file") << "" << "test_lookup/pic" << ":/images/test_lookup/pic.svg";
    // No picture is expected for this product, so the general file must be found and not the one
    // of another product.
    QTest::newRow("other product") << "_yar" << "test_lookup/pic" << ":/images/test_lookup/pic.svg";
    QTest::newRow("svg before png") << "" << "test_lookup/both" << ":/images/test_lookup/both.svg";
    QTest::newRow("png") << "" << "test_lookup/plain" << ":/images/test_lookup/plain.png";
    QTest::newRow("missing") << "_zen" << "test_lookup/missing" << "";
}

void TestButtonImageTable::imageFileOrder()
{
    QFETCH(QString, suffix);
    QFETCH(QString, imageName);
    QFETCH(QString, file);
    TSkinning::setImageSuffix(suffix);
    QCOMPARE(TButtonImageTable::imageFile(imageName), file);
}

// Builds a single entry with makeImage, without the table. The colours tell the files apart: green
// normal, grey disabled, yellow On, white selected and red active.
void TestButtonImageTable::iconModesAndStates()
{
    TSkinning::setImageSuffix(QStringLiteral("_zen"));
    const TButtonImage image = TButtonImageTable::makeImage("btnTest", "test_lookup/pic", false);
    QCOMPARE(image.objectName, QStringLiteral("btnTest"));
    QVERIFY(!image.exact);
    QCOMPARE(centreColour(image.icon), QColor(0x00, 0xff, 0x00)); // product file
    QCOMPARE(centreColour(image.icon, QIcon::Disabled), QColor(0x80, 0x80, 0x80));
    QCOMPARE(centreColour(image.icon, QIcon::Disabled, QIcon::On), QColor(0x80, 0x80, 0x80));
    // The On picture shows in Normal mode only; Selected and Active below look the same in both
    // states.
    QCOMPARE(centreColour(image.icon, QIcon::Normal, QIcon::On), QColor(0xff, 0xff, 0x00));
    QCOMPARE(centreColour(image.icon, QIcon::Selected), QColor(0xff, 0xff, 0xff));
    QCOMPARE(centreColour(image.icon, QIcon::Selected, QIcon::On), QColor(0xff, 0xff, 0xff));
    QCOMPARE(centreColour(image.icon, QIcon::Active), QColor(0xff, 0x00, 0x00));
    QCOMPARE(centreColour(image.icon, QIcon::Active, QIcon::On), QColor(0xff, 0x00, 0x00));

    // A missing picture gives a null icon, which callers can test for.
    QVERIFY(TButtonImageTable::makeImage("btnTest", "test_lookup/missing", true).icon.isNull());
}

// Counterpart to iconModesAndStates, where Disabled shows the same grey in both states. The files
// of test_lookup/dis give Disabled with On a picture of its own, dark red, which must then be
// used.
void TestButtonImageTable::disabledOnFallsBackToDisabled()
{
    const TButtonImage own = TButtonImageTable::makeImage("btnDis", "test_lookup/dis", true);
    QCOMPARE(centreColour(own.icon, QIcon::Disabled, QIcon::Off), QColor(0x80, 0x80, 0x80));
    QCOMPARE(centreColour(own.icon, QIcon::Disabled, QIcon::On), QColor(0x80, 0x00, 0x00));
}

void TestButtonImageTable::setButtonIcon()
{
    TButtonImageTable *table = TButtonImageTable::instance();
    // A null button must be ignored; this step passes by returning.
    table->setButtonIcon(nullptr);

    QToolButton unknown;
    unknown.setObjectName("btnNoSuchPicture");
    const QIcon own(QStringLiteral(":/images/test_lookup/pic.svg"));
    unknown.setIcon(own);
    table->setButtonIcon(&unknown);
    // Copies of an icon share its cache key, so an equal key means that the button still has the
    // very icon it was given.
    QCOMPARE(unknown.icon().cacheKey(), own.cacheKey());
    // Mouse tracking comes with a picture from the table, so a button without a matching row must
    // not get it.
    QVERIFY(!unknown.hasMouseTracking());

    // A button that already has an icon gets the table's one all the same.
    QPushButton known;
    known.setObjectName("btnPlay");
    known.setIcon(own);
    table->setButtonIcon(&known);
    QCOMPARE(picture(known.icon()), picture(table->buttonIcon("btnPlay")));
    QVERIFY(known.hasMouseTracking());
}

// The picture is looked up by the name passed in, not by the action's own object name. A null
// action is ignored like a null button.
void TestButtonImageTable::setActionIcon()
{
    TButtonImageTable *table = TButtonImageTable::instance();
    table->setActionIcon(nullptr, "btnPlay");
    QAction action;
    table->setActionIcon(&action, "btnZoomIn");
    QCOMPARE(picture(action.icon()), picture(table->buttonIcon("btnZoomIn")));
    // Taken after the first call, so the unknown name must leave the table's icon in place and not
    // clear it.
    const qint64 key = action.icon().cacheKey();
    table->setActionIcon(&action, "noSuchName");
    QCOMPARE(action.icon().cacheKey(), key);
}

// instance builds the table on demand, and again after destroyInstance. Pointers fetched earlier,
// such as first, are no longer valid then.
void TestButtonImageTable::rebuiltAfterDestroy()
{
    TButtonImageTable *first = TButtonImageTable::instance();
    QCOMPARE(TButtonImageTable::instance(), first);
    TButtonImageTable::destroyInstance();
    TButtonImageTable *second = TButtonImageTable::instance();
    // A comparison with first would prove nothing, as a new object may get the address of the old
    // one.
    QVERIFY(second);
    QVERIFY(!second->buttonIcon("btnAdd").isNull());
}

// With an empty size nothing is scaled, so the pixel size of the result tells which file was
// loaded: 32 for the normal one, 64 for the double one.
void TestButtonImageTable::scaledPixmapFileChoice()
{
    // A disabled category drops its messages before they reach a handler, so debug output is
    // turned on before messages are collected.
    previousFilter = QLoggingCategory::installFilter(enableImageSystemDebug);
    const QtMessageHandler previousHandler = qInstallMessageHandler(collectMessages);
    debugLines.clear();

    const QString withDouble = TButtonImageTable::imageFile("tool_buttons/btn_add");
    QCOMPARE(loadScaledPixmap(withDouble, 1.0, QSize()).size(), QSize(32, 32));
    // The double file is taken from a ratio of 2.0 up; 1.5 still uses the normal one.
    QCOMPARE(loadScaledPixmap(withDouble, 1.5, QSize()).size(), QSize(32, 32));
    QCOMPARE(loadScaledPixmap(withDouble, 2.0, QSize()).size(), QSize(64, 64));
    QCOMPARE(loadScaledPixmap(withDouble, 3.0, QSize()).size(), QSize(64, 64));
    QVERIFY(debugLines.isEmpty());

    const QString single = QStringLiteral(":/images/test_lookup/plain.png");
    const QPixmap fallback = loadScaledPixmap(single, 2.0, QSize());
    // plain.png has no @2x partner, so it is used at its own 16 x 16 pixels even at ratio 2.0, and
    // one message reports it.
    QCOMPARE(fallback.size(), QSize(16, 16));
    QCOMPARE(debugLines.size(), 1);
    QCOMPARE(debugLines.first(),
             QStringLiteral(":/images/test_lookup/plain@2x.png missing, using :/images/test_lookup/plain.png instead"));

    qInstallMessageHandler(previousHandler);
    // Installing the old filter runs the categories through it again, which undoes the change made
    // for this test.
    QLoggingCategory::installFilter(previousFilter);
}

// The size asked for is in logical units; the pixmap has that size times the ratio in pixels, so
// 64 at 2.0 gives 128.
void TestButtonImageTable::scaledPixmapSize()
{
    const QString file = TButtonImageTable::imageFile("misc_icons/alarmclock");
    const QPixmap doubled = loadScaledPixmap(file, 2.0, QSize(64, 64));
    QCOMPARE(doubled.size(), QSize(128, 128));
    // 128 pixels divided by the ratio stored in the pixmap give 64 again. Without that ratio it
    // would be drawn at twice the size.
    QCOMPARE(doubled.deviceIndependentSize(), QSizeF(64, 64));
    QVERIFY(isRealPicture(doubled.toImage()));
    // Half away from zero: 10 x 1.25 = 12.5 becomes 13.
    QCOMPARE(loadScaledPixmap(file, 1.25, QSize(10, 10)).size(), QSize(13, 13));
    QCOMPARE(loadScaledPixmap(file, 1.0, QSize(64, 64)).size(), QSize(64, 64));
}

// The licence text has to be compiled into the resources along with the pictures, so a build that
// leaves it out fails here.
void TestButtonImageTable::iconThemeLicenceShips()
{
    QFile licence(QStringLiteral(":/images/licences/tango-icon-theme.txt"));
    QVERIFY(licence.open(QIODevice::ReadOnly));
    QVERIFY(licence.readAll().contains("Public Domain"));
}

// Creates the QApplication that pixmaps and widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestButtonImageTable)
#include "tst_button_image_table.moc"
