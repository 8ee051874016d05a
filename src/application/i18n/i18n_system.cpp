/*
 * Keeps one process-wide language object that loads translators and lesson packs and passes the
 * current code on to the help, widget and content settings. readAppLanguages() fills the list that
 * acceptsLanguageCode() checks, so it has to run before changeLanguage() can take a code other
 * than the default. changeLanguage() loads the new translators, swaps them for the old ones and
 * then updates codes, lesson packs and paths. Beside this shared state a thread may hold its own
 * code, which languageCode() prefers; such a code changes no translator or lesson pack.
 */
#include "application/i18n/i18n_system.h"

#include "application/i18n/mock_translator.h"
#include "application/settings/program_settings.h"
#include "content/content_settings.h"
#include "core/task_result.h"
#include "core/text/thread_collator.h"
#include "database/sql/sql_query.h"
#include "widget/help/help_system.h"
#include "widget/settings/widget_settings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtWidgets/QComboBox>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcI18nSystem, "kd.i18n_system")

namespace {

Ti18nSystem *i18nSystem = nullptr;

// Each thread sorts and matches under its own collator and, while it works for another
// language, its own language code; nothing here is shared between threads.
struct TThreadLanguage
{
    QString code;
};

// The state is created on a thread's first call with an empty code, which languageCode() reads as
// "no language of its own".
TThreadLanguage &threadLanguage()
{
    thread_local TThreadLanguage state;
    return state;
}

} // namespace

// Only the code is set here; translators, lesson packs and lesson paths come from
// changeLanguage(). A first switch to the default language therefore needs force, or it returns
// early with nothing loaded.
Ti18nSystem::Ti18nSystem()
    : mCurrentLanguage(DEFAULT_LANG_CODE)
{
}

Ti18nSystem::~Ti18nSystem()
{
    // The application keeps plain pointers to installed translators, so they are taken out before
    // the shared pointers release them.
    for (const std::shared_ptr<QTranslator> &translator : std::as_const(mTranslators))
        QCoreApplication::removeTranslator(translator.get());
}

bool Ti18nSystem::acceptsLanguageCode(const QString &code) const
{
    if (!isLanguageCodeForm(code))
        return false;
    // The default code is accepted even while the list is empty, before readAppLanguages() has
    // run.
    if (code == DEFAULT_LANG_CODE)
        return true;
    return std::any_of(mAppLanguages.cbegin(), mAppLanguages.cend(),
                       [&code](const Ti18nLanguage &language) { return language.code == code; });
}

bool Ti18nSystem::changeLanguage(const QString &code, bool force, const QString &appName)
{
    qCDebug(lcI18nSystem) << "Ti18nSystem.changeLanguage: " << code << "force" << force;
    if (!acceptsLanguageCode(code)) {
        qCWarning(lcI18nSystem) << "Ti18nSystem.changeLanguage: not one of the application's languages:" << code;
        return false;
    }
    if (!force && languageCode() == code)
        return true;

    THelpSystem::instance()->setAppLanguage(appName, code);

    // The new set is loaded while the old one is still installed. It may hold fewer files than
    // were looked for, or none; that does not make the switch fail.
    QList<std::shared_ptr<QTranslator>> translators;
    if (code == TEST_LANG_CODE)
        translators.append(std::make_shared<TMockTranslator>());
    else
        translators = loadTranslators(code);

    // The old translators must be removed before mTranslators is overwritten below, since that may
    // drop their last owner while the application still points to them.
    for (const std::shared_ptr<QTranslator> &translator : std::as_const(mTranslators))
        QCoreApplication::removeTranslator(translator.get());
    // Qt asks the translator installed last first, so the Qt catalogues are searched before the
    // program's, and the content catalogue comes last.
    for (const std::shared_ptr<QTranslator> &translator : std::as_const(translators))
        QCoreApplication::installTranslator(translator.get());
    mTranslators = translators;

    mCurrentLanguage = code;
    TWidgetSettings::instance().languageCode = code;
    TContentSettings::instance().languageCode = code;
    // Has to follow loadTranslators(), which sets mContentTranslator as a side effect.
    TContentSettings::instance().contentTranslator = mContentTranslator;

    // The previous language's pack is unloaded before mLessonFile gets a new name. The default and
    // test languages load no pack of their own here.
    if (!mLessonFile.isEmpty())
        mLessonMapping.unload();
    if (code != DEFAULT_LANG_CODE && code != TEST_LANG_CODE) {
        mLessonFile = QStringLiteral("lessons:lessons-") + hyphenated(code) + QStringLiteral(".rcc");
        loadLessonPack(mLessonMapping, mLessonFile, "Ti18nSystem.changeLanguage: lessonResourceFile");
    }
    // The English pack serves every language beside its own pack for the rest of the run.
    if (mFallbackLessonFile.isEmpty()) {
        mFallbackLessonFile = QStringLiteral("lessons:lessons-en-US.rcc");
        loadLessonPack(mFallbackLessonMapping, mFallbackLessonFile,
                       "Ti18nSystem.changeLanguage: lessonResourceFallbackFile");
    }

    // For de_DE the path is ":/lessons/de-DE/" and the URL "qrc:/lessons/de-DE/". Both are set
    // even when the pack failed to load.
    mLessonsPath = QStringLiteral(":/lessons/") + hyphenated(code) + QLatin1Char('/');
    mLessonsUrl = QStringLiteral("qrc") + mLessonsPath;
    return true;
}

QCollator &Ti18nSystem::collator() const
{
    return threadCollator();
}

QCollator Ti18nSystem::collatorFor(Qt::CaseSensitivity sensitivity)
{
    return threadCollatorWithCase(sensitivity);
}

QCollator Ti18nSystem::collatorWithCase(Qt::CaseSensitivity sensitivity) const
{
    return collatorFor(sensitivity);
}

void Ti18nSystem::deleteInstance()
{
    delete i18nSystem;
    // Cleared so that a later instance() builds a new object; deleting twice does no harm.
    i18nSystem = nullptr;
}

// Returns the thread's previous code so that the caller can put it back when its work is done. An
// empty result means the thread followed the current language, and passing it back restores that.
QString Ti18nSystem::exchangeThreadLanguage(const QString &code)
{
    instance();
    return std::exchange(threadLanguage().code, code);
}

void Ti18nSystem::fillLanguageCombo(QComboBox *combo) const
{
    // Clearing first avoids duplicates on a refill but also drops the selection. Entries keep the
    // order made by retranslate() and carry the code as item data, so a choice is read from the
    // data and not from the index.
    combo->clear();
    for (const Ti18nLanguage &language : mAppLanguages)
        combo->addItem(language.name.text(), QVariant(language.code));
}

QString Ti18nSystem::hyphenated(const QString &code)
{
    return QString(code).replace(QLatin1Char('_'), QLatin1Char('-'));
}

Ti18nSystem *Ti18nSystem::instance()
{
    if (!i18nSystem)
        i18nSystem = new Ti18nSystem;
    return i18nSystem;
}

bool Ti18nSystem::isLanguageCodeForm(const QString &code)
{
    // The pattern must cover the whole text: "de", "de_DE" and "deu_DE" pass, while "de-DE",
    // "de_de" and an empty text do not.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[a-z]{2,3}(_[A-Z]{2})?")));
    return form.match(code).hasMatch();
}

bool Ti18nSystem::isNotEnglish()
{
    return !instance()->languageCode().startsWith(QLatin1String("en"));
}

QString Ti18nSystem::languageCode() const
{
    const QString &threadCode = threadLanguage().code;
    return threadCode.isEmpty() ? mCurrentLanguage : threadCode;
}

// A failed load is only logged, and changeLanguage() still returns true. The "lessons:" prefix is
// a Qt search path, which has to be registered before the file can be found.
void Ti18nSystem::loadLessonPack(TResourceFileMapping &mapping, const QString &fileName, const char *logLabel)
{
    qCDebug(lcI18nSystem) << logLabel << fileName << QFileInfo(fileName).absoluteFilePath();
    if (!mapping.load(fileName))
        qCWarning(lcI18nSystem) << "lesson registerResource failed" << fileName;
}

QList<std::shared_ptr<QTranslator>> Ti18nSystem::loadTranslators(const QString &code)
{
    // The content catalogue comes first: it is the one callers may ask directly.
    const QStringList fileNames{QStringLiteral("i18n:kd_%1_content.qm").arg(code),
                                QStringLiteral("i18n:kd_%1.qm").arg(code), QStringLiteral("i18n:qt_%1.qm").arg(code),
                                QStringLiteral("i18n:qtbase_%1.qm").arg(code)};
    qCDebug(lcI18nSystem) << "changeLanguage: language files" << fileNames;

    QList<std::shared_ptr<QTranslator>> translators;
    // Reset first, so that a content catalogue that fails to load leaves null and not the one of
    // the previous language.
    mContentTranslator.reset();
    // The index matters: entry 0 is the content catalogue, which is shared between the returned
    // list and mContentTranslator.
    for (qsizetype i = 0; i < fileNames.size(); ++i) {
        const QString &fileName = fileNames.at(i);
        auto translator = std::make_shared<QTranslator>();
        if (translator->load(fileName)) {
            translators.append(translator);
            if (i == 0)
                mContentTranslator = translator;
        } else if (fileName.startsWith(QStringLiteral("i18n:qt"))) {
            // The prefix covers both the qt_ and the qtbase_ file. Their absence is a debug
            // message, while a missing program catalogue of a language other than the default is a
            // warning.
            qCDebug(lcI18nSystem) << "Unable to load Qt translation" << fileName;
        } else if (code == DEFAULT_LANG_CODE) {
            // The program's texts are written in this language: it needs no catalogue, and
            // the build makes none.
            qCDebug(lcI18nSystem) << "Unable to load Koldar translation" << fileName;
        } else {
            qCWarning(lcI18nSystem) << "Unable to load Koldar translation" << fileName;
        }
    }
    return translators;
}

bool Ti18nSystem::readAppLanguages(TTaskResult &result, const QSqlDatabase &database, int appNum)
{
    // The code comes from the application's row: a language without a name row keeps it.
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select al.language_code, l.language_name  from g_application_language al "
                                           "   left join g_language l on al.language_code = l.language_code "
                                           "where al.app_num = %1")
                                .arg(appNum)))
        return false;

    // The old list is cleared only after the query succeeded, so a failure keeps the languages
    // read before.
    mAppLanguages.clear();
    while (query.next()) {
        Ti18nLanguage language;
        language.code = query.valueStringAt(0);
        language.name.setSourceUtf8(query.valueStringAt(1).toUtf8(), true);
        // A language without a stored name still gets a readable entry, such as "Language code
        // de_DE".
        if (language.name.source().isEmpty())
            language.name.setSource(QStringLiteral("Language code %1").arg(language.code), true);
        mAppLanguages.append(language);
    }
    // Translates the names just read and sorts the list, which is still in the query's order here.
    retranslate();
    return true;
}

void Ti18nSystem::retranslate()
{
    // The names are translated before the sort, because the order depends on the translated text.
    // changeLanguage() does not call this itself.
    for (Ti18nLanguage &language : mAppLanguages)
        language.name.retranslate();
    std::sort(mAppLanguages.begin(), mAppLanguages.end(),
              make_sorter<Ti18nLanguage>(Qt::CaseInsensitive,
                                         [](const Ti18nLanguage &language) { return language.name.text(); }));
}

void Ti18nSystem::setThreadLanguage(const QString &code)
{
    // Makes sure the shared object exists before the thread's code is set. An empty code returns
    // the thread to the current language.
    instance();
    threadLanguage().code = code;
}
