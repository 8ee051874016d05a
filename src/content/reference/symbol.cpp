/*
 * Loads the symbols from C_SYMBOL into one shared list, decodes their PNG pictures and gives out
 * their texts in the current language. readDB fills the list row by row and only then measures the
 * pictures, so the sizes are set once it returns true. After a change of language, retranslate
 * renews the stored texts, while category names are translated at each call. Lists made by number
 * share their symbol objects with the main list.
 */
#include "content/reference/symbol.h"

#include "database/sql/sql_query.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtGui/QImage>
#include <QtSql/QSqlRecord>

namespace {

// QT_TRANSLATE_NOOP only marks the literals for extraction; tr translates them when a name is
// asked for, in the context TSymbol, which TSymbolData declares as its own.
constexpr const char *categoryNames[] = {
    QT_TRANSLATE_NOOP("TSymbol", "Time and Tempo"), QT_TRANSLATE_NOOP("TSymbol", "Dynamics"),
    QT_TRANSLATE_NOOP("TSymbol", "Style"),          QT_TRANSLATE_NOOP("TSymbol", "Pitch"),
    QT_TRANSLATE_NOOP("TSymbol", "Notes"),          QT_TRANSLATE_NOOP("TSymbol", "Flow of the Music"),
    QT_TRANSLATE_NOOP("TSymbol", "Other"),
};

// Pictures are kept at four times the size they are drawn at scale 1.
constexpr double kPictureScale = 0.25;

} // namespace

QString TSymbol::correctAnswer() const
{
    return TRatedAnswers::correctText(answers, ratings);
}

QString TSymbol::meaningText() const
{
    // Tests the index and not the text, so an empty answer at rating 1 is returned as it is.
    if (TRatedAnswers::correctIndex(ratings) < 0)
        return questionText.text();
    return correctAnswer();
}

QPixmap TSymbol::pixmap(double scale, double devicePixelRatio) const
{
    QPixmap result;
    result.loadFromData(picture, "png");
    // A picture 400 pixels wide at scale 2 gets the factor 0.5 and becomes 200 pixels wide; with a
    // device pixel ratio of 2 it then covers 100 logical pixels. At scale 4 the factor is 1 and
    // the pixels stay as decoded.
    const double factor = scale * kPictureScale;
    if (factor != 1.0 && !result.isNull()) {
        result = result.scaled(qRound(result.width() * factor), qRound(result.height() * factor), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
    }
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

void TSymbol::measurePicture()
{
    // QImage, unlike QPixmap, may be used outside the GUI thread, which matters because
    // measurePictures runs this on pool threads.
    const QImage image = QImage::fromData(picture, "png");
    pictureSize = image.isNull() ? QSize(0, 0) : image.size();
}

TSymbolData &TSymbolData::instance()
{
    static TSymbolData data;
    return data;
}

bool TSymbolData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Cleared before the query, so a failed read leaves an empty list and not the old rows.
    symbols.clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_SYMBOL ORDER BY SYMBOL_NUM")))
        return false;
    const QSqlRecord columns = query.record();
    auto index = [&columns](const QString &name) { return columns.indexOf(name); };
    const int number = index(QStringLiteral("SYMBOL_NUM"));
    const int questionText = index(QStringLiteral("QUESTION_TEXT"));
    const int category = index(QStringLiteral("CATEGORY"));
    const int editable = index(QStringLiteral("EDITABLE"));
    const int picture = index(QStringLiteral("QUESTION"));
    const TRatedAnswers::Columns answerColumns = TRatedAnswers::Columns::of(columns);
    while (query.next()) {
        auto symbol = QSharedPointer<TSymbol>::create();
        symbol->number = query.valueIntAt(number);
        symbol->category = query.valueIntAt(category);
        symbol->editable = query.valueBoolAt(editable);
        symbol->questionText.setSourceUtf8(query.valueByteArrayAt(questionText), true);
        TRatedAnswers::read(query, answerColumns, true, symbol->answers, symbol->ratings);
        symbol->picture = query.valueByteArrayAt(picture);
        symbols.append(symbol);
    }
    measurePictures(symbols);
    return true;
}

void TSymbolData::measurePictures(const TSymbolList &list)
{
    // Each iteration holds its own copy of the pointer and touches only its own symbol.
    QtConcurrent::blockingMap(list, [](QSharedPointer<TSymbol> symbol) { symbol->measurePicture(); });
}

void TSymbolData::retranslate()
{
    // as_const keeps the loop from detaching the list; the symbols behind the pointers are still
    // changed.
    for (const auto &symbol : std::as_const(symbols)) {
        symbol->questionText.retranslate();
        for (auto &answer : symbol->answers)
            answer.retranslate();
    }
}

TSymbolList TSymbolData::fromNums(const QList<int> &numbers) const
{
    TSymbolList list;
    // A number given twice yields the same symbol object twice.
    for (const int number : numbers) {
        for (const auto &symbol : symbols) {
            if (symbol->number == number) {
                list.append(symbol);
                break;
            }
        }
    }
    return list;
}

QList<int> TSymbolData::nums(const TSymbolList &list)
{
    QList<int> numbers;
    numbers.reserve(list.size());
    for (const auto &symbol : list)
        numbers.append(symbol->number);
    return numbers;
}

QString TSymbolData::categoryName(int category)
{
    if (category < 0 || category >= int(std::size(categoryNames)))
        return QString();
    return tr(categoryNames[category]);
}

QStringList TSymbolData::categoryValues()
{
    QStringList names;
    for (const char *name : categoryNames)
        names.append(tr(name));
    return names;
}
