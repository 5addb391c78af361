/*
 * Wires the game's services and signals into dependency containers: one for the application and
 * one for each scene. InstallGame sets up the application container first, then gives the scene
 * manager an installer function per scene, which receives that scene's container. Where an
 * installer has signals, it declares them before it binds services, and the scene installers all
 * share the popup setup. Bindings belong to the container passed in, while component registrations
 * go to the one default registry, so scene installers meet registrations left by earlier scenes.
 */
#include "game/scenes/Installers.h"

#include <memory>

#include "engine/anim/AnimationComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "game/ball/BallCollisionWaterCoReaction.h"
#include "game/ball/BallComponents.h"
#include "game/ball/BallDataBiding.h"
#include "game/ball/BallDieCoReaction.h"
#include "game/ball/BallFlyToFinishCoReaction.h"
#include "game/ball/BallHurtCoReaction.h"
#include "game/ball/BallJumpCoReaction.h"
#include "game/ball/BallKillCoReaction.h"
#include "game/ball/BallMoveCoReaction.h"
#include "game/ball/BallPushCoReaction.h"
#include "game/ball/BallRelativePosition.h"
#include "game/ball/BallRotateAboveElementCoReaction.h"
#include "game/ball/look/BallLookRenderer.h"
#include "game/ball/look/BallSkinIndex.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/boss/BossCoinController.h"
#include "game/boss/BossComponents.h"
#include "game/camera/CameraComponents.h"
#include "game/camera/EffectPool.h"
#include "game/camera/FollowCameraComponents.h"
#include "game/services/AnalyticFile.h"
#include "game/services/LocalNotifications.h"
#include "game/ball/BallMovement.h"
#include "game/economy/BonusInGame.h"
#include "game/level/CreateMap.h"
#include "game/level/GameController.h"
#include "game/core/GameSignals.h"
#include "game/level/MapFactory.h"
#include "game/core/MenuSignals.h"
#include "game/core/ProjectSignals.h"
#include "game/core/ReactionController.h"
#include "game/scenes/LoadingSceneFlash.h"
#include "game/ui/settings/SettingsPopup.h"
#include "game/scenes/MenuArt.h"
#include "game/scenes/SettingsInstallers.h"
#include "game/scenes/SponsorBreakView.h"
#include "game/sound/SoundManager.h"
#include "game/economy/UserCoinInGame.h"
#include "game/economy/UserHeartInGame.h"
#include "game/enemy/EnemyComponents.h"
#include "game/enemy/EnemyFactory.h"
#include "game/progression/UsersLevelRecorder.h"
#include "game/ui/menu/MainMenuController.h"
#include "game/ui/menu/RateUsController.h"
#include "game/progression/VersionConfig.h"
#include "game/live/AchievementController.h"
#include "game/services/SponsorBreakAds.h"
#include "game/economy/RewardedVideo.h"
#include "game/skin/SkinController.h"
#include "game/elements/ElementBaseComponents.h"
#include "game/level/LevelComponents.h"
#include "game/mechanisms/MechanismComponents.h"
#include "game/mechanisms/gun/BulletPool.h"
#include "game/pickups/PickupComponents.h"
#include "game/core/InputController.h"
#include "game/ui/popup/PopupComponents.h"
#include "game/ui/popup/PopupController.h"
#include "game/daily/DailyComponents.h"
#include "game/daily/DailyRewardController.h"
#include "game/wheel/LuckySpinController.h"
#include "game/wheel/WheelComponents.h"
#include "game/ui/skin/SkinComponents.h"

namespace game {

namespace {

// Every scene has its own popups.
void InstallPopups(engine::DiContainer& c) {
    RegisterPopupComponents(engine::ComponentRegistry::Default());
    // The splash, menu, game and map installers all come through here with the same default
    // registry, so from the second call on the component is already known and is skipped. The name
    // tested must be the one the class registers under, or the guard never trips.
    if (!engine::ComponentRegistry::Default().IsRegistered("SettingsPopup"))
        SettingsPopup::Register(engine::ComponentRegistry::Default());
    RegisterMenuComponents(engine::ComponentRegistry::Default());
    if (!engine::ComponentRegistry::Default().IsRegistered("LoadingSceneFlash"))
        LoadingSceneFlash::Register(engine::ComponentRegistry::Default());
    // NonLazy builds the controller with its scene instead of at the first request.
    // GameplayScene::Build looks it up in the scene's container to connect the pause button and
    // the unanswered back key.
    c.BindInterfacesAndSelfTo<PopupController>().AsSingle().NonLazy();
}

}  // namespace

// Lifecycle hooks are registered by the "interfaces" binding kinds themselves; the listed interfaces
// are the roles others resolve the service by.

void ProjectInstaller::DeclareSignals(engine::DiContainer& c) {
    // These are declared in the application container, not in a scene's, because they concern
    // things that outlast one scene, such as rewards, unlocked balls and achievements.
    c.DeclareSignal<FinishEvent>();
    c.DeclareSignal<SignalTransferScene>();
    c.DeclareSignal<DataMessage>();
    c.DeclareSignal<SignalReward>();
    c.DeclareSignal<SignalUnlockBall>();
    c.DeclareSignal<SignalChangeUnviewBall>();
    c.DeclareSignal<SignalProgressAchievement>();
    c.DeclareSignal<SignalCompletedAchievement>();
}

// The order matters: the runtime is bound before the services, and the settings installers run
// ahead of the services that need their records. Bindings without NonLazy wait until something
// asks for them.
void ProjectInstaller::InstallBindings(engine::DiContainer& c, engine::Runtime& runtime) {
    // The skin table exists before any project service asks for it.
    BallSkinIndex::skinBallDitc();
    // The runtime outlives its project container, so the container only borrows it.
    c.BindInstance(std::shared_ptr<engine::Runtime>(&runtime, [](engine::Runtime*) {}));
    // The bus has to exist before the first signal is declared. The scene installers declare their
    // signals without installing a bus of their own, so they depend on this call too.
    c.InstallSignalBus();
    DeclareSignals(c);
    SystemSettingInstaller::InstallBindings(c);
    BallSpineInstaller::InstallBindings(c);
    c.BindInterfacesAndSelfTo<SoundPool>().AsSingle();
    c.BindInterfacesAndSelfTo<SoundManager>().AsSingle();
    c.Bind<BonusInGame>().AsSingle();
    // Missions before skins: loading the skins unlocks the free ones, and those UnlockBall reports count.
    c.BindInterfacesAndSelfTo<AchievementController>().AsSingle();
    c.BindInterfacesAndSelfTo<SkinController>().AsSingle().NonLazy();
    // The extra type is a role: code asking for IRewardedVideoAds gets this same single
    // SponsorBreakAds. To swap the ad service, bind another class under that role and leave its
    // users alone.
    c.BindInterfacesAndSelfTo<SponsorBreakAds, IRewardedVideoAds>().AsSingle().NonLazy();
    c.Bind<RewardedVideo>().AsSingle();
    // The application's level records, created on first request. The map scene binds a recorder of
    // its own over this one, so the two are separate objects.
    c.BindInterfacesAndSelfTo<UsersLevelRecorder>().AsSingle();
    c.BindInterfacesAndSelfTo<AnalyticFile, IAnalytic>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<LocalNotifications>().AsSingle().NonLazy();
    // After the services it shows and plays through.
    c.BindInterfacesAndSelfTo<SponsorBreakStage>().AsSingle().NonLazy();
}

// The splash scene declares no signals of its own and needs only the popups.
void SplashScreenInstaller::InstallBindings(engine::DiContainer& c) {
    InstallPopups(c);
}

void MenuInstaller::DeclareSignals(engine::DiContainer& c) {
    c.DeclareSignal<SignalSkipLevel>();
    c.DeclareSignal<SignalPlayGame>();
    c.DeclareSignal<SignalMainMenuUpdateUI>();
    c.DeclareSignal<SignalChangeStateGame>();
    c.DeclareSignal<SignalShowRate>();
    // The game scene declares this signal as well. Each declaration serves its own scene's
    // container, so removing one leaves that scene without it even though the other remains.
    c.DeclareSignal<SignalChangeCurrency>();
}

void MenuInstaller::InstallBindings(engine::DiContainer& c) {
    DeclareSignals(c);
    // Bound by its interfaces alone: users must ask for a role it implements, not for
    // VersionConfig itself.
    c.BindInterfacesTo<VersionConfig>().AsSingle();
    c.BindInterfacesAndSelfTo<RateUsController>().AsSingle();
    c.BindInterfacesAndSelfTo<MainMenuController>().AsSingle().NonLazy();
    InstallPopups(c);
    // Daily reward: the service decides the day when the scene builds it; its popup is drawn by code.
    RegisterDailyComponents(engine::ComponentRegistry::Default());
    c.BindInterfacesAndSelfTo<DailyRewardController>().AsSingle().NonLazy();
    // Lucky wheel: today's free spin is decided when the scene builds the service.
    RegisterWheelComponents(engine::ComponentRegistry::Default());
    // A plain Bind registers no lifecycle hooks, so NonLazy is what gets the controller built with
    // the scene. Without it, the free spin would not be decided until something first asked for
    // the service.
    c.Bind<LuckySpinController>().AsSingle().NonLazy();
    // Skin popup and free-skin offer, drawn by code.
    RegisterSkinComponents(engine::ComponentRegistry::Default());
}

// The signals of one running level, from input through the ball's hurt, death and revival to
// bosses, camera and coins. A new gameplay signal must be declared here before services in this
// scene use it.
void GameInstaller::DeclareSignals(engine::DiContainer& c) {
    c.DeclareSignal<SignalStartGame>();
    c.DeclareSignal<SignalJumpInput>();
    c.DeclareSignal<SignalMoveInput>();
    c.DeclareSignal<CheckPointActive>();
    c.DeclareSignal<BallHurt>();
    c.DeclareSignal<BallDie>();
    c.DeclareSignal<SignalUserLostHeart>();
    c.DeclareSignal<CallRevivePopup>();
    c.DeclareSignal<BallRevived>();
    c.DeclareSignal<BallPush>();
    c.DeclareSignal<BallCollisionWater>();
    c.DeclareSignal<EnemyDie>();
    c.DeclareSignal<SignalBossHurt>();
    c.DeclareSignal<SignalBossHPChange>();
    c.DeclareSignal<SignalBossDropCoin>();
    c.DeclareSignal<FlyToFinishEvent>();
    c.DeclareSignal<SignalControlFinishGate>();
    c.DeclareSignal<CutScene>();
    c.DeclareSignal<ZoomCameraSignal>();
    c.DeclareSignal<SignalShakeCamera>();
    c.DeclareSignal<SignalUpdateUIHeart>();
    c.DeclareSignal<SignalCollectCoinIngame>();
    c.DeclareSignal<SignalAutoCollectCoin>();
    c.DeclareSignal<SignalBallTriggerElement>();
    c.DeclareSignal<SignalChangeCurrency>();
    c.DeclareSignal<SignalChangeSkin>();
    c.DeclareSignal<SignalChangeSetting>();
}

// Ball, ball look, camera and animation components are absent from this list because
// InstallProject registers them before the scenes are set up. It needs no container, so it can
// also be called on its own before reading a map.
void GameInstaller::RegisterTemplateComponents() {
    RegisterElementBaseComponents(engine::ComponentRegistry::Default());
    RegisterLevelComponents(engine::ComponentRegistry::Default());
    RegisterPickupComponents(engine::ComponentRegistry::Default());
    RegisterFollowCameraComponents(engine::ComponentRegistry::Default());
    RegisterEnemyComponents(engine::ComponentRegistry::Default());
    RegisterMechanismComponents(engine::ComponentRegistry::Default());
    RegisterBossComponents(engine::ComponentRegistry::Default());
}

void GameInstaller::InstallBindings(engine::DiContainer& c) {
    DeclareSignals(c);
    // Components are registered before the settings and services are bound, so that a template
    // loaded by any of those finds its component types known.
    RegisterTemplateComponents();
    GameSettingInstaller::InstallBindings(c);
    // Coins and hearts are built with the scene, not on demand. LevelReplayProbe counts on that:
    // it wants to read services that already exist, without creating one by asking.
    c.BindInterfacesAndSelfTo<UserCoinInGame>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<UserHeartInGame>().AsSingle().NonLazy();
    c.Bind<BallMovement>().AsSingle();
    c.BindInterfacesAndSelfTo<BallRelativePosition>().AsSingle();
    c.BindInterfacesAndSelfTo<BallDataBiding>().AsSingle();
    // Input is resolved through the IInput role, so another source of input can take this place
    // without changes to the code that reads it.
    c.BindInterfacesAndSelfTo<InputController, IInput>().AsSingle();
    c.BindInterfacesAndSelfTo<ReactionController>().AsSingle();
    c.BindInterfacesAndSelfTo<GameController, ILevelStars>().AsSingle();
    // Before the reactions, which place the ball's effects through it.
    c.BindInterfacesAndSelfTo<EffectPool, IBallEffects, ICoinTextEffects>().AsSingle();
    c.BindInterfacesAndSelfTo<BulletPool>().AsSingle();
    // The reactions are bound by interface only, so nothing can ask for one by its class. A new
    // reaction takes part only once it has its own line here.
    c.BindInterfacesTo<BallKillCoReaction>().AsSingle();
    c.BindInterfacesTo<BallCollisionWaterCoReaction>().AsSingle();
    c.BindInterfacesTo<BallDieCoReaction>().AsSingle();
    c.BindInterfacesTo<BallMoveCoReaction>().AsSingle();
    c.BindInterfacesTo<BallJumpCoReaction>().AsSingle();
    c.BindInterfacesTo<BallHurtCoReaction>().AsSingle();
    c.BindInterfacesTo<BallPushCoReaction>().AsSingle();
    c.BindInterfacesTo<BallFlyToFinishCoReaction>().AsSingle();
    c.BindInterfacesTo<BallRotateAboveElementCoReaction>().AsSingle();
    c.Bind<CreateMap>().AsSingle();
    // The first type is what the factory returns and the rest are the arguments its caller passes.
    // Here a string goes to MapFactory::Create, and the caller gets a MapFactory pointer.
    c.BindFactory<MapFactory*, std::string>(&MapFactory::Create);
    // The enemy factory receives a template that is already loaded. The pointer is shared and
    // const, so several enemies can be built from one template without altering it.
    c.BindFactory<EnemyFactory*, std::shared_ptr<const engine::Template>>(&EnemyFactory::Create);
    // Boss levels: the placed coins become the boss's coin drops.
    c.BindInterfacesAndSelfTo<BossCoinController>().AsSingle().NonLazy();
    InstallPopups(c);
}

void SagaInstaller::DeclareSignals(engine::DiContainer& c) {
    c.DeclareSignal<SignalUpdatePositionCurrentLevel>();
    c.DeclareSignal<SignalUpdatePositionCurrentSelectedLevel>();
    c.DeclareSignal<SignalAutoMoveBackToCurrentLevel>();
    // Declared by the game scene as well; the map needs its own declaration because it has a
    // separate container.
    c.DeclareSignal<SignalChangeSkin>();
}

void SagaInstaller::InstallBindings(engine::DiContainer& c) {
    DeclareSignals(c);
    // The map's own records service, loaded afresh; it takes the place of the application one here.
    c.BindInterfacesAndSelfTo<UsersLevelRecorder>().AsSingle().NonLazy();
    InstallPopups(c);
}

// The project goes first, so the application services are in place before a scene can load. The
// empty second field is the template path, which makes these scenes bare. GameplayScene::Install
// registers the gameplay scene again with a path and must therefore run after this function, or
// the bare entry would win.
void InstallGame(engine::Runtime& runtime) {
    InstallProject(runtime);
    using Scene = GameStatic::SCENE_NAME;
    runtime.scenes().Register(
        {GameStatic::SceneName(Scene::SpashScreen), "", &SplashScreenInstaller::InstallBindings});
    runtime.scenes().Register({GameStatic::SceneName(Scene::MainMenu), "", &MenuInstaller::InstallBindings});
    runtime.scenes().Register(
        {GameStatic::SceneName(Scene::SampleScene), "", &GameInstaller::InstallBindings});
    runtime.scenes().Register({GameStatic::SceneName(Scene::MainSaga), "", &SagaInstaller::InstallBindings});
}

void InstallProject(engine::Runtime& runtime) {
    // The effect templates the gameplay settings load carry skeletal figures.
    engine::RegisterAnimationComponents(engine::ComponentRegistry::Default(), engine::Resources::Default());
    RegisterBallComponents(engine::ComponentRegistry::Default());
    RegisterBallLookComponents(engine::ComponentRegistry::Default());
    RegisterCameraComponents(engine::ComponentRegistry::Default(), engine::Resources::Default());
    // Last, because binding the settings can already load templates, and those need the components
    // registered above.
    ProjectInstaller::InstallBindings(runtime.projectContainer(), runtime);
}

}  // namespace game
