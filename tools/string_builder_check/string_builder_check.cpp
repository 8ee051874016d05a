// A GCC plugin that fails the compile where a QStringBuilder outlives its full-expression.
//
// With QT_USE_QSTRINGBUILDER, `a + b` over strings is a QStringBuilder that refers to a and
// b and builds the QString only when converted. Kept past the end of its full-expression (a
// lambda or function whose deduced return type returns it, `auto x = a + b`, a member, a
// pair or optional of one) it refers to objects that may be destroyed by then. The plugin
// sees the types the compiler deduced: every variable (parameters aside: a parameter lives
// within its call), member and function, lambdas included, whose type is a QStringBuilder,
// a reference to one or a class template of one is an error, outside the system headers.
#include <gcc-plugin.h>
#include <plugin-version.h>

#include <tree.h>
#include <cp/cp-tree.h>
#include <diagnostic.h>

int plugin_is_GPL_compatible;

namespace {

tree withoutReference(tree type)
{
    while (type && (TREE_CODE(type) == REFERENCE_TYPE))
        type = TREE_TYPE(type);
    return type ? TYPE_MAIN_VARIANT(type) : type;
}

bool isBuilder(tree type)
{
    type = withoutReference(type);
    if (!type || TREE_CODE(type) != RECORD_TYPE || !TYPE_NAME(type))
        return false;
    tree name = TYPE_IDENTIFIER(type);
    if (!name || !id_equal(name, "QStringBuilder"))
        return false;
    tree context = CP_TYPE_CONTEXT(type);
    return !context || context == global_namespace;
}

// A QStringBuilder, a reference to one, or a class template with one among its arguments.
bool holdsBuilder(tree type)
{
    if (isBuilder(type))
        return true;
    type = withoutReference(type);
    if (!type || !CLASS_TYPE_P(type) || !CLASSTYPE_TEMPLATE_INFO(type))
        return false;
    tree arguments = INNERMOST_TEMPLATE_ARGS(CLASSTYPE_TI_ARGS(type));
    for (int i = 0; arguments && i < TREE_VEC_LENGTH(arguments); ++i) {
        tree argument = TREE_VEC_ELT(arguments, i);
        if (argument && TYPE_P(argument) && isBuilder(argument))
            return true;
    }
    return false;
}

void report(tree decl, tree type, const char *what)
{
    const location_t where = DECL_SOURCE_LOCATION(decl);
    if (where == UNKNOWN_LOCATION || in_system_header_at(where))
        return;
    error_at(where,
             "%s %qD holds a QStringBuilder (%qT), which refers to strings that may be destroyed "
             "before it is converted; give it the type QString",
             what, decl, type);
}

void finishDecl(void *data, void *)
{
    tree decl = static_cast<tree>(data);
    if (!decl || (TREE_CODE(decl) != VAR_DECL && TREE_CODE(decl) != FIELD_DECL))
        return;
    if (holdsBuilder(TREE_TYPE(decl)))
        report(decl, TREE_TYPE(decl), TREE_CODE(decl) == VAR_DECL ? "the variable" : "the member");
}

void preGenericize(void *data, void *)
{
    tree function = static_cast<tree>(data);
    if (!function || TREE_CODE(function) != FUNCTION_DECL)
        return;
    tree returned = TREE_TYPE(TREE_TYPE(function));
    if (holdsBuilder(returned))
        report(function, returned, "the function");
}

} // namespace

int plugin_init(plugin_name_args *info, plugin_gcc_version *version)
{
    if (!plugin_default_version_check(version, &gcc_version)) {
        error("the plugin %s was built for another version of GCC", info->base_name);
        return 1;
    }
    register_callback(info->base_name, PLUGIN_FINISH_DECL, finishDecl, nullptr);
    register_callback(info->base_name, PLUGIN_PRE_GENERICIZE, preGenericize, nullptr);
    return 0;
}
