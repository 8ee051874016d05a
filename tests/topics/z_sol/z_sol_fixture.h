#pragma once

#include "content/solfege/solfege.h"
#include "content/solfege/solfege_options.h"
#include "topics/z_sol/z_sol_level.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

// Hand signs put in place of the program's: one record per degree given, numbered by the
// degree, each picture a plain square of its own size and grey, so that a drawn picture
// tells which hand sign it is.

inline QSize fixtureSignSize(int degree)
{
    return QSize(20 + 4 * degree, 30 + 2 * degree);
}

inline QColor fixtureSignColour(int degree)
{
    return QColor::fromRgb(30 * degree, 30 * degree, 30 * degree);
}

inline QByteArray encodedPicture(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QByteArray fixtureSignPicture(int degree, const char *format = "PNG")
{
    QImage image(fixtureSignSize(degree), QImage::Format_RGB32);
    image.fill(fixtureSignColour(degree));
    return encodedPicture(image, format);
}

inline void installFixtureSigns(const QList<int> &degrees, const char *format = "PNG")
{
    TSolfegeData &signs = TSolfegeData::instance();
    signs.clear();
    const QStringList names{QStringLiteral("do"), QStringLiteral("re"), QStringLiteral("mi"), QStringLiteral("fa"),
                            QStringLiteral("sol"), QStringLiteral("la"), QStringLiteral("ti")};
    for (const int degree : degrees) {
        auto *sign = new TSolfege;
        sign->solfegeNum = degree;
        sign->scaleDegree = degree;
        sign->name = names.value(degree - 1);
        sign->pictures.append(fixtureSignPicture(degree, format));
        sign->pictureSize = fixtureSignSize(degree);
        signs.append(sign);
    }
}

// Drill options with the default syllables, as a syllabus's options hold them.
inline void setDefaultSyllables(TSolfegeOptions &options)
{
    TSolfegeOptions::syllableChoices(options.syllableTexts);
}

// Degrees as digits ("135"): the level's selected degrees.
inline QString degreeDigits(const TZSolLevel &level)
{
    QString digits;
    for (int degree = 1; degree <= TZSolLevel::DegreeCount; ++degree) {
        if (level.degrees[std::size_t(degree - 1)])
            digits.append(QString::number(degree));
    }
    return digits;
}

inline void setDegrees(TZSolLevel &level, const QString &digits)
{
    for (int degree = 1; degree <= TZSolLevel::DegreeCount; ++degree)
        level.degrees[std::size_t(degree - 1)] = digits.contains(QString::number(degree));
}
