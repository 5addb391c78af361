/*
 * Decorates factory maps with background saws once, at start. Candidate places lie one view width
 * apart along the strip, and a random draw decides which of them get a saw.
 */
#include "game/camera/FactoryCreateLoopBackGround.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/core/GameStatic.h"

namespace game {

void FactoryCreateLoopBackGround::Inject(engine::DiContainer& container) {
    if (!mvCam) mvCam = container.TryResolve<IFollowCamera>();
}

void FactoryCreateLoopBackGround::Start() {
    if (mvCam) SIZE_PER_BG = mvCam->GetWidth();
    if (!GameStatic::CURRENT_TYPE_MAP || *GameStatic::CURRENT_TYPE_MAP != GameStatic::TYPEMAP::Factory)
        return;
    if (SIZE_PER_BG <= 0) return;
    if (!randomInt) {
        // The fixed seed repeats the same sequence on each start, and the shared pointer lets
        // copies of the function continue one sequence.
        auto generator = std::make_shared<std::minstd_rand>(399);
        randomInt = [generator] { return static_cast<int>((*generator)() % 10000); };
    }
    // At a width of 70, 399.6 / 70 rounds up to 6, so i runs from 0 to 4.
    int last = static_cast<int>(std::ceil(SIZE_MAX_BG / SIZE_PER_BG)) - 2;
    for (int i = 0; i <= last; ++i) {
        int r = randomInt();
        // Odd draws leave the place empty.
        if (r % 2 != 0) continue;
        engine::GameObject* saw = nullptr;
        if (createSaw) {
            saw = createSaw(transform());
        } else if (bgSawPrefabs) {
            std::vector<engine::TemplateError> errors;
            saw = &bgSawPrefabs->Instantiate(runtime(), gameObject().scene(), &transform(), nullptr, errors);
            for (auto& e : errors) engine::Log::Error(e.ToString());
        }
        if (!saw) continue;
        saw->transform().SetLocalPosition({SIZE_PER_BG * i, 3.6f, 0});
        saw->transform().SetLocalScale({1, 1});
        saw->SetActive(true);
    }
}

}  // namespace game
