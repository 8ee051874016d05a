/*
 * Turns ALSA failures into text: codes returned by calls become one-line error strings, and the
 * library's own messages go to the debug log through a handler installed once per process.
 */
#include "sound/wave/alsa_error_p.h"

#include "sound/media/audio_logging_p.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

void logAlsaMessage(const char *file, int line, const char *function, int code, const char *format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    // A message longer than 511 characters is cut to fit.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    qCDebug(lcWaveAlsa) << "alsa-lib" << file << line << function << code << text;
}

} // namespace

QString alsaCallError(const char *call, int code)
{
    return QStringLiteral("%1 returned %2, %3").arg(QLatin1String(call)).arg(code).arg(QString::fromLocal8Bit(snd_strerror(code)));
}

void routeAlsaMessagesToLog()
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(logAlsaMessage); });
}
