// The notation area's value types in the JSON value registry.

#include "core/json/json_registry.h"
#include "notation/model/chord_symbol_map.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_select_mode.h"
#include "notation/transpose/transpose.h"
#include "notation/transpose/transpose_options.h"
#include "notation/transpose/transpose_params.h"
#include "notation/transpose/transpose_selected_option.h"
#include "notation/transpose/transpose_stored_options.h"

#include <QtCore/QCoreApplication>

namespace {

void registerNotationJsonTypes()
{
    qRegisterMetaType<TChordSymbolMap>("TChordSymbolMap");
    registerJsonConverters<TChordSymbolMap>();

    registerJsonConverters<TNotationBarWidgetTypeNS::TNotationBarWidgetType>();
    registerJsonConverters<TNotationSelectModeNS::TNotationSelectMode>();
    registerJsonConverters<Transpose::Direction>();
    registerJsonConverters<Transpose::Type>();

    registerJsonConverters<Transpose::Options>();
    registerJsonConverters<Transpose::Params>();
    registerJsonConverters<Transpose::SelectedOption>();
    registerJsonConverters<Transpose::StoredOptions>();
    registerJsonConverters<QList<Transpose::Options>>();
    registerJsonConverters<QList<Transpose::SelectedOption>>();
    registerJsonConverters<std::optional<Transpose::Params>>();
}

} // namespace

// Runs inside the application object's constructor, before any value is converted.
Q_COREAPP_STARTUP_FUNCTION(registerNotationJsonTypes)
