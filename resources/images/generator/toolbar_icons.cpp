/*
 * Assembles complete SVG documents for toolbar buttons from a shared opening, one drawing's
 * elements and a shared close. table() supplies the drawings and colours() the state colours;
 * svg() joins one of each, so pairing the two lists gives a picture for each button in each state.
 * The drawings fix no state colour themselves: they say "currentColor", which svg() turns into a
 * real value. Both lists are built on first use and then handed out by reference.
 */
#include "toolbar_icons.h"

namespace ToolbarIcons {

namespace {

// Strokes and fills are "currentColor", replaced by the state colour; the stroke width suits the 28 pixel button size.
const char *const kHead = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
                          "<g fill=\"none\" stroke=\"currentColor\" stroke-width=\"2.2\" stroke-linecap=\"round\" "
                          "stroke-linejoin=\"round\">";

} // namespace

// Shapes are bare elements without an svg tag, because svg() puts them inside the group that kHead
// opens. They inherit that group's settings: no fill and a round stroke 2.2 wide. A shape names
// only what differs, as the note heads of "practice" do with a fill, the staff of "notation" with
// a 1.4 stroke and the dot of "help" with stroke "none".
const QList<TToolbarIcon> &table()
{
    // Coordinates run from 0 to 32 with y pointing down, and a stroke lies half on each side of
    // its path: a vertical line at x 3 covers 1.9 to 4.1. A path nearer to the edge than 1.1 would
    // be cut off by the view box.
    static const QList<TToolbarIcon> icons = {
        {QStringLiteral("home"), "<path d=\"M4 16 L16 5 L28 16\"/><path d=\"M8 13 V27 H24 V13\"/>"
                                 "<path d=\"M13 27 V19 H19 V27\"/>"},
        {QStringLiteral("practice"), "<path d=\"M12 24 V7 L26 4 V21\"/>"
                                     "<ellipse cx=\"9\" cy=\"24\" rx=\"3.5\" ry=\"2.8\" fill=\"currentColor\"/>"
                                     "<ellipse cx=\"23\" cy=\"21\" rx=\"3.5\" ry=\"2.8\" fill=\"currentColor\"/>"},
        {QStringLiteral("user"), "<circle cx=\"16\" cy=\"11\" r=\"5.5\"/><path d=\"M5 28 C5 20 27 20 27 28\"/>"},
        {QStringLiteral("people"), "<circle cx=\"11\" cy=\"11\" r=\"4.5\"/><circle cx=\"22\" cy=\"12\" r=\"3.5\"/>"
                                   "<path d=\"M3 27 C3 19 19 19 19 27\"/><path d=\"M20 19 C25 18 29 21 29 26\"/>"},
        {QStringLiteral("syallabus"), "<rect x=\"7\" y=\"4\" width=\"18\" height=\"24\" rx=\"2\"/>"
                                      "<path d=\"M11 10 H21 M11 15 H21 M11 20 H17\"/>"},
        {QStringLiteral("reports"), "<path d=\"M4 28 H28\"/><rect x=\"7\" y=\"16\" width=\"4\" height=\"12\"/>"
                                    "<rect x=\"14\" y=\"9\" width=\"4\" height=\"19\"/>"
                                    "<rect x=\"21\" y=\"4\" width=\"4\" height=\"24\"/>"},
        {QStringLiteral("courses"), "<path d=\"M3 9 L16 4 L29 9 L16 14 Z\"/><path d=\"M3 15 L16 20 L29 15\"/>"
                                    "<path d=\"M3 21 L16 26 L29 21\"/>"},
        {QStringLiteral("courses - internal"), "<path d=\"M3 9 L16 4 L29 9 L16 14 Z\"/><path d=\"M3 15 L16 20 L29 15\"/>"
                                               "<rect x=\"20\" y=\"20\" width=\"9\" height=\"8\" rx=\"1\"/>"
                                               "<path d=\"M22 20 V18 A2.5 2.5 0 0 1 27 18 V20\"/>"},
        {QStringLiteral("tests"), "<rect x=\"6\" y=\"4\" width=\"20\" height=\"24\" rx=\"2\"/>"
                                  "<path d=\"M10 11 L12 13 L15 9 M10 20 L12 22 L15 18 M18 11 H22 M18 20 H22\"/>"},
        {QStringLiteral("library"), "<path d=\"M5 5 V27 M10 5 V27\"/><rect x=\"14\" y=\"5\" width=\"5\" height=\"22\"/>"
                                    "<path d=\"M22 6 L27 26\"/><path d=\"M3 28 H29\"/>"},
        {QStringLiteral("topic"), "<path d=\"M6 4 H20 L26 10 V28 H6 Z\"/><path d=\"M20 4 V10 H26\"/>"
                                  "<path d=\"M10 16 H22 M10 21 H22\"/>"},
        {QStringLiteral("topic_group"), "<path d=\"M9 3 H21 L25 7 V23 H9 Z\"/><path d=\"M5 8 V28 H21\"/>"
                                        "<path d=\"M13 12 H21 M13 17 H21\"/>"},
        {QStringLiteral("notation"), "<path d=\"M3 8 H29 M3 13 H29 M3 18 H29 M3 23 H29\" stroke-width=\"1.4\"/>"
                                     "<ellipse cx=\"13\" cy=\"20.5\" rx=\"3.2\" ry=\"2.5\" fill=\"currentColor\"/>"
                                     "<path d=\"M16 20 V5\"/>"},
        {QStringLiteral("html_viewer"), "<rect x=\"3\" y=\"5\" width=\"26\" height=\"22\" rx=\"2\"/>"
                                        "<path d=\"M3 11 H29\"/><path d=\"M12 16 L8 19.5 L12 23 M20 16 L24 19.5 L20 23\"/>"},
        {QStringLiteral("messages"), "<path d=\"M4 6 H28 V22 H14 L8 27 V22 H4 Z\"/>"
                                     "<path d=\"M9 12 H23 M9 16 H19\"/>"},
        {QStringLiteral("grading"), "<path d=\"M6 26 L10 22 L24 8 L28 12 L14 26 Z\"/><path d=\"M21 11 L25 15\"/>"
                                    "<path d=\"M4 28 H12\"/>"},
        {QStringLiteral("settings"), "<circle cx=\"16\" cy=\"16\" r=\"4.5\"/>"
                                     "<path d=\"M16 3 V8 M16 24 V29 M3 16 H8 M24 16 H29 M6.8 6.8 L10.3 10.3 "
                                     "M21.7 21.7 L25.2 25.2 M6.8 25.2 L10.3 21.7 M21.7 10.3 L25.2 6.8\"/>"
                                     "<circle cx=\"16\" cy=\"16\" r=\"9\"/>"},
        {QStringLiteral("help"), "<circle cx=\"16\" cy=\"16\" r=\"12.5\"/>"
                                 "<path d=\"M12 12.5 A4 4 0 1 1 17.5 16 C16.5 16.6 16 17.4 16 19\"/>"
                                 "<circle cx=\"16\" cy=\"23.5\" r=\"1.3\" fill=\"currentColor\" stroke=\"none\"/>"},
    };
    return icons;
}

// The value is pasted into the SVG as it stands, so it has to be a colour that SVG attributes
// accept, such as a hex triplet.
const QList<TToolbarColour> &colours()
{
    static const QList<TToolbarColour> list = {
        {"white", "#FFFFFF"},
        {"blue", "#3399FF"},
        {"green", "#66CC00"},
        {"grey", "#8C8C8C"},
    };
    return list;
}

// The shape is inserted without escaping or checking, so it must be well-formed by itself, with
// its own elements closed.
QByteArray svg(const TToolbarIcon &icon, const char *colour)
{
    QByteArray text = QByteArray(kHead) + icon.shape + "</g></svg>\n";
    // Replaces each occurrence, in the head as well as in the shape: with "#3399FF" the group's
    // stroke and a note head's fill both turn blue. The text is a fresh copy, so the table keeps
    // its placeholder for the next colour.
    return text.replace("currentColor", colour);
}

} // namespace ToolbarIcons
