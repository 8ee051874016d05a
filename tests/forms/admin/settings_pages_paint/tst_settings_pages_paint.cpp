/*
 * Takes a picture of each admin settings page and fails when it differs from the stored reference
 * in more than 2 percent of the pixels. pages_data() supplies one factory function per row, and
 * pages() calls the factory, so a page exists only while its own row runs. What the pages show
 * comes from initTestCase(), which fixes style, palette and font, installs null sound devices and
 * fills the shared program settings before any page is made. With KD_SETTINGS_REFERENCE_WRITE set,
 * a run replaces the references first.
 */
#include "reference_picture.h"

#include "application/settings/program_settings.h"
#include "forms/admin/settings_cadence.h"
#include "forms/admin/settings_harmony.h"
#include "forms/admin/settings_language.h"
#include "forms/admin/settings_midi_in.h"
#include "forms/admin/settings_midi_out.h"
#include "forms/admin/settings_note_names.h"
#include "forms/admin/settings_paper_size.h"
#include "forms/admin/settings_pictures.h"
#include "forms/admin/settings_scale_degrees.h"
#include "forms/admin/settings_tapping_delay.h"
#include "forms/admin/settings_wave_options.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/player/midi_play.h"
#include "sound/wave/wave_system_null.h"
#include "test_paths.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyleFactory>

#include <functional>
#include <memory>

namespace {

using TPageMaker = std::function<QWidget *()>;

TProgramSettings &settings()
{
    return *TProgramSettings::instance();
}

} // namespace

// Needed so that QtTest can keep the factory in a data column. It specialises a Qt template and
// therefore stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TPageMaker)

class TstSettingsPagesPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pages_data();
    void pages();

private:
    // Owned here; the audio system gets only the raw pointer, which cleanupTestCase() takes back
    // before this object is destroyed.
    std::unique_ptr<TWaveSystemNull> mWave;
};

void TstSettingsPagesPaint::initTestCase()
{
    // The same style on every platform the pictures are taken on.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Follows setStyle(), because the colours are those of the style now in force and not of the
    // user's desktop.
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // Installed before the audio system is first asked for below, whose player looks for an
    // output. The midi_in and midi_out rows show these names.
    TMidiSystem::install(new TMidiSystemNull({"USB Keyboard"}, {"Port A", "Synth"}, QStringLiteral("Synth")));
    mWave = std::make_unique<TWaveSystemNull>(QStringList(), QStringList{"Speakers", "Headphones"});
    TAudioSystem::instance()->setWaveSystem(mWave.get());
    TAudioSystem::instance()->midiPlay()->setOutputIndex(0);
    // The rows that call showSettings() read their values from here, so their pictures depend on
    // these settings as well as on the row's own calls.
    settings().mMidiOutputDevice = QStringLiteral("Port A");
    settings().mMidiOutputLatencyAdjust = 60;
    settings().mResultPicture = 2;
}

void TstSettingsPagesPaint::cleanupTestCase()
{
    TAudioSystem::instance()->setWaveSystem(nullptr);
}

void TstSettingsPagesPaint::pages_data()
{
    // The column type must be the same one QFETCH names in pages(), hence the explicit TPageMaker
    // around every lambda.
    QTest::addColumn<TPageMaker>("make");
    QTest::newRow("cadence") << TPageMaker([] {
        auto *page = new TSettingsCadence;
        page->setCadenceTerms(1);
        return page;
    });
    QTest::newRow("harmony") << TPageMaker([] {
        auto *page = new TSettingsHarmony;
        page->setLabelling(1);
        return page;
    });
    QTest::newRow("note_names") << TPageMaker([] {
        auto *page = new TSettingsNoteNames;
        // The name style goes first: switching the German box stores the radio state that is shown
        // at that moment.
        page->showNameStyle(0);
        page->setGermanNotation(true);
        return page;
    });
    QTest::newRow("pictures") << TPageMaker([] {
        auto *page = new TSettingsPictures;
        page->showSettings();
        return page;
    });
    QTest::newRow("scale_degrees") << TPageMaker([] { return new TSettingsScaleDegrees; });
    QTest::newRow("language") << TPageMaker([] {
        auto *page = new TSettingsLanguage;
        auto *combo = page->findChild<QComboBox *>();
        // Both entries, with the language code as item data, are added before setLanguageCode()
        // looks for one of them.
        combo->addItem(QStringLiteral("English"), QStringLiteral("en_US"));
        combo->addItem(QStringLiteral("German"), QStringLiteral("de_DE"));
        page->setLanguageCode(QStringLiteral("en_US"));
        return page;
    });
    QTest::newRow("paper_size") << TPageMaker([] {
        auto *page = new TSettingsPaperSize;
        page->setPaperName(QStringLiteral("A4"));
        page->setEndlessPage(true);
        page->setOnlyLoginName(true);
        return page;
    });
    QTest::newRow("midi_in") << TPageMaker([] {
        auto *page = new TSettingsMIDIIn;
        page->setDeviceNames(TMidiSystem::instance()->inputDeviceNames());
        page->selectConfiguredDevice();
        page->setInputEnabled(true);
        page->setMidiThrough(true);
        page->showActivity(true);
        return page;
    });
    QTest::newRow("midi_out") << TPageMaker([] {
        auto *page = new TSettingsMIDIOut;
        page->setDeviceNames(TMidiSystem::instance()->outputDeviceNames());
        page->setVolumeValue(100);
        page->setDeviceName(QStringLiteral("Port A"));
        return page;
    });
    QTest::newRow("tapping_delay") << TPageMaker([] {
        auto *page = new TSettingsTappingDelay;
        page->showSettings();
        page->flashOn();
        return page;
    });
    QTest::newRow("wave_options") << TPageMaker([] {
        auto *page = new TSettingsWaveOptions;
        page->showSettings();
        // The list is filled first, so that the device named next can be found in it.
        page->setDeviceNames(TAudioSystem::instance()->waveSystem()->outputDeviceNames());
        page->setDeviceName(QStringLiteral("Headphones"));
        return page;
    });
}

// Compared with a tolerance: font hinting may move single pixels, not whole controls.
void TstSettingsPagesPaint::pages()
{
    QFETCH(TPageMaker, make);
    // The factory hands over a bare pointer; owning it here deletes the page at the end of the
    // row, also when a check returns early.
    std::unique_ptr<QWidget> page(make());
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // Shot and reference are both brought to RGB32, so that the comparison sees one pixel layout.
    const QImage shot = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // Saved before anything is compared, so a failing row still leaves its picture beside the
    // program. The cadence row gives settings_cadence.png when no suffix is set.
    QVERIFY(shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/settings_%1%2.png")
                                                             .arg(name, qEnvironmentVariable("KD_SCREENSHOT_SUFFIX"))));
    const QString path = kdTestPath(KD_SETTINGS_REFERENCE_DIR "/") + name + QStringLiteral(".png");
    // Only the presence of the variable counts, so an empty value or 0 also writes. The new
    // reference is then read back and compared like any other.
    if (qEnvironmentVariableIsSet("KD_SETTINGS_REFERENCE_WRITE"))
        QVERIFY(shot.save(path));
    const QImage reference(path);
    // A file that is absent or can't be decoded gives a null image; the message names the path
    // that was tried.
    QVERIFY2(!reference.isNull(), qPrintable(path));
    const double share = TReferencePicture::differingShare(shot, reference.convertToFormat(QImage::Format_RGB32));
    // For a page of 400 by 300 pixels, 120000 in all, up to 2400 may differ.
    QVERIFY2(share <= 0.02, qPrintable(QStringLiteral("%1: %2 of the pixels differ").arg(name).arg(share)));
}

QTEST_MAIN(TstSettingsPagesPaint)
#include "tst_settings_pages_paint.moc"
