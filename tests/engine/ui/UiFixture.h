#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

using namespace engine;

// Writes "name:event" for every pointer event its object receives.
class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
    void OnPointerExit(const PointerEventData&) override { Add("exit"); }
    void OnPointerDown(const PointerEventData&) override { Add("down"); }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }

private:
    void Add(const char* what) { log_.push_back(gameObject().name() + ":" + what); }
    std::vector<std::string>& log_;
};

// A runtime with the widget layer and helpers to build screens. The canvas is the 1920x1080 virtual
// screen, so a centred widget at anchored (x, y) has its centre on screen at (960 + x, 540 - y).
class UiFixture : public ::testing::Test {
protected:
    UiFixture() { rt.AddSystem(ui); }
    // Widgets go while the derived fixtures' members that their listeners write to still exist.
    void TearDown() override { rt.DestroySceneObjects(rt.activeScene()); }

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& o = rt.CreateObject(name);
        o.AddComponent<RectTransform>();
        o.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return o;
    }

    GameObject& MakeRect(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
        GameObject& o = rt.CreateObject(name, &parent.transform());
        auto& r = o.AddComponent<RectTransform>();
        r.sizeDelta = size;
        r.SetAnchoredPosition(position);
        return o;
    }

    Image& MakeImage(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
        return MakeRect(name, parent, position, size).AddComponent<Image>();
    }

    // An image with a button and a recorder; clicks heard by the button's listeners log "name:onClick".
    Button& MakeButton(const std::string& name, GameObject& parent, Vector2 position,
                       Vector2 size = {200, 200}) {
        Image& image = MakeImage(name, parent, position, size);
        GameObject& o = image.gameObject();
        o.AddComponent<PointerRecorder>(log);
        auto& button = o.AddComponent<Button>();
        button.onClick.AddListener([this, name] { log.push_back(name + ":onClick"); });
        return button;
    }

    static Vector2 ScreenOf(Vector2 anchored) { return {960 + anchored.x, 540 - anchored.y}; }

    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    // Declared before the runtime so that it outlives it.
    UiSystem ui;
    Runtime rt;
    std::vector<std::string> log;
};

}  // namespace ui_test
