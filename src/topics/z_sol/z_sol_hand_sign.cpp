/*
 * Finds hand-sign records by degree and decodes their first stored picture for the drill window
 * and the result page.
 */
#include "topics/z_sol/z_sol_hand_sign.h"

#include "content/solfege/solfege.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
#include <QtGui/QImageReader>

namespace TZSolHandSign {

const TSolfege *find(int degree)
{
    return TSolfegeData::instance().findByNum(degree);
}

QSize pictureSize(int degree)
{
    const TSolfege *sign = find(degree);
    return sign ? sign->pictureSize : QSize();
}

QImage picture(const TSolfege *sign, const QByteArray &format)
{
    // Tested from left to right, so constFirst is reached only when the list has an entry.
    if (!sign || sign->pictures.isEmpty() || sign->pictures.constFirst().isEmpty())
        return {};
    QByteArray bytes = sign->pictures.constFirst();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The data alone decide the format only when the caller names none.
    reader.setDecideFormatFromContent(format.isEmpty());
    QImage image;
    // A failed read is logged and becomes a null image, which callers test with isNull.
    if (!reader.read(&image)) {
        qWarning().noquote() << "TZSolDrill: The picture of hand sign" << sign->solfegeNum
                             << "cannot be read:" << reader.errorString();
        return {};
    }
    return image;
}

} // namespace TZSolHandSign
