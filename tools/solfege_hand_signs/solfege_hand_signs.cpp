// Writes the Curwen hand signs of the seven solfege syllables as SQL rows of C_SOLFEGE
// (tools/generate_solfege_hand_signs), each a picture of a hand in a sleeve, outlined, as
// the class sees the singer's hand:
//     do   a fist, the thumb across the fingers
//     re   a flat hand slanting upwards, palm down
//     mi   a flat hand held level, palm down
//     fa   a fist, the thumb pointing down
//     sol  a flat hand, palm to the body, the fingers to the side and the thumb up
//     la   a relaxed hand hanging down from the wrist
//     ti   a fist whose forefinger points up and to the side
//     kd_solfege_hand_signs

#include <QtCore/QBuffer>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <functional>

namespace {

// The picture's side in pixels; drawn on a grid of 100 units.
constexpr int Size = 160;
constexpr double Scale = Size / 100.0;

const QColor Skin(0xf2, 0xc4, 0x9b);
const QColor Sleeve(0x4a, 0x78, 0xb0);
const QColor Outline(0x4a, 0x2e, 0x1e);
constexpr double OutlineWidth = 2.2;

// Shapes in the frame of the hand: the wrist at the origin, x along the hand towards the
// fingers, y across it.
class THand
{
public:
    THand(QPainter &painter, QPointF wrist, double degrees)
        : mPainter(painter)
    {
        mFrame.translate(wrist.x(), wrist.y());
        mFrame.rotate(-degrees);
    }

    // A filled outlined shape of the frame.
    void shape(const QPainterPath &path, const QColor &fill) const
    {
        mPainter.setPen(QPen(Outline, OutlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        mPainter.setBrush(fill);
        mPainter.drawPath(mFrame.map(path));
    }

    // A finger or thumb: a rod of the width from the start, through the joints given as
    // (length, turn in degrees) pairs, with rounded ends.
    void finger(QPointF start, double degrees, const QList<QPair<double, double>> &joints, double width) const
    {
        QPainterPath centre(start);
        QPointF at = start;
        double direction = degrees;
        for (const auto &[length, turn] : joints) {
            direction += turn;
            QLineF segment(at, at + QPointF(1, 0));
            segment.setAngle(direction);
            segment.setLength(length);
            at = segment.p2();
            centre.lineTo(at);
        }
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        shape(stroker.createStroke(centre).simplified(), Skin);
    }

    void palm(QRectF rect, double radius) const
    {
        QPainterPath path;
        path.addRoundedRect(rect, radius, radius);
        shape(path, Skin);
    }

    // The curled fingers of a fist: four rolls side by side across the front of the palm,
    // first to last (forefinger first).
    void curledFingers(double x, double firstY, double step, int from = 0) const
    {
        for (int i = 3; i >= from; --i) {
            QPainterPath roll;
            roll.addRoundedRect(QRectF(x, firstY + i * step - step / 2 - 0.6, 13, step + 1.2), 4.5, 4.5);
            shape(roll, Skin);
        }
    }

private:
    QPainter &mPainter;
    QTransform mFrame;
};

// The sleeve up to the wrist, the forearm pointing in the direction given (degrees
// anticlockwise from the right).
void sleeve(QPainter &painter, QPointF wrist, double degrees)
{
    THand arm(painter, wrist, degrees);
    QPainterPath cuff;
    cuff.addRoundedRect(QRectF(-60, -12, 58, 24), 5, 5);
    arm.shape(cuff, Sleeve);
}

// A flat hand, palm down and seen from above, fingers together and pointing along the
// hand; the thumb lies along the forefinger's side.
void flatHand(const THand &hand)
{
    hand.finger(QPointF(8, -10), 28, {{16, 0}, {10, -22}}, 8);
    hand.palm(QRectF(-4, -12, 32, 25), 8);
    const double lengths[] = {30, 33, 31, 25};
    for (int i = 3; i >= 0; --i)
        hand.finger(QPointF(24, -8.4 + i * 5.8), 0, {{lengths[i], 0}}, 6.4);
}

using TDrawing = std::function<void(QPainter &)>;

QList<TDrawing> drawings()
{
    return {
        // do: a fist held in front, knuckles forward, the thumb across the fingers.
        [](QPainter &p) {
            sleeve(p, QPointF(40, 64), 35);
            const THand hand(p, QPointF(40, 64), 35);
            hand.palm(QRectF(-4, -14, 30, 28), 9);
            hand.curledFingers(20, -10.5, 7);
            hand.finger(QPointF(6, 12), 20, {{18, 0}, {8, 40}}, 8);
        },
        // re: the flat hand slanting upwards.
        [](QPainter &p) {
            sleeve(p, QPointF(34, 66), 35);
            flatHand(THand(p, QPointF(34, 66), 35));
        },
        // mi: the flat hand held level.
        [](QPainter &p) {
            sleeve(p, QPointF(32, 52), 0);
            flatHand(THand(p, QPointF(32, 52), 0));
        },
        // fa: a fist, the thumb pointing down.
        [](QPainter &p) {
            sleeve(p, QPointF(38, 42), 10);
            const THand hand(p, QPointF(38, 42), 10);
            hand.palm(QRectF(-4, -14, 30, 28), 9);
            hand.curledFingers(20, -10.5, 7);
            hand.finger(QPointF(14, 10), -75, {{16, 0}, {10, -10}}, 8);
        },
        // sol: the flat hand, palm to the body, fingers to the side and the thumb up, on a
        // forearm held upright.
        [](QPainter &p) {
            sleeve(p, QPointF(64, 66), 90);
            const THand hand(p, QPointF(64, 66), 180);
            hand.finger(QPointF(10, 10), -60, {{14, 0}, {10, 15}}, 8);
            hand.palm(QRectF(-6, -12, 32, 25), 8);
            const double lengths[] = {30, 33, 31, 25};
            for (int i = 0; i < 4; ++i)
                hand.finger(QPointF(24, 8.4 - i * 5.8), 0, {{lengths[i], 0}}, 6.4);
        },
        // la: the hand hanging loosely down from the wrist, fingers curving in.
        [](QPainter &p) {
            sleeve(p, QPointF(44, 34), 0);
            const THand hand(p, QPointF(44, 34), -62);
            hand.finger(QPointF(6, -10), 20, {{14, 0}, {8, -20}}, 8);
            hand.palm(QRectF(-4, -12, 30, 25), 8);
            const double lengths[] = {16, 18, 17, 14};
            for (int i = 3; i >= 0; --i)
                hand.finger(QPointF(23, -8.4 + i * 5.8), 0, {{lengths[i], 0}, {12, -38}}, 6.4);
        },
        // ti: a fist whose forefinger points up and to the side.
        [](QPainter &p) {
            sleeve(p, QPointF(36, 74), 20);
            const THand hand(p, QPointF(36, 74), 20);
            hand.palm(QRectF(-4, -14, 30, 28), 9);
            hand.curledFingers(20, -10.5, 7, 1);
            hand.finger(QPointF(22, -10.5), 40, {{36, 0}}, 7);
            hand.finger(QPointF(6, 12), 20, {{16, 0}, {8, 40}}, 8);
        },
    };
}

QByteArray picture(const TDrawing &drawing)
{
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(Scale, Scale);
        drawing(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    out << "/*\n  The Curwen hand signs, drawn by tools/generate_solfege_hand_signs (run it again after\n"
           "  changing the drawings there). SCALE_DEGREE is the degree of the major scale the\n"
           "  syllable names; PIC_1 is a "
        << Size << " by " << Size << " PNG picture.\n*/\n\n";
    const char *const names[] = {"do", "re", "mi", "fa", "sol", "la", "ti"};
    const QList<TDrawing> signs = drawings();
    for (int i = 0; i < signs.size(); ++i) {
        out << "INSERT INTO C_SOLFEGE (SOLFEGE_NUM, SOLFEGE_NAME, SCALE_DEGREE, PIC_1) VALUES (" << i + 1 << ", '"
            << names[i] << "', " << i + 1 << ", x'" << QString::fromLatin1(picture(signs.at(i)).toHex().toUpper())
            << "');\n";
    }
    out << "COMMIT;\n";
    return 0;
}
