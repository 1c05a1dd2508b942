/*
 * Supplies the wording of the recipe's structural faults, and a line function that returns its
 * line unchanged.
 */
#include "text/build_recipe.h"

#include "text/translation.h"

namespace tarnic {

const SectionedTextWords kRecipeWords{
    "recipe", TR_NOOP("recipe", "段名以“]”结尾"), TR_NOOP("recipe", "不是设置（键 = 值）：“%1”"),
    TR_NOOP("recipe", "第一个 [字库] 之前有设置"), [](std::string_view line) { return std::string(line); }};

}  // namespace tarnic
