#pragma once

#include "application/i18n/i18n_language.h"
#include "core/resources/resource_file_mapping.h"

#include <QtCore/QCollator>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QComboBox;
class QSqlDatabase;
class QTranslator;
class TTaskResult;

// The program's language switchboard: the languages the application offers, the installed
// translators (program texts, translations of database content and Qt's own texts), the
// lesson pack of the current language, and a language code and collator per thread for
// work that runs under another language (content search).
//
// A language code from the settings or the service names files and resource paths, so a
// code is used only when it has the form of a language code and is one of the
// application's languages (the default language always is).
class Ti18nSystem : public QObject
{
public:
    ~Ti18nSystem() override;

    static void deleteInstance();
    static QString exchangeThreadLanguage(const QString &code);
    static Ti18nSystem *instance();
    // A code of the form "de" or "de_DE" (lower-case language, optional upper-case country).
    static bool isLanguageCodeForm(const QString &code);
    // The language code in use (languageCode) is not an English one ("en" in front).
    static bool isNotEnglish();
    // A copy of the calling thread's collator with the case sensitivity, owned by the
    // returned less-than comparator of two items by their getter's texts.
    template<typename T, typename Getter>
    static auto make_sorter(Qt::CaseSensitivity sensitivity, Getter getter)
    {
        return [collator = collatorFor(sensitivity), getter](const T &a, const T &b) {
            return collator.compare(getter(a), getter(b)) < 0;
        };
    }
    static void setThreadLanguage(const QString &code);

    // Code the form and membership checks above refuse; true when a code can be used.
    bool acceptsLanguageCode(const QString &code) const;
    const QList<Ti18nLanguage> &appLanguages() const { return mAppLanguages; }
    // Switches the program to the language; false only when the code is refused, in
    // which case nothing changes. Unforced, the language in use is not loaded again.
    bool changeLanguage(const QString &code, bool force, const QString &appName);
    QCollator &collator() const;
    QCollator collatorWithCase(Qt::CaseSensitivity sensitivity) const;
    // The content catalogue of the current language; null when it did not load.
    std::shared_ptr<QTranslator> contentTranslator() const { return mContentTranslator; }
    QString currentLanguage() const { return mCurrentLanguage; }
    void fillLanguageCombo(QComboBox *combo) const;
    // The calling thread's own code when it has one, else the current language.
    QString languageCode() const;
    QString lessonsPath() const { return mLessonsPath; }
    QString lessonsUrl() const { return mLessonsUrl; }
    bool readAppLanguages(TTaskResult &result, const QSqlDatabase &database, int appNum);
    void retranslate();

private:
    Ti18nSystem();

    static QCollator collatorFor(Qt::CaseSensitivity sensitivity);
    static QString hyphenated(const QString &code);

    QList<std::shared_ptr<QTranslator>> loadTranslators(const QString &code);
    void loadLessonPack(TResourceFileMapping &mapping, const QString &fileName, const char *logLabel);

    QString mLessonFile;
    QString mFallbackLessonFile;
    QString mLessonsPath;
    QString mLessonsUrl;
    QList<std::shared_ptr<QTranslator>> mTranslators;
    std::shared_ptr<QTranslator> mContentTranslator;
    TResourceFileMapping mLessonMapping;
    TResourceFileMapping mFallbackLessonMapping;
    QString mCurrentLanguage;
    QList<Ti18nLanguage> mAppLanguages;
};
