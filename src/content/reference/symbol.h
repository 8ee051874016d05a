#pragma once

#include "content/reference/rated_answers.h"
#include "database/translated/translated_field.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtGui/QPixmap>

#include <array>

class QSqlDatabase;
class TTaskResult;

// A musical symbol: its picture (PNG, four times the size it is drawn at scale 1), the
// question asked about it and eight rated answers. Only read; every text is translated.
class TSymbol
{
public:
    // The first answer at rating 1; empty when none.
    QString correctAnswer() const;
    // The first answer at rating 1; the question text when none.
    QString meaningText() const;
    // The picture at a quarter of the scale, with the device pixel ratio.
    QPixmap pixmap(double scale, double devicePixelRatio) const;
    // Decodes the picture and keeps its size (0 by 0 when the bytes are no PNG).
    void measurePicture();

    TTranslatedField<40> questionText;
    int number = 0;
    int category = 0;
    bool editable = false;
    std::array<TTranslatedField<41>, TRatedAnswers::Count> answers;
    TRatedAnswers::Ratings ratings{};
    QByteArray picture;
    QSize pictureSize;
};

using TSymbolList = QList<QSharedPointer<TSymbol>>;

// The musical symbols in ascending number, read after the login into one program-wide
// object (instance()); their pictures are measured in parallel while reading.
class TSymbolData
{
    Q_DECLARE_TR_FUNCTIONS(TSymbol)

public:
    static TSymbolData &instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    void retranslate();
    int count() const { return int(symbols.size()); }

    // The symbols of the numbers, in their order; unknown numbers are skipped.
    TSymbolList fromNums(const QList<int> &numbers) const;
    static QList<int> nums(const TSymbolList &list);
    // The category names, whose positions are the values of a symbol's category.
    static QStringList categoryValues();
    // The name of a category; empty for a value outside the names.
    static QString categoryName(int category);
    // Measures every picture on the global thread pool and returns when all are done.
    static void measurePictures(const TSymbolList &list);

    TSymbolList symbols;
};
