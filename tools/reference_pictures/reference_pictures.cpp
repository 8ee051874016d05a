// Writes the pictures of the supplied musical symbols and ornaments, drawn from the
// Bravura font, as SQL updates of C_SYMBOL and C_ORNAMENT (tools/generate_reference_pictures).
//     kd_reference_pictures <bravura.otf>
// Symbol pictures are four times, ornament pictures twice the size they are shown at.

#include <QtCore/QBuffer>
#include <QtCore/QTextStream>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <optional>
#include <vector>

namespace {

// SMuFL code points of the Bravura glyphs used.
enum Glyph : char32_t {
    GClef = 0xE050,
    FClef = 0xE062,
    RepeatRight = 0xE041,
    Segno = 0xE047,
    Coda = 0xE048,
    NoteheadWhole = 0xE0A2,
    NoteheadBlack = 0xE0A4,
    NoteQuarterUp = 0xE1D5,
    Note8thUp = 0xE1D7,
    Note32ndUp = 0xE1DB,
    AugmentationDot = 0xE1E7,
    AccidentalFlat = 0xE260,
    AccidentalNatural = 0xE261,
    AccidentalSharp = 0xE262,
    ArticAccentBelow = 0xE4A1,
    ArticStaccatoBelow = 0xE4A3,
    FermataAbove = 0xE4C0,
    RestQuarter = 0xE4E5,
    DynamicPiano = 0xE520,
    DynamicForte = 0xE522,
    GraceAcciaccaturaUp = 0xE560,
    GraceAppoggiaturaUp = 0xE562,
    OrnamentTrill = 0xE566,
    OrnamentTurn = 0xE567,
    OrnamentTurnInverted = 0xE568,
    OrnamentShortTrill = 0xE56C,
    OrnamentMordent = 0xE56D,
};

QString glyphText(char32_t glyph)
{
    return QString::fromUcs4(&glyph, 1);
}

// A picture being drawn: a staff (optional) of five lines, steps counted in half staff
// spaces up from the bottom line (0 E4, 3 A4, 4 B4, 8 F5 in the treble clef).
class TPicture
{
public:
    // width and height in staff spaces; the bottom line lies bottom spaces from the top.
    TPicture(const QString &family, double space, double width, bool staff, double height = 14, double bottom = 10)
        : mSpace(space)
        , mBottom(bottom)
        , mImage(int(width * space), int(height * space), QImage::Format_ARGB32_Premultiplied)
    {
        mImage.fill(Qt::white);
        mPainter.begin(&mImage);
        mPainter.setRenderHint(QPainter::Antialiasing);
        mPainter.setRenderHint(QPainter::TextAntialiasing);
        mFont = QFont(family);
        mFont.setPixelSize(int(4 * space));
        mPainter.setFont(mFont);
        mPainter.setPen(Qt::black);
        mPainter.setBrush(Qt::black);
        if (staff) {
            QPen pen(Qt::black, 0.13 * space);
            mPainter.setPen(pen);
            for (int line = 0; line < 5; ++line)
                mPainter.drawLine(QPointF(0.5 * space, y(2 * line)), QPointF(mImage.width() - 0.5 * space, y(2 * line)));
            mPainter.setPen(Qt::black);
        }
    }

    double y(double step) const { return mBottom * mSpace - step * mSpace / 2; }
    double space() const { return mSpace; }

    // Draws the glyph with its origin at x and the step; answers its advance.
    double glyph(char32_t code, double x, double step, double scale = 1.0)
    {
        QFont font = mFont;
        font.setPixelSize(qMax(1, int(4 * mSpace * scale)));
        mPainter.setFont(font);
        mPainter.drawText(QPointF(x, y(step)), glyphText(code));
        const double advance = QFontMetricsF(font).horizontalAdvance(glyphText(code));
        mPainter.setFont(mFont);
        return advance;
    }

    // The glyph's advance at the scale.
    double width(char32_t code, double scale = 1.0) const
    {
        QFont font = mFont;
        font.setPixelSize(qMax(1, int(4 * mSpace * scale)));
        return QFontMetricsF(font).horizontalAdvance(glyphText(code));
    }

    double headWidth() const { return width(NoteheadBlack); }

    // Black noteheads with stems up and beams joining their stems.
    double beamed(double x, const std::vector<std::pair<int, std::optional<char32_t>>> &notes, int beams, double gap)
    {
        const double headWidth = QFontMetricsF(mFont).horizontalAdvance(glyphText(NoteheadBlack));
        int highest = -100;
        for (const auto &note : notes)
            highest = qMax(highest, note.first);
        const double stemTop = y(qMax(highest + 7, 8));
        const double stemWidth = 0.12 * mSpace;
        double first = 0;
        double last = 0;
        for (size_t i = 0; i < notes.size(); ++i) {
            if (notes[i].second)
                x += glyph(*notes[i].second, x, notes[i].first) + 0.2 * mSpace;
            glyph(NoteheadBlack, x, notes[i].first);
            const double stemX = x + headWidth - stemWidth;
            mPainter.fillRect(QRectF(stemX, stemTop, stemWidth, y(notes[i].first) - 0.2 * mSpace - stemTop), Qt::black);
            if (i == 0)
                first = stemX;
            last = stemX + stemWidth;
            x += headWidth + gap;
        }
        for (int beam = 0; beam < beams; ++beam)
            mPainter.fillRect(QRectF(first, stemTop + beam * 0.75 * mSpace, last - first, 0.5 * mSpace), Qt::black);
        return x;
    }

    QByteArray png()
    {
        mPainter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        mImage.save(&buffer, "png");
        return bytes;
    }

private:
    double mSpace;
    double mBottom;
    QImage mImage;
    QPainter mPainter;
    QFont mFont;
};

QString hex(const QByteArray &bytes)
{
    return QStringLiteral("x'%1'").arg(QString::fromLatin1(bytes.toHex().toUpper()));
}

// Symbols: four times a staff space of 8 pixels.
constexpr double kSymbolSpace = 32;
// Ornaments: twice a staff space of 10 pixels.
constexpr double kOrnamentSpace = 20;

QByteArray symbolPicture(const QString &family, int number)
{
    const double s = kSymbolSpace;
    switch (number) {
    case 1: {
        TPicture picture(family, s, 6, true, 10, 7);
        picture.glyph(GClef, 1.5 * s, 2);
        return picture.png();
    }
    case 2: {
        TPicture picture(family, s, 6, true, 10, 7);
        picture.glyph(FClef, 1.5 * s, 6);
        return picture.png();
    }
    case 3:
    case 4:
    case 5: {
        const char32_t accidental = number == 3 ? AccidentalSharp : number == 4 ? AccidentalFlat : AccidentalNatural;
        TPicture picture(family, s, 6, true, 10, 7);
        const double x = 1.5 * s + picture.glyph(accidental, 1.5 * s, 5) + 0.3 * s;
        picture.glyph(NoteheadWhole, x, 5);
        return picture.png();
    }
    case 6:
    case 7: {
        TPicture picture(family, s, 5, false, 10, 7);
        picture.glyph(number == 6 ? DynamicForte : DynamicPiano, 1.5 * s, 4);
        return picture.png();
    }
    case 8: {
        TPicture picture(family, s, 6, true, 10, 7);
        picture.glyph(NoteheadWhole, 2 * s, 4);
        picture.glyph(FermataAbove, 1.85 * s, 11);
        return picture.png();
    }
    case 9:
    case 10: {
        TPicture picture(family, s, 5, true, 10, 7);
        picture.glyph(NoteQuarterUp, 1.8 * s, 1);
        picture.glyph(number == 9 ? ArticStaccatoBelow : ArticAccentBelow, number == 9 ? 2.05 * s : 1.8 * s, -2);
        return picture.png();
    }
    case 11:
    case 12: {
        TPicture picture(family, s, 5, false, 10, 7);
        picture.glyph(number == 11 ? Segno : Coda, 1.2 * s, 2);
        return picture.png();
    }
    case 13: {
        TPicture picture(family, s, 5, true, 10, 7);
        picture.glyph(RepeatRight, 2.5 * s, 0);
        return picture.png();
    }
    case 14: {
        TPicture picture(family, s, 5, true, 10, 7);
        picture.glyph(NoteQuarterUp, 2 * s, 3);
        return picture.png();
    }
    case 15: {
        TPicture picture(family, s, 5, true, 10, 7);
        picture.glyph(RestQuarter, 2 * s, 4);
        return picture.png();
    }
    default:
        return QByteArray();
    }
}

// The ornaments, all on A4 (step 3) in the treble clef; the accidental variants flatten the
// upper note to B flat.
enum OrnamentPicture { Written, WrittenAcc, Played, PlayedAcc, PlayedTurn };

constexpr int A4 = 3;
constexpr int B4 = 4;
constexpr int G4 = 2;

QByteArray ornamentPicture(const QString &family, int number, OrnamentPicture kind)
{
    const double s = kOrnamentSpace;
    const bool written = kind == Written || kind == WrittenAcc;
    TPicture picture(family, s, written ? 8 : 14.5, true);
    double x = 0.8 * s;
    picture.glyph(GClef, x, 2);
    x = 4.2 * s;
    const std::optional<char32_t> flat = kind == PlayedAcc ? std::optional<char32_t>(AccidentalFlat) : std::nullopt;
    if (written) {
        if (number == 4 || number == 5) {
            picture.glyph(number == 4 ? GraceAppoggiaturaUp : GraceAcciaccaturaUp, x, B4, 0.66);
            x += 1.5 * s;
        }
        picture.glyph(NoteQuarterUp, x, A4);
        const char32_t signs[] = {OrnamentTrill, OrnamentTurn, OrnamentTurnInverted, 0, 0, OrnamentShortTrill,
                                  OrnamentMordent};
        const char32_t sign = signs[number - 1];
        if (sign != 0) {
            // Centred over the notehead and clear of the stem's end (step 10): a stroke on
            // the stem would read as the stem going on, the lower mordent as the upper one.
            const double signX = x + picture.headWidth() / 2 - picture.width(sign) / 2;
            picture.glyph(sign, signX, 12);
            if (kind == WrittenAcc)
                picture.glyph(AccidentalFlat, x + picture.headWidth() / 2 - picture.width(AccidentalFlat, 0.66) / 2,
                              16.5, 0.66);
        }
        return picture.png();
    }
    const double gap = 0.9 * s;
    switch (number) {
    case 1: // trill: the upper note first, alternating in semiquavers
        picture.beamed(x, {{B4, flat}, {A4, {}}, {B4, {}}, {A4, {}}}, 2, gap);
        break;
    case 2:
        if (kind == PlayedTurn) { // after the note: a quaver, then the turn in demisemiquavers
            x += picture.glyph(Note8thUp, x, A4) + 0.8 * s;
            picture.beamed(x, {{B4, {}}, {A4, {}}, {G4, {}}, {A4, {}}}, 3, gap);
        } else {
            picture.beamed(x, {{B4, flat}, {A4, {}}, {G4, {}}, {A4, {}}}, 2, gap);
        }
        break;
    case 3:
        picture.beamed(x, {{G4, {}}, {A4, {}}, {B4, {}}, {A4, {}}}, 2, gap);
        break;
    case 4: // the appoggiatura takes half the note's value
        picture.beamed(x, {{B4, {}}, {A4, {}}}, 1, 1.6 * s);
        break;
    case 5: { // the crushed note as short as possible: a demisemiquaver and a double-dotted quaver
        x += picture.glyph(Note32ndUp, x, B4) + 0.9 * s;
        x += picture.glyph(Note8thUp, x, A4) + 0.1 * s;
        x += picture.glyph(AugmentationDot, x, A4) + 0.15 * s;
        picture.glyph(AugmentationDot, x, A4);
        break;
    }
    case 6:
    case 7: { // the note, its neighbour and the note again, the last one dotted
        x = picture.beamed(x, {{A4, {}}, {number == 6 ? B4 : G4, number == 6 ? flat : std::nullopt}}, 3, gap);
        x += picture.glyph(Note8thUp, x, A4) + 0.1 * s;
        picture.glyph(AugmentationDot, x, A4);
        break;
    }
    default:
        break;
    }
    return picture.png();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: kd_reference_pictures <bravura.otf>\n";
        return 2;
    }
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    if (id < 0) {
        err << "cannot load the font " << argv[1] << "\n";
        return 1;
    }
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    out << "/*\n  The pictures of the supplied musical symbols and ornaments, drawn from the Bravura font\n"
           "  by tools/generate_reference_pictures (run it again after changing the pictures there).\n*/\n\n";
    for (int number = 1; number <= 15; ++number)
        out << "UPDATE C_SYMBOL SET QUESTION = " << hex(symbolPicture(family, number))
            << " WHERE SYMBOL_NUM = " << number << ";\n";
    out << "COMMIT;\n\n";
    // One picture a statement, each well inside the length a statement may have.
    auto update = [&out](const char *column, const QByteArray &png, int number) {
        out << "UPDATE C_ORNAMENT SET " << column << " = " << hex(png) << " WHERE ORNAMENT_NUM = " << number << ";\n";
    };
    for (int number = 1; number <= 7; ++number) {
        update("QUESTION", ornamentPicture(family, number, Written), number);
        update("ANSWER", ornamentPicture(family, number, Played), number);
        if (number == 1 || number == 2 || number == 6) {
            update("QUESTION_ACC", ornamentPicture(family, number, WrittenAcc), number);
            update("ANSWER_ACC", ornamentPicture(family, number, PlayedAcc), number);
        }
        if (number == 2)
            update("ANSWER_TURN", ornamentPicture(family, number, PlayedTurn), number);
    }
    out << "COMMIT;\n";
    return 0;
}
