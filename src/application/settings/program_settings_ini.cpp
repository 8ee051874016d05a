// The machine and user INI files of the program settings.
#include "application/settings/cloud_host.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/settings/remembered_passwords.h"
#include "core/program_version.h"
#include "core/text/scramble.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/dbupgrade/versions_xml.h"
#include "database/http_ibase/cloud_trust.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkProxyFactory>

namespace {

// readProgramFile spells most of these keys out again as literals, for example
// "program/programRunOnce". Both spellings must change together, or a value that writeINI stores
// is no longer found at the next start.
const QString runOnceKey = QStringLiteral("program/programRunOnce");
const QString databaseRemoteKey = QStringLiteral("database/databaseRemote");
const QString databaseNameKey = QStringLiteral("database/databaseName");
const QString databaseServerKey = QStringLiteral("database/databaseServer");
const QString databaseLoginNameKey = QStringLiteral("database/databaseLoginName");
// Names two places: the entry in the INI file and the entry in the keyring. With another text, a
// password already remembered under this one would not be found.
const QString databasePasswordKey = QStringLiteral("database/databasePassword");
const QString databasePortKey = QStringLiteral("database/databasePort");
const QString databaseCloudKey = QStringLiteral("database/databaseCloud");
const QString cloudSchoolKey = QStringLiteral("database/cloudSchool");
const QString cloudHostKey = QStringLiteral("database/cloudHost");
const QString cloudUseSslKey = QStringLiteral("database/cloudV2UseSSL");
const QString cloudUserCanChangeKey = QStringLiteral("database/cloudUserCanChangeSettings");
const QString developerCloudCaFileKey = QStringLiteral("developer/cloudCaFile");
const QString developerSupportDownloadBaseKey = QStringLiteral("developer/supportDownloadBase");
const QString reportsExtraScoringKey = QStringLiteral("program/reports_extra_scoring");
const QString microphoneGroup = QStringLiteral("microphone");
const QString soundOutputGroup = QStringLiteral("soundoutputdevices");
const QString midiMasterGroup = QStringLiteral("midimastervolumes");
// Bits 0 to 3 of the user's own sound switches.
const QString userSoundKeys[] = {QStringLiteral("program/sound_startup"), QStringLiteral("program/sound_closing"),
                                 QStringLiteral("program/sound_correct"), QStringLiteral("program/sound_incorrect")};

constexpr QFileDevice::Permissions privateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The user file holds the proxy user name and the cloud school: nobody else may read it.
// Created before QSettings first writes it, whose atomic save keeps the permissions of
// the file it replaces.
void createPrivateFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    // NewOnly makes the open fail when another process has created the file since the check above,
    // so its content is not truncated. A failure is only logged, and the callers go on to write
    // through QSettings.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, privateFile))
        qCWarning(lcProgramSettings) << "Cannot create" << path << file.errorString();
}

// Flushes the user file and reports whether QSettings managed to write it.
bool finishUserFile(QSettings &file)
{
    // setValue changes only memory, so the status tells nothing about the disk until sync has
    // tried to write.
    file.sync();
    const bool ok = file.status() == QSettings::NoError;
    if (!ok)
        qCWarning(lcProgramSettings) << "Cannot write" << file.fileName() << file.status();
    else
        QFile::setPermissions(file.fileName(), privateFile); // a file of an older version may be open to others
    return ok;
}

std::unique_ptr<QSettings> openIniFile(const QString &path)
{
    auto file = std::make_unique<QSettings>(path, QSettings::IniFormat);
    file->setFallbacksEnabled(false);
    return file;
}

} // namespace

void TProgramSettings::applyCloudTrust() const
{
    // Starts from a copy of the current transport settings so that only the certificate file
    // changes and the other fields keep their values. The member is filled by readIniUser, which
    // therefore has to run before this.
    TCloudTransportSettings transport = TCloudTransportSettings::current();
    transport.developerCaFile = mDeveloperCloudCaFile;
    TCloudTransportSettings::setCurrent(transport);
    // A file that cannot be read is logged there; the program goes on with the authorities
    // it has, and a service it cannot verify is refused at sign-in.
    TCloudTrust::install(transport);
}

// Turns the proxy record into the proxy of the whole application, which Qt uses for sockets and
// requests that have none of their own. Changing mProxy alone has no effect on the network until
// this runs again.
void TProgramSettings::applyNetworkProxy() const
{
    // Takes the proxy by value so that it can be changed and returned. User name and password stay
    // unset unless authentication is switched on, even if the record still holds them.
    auto withAuthentication = [this](QNetworkProxy proxy) {
        if (mProxy.mUseAuth) {
            proxy.setUser(mProxy.mUserName);
            proxy.setPassword(mProxy.mPassword);
        }
        return proxy;
    };

    switch (mProxy.mMode) {
    case TProxySettings::ModeNone:
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        break;
    case TProxySettings::ModeSystem: {
        // The system may choose different proxies for different addresses, so it has to be asked
        // about one. The answer for the maker's site then serves all connections of the
        // application.
        const QNetworkProxyQuery query(QUrl(TProgramBuildSettings::builtIn().makerSiteUrl));
        const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(query);
        // The list is in order of preference, so the first entry is taken. An empty list leaves
        // the application proxy as it was.
        if (!proxies.isEmpty())
            QNetworkProxy::setApplicationProxy(withAuthentication(proxies.first()));
        break;
    }
    case TProxySettings::ModeManual: {
        // Only TypeHttp selects HTTP; every other number in mType ends up as SOCKS5.
        const QNetworkProxy::ProxyType type =
            mProxy.mType != TProxySettings::TypeHttp ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy;
        QNetworkProxy::setApplicationProxy(withAuthentication(QNetworkProxy(type, mProxy.mHost, mProxy.mPort)));
        break;
    }
    // mMode is a plain int, so it can hold a number outside the enumeration. Such a number leaves
    // the present proxy in place.
    default:
        break;
    }
}

// Gives the base name shared by the machine file and the user file; without the extension it also
// names the keychain store of the remembered passwords. With 7 as the first version number the
// results are "koldar7cloud.ini" and "koldar7cloud", so a new first number leads to other files
// and another store name.
QString TProgramSettings::iniFileName(bool withExtension)
{
    static const QString name =
        QStringLiteral("koldar%1cloud").arg(TProgramVersion::instance()->numbers().value(0));
    return withExtension ? name + QStringLiteral(".ini") : name;
}

// The caller owns the result and must expect null, which stands for having no system data folder.
// A path whose file does not exist still gives an object, one without any keys.
std::unique_ptr<QSettings> TProgramSettings::openSystemIni() const
{
    const QString path = systemIniFile();
    if (path.isEmpty())
        return nullptr;
    return openIniFile(path);
}

std::unique_ptr<QSettings> TProgramSettings::openUserIni()
{
    // createPrivateFile opens its file directly and cannot create missing folders, so the folder
    // has to exist before a caller gets that far. mkpath also succeeds when it is already there.
    QDir().mkpath(userDataDir());
    return openIniFile(userIniFile());
}

// Replaces the map with the list stored under the group. A missing group counts as zero entries
// and leaves the map empty. When a device is listed twice the later entry wins: 40 followed by 70
// gives 70. A volume that is not a number becomes 0.
void TProgramSettings::readDeviceVolumes(QSettings &settings, const QString &group, QMap<QString, int> &volumes)
{
    volumes.clear();
    const int count = settings.beginReadArray(group);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString device = settings.value(QStringLiteral("device")).toString();
        const int volume = settings.value(QStringLiteral("volume")).toInt();
        volumes.insert(device, volume);
        qCDebug(lcProgramSettings) << group << device << "- volume:" << volume;
    }
    settings.endArray();
}

// Loads the settings in two layers. The base is one whole file: the user's if it holds the
// run-once key, else the machine's; the two are not merged key by key. readIniUser then lays the
// user's own choices over it. writeINI stores the run-once key and writeIniUser does not, so a
// file made only by writeIniUser leaves the machine file as the base.
void TProgramSettings::readINI()
{
    std::unique_ptr<QSettings> file = openUserIni();
    if (!file->contains(runOnceKey))
        file = openSystemIni();
    qCDebug(lcProgramSettings) << "readINI" << (file ? file->fileName() : QString());
    readProgramFile(file.get());
    // Destroying the object writes out pending changes, such as the removal of a password that has
    // just moved to the keyring.
    file.reset();
    readIniUser();
    forceCloudBuildSettings();
}

// Lays the user's entries over what readProgramFile has loaded. That must have run first, because
// mCloudUserCanChangeSettings decides here which entries count and mSchoolSoundSwitches supplies
// the fallbacks. Without a user file those members keep their values.
void TProgramSettings::readIniUser()
{
    const TProgramSettings &factory = factoryDefaults();
    std::unique_ptr<QSettings> file = openUserIni();
    qCDebug(lcProgramSettings) << "readIniUser: fileName" << file->fileName();
    if (QFileInfo::exists(file->fileName())) {
        // The test keeps the value of the base file when the user file has no such entry; reading
        // without it would put the factory value in its place.
        if (file->contains(cloudUseSslKey))
            mCloudV2UseSSL = file->value(cloudUseSslKey, factory.mCloudV2UseSSL).toBool();
        mCloudHost = cloudHostToUrl(file->value(cloudHostKey).toString());
        mReportsExtraScoring = file->value(reportsExtraScoringKey, false).toBool();
        mDeveloperCloudCaFile = file->value(developerCloudCaFileKey).toString();
        mDeveloperSupportDownloadBase = file->value(developerSupportDownloadBaseKey).toString();
        // Cloud, school and proxy are taken from the user file only if the settings loaded before
        // allow it; writeIniUser has the same condition. A missing cloud entry reads as false and
        // replaces the loaded value, whereas an empty school leaves the loaded one.
        if (mCloudUserCanChangeSettings) {
            mDatabaseCloud = file->value(databaseCloudKey, false).toBool();
            const QString school = file->value(cloudSchoolKey).toString();
            if (!school.isEmpty())
                mCloudSchool = school;
            mProxy.readIni(*file);
        }
        // The first sound key stands for the whole set, since writeIniUser stores the four
        // together.
        mUserHasOwnSounds = file->contains(userSoundKeys[0]);
        if (mUserHasOwnSounds) {
            // The bit number is also the index into userSoundKeys, so the order of that array and
            // of the ss constants must agree. A key missing from the set takes the school's
            // switch: with only sound_startup stored, bits 1 to 3 come from the school.
            for (int bit = ssStartup; bit <= ssIncorrect; ++bit)
                mUserSoundSwitches.set(bit, file->value(userSoundKeys[bit], mSchoolSoundSwitches.test(bit)).toBool());
        }
    }
    file.reset();
    forceCloudBuildSettings();
    publishSupportAddress();
}

// Without a developer's address the build settings stay untouched. Repeated calls give the same
// result, because the address is taken afresh from the member each time and not extended from the
// published one.
void TProgramSettings::publishSupportAddress() const
{
    if (mDeveloperSupportDownloadBase.isEmpty())
        return;
    // Works on a copy of the current build settings and puts it back whole, so the fields not
    // named here survive.
    TProgramBuildSettings build = TProgramBuildSettings::current();
    build.supportDownloadBaseUrl = mDeveloperSupportDownloadBase;
    // The address is a base to which names are appended, so it has to end in a slash: "support"
    // becomes "support/", while "support/" stays as it is.
    if (!build.supportDownloadBaseUrl.endsWith(QLatin1Char('/')))
        build.supportDownloadBaseUrl.append(QLatin1Char('/'));
    // The stand-in's support address stands for the maker's whole support site, its pages
    // included: nothing of the school goes to the maker's real site.
    build.cloudSupportBaseUrl = build.supportDownloadBaseUrl;
    TProgramBuildSettings::setCurrent(build);
    setSupportDownloadBase(build.supportDownloadBaseUrl);
}

// A null file (no system data folder) reads as a file without any of the keys.
void TProgramSettings::readProgramFile(QSettings *file)
{
    // Factory values fill in for missing keys only. An entry that is there but cannot be converted
    // does not fall back: the text "abc" for a number gives 0.
    const TProgramSettings &f = factoryDefaults();
    auto value = [file](const char *name, const QVariant &fallback) {
        return file ? file->value(QLatin1String(name), fallback) : fallback;
    };

    mProgramRunOnce = value("program/programRunOnce", f.mProgramRunOnce).toBool();
    mIniVersion = value("program/ini_version", f.mIniVersion).toString();
    mMediaItemSizeLimit = value("program/media_item_size_limit", f.mMediaItemSizeLimit).toUInt();
    mMediaItemSizeWarningLimit = value("program/media_item_size_warning_limit", f.mMediaItemSizeWarningLimit).toUInt();
    mContentDownloadMaxBytes = value("program/content_download_max_bytes", f.mContentDownloadMaxBytes).toLongLong();
    mContentUnpackedMaxBytes = value("program/content_unpacked_max_bytes", f.mContentUnpackedMaxBytes).toLongLong();
    mImportFileMaxBytes = value("program/import_file_max_bytes", f.mImportFileMaxBytes).toLongLong();
    mImportElementsMax = value("program/import_elements_max", f.mImportElementsMax).toLongLong();
    mImportDepthMax = value("program/import_depth_max", f.mImportDepthMax).toInt();
    mImportValueMaxBytes = value("program/import_value_max_bytes", f.mImportValueMaxBytes).toLongLong();
    mImportElementAttributesMax =
        value("program/import_element_attributes_max", f.mImportElementAttributesMax).toInt();
    mImportMemoryMaxBytes = value("program/import_memory_max_bytes", f.mImportMemoryMaxBytes).toLongLong();
    mSupportAddress = value("program/support_address", f.mSupportAddress).toString();
    mDelayBeforePlayMsecs = value("program/delay_before_play_msecs", f.mDelayBeforePlayMsecs).toInt();
    mDelayAfterStopMsecs = value("program/delay_after_stop_msecs", f.mDelayAfterStopMsecs).toInt();
    mPlayProgressUpdateInterval = value("program/play_progress_update_interval", f.mPlayProgressUpdateInterval).toInt();
    mPlaySlidingScroll = value("program/play_sliding_scroll", f.mPlaySlidingScroll).toBool();
    mMidiGmReset = value("program/midi_gm_reset", f.mMidiGmReset).toBool();
    mMidiOutputDevice = value("program/midi_output_device", f.mMidiOutputDevice).toString();
    mMidiInputDevice = value("program/midi_input_device", f.mMidiInputDevice).toString();
    mMicInputDevice = value("program/mic_input_device", f.mMicInputDevice).toString();
    mMicInput = value("program/mic_input", f.mMicInput).toBool();
    mMidiOutputForTapping = value("program/midi_output_for_tapping", f.mMidiOutputForTapping).toBool();
    mMidiOutputLatencyAdjust = value("program/midi_output_latency_adjust", f.mMidiOutputLatencyAdjust).toInt();
    mWaveAutoSwitch = value("program/wave_auto_switch", f.mWaveAutoSwitch).toBool();
    mWaveOutputDevice = value("program/wave_output_device", f.mWaveOutputDevice).toString();
    // Every read puts the device in use back to the stored one.
    mCurrentWaveOutputDevice = mWaveOutputDevice;
    mSoundFontFilename = value("program/sound_font_filename", f.mSoundFontFilename).toString();
    // The value goes through float before it is widened, so a stored 0.2 becomes about 0.200000003
    // and does not compare equal to the double 0.2.
    mFluidsynthGain = double(value("program/fluidsynth_gain", f.mFluidsynthGain).toFloat());
    mFluidsynthReverb = value("program/fluidsynth_reverb", f.mFluidsynthReverb).toBool();
    mFluidsynthChorus = value("program/fluidsynth_chorus", f.mFluidsynthChorus).toBool();
    mFluidsynthLoadFonts = value("program/fluidsynth_load_fonts", f.mFluidsynthLoadFonts).toBool();
    mMidiEmphRhy = value("program/midi_emph_rhy", f.mMidiEmphRhy).toInt();
    mMidiEmphMet = value("program/midi_emph_met", f.mMidiEmphMet).toInt();
    mMidiEmphCho = value("program/midi_emph_cho", f.mMidiEmphCho).toInt();
    mMidiEmphMel = value("program/midi_emph_mel", f.mMidiEmphMel).toInt();
    mSynthEmphRhy = value("program/synth_emph_rhy", f.mSynthEmphRhy).toInt();
    mSynthEmphMet = value("program/synth_emph_met", f.mSynthEmphMet).toInt();
    mSynthEmphCho = value("program/synth_emph_cho", f.mSynthEmphCho).toInt();
    mSynthEmphMel = value("program/synth_emph_mel", f.mSynthEmphMel).toInt();
    // Caps the volume at 120: a stored 127 becomes 120, a stored 90 stays 90.
    mMidiVolume = qMin(value("program/midi_volume", f.mMidiVolume).toInt(), 120);
    mMidiDefaultVolume = value("program/midi_default_volume", f.mMidiDefaultVolume).toInt();
    mMidiFluidsynth = value("program/midi_fluidsynth", f.mMidiFluidsynth).toBool();
    mWaveFadeupStart = value("program/wave_play_fadeup_start", f.mWaveFadeupStart).toBool();
    mWaveFadeupMs = value("program/wave_play_fadeup_ms", f.mWaveFadeupMs).toInt();
    mWaveExtractAdjustStartZero =
        value("program/wave_extract_adjust_start_zero", f.mWaveExtractAdjustStartZero).toBool();
    // These two settings exist both as fields and as school switches, so the switches have to be
    // set again whenever the fields are read.
    mSchoolSoundSwitches.set(ssWaveFadeupStart, mWaveFadeupStart);
    mSchoolSoundSwitches.set(ssWaveExtractAdjustStartZero, mWaveExtractAdjustStartZero);

    const QByteArray &key = TProgramBuildSettings::builtIn().connectionKey;
    // Entries read this way have no factory value; a missing key is passed on as empty text.
    auto scrambled = [&value, &key](const char *name) {
        return unscrambleHexText(value(name, QString()).toString(), key);
    };
    // Has to be read before the password, because the choice below between keyring and empty
    // password depends on it.
    mDatabaseRemote = value("database/databaseRemote", f.mDatabaseRemote).toBool();
    mDatabaseName = scrambled("database/databaseName");
    mDatabaseServer = scrambled("database/databaseServer");
    mDatabaseLoginName = scrambled("database/databaseLoginName");
    // Written by older versions only; it now lives in the keyring.
    const QString oldPassword = scrambled("database/databasePassword");
    // The branch uses file without a check. It relies on empty text staying empty when
    // unscrambled, since a null file yields only empty text here.
    if (!oldPassword.isEmpty()) {
        mDatabasePassword = oldPassword;
        TRememberedPasswords::setPassword(databasePasswordKey, oldPassword);
        // Once the entry is gone, later reads take the other branch and ask the keyring. If it
        // stayed, it would win over a newer password there at every read.
        file->remove(databasePasswordKey);
        qCInfo(lcProgramSettings) << "The database password is no longer kept in" << file->fileName();
    } else {
        // A local database needs no password from the keyring, so the keyring is not asked for
        // one.
        mDatabasePassword = mDatabaseRemote ? TRememberedPasswords::password(databasePasswordKey) : QString();
    }
    // Text that holds no number gives port 0.
    mDatabasePort = scrambled("database/databasePort").toInt();
    mDatabaseCloud = value("database/databaseCloud", f.mDatabaseCloud).toBool();
    mCloudSchool = value("database/cloudSchool", f.mCloudSchool).toString();
    mCloudV2UseSSL = value("database/cloudV2UseSSL", f.mCloudV2UseSSL).toBool();
    mCloudUserCanChangeSettings = value("database/cloudUserCanChangeSettings", f.mCloudUserCanChangeSettings).toBool();
    mCloudProxyHideDetails = value("database/cloudProxyHideDetails", f.mCloudProxyHideDetails).toBool();
    mLocalServerPassword = value("database/localServerPassword", f.mLocalServerPassword).toString();

    // The device lists and the proxy take a QSettings reference, so a null file needs its own
    // branch. The maps must be cleared in it, or a second read would keep the volumes of the
    // first.
    if (file) {
        mProxy.readIni(*file);
        readDeviceVolumes(*file, microphoneGroup, mMicrophoneVolumes);
        readDeviceVolumes(*file, soundOutputGroup, mSoundOutputVolumes);
        readDeviceVolumes(*file, midiMasterGroup, mMidiMasterVolumes);
    } else {
        mProxy.readAbsent();
        mMicrophoneVolumes.clear();
        mSoundOutputVolumes.clear();
        mMidiMasterVolumes.clear();
    }
}

QString TProgramSettings::systemIniFile() const
{
    // Never resolved against the working folder: a file there is nobody's system file.
    if (mSystemDataDir.isEmpty())
        return QString();
    return QDir(mSystemDataDir).absoluteFilePath(iniFileName(true));
}

QString TProgramSettings::userIniFile()
{
    return userDataDir() + QLatin1Char('/') + iniFileName(true);
}

void TProgramSettings::writeDeviceVolumes(QSettings &settings, const QString &group, const QMap<QString, int> &volumes)
{
    // A shorter list must not leave the old list's last entries behind.
    settings.remove(group);
    // Giving the size at once stores it even for an empty map, which then reads back as a list of
    // 0 entries. QSettings counts entries from 1 in the file, so two devices at index 0 and 1
    // appear there as 1 and 2. The map keeps them sorted by device name.
    settings.beginWriteArray(group, int(volumes.size()));
    int index = 0;
    for (auto it = volumes.constBegin(); it != volumes.constEnd(); ++it) {
        settings.setArrayIndex(index++);
        settings.setValue(QStringLiteral("device"), it.key());
        settings.setValue(QStringLiteral("volume"), it.value());
    }
    settings.endArray();
}

// Writes the program settings to the user file, also those that came from the machine file, and
// makes that file the base for the next readINI. Entries not set here, such as the cloud host and
// the developer's ones, remain as stored.
bool TProgramSettings::writeINI()
{
    // Comes before the first setValue so that whatever it changes in memory is also what gets
    // stored.
    forceCloudBuildSettings();
    std::unique_ptr<QSettings> file = openUserIni();
    // Needs the folder that openUserIni has just made, and must come before anything is flushed to
    // disk.
    createPrivateFile(file->fileName());

    // readINI asks only whether this key is present, so writing it switches the base file even
    // when the value is false.
    file->setValue(runOnceKey, mProgramRunOnce);
    file->setValue(QStringLiteral("program/ini_version"), mIniVersion);
    file->setValue(QStringLiteral("program/delay_before_play_msecs"), mDelayBeforePlayMsecs);
    file->setValue(QStringLiteral("program/delay_after_stop_msecs"), mDelayAfterStopMsecs);
    file->setValue(QStringLiteral("program/play_progress_update_interval"), mPlayProgressUpdateInterval);
    file->setValue(QStringLiteral("program/play_sliding_scroll"), mPlaySlidingScroll);
    file->setValue(QStringLiteral("program/midi_gm_reset"), mMidiGmReset);
    file->setValue(QStringLiteral("program/midi_output_device"), mMidiOutputDevice);
    file->setValue(QStringLiteral("program/midi_input_device"), mMidiInputDevice);
    file->setValue(QStringLiteral("program/mic_input_device"), mMicInputDevice);
    file->setValue(QStringLiteral("program/mic_input"), mMicInput);
    file->setValue(QStringLiteral("program/midi_output_for_tapping"), mMidiOutputForTapping);
    file->setValue(QStringLiteral("program/midi_output_latency_adjust"), mMidiOutputLatencyAdjust);
    file->setValue(QStringLiteral("program/wave_auto_switch"), mWaveAutoSwitch);
    file->setValue(QStringLiteral("program/wave_output_device"), mWaveOutputDevice);
    file->setValue(QStringLiteral("program/midi_emph_rhy"), mMidiEmphRhy);
    file->setValue(QStringLiteral("program/midi_emph_met"), mMidiEmphMet);
    file->setValue(QStringLiteral("program/midi_emph_cho"), mMidiEmphCho);
    file->setValue(QStringLiteral("program/midi_emph_mel"), mMidiEmphMel);
    file->setValue(QStringLiteral("program/synth_emph_rhy"), mSynthEmphRhy);
    file->setValue(QStringLiteral("program/synth_emph_met"), mSynthEmphMet);
    file->setValue(QStringLiteral("program/synth_emph_cho"), mSynthEmphCho);
    file->setValue(QStringLiteral("program/synth_emph_mel"), mSynthEmphMel);
    file->setValue(QStringLiteral("program/midi_volume"), mMidiVolume);
    file->setValue(QStringLiteral("program/midi_default_volume"), mMidiDefaultVolume);
    file->setValue(QStringLiteral("program/wave_play_fadeup_start"), mWaveFadeupStart);
    file->setValue(QStringLiteral("program/wave_play_fadeup_ms"), mWaveFadeupMs);
    file->setValue(QStringLiteral("program/wave_extract_adjust_start_zero"), mWaveExtractAdjustStartZero);

    file->setValue(databaseRemoteKey, mDatabaseRemote);
    const QByteArray &key = TProgramBuildSettings::builtIn().connectionKey;
    // For a local database the entries are kept but emptied, so no connection data of an earlier
    // remote database stays in the file.
    auto writeScrambled = [&file, &key, this](const QString &name, const QString &text) {
        file->setValue(name, mDatabaseRemote ? scrambleToHexText(text, key) : QString());
    };
    writeScrambled(databaseNameKey, mDatabaseName);
    writeScrambled(databaseServerKey, mDatabaseServer);
    writeScrambled(databaseLoginNameKey, mDatabaseLoginName);
    // The password goes to the keyring, never into the file.
    TRememberedPasswords::setPassword(databasePasswordKey, mDatabaseRemote ? mDatabasePassword : QString());
    // readProgramFile prefers a password found in the file to the one in the keyring, so an entry
    // left here would bring back the old password at the next start.
    file->remove(databasePasswordKey);
    // The port is scrambled like the other texts and therefore goes through a string: 3050 is
    // passed on as "3050".
    writeScrambled(databasePortKey, QString::number(mDatabasePort));
    file->setValue(databaseCloudKey, mDatabaseCloud);
    file->setValue(cloudSchoolKey, mCloudSchool);
    file->setValue(cloudUserCanChangeKey, mCloudUserCanChangeSettings);

    mProxy.writeIni(*file);
    writeDeviceVolumes(*file, microphoneGroup, mMicrophoneVolumes);
    writeDeviceVolumes(*file, soundOutputGroup, mSoundOutputVolumes);
    writeDeviceVolumes(*file, midiMasterGroup, mMidiMasterVolumes);
    return finishUserFile(*file);
}

// Stores only the user's own choices and leaves the other entries of the file alone. It does not
// write the run-once key, so saving here does not by itself turn the user file into the base that
// readINI loads.
bool TProgramSettings::writeIniUser(bool writeSounds)
{
    forceCloudBuildSettings();
    std::unique_ptr<QSettings> file = openUserIni();
    createPrivateFile(file->fileName());

    // No host in memory leaves the stored one: the next start tries it again.
    if (!mCloudHost.isEmpty())
        file->setValue(cloudHostKey, cloudUrlToHost(mCloudHost));
    file->setValue(reportsExtraScoringKey, mReportsExtraScoring);
    // Mirrors the condition in readIniUser. If the user may not change these settings, nothing is
    // stored that could take effect later, when the permission is given.
    if (mCloudUserCanChangeSettings) {
        file->setValue(databaseCloudKey, mDatabaseCloud);
        file->setValue(cloudSchoolKey, mCloudSchool);
        mProxy.writeIni(*file);
    }
    // The user's sounds are stored only when the cloud permits it and the caller asks for it,
    // since their mere presence in the file makes them count as the user's own.
    if (mCloudCanChangeSounds && writeSounds) {
        for (int bit = ssStartup; bit <= ssIncorrect; ++bit)
            file->setValue(userSoundKeys[bit], bool(mUserSoundSwitches.test(bit)));
        // Brings memory in line with the file: the next readIniUser would find the first sound key
        // and set the same flag.
        mUserHasOwnSounds = true;
    }
    return finishUserFile(*file);
}
