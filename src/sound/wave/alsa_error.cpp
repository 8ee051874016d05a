#include "sound/wave/alsa_error_p.h"

#include <alsa/asoundlib.h>

QString alsaCallError(const char *call, int code)
{
    return QStringLiteral("%1 returned %2, %3").arg(QLatin1String(call)).arg(code).arg(QString::fromLocal8Bit(snd_strerror(code)));
}
