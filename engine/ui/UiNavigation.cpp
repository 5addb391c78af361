/*
 * Moves a focus among buttons by keys or pad and draws a frame around the focused one. Candidates
 * lists the buttons that can be pressed in the top scope, in walking order, and Resolve fits the
 * stored focus to that list before it is used. Move, Submit, SetFocus and the frame all build on
 * these two, and Focus is the one place that changes focus_ and records it in the scope. The list
 * is rebuilt at each use, so buttons that were disabled, hidden or covered by a new scope drop out
 * without any notification.
 */
#include "engine/ui/UiNavigation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiNavigationScope.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Buttons whose centres lie within this many pixels of each other vertically share a row.
constexpr float ROW_HEIGHT = 40;

// An object counts as inside itself.
bool IsInside(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

UiRect ScreenRect(const UiSystem::Element& e) {
    const Matrix2D& m = e.where.toScreen;
    const UiRect& r = e.where.rect;
    // All four corners are mapped because a rotation can put any of them at an extreme. A 10 by 20
    // rectangle turned by 90 degrees gives a box 20 wide and 10 high.
    Vector2 c[4] = {m.Apply(r.min()), m.Apply(r.max()), m.Apply({r.xMin(), r.yMax()}),
                    m.Apply({r.xMax(), r.yMin()})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return UiRect::MinMax(lo, hi);
}

}  // namespace

UiNavigationScope* UiNavigation::TopScope() const {
    UiNavigationScope* top = nullptr;
    // Canvases come back to front; within one canvas the scope opened last wins.
    for (Canvas* canvas : ui_.RootCanvases()) {
        UiNavigationScope* best = nullptr;
        for (UiNavigationScope* s : canvas->gameObject().GetComponentsInChildren<UiNavigationScope>(false))
            if (s->isActiveAndEnabled() && (!best || s->openSerial() > best->openSerial())) best = s;
        // A canvas in front replaces the choice, but one with no enabled scope leaves it with the
        // scope further back.
        if (best) top = best;
    }
    return top;
}

std::vector<UiNavigation::Candidate> UiNavigation::Candidates() const {
    std::vector<Candidate> out;
    UiNavigationScope* scope = TopScope();
    if (!scope) return out;
    const std::vector<Button*> order = scope->walkOrder ? scope->walkOrder() : std::vector<Button*>{};
    std::unordered_map<const Button*, std::size_t> ranks;
    // emplace keeps the first entry, so a button listed twice walks at its earlier place.
    for (std::size_t k = 0; k < order.size(); ++k) ranks.emplace(order[k], k);
    auto rank = [&ranks, &order](const Button* b) {
        auto at = ranks.find(b);
        // Unlisted buttons share the rank one past the last listed one, which sorts them after the
        // whole list and leaves their order to position.
        return at != ranks.end() ? at->second : order.size();
    };
    std::unordered_set<const Button*> seen;
    for (const UiSystem::Element& e : ui_.CollectElements()) {
        if (e.kind != UiSystem::Element::Kind::Graphic) continue;
        GameObject& object = e.graphic->gameObject();
        auto* button = object.GetComponent<Button>();
        if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        // Faded out, scaled to nothing or not catching the pointer: a player could not press it either.
        if (e.where.alpha <= 0.01f || !e.blocksRaycasts || std::fabs(e.where.toScreen.Determinant()) < 1e-9f)
            continue;
        if (!IsInside(object, scope->gameObject())) continue;
        // An object with several graphics yields several elements, but its button must appear once
        // or stepping would stall on it.
        if (!seen.insert(button).second) continue;
        UiRect screen = ScreenRect(e);
        // Unlisted buttons fully outside their clip are dropped; a sliver still in view is enough
        // to keep one.
        if (e.clipped && rank(button) == order.size()) {
            UiRect shown = screen.Intersect(e.clip);
            if (shown.width <= 0 || shown.height <= 0) continue;
        }
        out.push_back({button, screen});
    }
    std::stable_sort(out.begin(), out.end(), [&rank](const Candidate& a, const Candidate& b) {
        if (rank(a.button) != rank(b.button)) return rank(a.button) < rank(b.button);
        // Rows are fixed bands of ROW_HEIGHT: centres at y 45 and 75 both fall in row 1, so x
        // decides between them. Bands give the consistent ordering that the sort requires, which
        // comparing the distance of each pair would not.
        int rowA = static_cast<int>(std::floor(a.screen.center().y / ROW_HEIGHT));
        int rowB = static_cast<int>(std::floor(b.screen.center().y / ROW_HEIGHT));
        if (rowA != rowB) return rowA < rowB;
        return a.screen.center().x < b.screen.center().x;
    });
    return out;
}

// The casts rely on focus_ holding nothing but buttons and scope_ nothing but scopes. The choice
// is also written to the scope in scope_, so scope_ must be brought up to date before this is
// called.
void UiNavigation::Focus(Button* button) {
    auto* old = static_cast<Button*>(focus_.Get());
    if (old && old != button) old->SetNavigationFocus(false);
    focus_ = button ? button->SelfHandle() : Handle<Component>{};
    if (button) button->SetNavigationFocus(visible_);
    if (auto* scope = static_cast<UiNavigationScope*>(scope_.Get())) scope->lastFocused = focus_;
}

Button* UiNavigation::Resolve(const std::vector<Candidate>& candidates) {
    UiNavigationScope* top = TopScope();
    // A different top scope takes over: its remembered button comes first, then firstSelected.
    // lastFocused is read before Focus overwrites it.
    if (scope_.Get() != top) {
        scope_ = top ? top->SelfHandle() : Handle<Component>{};
        Button* back = top ? static_cast<Button*>(top->lastFocused.Get()) : nullptr;
        Focus(back ? back : (top ? top->firstSelected : nullptr));
    }
    auto* current = static_cast<Button*>(focus_.Get());
    bool pressable = std::any_of(candidates.begin(), candidates.end(),
                                 [&](const Candidate& c) { return c.button == current; });
    // Reached too when nothing is focused. With no candidates the fallback stays null and the
    // focus is cleared, so the result is null or a button from the list.
    if (!pressable) {
        Button* fallback = nullptr;
        if (top && top->firstSelected &&
            std::any_of(candidates.begin(), candidates.end(),
                        [&](const Candidate& c) { return c.button == top->firstSelected; }))
            fallback = top->firstSelected;
        else if (!candidates.empty())
            fallback = candidates.front().button;
        Focus(fallback);
    }
    return static_cast<Button*>(focus_.Get());
}

// Not a plain getter: it may move the focus when the scope or its buttons have changed.
Button* UiNavigation::focused() {
    if (!visible_) return nullptr;
    return Resolve(Candidates());
}

void UiNavigation::Move(UiMove move) {
    std::vector<Candidate> candidates = Candidates();
    Button* current = Resolve(candidates);
    if (!visible_) {
        visible_ = true;
        Focus(current);
        return;
    }
    if (!current) return;
    // Always found, because Resolve returned a non-null button and that comes from this same list.
    auto at = std::find_if(candidates.begin(), candidates.end(),
                           [&](const Candidate& c) { return c.button == current; });
    Vector2 from = at->screen.center();
    Button* best = nullptr;
    float bestScore = 0;
    // Left and right step along the reading order: a pad has only those (its d-pad and stick drive
    // the Left and Right controls), and a spatial step could circle past a button for good.
    const bool sideways = move == UiMove::Left || move == UiMove::Right;
    for (const Candidate& c : candidates) {
        // Leaves best null, so the step along the list below takes over.
        if (sideways) break;
        if (c.button == current) continue;
        Vector2 d{c.screen.center().x - from.x, c.screen.center().y - from.y};
        // Screen y grows downwards.
        float along = move == UiMove::Right  ? d.x
                      : move == UiMove::Left ? -d.x
                      : move == UiMove::Down ? d.y
                                             : -d.y;
        float across = (move == UiMove::Left || move == UiMove::Right) ? std::fabs(d.y) : std::fabs(d.x);
        // Skips buttons behind the current one or level with it.
        if (along < 1) continue;
        // Offset to the side costs double. Going down, a button 100 below and 10 across scores 120
        // and beats one 60 below and 40 across, which scores 140. On a tie the earlier button in
        // the list stays.
        float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = c.button;
            bestScore = score;
        }
    }
    if (!best && candidates.size() > 1) {
        auto index = static_cast<std::size_t>(at - candidates.begin());
        bool forward = move == UiMove::Right || move == UiMove::Down;
        std::size_t n = candidates.size();
        // Wraps at both ends: of 5 buttons, forward from index 4 gives 0 and back from 0 gives (0
        // + 4) % 5 = 4. Adding n - 1 avoids going below zero in an unsigned type.
        best = candidates[forward ? (index + 1) % n : (index + n - 1) % n].button;
    }
    if (best) Focus(best);
}

bool UiNavigation::Submit() {
    // focused() checks the focus again, so the press goes to a button that is pressable now.
    Button* button = focused();
    if (!button) return false;
    button->Press();
    return true;
}

void UiNavigation::HideFocus() {
    // focus_ is kept, so the next Move shows the focus again where it was if that button can still
    // be pressed.
    visible_ = false;
    if (auto* b = static_cast<Button*>(focus_.Get())) b->SetNavigationFocus(false);
}

bool UiNavigation::SetFocus(Button* button) {
    std::vector<Candidate> candidates = Candidates();
    // Brings scope_ up to the top scope first; otherwise Focus would record the button in the
    // scope that was left.
    Resolve(candidates);
    if (!std::any_of(candidates.begin(), candidates.end(),
                     [&](const Candidate& c) { return c.button == button; }))
        return false;
    // Set before Focus, which passes visible_ on to the button.
    visible_ = true;
    Focus(button);
    return true;
}

void UiNavigation::Update(const InputState& keys) {
    // Keeps Enter and Space typed into a field from pressing a button as well.
    if (ui_.events().focused()) return;
    if (keys.WasKeyPressed(Key::Up)) Move(UiMove::Up);
    if (keys.WasKeyPressed(Key::Down)) Move(UiMove::Down);
    // Left and right come through the controls, so the d-pad, the stick and remapped keys move too.
    if (keys.WasPressed(Control::Left)) Move(UiMove::Left);
    if (keys.WasPressed(Control::Right)) Move(UiMove::Right);
    // The pad's A drives Jump; Jump's keys (W, Up) are not presses, so only the pad's counts here.
    bool padA = keys.WasPressed(Control::Jump) && !keys.HeldByKeys(Control::Jump);
    // Comes after the moves, so a move and a press in the same frame act on the newly focused
    // button.
    if (keys.WasKeyPressed(Key::Enter) || keys.WasKeyPressed(Key::Space) || padA) Submit();
}

void UiNavigation::AppendFocusFrame(UiDrawList& list) {
    Button* button = focused();
    if (!button) return;
    for (const Candidate& c : Candidates()) {
        if (c.button != button) continue;
        const UiRect& r = c.screen;
        float w = frameWidth;
        // The top and bottom bars cover the corners and the side bars fit between them, so nothing
        // overlaps. For a button at (100, 50) sized 200 by 60 and a width of 8, the top bar is at
        // (92, 42) sized 216 by 8 and the left one at (92, 50) sized 8 by 60.
        UiRect bars[4] = {{r.x - w, r.y - w, r.width + 2 * w, w},
                          {r.x - w, r.yMax(), r.width + 2 * w, w},
                          {r.x - w, r.y, w, r.height},
                          {r.xMax(), r.y, w, r.height}};
        for (const UiRect& bar : bars) {
            UiDrawCommand cmd;
            cmd.kind = UiDrawKind::Rect;
            cmd.objectName = "FocusFrame";
            cmd.corners[0] = bar.min();
            cmd.corners[1] = {bar.xMax(), bar.yMin()};
            cmd.corners[2] = bar.max();
            cmd.corners[3] = {bar.xMin(), bar.yMax()};
            cmd.bounds = bar;
            cmd.color = frameColor;
            list.commands.push_back(std::move(cmd));
        }
        return;
    }
}

}  // namespace engine
