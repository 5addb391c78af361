/*
 * Checks a level template without placing it in a scene: the node tree is searched for bosses, and
 * a single one is tested for the parts a fight needs. Findings come back as texts.
 */
#include "game/boss/BossLevelCheck.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boss/BossController.h"
#include "game/boss/IMove.h"
#include "game/elements/IDealDamage.h"

namespace game {

namespace {

// Builds a throwaway instance of each component until one casts to T, so interfaces such as IMove
// match as well as concrete classes. A component without a type can't be built and is passed over.
template <class T>
bool Has(const engine::TemplateNode& node) {
    for (const engine::TemplateComponent& c : node.components) {
        if (!c.type) continue;
        std::unique_ptr<engine::Component> made = c.type->Create();
        if (dynamic_cast<T*>(made.get())) return true;
    }
    return false;
}

// Takes the node itself before its children, so a boss nested under another is counted too. The
// pointers lead into the template, which must outlive the list.
void Collect(const engine::TemplateNode& node, std::vector<const engine::TemplateNode*>& out) {
    if (Has<BossController>(node)) out.push_back(&node);
    for (const engine::TemplateNode& child : node.children) Collect(child, out);
}

}  // namespace

int BossLevelCheck::CountBosses(const engine::TemplateNode& node) {
    std::vector<const engine::TemplateNode*> bosses;
    Collect(node, bosses);
    return static_cast<int>(bosses.size());
}

std::vector<std::string> BossLevelCheck::Problems(const engine::Template& level) {
    std::vector<const engine::TemplateNode*> bosses;
    Collect(level.root(), bosses);
    std::vector<std::string> problems;
    // With none or several there is no single boss to examine, so the other checks are skipped;
    // this also keeps front() off an empty list.
    if (bosses.size() != 1) {
        problems.push_back("a boss level needs exactly one boss; it has " + std::to_string(bosses.size()));
        return problems;
    }
    const engine::TemplateNode& boss = *bosses.front();
    const std::string who = "boss '" + boss.path + "'";
    if (!Has<engine::Rigidbody2D>(boss)) problems.push_back(who + " has no rigid body");
    if (!Has<engine::Collider2D>(boss)) problems.push_back(who + " has no collider");
    if (!Has<IMove>(boss)) problems.push_back(who + " has no movement component");
    if (Has<IDealDamage>(boss))
        problems.push_back(who + " carries a damage component, which would hurt a stomping ball");
    if (boss.tag == "Enemy") problems.push_back(who + " is tagged \"Enemy\"");
    return problems;
}

}  // namespace game
