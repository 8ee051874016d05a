// Build-time generator of the program's button images and wait animations.
// It paints every image of the recipe table at normal and double resolution, makes
// the state variants from them, writes the wait animations as GIFs, and lists all
// files in a resource collection file for rcc.

#include "gif_writer.h"
#include "hourglass_animation.h"
#include "image_recipes.h"
#include "image_variants.h"
#include "toolbar_icons.h"
#include "vector_pictures.h"

#include <QtCore/QBuffer>
#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QRawFont>
#include <QtSvg/QSvgRenderer>

namespace {

// Has to agree with TIconPainter::kSize, because the recipes paint in those coordinates. Scale 2
// gives a 64 x 64 file.
constexpr int kBaseSize = 32;

// Writes files below the output folder and remembers their relative paths. writeCollection lists
// what has been added so far, so it must be called last.
class TResourceWriter
{
public:
    explicit TResourceWriter(const QString &outDir)
        : mOutDir(outDir)
    {
    }

    void add(const QString &relativePath, const QByteArray &data)
    {
        writeFile(relativePath, data);
        mEntries.append(relativePath);
    }

    void writePng(const QString &relativePath, const QImage &image) { writeImage(relativePath, image, "PNG"); }

    void writeImage(const QString &relativePath, const QImage &image, const char *format)
    {
        // The image is encoded in memory first so that writeFile can compare the bytes with the
        // file on disk. The 92 is the quality handed to the encoder; it affects the look of JPEG
        // pictures, while PNG stays lossless.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, format, 92))
            qFatal("Cannot encode %s", qPrintable(relativePath));
        add(relativePath, bytes);
    }

    void writeCollection(const QString &fileName)
    {
        QByteArray qrc("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/\">\n");
        // Sorting makes the text independent of the order in which files were added, so moving a
        // recipe within its table leaves this file unchanged.
        mEntries.sort();
        for (const QString &entry : std::as_const(mEntries))
            qrc += "        <file>" + entry.toUtf8() + "</file>\n";
        qrc += "    </qresource>\n</RCC>\n";
        writeFile(fileName, qrc);
    }

private:
    // Files are rewritten only when their content changes, so that an unchanged
    // image does not make rcc run again.
    void writeFile(const QString &relativePath, const QByteArray &data)
    {
        const QString path = mOutDir + QLatin1Char('/') + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile existing(path);
        // A missing file fails to open and so counts as changed.
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == data)
            return;
        // Releases the read handle before the same path is opened for writing.
        existing.close();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            qFatal("Cannot write %s", qPrintable(path));
    }

    QString mOutDir;
    QStringList mEntries;
};

QString loadFont(const QString &path)
{
    // On failure the id is -1 and its family list is empty, so the one test below covers a bad
    // file too. Just the first family in a file is used.
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        qFatal("Cannot load the font %s", qPrintable(path));
    return families.first();
}

QImage paintImage(const TImageRecipe &recipe, const TIconSources &sources, int scale)
{
    QImage image(kBaseSize * scale, kBaseSize * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Lets a recipe paint in the same 32 x 32 units at both scales, so that the larger file is
    // painted afresh and not enlarged from the small one.
    painter.scale(scale, scale);
    TIconPainter icon(painter, sources);
    recipe.paint(icon);
    // Painting must have ended before the image is converted.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

void writeImages(TResourceWriter &writer, const TIconSources &sources)
{
    for (const TImageRecipe &recipe : imageRecipes()) {
        for (const int scale : {1, 2}) {
            const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
            const QString base = QStringLiteral("images/") + recipe.name;
            const QImage normal = paintImage(recipe, sources, scale);
            writer.writePng(base + suffix + ".png", normal);
            if (recipe.variants == VariantSetNS::Plain)
                continue;
            writer.writePng(base + "_disabled" + suffix + ".png", ImageVariants::disabled(normal));
            writer.writePng(base + "_click" + suffix + ".png", ImageVariants::pressed(normal));
            // This variant alone needs the scale, because its glow radius is measured in pixels.
            writer.writePng(base + "_over" + suffix + ".png", ImageVariants::hovered(normal, scale));
            if (recipe.variants == VariantSetNS::StatesAndWhite)
                writer.writePng(base + "_white" + suffix + ".png", ImageVariants::white(normal));
        }
    }
}

QByteArray gifBytes(const QList<QImage> &frames, int size)
{
    // The writer is set up for size x size pixels, so the frames must have been made at that size.
    TGifWriter gif(size, size, 8);
    for (const QImage &frame : frames)
        gif.addFrame(frame);
    return gif.toByteArray();
}

// The two products each have their own colours: green for Yarvela, blue for Zentoria.
void writeAnimations(TResourceWriter &writer)
{
    struct Product {
        const char *suffix;
        QColor sand;
        QColor frame;
    };
    const Product products[] = {
        {"_yar", QColor(0x66, 0xCC, 0x00), QColor(0x00, 0x55, 0x31)},
        {"_zen", QColor(0x33, 0x99, 0xFF), QColor(0x0C, 0x31, 0x5A)},
    };
    struct Variant {
        const char *suffix;
        int size;
    };
    // With two products this gives six files. The _large and @2x variants are both made at 96
    // pixels from the same arguments, under two names.
    const Variant variants[] = {{".gif", 48}, {"_large.gif", 96}, {"@2x.gif", 96}};
    for (const Product &product : products)
        for (const Variant &variant : variants)
            writer.add(QStringLiteral("images/wait_hourglass") + product.suffix + variant.suffix,
                         gifBytes(hourglassFrames(variant.size, product.sand, product.frame), variant.size));
}

// The instrument pictures: the drawings' own size and "@2x", in the format the
// widgets load them in.
void writeVectorPictures(TResourceWriter &writer, const QString &sourceDir)
{
    for (const TVectorPicture &picture : VectorPictures::table()) {
        const QString source = sourceDir + QLatin1Char('/') + picture.name + QStringLiteral(".svg");
        // output replaces the whole default path, folder included, but not the extension.
        const QString base =
            picture.output.isEmpty() ? QStringLiteral("images/controllers/") + picture.name : picture.output;
        // SVG drawings are copied byte for byte and need no @2x file, since they scale by
        // themselves.
        if (picture.format == "svg") {
            QFile file(source);
            if (!file.open(QIODevice::ReadOnly))
                qFatal("Cannot read %s", qPrintable(source));
            writer.add(base + QStringLiteral(".svg"), file.readAll());
            continue;
        }
        // JPEG has no alpha channel, so the renderer is told to make the picture opaque.
        const bool opaque = picture.format == "jpg";
        const QString extension = QLatin1Char('.') + QString::fromLatin1(picture.format);
        for (const int scale : {1, 2}) {
            // Pictures without doubleSize end after scale 1. baseScale applies to both sizes: a
            // value of 2 renders at 2 and then at 4.
            if (scale == 2 && !picture.doubleSize)
                break;
            writer.writeImage(base + (scale == 2 ? QStringLiteral("@2x") : QString()) + extension,
                              VectorPictures::render(source, scale * picture.baseScale, opaque),
                              picture.format.constData());
        }
    }
}

// The main toolbar's buttons: every drawing in each state colour.
void writeToolbarIcons(TResourceWriter &writer)
{
    for (const TToolbarIcon &icon : ToolbarIcons::table())
        for (const TToolbarColour &colour : ToolbarIcons::colours()) {
            const QByteArray svg = ToolbarIcons::svg(icon, colour.value);
            // Parsing the generated SVG here makes a broken drawing stop the build instead of
            // turning up later in the running program.
            if (!QSvgRenderer(svg).isValid())
                qFatal("The toolbar drawing %s is not valid SVG", qPrintable(icon.name));
            writer.add(QStringLiteral("images/main_toolbar/%1-%2.svg").arg(icon.name, QLatin1String(colour.name)),
                       svg);
        }
}

void checkMusicFont(const QString &family)
{
    QFont font(family);
    font.setPixelSize(32);
    const QRawFont raw = QRawFont::fromFont(font);
    // Samples from the recipes' symbols: a clef, a notehead, a note, a sharp, a rest and a figured
    // bass digit. One missing character ends the run.
    for (const char32_t cp : {0xE050u, 0xE0A4u, 0xE1D5u, 0xE262u, 0xE4E5u, 0xEA5Bu})
        if (!raw.supportsCharacter(cp))
            qFatal("The music font lacks U+%04X", unsigned(cp));
}

} // namespace

int main(int argc, char **argv)
{
    // Loading fonts and painting text need a QGuiApplication, so it is created first.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption tango("tango", "Folder of the Tango icon theme.", "dir");
    const QCommandLineOption music("music-font", "The Bravura font file.", "file");
    const QCommandLineOption sans("sans-font", "A bold sans-serif font file.", "file");
    const QCommandLineOption serif("serif-font", "A bold serif font file.", "file");
    const QCommandLineOption licence("icon-licence", "Copyright note of the icon theme.", "file");
    const QCommandLineOption drawings("drawings", "Folder of the instrument drawings (SVG).", "dir");
    const QCommandLineOption out("out", "Output folder.", "dir");
    parser.addOptions({tango, music, sans, serif, licence, drawings, out});
    parser.process(app);
    // Every option is compulsory. qFatal ends the program, so nothing is written with incomplete
    // arguments.
    for (const QCommandLineOption &required : {tango, music, sans, serif, licence, drawings, out})
        if (!parser.isSet(required))
            qFatal("Missing --%s", qPrintable(required.names().first()));

    // TIconPainter keeps a reference to this structure, so it must outlive the painting.
    TIconSources sources;
    sources.tangoDir = parser.value(tango);
    sources.musicFamily = loadFont(parser.value(music));
    sources.sansFamily = loadFont(parser.value(sans));
    sources.serifFamily = loadFont(parser.value(serif));
    // Done before the first file is written, so a wrong font leaves the output folder untouched.
    checkMusicFont(sources.musicFamily);

    TResourceWriter writer(parser.value(out));
    // These calls do not depend on each other, but each adds entries and so must come before
    // writeCollection.
    writeImages(writer, sources);
    writeAnimations(writer);
    writeVectorPictures(writer, parser.value(drawings));
    writeToolbarIcons(writer);
    QFile note(parser.value(licence));
    if (!note.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qPrintable(parser.value(licence)));
    writer.add(QStringLiteral("images/licences/tango-icon-theme.txt"), note.readAll());
    writer.writeCollection(QStringLiteral("images.qrc"));
    return 0;
}
