/*
 * Draws one enemy each frame from pictures made by EnemyLook: a body, a face on top and two pupils
 * that follow the ball, or a single burst in their place. The mood comes from the played animation
 * and the enemy's current state, and it yields a body pose whose clip and time choose the sprites.
 * The face and pupils are placed with the same squash and offset as that pose, so they stay
 * attached to the body. Awake finds the controller, and Start picks the skin and a phase from the
 * enemy's position.
 */
#include "game/enemy/look/EnemyLookRenderer.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawContext.h"
#include "game/ball/BallRelativePosition.h"
#include "game/core/GameStatic.h"
#include "game/enemy/EnemyController.h"
#include "game/enemy/EnemyMoveState.h"

namespace game {

void EnemyLookRenderer::Register(engine::ComponentRegistry& registry) {
    registry.Register<EnemyLookRenderer>("EnemyLookRenderer")
        .Field<float>("pixelsPerUnit", &EnemyLookRenderer::pixelsPerUnit)
        .Custom("sortingLayer",
                [](EnemyLookRenderer& r, const nlohmann::json& value, std::string& error) {
                    std::string name;
                    if (!engine::ReadValue(value, name, error)) return false;
                    r.RequestSortingLayer(name);
                    return true;
                })
        .Field<bool>("turnsWithBody", &EnemyLookRenderer::turnsWithBody)
        .Custom("sortingOrder", [](EnemyLookRenderer& r, const nlohmann::json& value, std::string& error) {
            if (!value.is_number_integer()) {
                error = "expected a whole number";
                return false;
            }
            r.SetSortingOrder(value.get<int>());
            return true;
        });
}

// Body and face stand for the whole set, since all four are filled in one pass. Once they exist, a
// new pixelsPerUnit has no effect here.
void EnemyLookRenderer::EnsureArt() {
    if (art() && face_) return;
    SetArt(EnemyLook::BodyArt(pixelsPerUnit));
    face_ = EnemyLook::FaceArt(pixelsPerUnit);
    boom_ = EnemyLook::BoomArt();
    pupil_ = EnemyLook::Pupil(pixelsPerUnit);
}

void EnemyLookRenderer::Awake() {
    EnsureArt();
    enemy_ = gameObject().GetComponentInParent<EnemyController>();
}

void EnemyLookRenderer::Start() {
    const bool factory = GameStatic::CURRENT_TYPE_MAP == GameStatic::TYPEMAP::Factory;
    if (engine::SkeletonFigure* f = figure()) {
        const char* skin = factory ? "factory" : "grass";
        // The current skin stays if the figure's data lacks the wanted one.
        if (f->skeletonData() && f->skeletonData()->HasSkin(skin)) f->SetSkin(skin);
    }
    // Neighbours doze and bob out of step.
    phase_ = std::fmod(std::fabs(transform().position().x) * 0.37f, 1.0f);
}

// Die, angry and boom come from the animation and outrank the state. Otherwise only the
// controller's state counts: a "move" clip played outside the move state still gives Idle.
EnemyLook::Mode EnemyLookRenderer::CurrentMode() const {
    const EnemyLook::Mode played = EnemyLook::ModeOf(pose().animation);
    if (played == EnemyLook::Mode::Die || played == EnemyLook::Mode::Angry || played == EnemyLook::Mode::Boom)
        return played;
    if (enemy_ && enemy_->moveState && enemy_->currentState == enemy_->moveState.get())
        return EnemyLook::Mode::Move;
    return EnemyLook::Mode::Idle;
}

engine::FigurePose EnemyLookRenderer::BodyPose() const {
    engine::FigurePose now = pose();
    const EnemyLook::Mode mode = CurrentMode();
    engine::FigurePose body = now;
    body.animation = EnemyLook::AnimationOf(mode);
    // The played clip keeps its own time if it already fits the mood. Idle is excepted, because it
    // must run on the shared clock for phase_ to set neighbours apart.
    if (body.animation == now.animation && mode != EnemyLook::Mode::Idle) return body;
    const engine::SkeletonAnimationData* clip = now.data ? now.data->FindAnimation(body.animation) : nullptr;
    body.duration = clip ? clip->duration : 1.0f;
    body.loop = true;
    // With a 2 second clip, phase 0.7 and clock 5, t is 3.2 and the pose time 0.4.
    const double t = runtime().time().time / body.duration + phase_;
    body.time = static_cast<float>(t - std::floor(t)) * body.duration;
    return body;
}

// Returns a direction of length 0 to 1: a ball 0.3 away gives 0.5, and no ball gives zero, which
// centres the pupils.
engine::Vector2 EnemyLookRenderer::Gaze(engine::Vector2 from) const {
    if (!enemy_ || !enemy_->ballRelativePosition || !enemy_->ballRelativePosition->GetBall()) return {};
    const engine::Vector3 ball = enemy_->ballRelativePosition->CurentPosition();
    const engine::Vector2 d{ball.x - from.x, ball.y - from.y};
    const float length = d.Length();
    // Close up the eyes cross a little less than all the way.
    return length > 1e-3f ? d / length * std::min(1.0f, length / 0.6f) : engine::Vector2{};
}

engine::Bounds2D EnemyLookRenderer::bounds() const {
    const float s = CurrentMode() == EnemyLook::Mode::Boom ? EnemyLook::BOOM_SIZE : EnemyLook::ART_SIZE;
    return PlacedRectBounds({s, s}, {0.5f, 0.5f});
}

void EnemyLookRenderer::Draw(engine::DrawContext& context) {
    EnsureArt();
    if (color_.a <= 0) return;
    const engine::FigurePose body = BodyPose();
    if (!body.data) return;
    const EnemyLook::Mode mode = EnemyLook::ModeOf(body.animation);
    const EnemyLook::Kind kind = EnemyLook::KindOf(body.data);
    const engine::Matrix2D m = transform().LocalToWorld();
    // Axis lengths drop the rotation but keep the size, so upright never tilts. They also drop the
    // sign, so a mirrored transform is drawn unmirrored.
    const engine::Vector2 scale{std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
    const engine::Matrix2D upright = engine::Matrix2D::Trs({m.tx, m.ty}, 0, scale);
    if (mode == EnemyLook::Mode::Boom) {
        if (auto burst = boom_->SpriteFor(body))
            context.SpriteQuad(*burst, upright, {EnemyLook::BOOM_SIZE, EnemyLook::BOOM_SIZE}, color_, false,
                               false);
        return;
    }
    const engine::Vector2 artSize{EnemyLook::ART_SIZE, EnemyLook::ART_SIZE};
    const bool turning = turnsWithBody && (mode == EnemyLook::Mode::Idle || mode == EnemyLook::Mode::Move);
    if (auto sprite = art()->SpriteFor(body))
        context.SpriteQuad(*sprite, turning ? m : upright, artSize, color_, false, false);
    if (mode == EnemyLook::Mode::Die) return;

    // The face rides on the body's squash and bob, anchored at the body's bottom.
    const EnemyLook::Motion motion = EnemyLook::MotionAt(kind, mode, body.normalized());
    const float h = EnemyLook::HalfHeight(kind);
    // Keeps the bottom edge fixed under the squash: with h 0.5 and squash.y 0.8, the centre drops
    // to -0.1 while -0.5 stays put, before the offset.
    auto onBody = [&](engine::Vector2 p) {
        return engine::Vector2{p.x * motion.squash.x, -h + (p.y + h) * motion.squash.y} + motion.offset;
    };
    const engine::Matrix2D face = upright * engine::Matrix2D::Trs(onBody({0, 0}), 0, motion.squash);
    if (auto sprite = face_->SpriteFor(body))
        context.SpriteQuad(*sprite, face, artSize, color_, false, false);
    if (mode == EnemyLook::Mode::Idle || !pupil_) return;
    const EnemyLook::Eyes eyes = EnemyLook::EyesOf(kind, mode);
    // Farthest a pupil may shift inside the eye's smaller radius: radius 0.15 and pupil 0.05 leave
    // 0.085.
    const float reach = std::min(eyes.radii.x, eyes.radii.y) - eyes.pupil - 0.015f;
    for (engine::Vector2 eye : {eyes.left, eyes.right}) {
        const engine::Vector2 at = onBody(eye);
        const engine::Vector2 gaze = Gaze(upright.Apply(at));
        const engine::Matrix2D place = upright * engine::Matrix2D::Trs(at + gaze * reach, 0, {1, 1});
        context.SpriteQuad(*pupil_, place, {eyes.pupil * 2, eyes.pupil * 2}, color_, false, false);
    }
}

}  // namespace game
