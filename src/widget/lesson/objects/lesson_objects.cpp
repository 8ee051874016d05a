/*
 * Fills the lesson object factory with the creators for the object types that pages can embed.
 * Registration builds no widget: a creator runs later, with a request that carries the parent and
 * the rhythm terminology. It has to come before the first page with such objects, because a type
 * without a creator yields no widget.
 */
#include "widget/lesson/objects/lesson_objects.h"

#include "content/music/key.h"
#include "topics/chopro/y_chopro_info_widget.h"
#include "topics/y_abspit/y_abspit_info_widget.h"
#include "topics/z_cho/z_cho_info_widget.h"
#include "topics/z_choscarel/z_choscarel_info_widget.h"
#include "topics/z_con/z_con_info_widget.h"
#include "topics/z_guisym/z_guisym_info_widget.h"
#include "topics/z_inskey/z_inskey_info_widget.h"
#include "topics/z_inskno/z_inskno_info_widget.h"
#include "topics/z_insrec/z_insrec_info_widget.h"
#include "topics/z_polrhy/z_polrhy_info_widget.h"
#include "topics/z_sca/z_sca_info_widget.h"
#include "topics/z_scahomkey/z_scahomkey_info_widget.h"
#include "topics/z_sym/z_sym_info_widget.h"
#include "topics/z_ter/z_ter_info_widget.h"
#include "widget/lesson/lesson_object_factory.h"
#include "widget/lesson/objects/html_play_blob.h"
#include "widget/sound/guitar_tab.h"

namespace {

// A creator for a widget built from its parent alone.
template <typename Widget>
TLessonObjectCreator plainCreator()
{
    // The widget receives its parent in the constructor, so Qt's parent ownership deletes it.
    // Widget must be constructible from that parent alone, or the template does not compile.
    return [](const TLessonObjectRequest &request) -> QWidget * { return new Widget(request.parent); };
}

// A creator for a panel that names note values in the lesson widget's rhythm terminology.
template <typename Widget>
TLessonObjectCreator terminologyCreator()
{
    // The terminology is read from the request when the widget is made, not at registration, so
    // objects made later can get a different value. The constructor must take the terminology
    // first and the parent second.
    return [](const TLessonObjectRequest &request) -> QWidget * {
        return new Widget(request.terminology, request.parent);
    };
}

} // namespace

// A creator alone does not let a page configure its widget: applyObjectProperties also needs the
// attribute's property in the factory's settable list for the same type name.
void registerLessonObjects()
{
    // "notation" is the lesson widget's own type and has no creator here.
    TLessonObjectFactory::registerCreator(QStringLiteral("play_blob"), plainCreator<HtmlPlayBlob>());
    // The type strings are the link to the pages. Renaming one here leaves the elements that still
    // use the old name without a creator.
    TLessonObjectFactory::registerCreator(QStringLiteral("absolute_pitch_info"), plainCreator<TYAbsPitInfoWidget>());
    TLessonObjectFactory::registerCreator(QStringLiteral("chord_info"), plainCreator<TZChoInfoWidget>());
    TLessonObjectFactory::registerCreator(QStringLiteral("choscarel_info"), plainCreator<TZChoScaRelInfoWidget>());
    // This panel, "polrhy_info" and "symbol_info" take the terminology; with plainCreator it would
    // never reach them.
    TLessonObjectFactory::registerCreator(QStringLiteral("concept_info"), terminologyCreator<TZConInfoWidget>());
    TLessonObjectFactory::registerCreator(QStringLiteral("guitar_symbol_info"), plainCreator<TZGuiSymInfoWidget>());
    TLessonObjectFactory::registerCreator(QStringLiteral("guitar_tab"), plainCreator<TGuitarTab>());
    // The chords of C major: the major key without accidentals.
    TLessonObjectFactory::registerCreator(
        QStringLiteral("harmony_chords_info"), [](const TLessonObjectRequest &request) -> QWidget * {
            // Needs its own lambda because the constructor takes a key before the parent, which
            // neither template passes.
            return new TYChoProInfoWidget(TKey(TTonalityNS::tonMajor, 0, true), request.parent);
        });
    TLessonObjectFactory::registerCreator(QStringLiteral("inskey_info"), plainCreator<TZInsKeyInfoWidget>());
    TLessonObjectFactory::registerCreator(QStringLiteral("inskno_info"), plainCreator<TZInsKnoInfoWidget>());
    TLessonObjectFactory::registerCreator(QStringLiteral("insrec_info"), plainCreator<TZInsRecInfoWidget>());
    TLessonObjectFactory::registerCreator(QStringLiteral("polrhy_info"), terminologyCreator<TZPolRhyInfoWidget>());
    TLessonObjectFactory::registerCreator(QStringLiteral("scale_info"), plainCreator<TZScaInfoWidget>());
    TLessonObjectFactory::registerCreator(QStringLiteral("scale_home_info"), plainCreator<TZScaHomKeyInfoWidget>());
    TLessonObjectFactory::registerCreator(QStringLiteral("symbol_info"), terminologyCreator<TZSymInfoWidget>());
    TLessonObjectFactory::registerCreator(QStringLiteral("term_info"), plainCreator<TZTerInfoWidget>());
}
