#pragma once

namespace engine {
class DiContainer;
class Runtime;
}  // namespace engine

namespace game {

// The installers, in binding order, binding the services that exist so far. Services of
// subsystems not built yet are bound here as they arrive.

// The application container: the runtime, the signal bus, the application signals and the project
// services (with the settings installers whose records they need).
struct ProjectInstaller {
    static void InstallBindings(engine::DiContainer& container, engine::Runtime& runtime);
    static void DeclareSignals(engine::DiContainer& container);
};

struct SplashScreenInstaller {
    static void InstallBindings(engine::DiContainer& container);
};

struct MenuInstaller {
    static void InstallBindings(engine::DiContainer& container);
    static void DeclareSignals(engine::DiContainer& container);
};

struct GameInstaller {
    static void InstallBindings(engine::DiContainer& container);
    static void DeclareSignals(engine::DiContainer& container);
    // The components level templates are built from (idempotent); a level's map is read with them.
    static void RegisterTemplateComponents();
};

struct SagaInstaller {
    static void InstallBindings(engine::DiContainer& container);
    static void DeclareSignals(engine::DiContainer& container);
};

// Installs the project container and registers the four scenes under their SCENE_NAME names.
void InstallGame(engine::Runtime& runtime);
// The project container alone, for a stage of one scene of its own (where a level's end has no
// scene to go to).
void InstallProject(engine::Runtime& runtime);

}  // namespace game
