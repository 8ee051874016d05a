// The notation area's value types in the JSON value registry.

#include "core/json/json_registry.h"
#include "notation/io/notation_score_json.h"
#include "notation/model/chord_symbol_map.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_select_mode.h"
#include "notation/transpose/transpose.h"
#include "notation/transpose/transpose_options.h"
#include "notation/transpose/transpose_params.h"
#include "notation/transpose/transpose_selected_option.h"
#include "notation/transpose/transpose_stored_options.h"

#include <QtCore/QCoreApplication>

namespace {

template<class T>
bool registerChecked(const char *typeName)
{
    return jsonRegistrationCheck(registerJsonConverters<T>(), typeName);
}

void registerNotationJsonTypes()
{
    qRegisterMetaType<TChordSymbolMap>("TChordSymbolMap");
    bool ok = registerChecked<TChordSymbolMap>("TChordSymbolMap");
    ok &= registerChecked<QSharedPointer<TNotationScore>>("QSharedPointer<TNotationScore>");
    ok &= registerChecked<QList<QSharedPointer<TNotationScore>>>("QList<QSharedPointer<TNotationScore>>");

    ok &= registerChecked<TNotationBarWidgetTypeNS::TNotationBarWidgetType>("TNotationBarWidgetType");
    ok &= registerChecked<TNotationSelectModeNS::TNotationSelectMode>("TNotationSelectMode");
    ok &= registerChecked<Transpose::Direction>("Transpose::Direction");
    ok &= registerChecked<Transpose::Type>("Transpose::Type");

    ok &= registerChecked<Transpose::Options>("Transpose::Options");
    ok &= registerChecked<Transpose::Params>("Transpose::Params");
    ok &= registerChecked<Transpose::SelectedOption>("Transpose::SelectedOption");
    ok &= registerChecked<Transpose::StoredOptions>("Transpose::StoredOptions");
    ok &= registerChecked<QList<Transpose::Options>>("QList<Transpose::Options>");
    ok &= registerChecked<QList<Transpose::SelectedOption>>("QList<Transpose::SelectedOption>");
    ok &= registerChecked<std::optional<Transpose::Params>>("std::optional<Transpose::Params>");
    // A refused converter is a programming error (another area registered the same pair);
    // the log above names it in release builds too.
    Q_ASSERT_X(ok, "registerNotationJsonTypes", "a JSON converter registration was refused");
}

} // namespace

// Runs inside the application object's constructor, before any value is converted.
Q_COREAPP_STARTUP_FUNCTION(registerNotationJsonTypes)
