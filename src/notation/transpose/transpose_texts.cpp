#include "notation/transpose/transpose_texts_p.h"

#include "content/music/clef_type.h"
#include "content/music/interval.h"
#include "content/music/transposition_interval.h"
#include "notation/model/notation_enum_names.h"

#include <QtCore/QCoreApplication>

Q_LOGGING_CATEGORY(lcTranspose, "kd.content.transpose")

namespace Transpose {

QString clefText(int clef)
{
    return clef == TClefTypeNS::ctPercussion ? tr("Original") : notationClefName(clef);
}

QString directionWord(Direction direction)
{
    switch (direction) {
    case Direction::BestFit:
        return tr("best fit");
    case Direction::Closest:
        return tr("closest");
    case Direction::Up:
        return tr("up");
    case Direction::Down:
        return tr("down");
    }
    return QString();
}

QString intervalText(const TTranspositionInterval &interval)
{
    QString word;
    if (interval.direction == TDirectionNS::dirUp)
        word = tr("Up");
    else if (interval.direction == TDirectionNS::dirDown)
        word = tr("Down");
    return intervalShortName(interval.interval) + QLatin1Char(' ') + word;
}

QString tr(const char *text)
{
    return QCoreApplication::translate(trContext, text);
}

} // namespace Transpose
