/*
 * Turns an SCSS source plus generated variables into the application's stylesheet. The three
 * setters store their value and call reload() at once, while a change of the watched file goes
 * through a single-shot timer first. reload() renews the watch, reads the source, puts
 * variablesHeader() in front of it and passes the text to compile(); a failure at any of these
 * steps returns before the application is touched. Until setSource has given a path, the other
 * setters only store their values for the first real load.
 */
#include "widget/stylesheet/stylesheet_loader.h"

#include "widget/helpers/high_contrast.h"

#include <QtCore/QFile>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

#include <sass/context.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

Q_LOGGING_CATEGORY(lcStylesheetLoader, "kd.stylesheet_loader")

namespace {

constexpr int reloadDelayMs = 500;
constexpr int sassPrecision = 5;
constexpr int messagePrecision = 2;

int screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the result is 96, which variablesHeader turns into a scale of 100/100.
    return screen ? int(std::ceil(screen->logicalDotsPerInchY())) : 96;
}

} // namespace

TStylesheetLoader::TStylesheetLoader(const QString &appName, QObject *parent)
    : QObject(parent)
    , m_appName(appName)
    , m_watcher(new QFileSystemWatcher(this))
    , m_reloadTimer(new QTimer(this))
{
    // A repeating timer would go on compiling every half second after a single change.
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(reloadDelayMs);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &TStylesheetLoader::fileChanged);
    connect(m_reloadTimer, &QTimer::timeout, this, &TStylesheetLoader::reload);
}

TStylesheetLoader::~TStylesheetLoader() = default;

bool TStylesheetLoader::compile(QByteArray &text)
{
    // The data context takes the buffer over and frees it with free().
    char *source = static_cast<char *>(std::malloc(size_t(text.size()) + 1));
    if (!source)
        return false;
    std::memcpy(source, text.constData(), size_t(text.size()));
    source[text.size()] = '\0';

    Sass_Data_Context *dataContext = sass_make_data_context(source);
    // The context's own options own the function list and free it with the context.
    Sass_Options *options = sass_data_context_get_options(dataContext);
    sass_option_set_output_style(options, SASS_STYLE_NESTED);
    sass_option_set_precision(options, sassPrecision);
    // The list's length is fixed here, so another function needs a larger count as well as its own
    // entry.
    Sass_Function_List functions = sass_make_function_list(3);
    sass_function_set_list_entry(functions, 0, sass_make_function("@debug($string)", &sassMessage, nullptr));
    sass_function_set_list_entry(functions, 1, sass_make_function("@warn($string)", &sassMessage, nullptr));
    sass_function_set_list_entry(functions, 2, sass_make_function("@error($string)", &sassMessage, nullptr));
    sass_option_set_c_functions(options, functions);

    const int status = sass_compile_data_context(dataContext);
    Sass_Context *context = sass_data_context_get_context(dataContext);
    bool ok = false;
    if (status != 0) {
        const char *message = sass_context_get_error_message(context);
        if (message)
            qCWarning(lcStylesheetLoader).noquote() << "Error processing stylesheet:" << QString::fromUtf8(message).trimmed();
        else
            qCWarning(lcStylesheetLoader) << "Error processing stylesheet: no message available";
    } else {
        // The output string belongs to the context, so it is copied into the byte array before the
        // context is deleted below.
        text = QByteArray(sass_context_get_output_string(context));
        ok = true;
    }
    sass_delete_data_context(dataContext);
    return ok;
}

void TStylesheetLoader::fileChanged()
{
    // Editors save in bursts of notifications; one reload after the last is enough.
    m_reloadTimer->stop();
    m_reloadTimer->start();
}

void TStylesheetLoader::reload()
{
    // Besides a new source, this catches a file that was replaced while being saved: the watcher
    // drops a path once its file is removed or renamed, and the path has to be added again for
    // later changes to be noticed. Paths of an earlier source are removed first, so at most the
    // current one is watched.
    if (!m_watcher->files().contains(m_source)) {
        const QStringList watched = m_watcher->files();
        if (!watched.isEmpty())
            m_watcher->removePaths(watched);
        // Resources cannot change at run time; only a file on disk is worth watching.
        if (!m_source.isEmpty() && !m_source.startsWith(QLatin1Char(':')))
            m_watcher->addPath(m_source);
    }

    // Without a source nothing has been loaded yet; a new scale waits for setSource.
    if (m_source.isEmpty())
        return;

    qCDebug(lcStylesheetLoader) << "Loading stylesheet from" << m_source;

    // The variables alone compile to an empty sheet, which would strip the whole program of
    // its look: a source that is missing, unreadable or empty keeps the sheet in use.
    QFile file(m_source);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStylesheetLoader).noquote()
            << "Stylesheet source" << m_source << "cannot be read:" << file.errorString()
            << "- keeping the current stylesheet";
        return;
    }
    const QByteArray source = file.readAll();
    if (source.trimmed().isEmpty()) {
        qCWarning(lcStylesheetLoader).noquote()
            << "Stylesheet source" << m_source << "is empty - keeping the current stylesheet";
        return;
    }

    // Sass needs variables defined before they are used, so the header comes first. It has no line
    // break at its end; the semicolon of its last line separates it from the source.
    QByteArray text = variablesHeader() + source;
    if (!compile(text)) {
        qCWarning(lcStylesheetLoader).noquote()
            << "Stylesheet" << m_source << "did not compile - keeping the current stylesheet";
        return;
    }
    qApp->setStyleSheet(QString::fromUtf8(text));
}

// One callback serves all three registered functions and tells them apart by signature. It is
// static because libsass calls it through a plain C function pointer. The null value returned at
// the end is handed over to libsass, which frees it.
Sass_Value *TStylesheetLoader::sassMessage(const Sass_Value *arguments, Sass_Function *function,
                                           Sass_Compiler *compiler)
{
    Q_UNUSED(compiler)
    Sass_Value *stringified = sass_value_stringify(arguments, false, messagePrecision);
    // The text is copied out before the stringified value that owns it is deleted.
    const QString text = QString::fromUtf8(sass_string_get_value(stringified));
    sass_delete_value(stringified);

    const char *signature = sass_function_get_signature(function);
    // The signature is the string given at registration, such as "@debug($string)", so comparing
    // the leading characters is enough.
    if (std::strncmp(signature, "@debug", 6) == 0)
        qCDebug(lcStylesheetLoader).noquote() << "SASS:" << text;
    else if (std::strncmp(signature, "@warn", 5) == 0)
        qCWarning(lcStylesheetLoader).noquote() << "Warning: SASS:" << text;
    else if (std::strncmp(signature, "@error", 6) == 0)
        qCWarning(lcStylesheetLoader).noquote() << "Error: SASS:" << text;
    return sass_make_null();
}

// Zero or a negative number gives up the override, and the scale follows the primary screen again.
void TStylesheetLoader::setDpi(int dpi)
{
    m_dpi = dpi;
    reload();
}

// Passing false does not switch high contrast off; it leaves the decision to
// isHighContrastEnabled().
void TStylesheetLoader::setHighContrast(bool highContrast)
{
    m_forcedHighContrast = highContrast;
    reload();
}

// An empty path ends the watching and leaves the application's current sheet in place.
void TStylesheetLoader::setSource(const QString &path)
{
    m_source = path;
    reload();
}

// The scale is written as a division in hundredths: 120 dpi gives 120 * 100 / 96 = 125, hence
// "125/100". Multiplying before dividing matters, as 120 / 96 in integers would already be 1.
// Fractions of a hundredth are cut off, so 100 dpi gives 104.
QByteArray TStylesheetLoader::variablesHeader() const
{
    const int dpi = m_dpi > 0 ? m_dpi : screenDpi();

    const QStyle *style = QApplication::style();
    QStyleOptionButton option;
    option.text = QStringLiteral("Start");
    const QSize buttonSize = style->sizeFromContents(QStyle::CT_PushButton, &option, QSize(10, 10), nullptr);
    const int buttonPadding = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, nullptr);
    qCDebug(lcStylesheetLoader) << "Style's button size:" << buttonSize << "padding:" << buttonPadding;

    const bool highContrast = m_forcedHighContrast || isHighContrastEnabled();
    const QStringList lines{
        QStringLiteral("$platform: win;"),
        QStringLiteral("$app: %1;").arg(m_appName),
        QStringLiteral("$dpr: %1;").arg(QString::number(1.0, 'g')),
        QStringLiteral("$ptscale: %1/100;").arg(dpi * 100 / 96),
        QStringLiteral("$style_button_width: %1px;").arg(buttonSize.width()),
        QStringLiteral("$style_button_height: %1px;").arg(buttonSize.height()),
        QStringLiteral("$style_button_padding: %1px;").arg(buttonPadding),
        QStringLiteral("$hc: %1;").arg(highContrast ? QStringLiteral("true") : QStringLiteral("false")),
    };
    return lines.join(QLatin1Char('\n')).toLatin1();
}
