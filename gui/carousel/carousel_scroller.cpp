/*
 * Moves a content rectangle inside a view in response to drags, the wheel, a scrollbar and its own
 * inertia. Pointer events set a position or a drag start; the late update then springs, glides or
 * samples the drag's velocity, reports the change and tries one swap. Offsets and scrollbar values
 * come from the cached view and content bounds, so UpdateBounds has to run after the content moves
 * and before either is computed. The derived kinds supply the axis-specific parts through
 * CalculateOffset, TrySwap and ScrollContentToRect.
 */
#include "gui/carousel/carousel_scroller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "common/gui_pool/pool.h"
#include "engine/async/frame_waits.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/smooth_damp.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace Vessmark::Gui::Scrolling {

using engine::ui::PointerEventData;
using engine::ui::PointerEventKind;
using engine::ui::RectTransform;

namespace {

// The engine's vector equality.
bool SamePosition(glm::vec2 a, glm::vec2 b) {
    // Compares the squared length, so points closer than 1e-5 units count as equal.
    const glm::vec2 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

bool SameBounds(const ScrollBounds& a, const ScrollBounds& b) {
    return SamePosition(a.center, b.center) && SamePosition(a.size, b.size);
}

}  // namespace

// Without an assigned view the scroller's own rectangle serves as the view.
RectTransform* CarouselScroller::ViewRect() const {
    if (RectTransform* view = _viewRect.Get()) {
        return view;
    }
    return engine::ui::AsRect(&GetTransform());
}

bool CarouselScroller::IsActive() const {
    return IsActiveAndEnabled() && _content;
}

// The pull grows ever more slowly and stays below viewSize. For 100 units past the end of a 400
// view: 100 * 0.55 / 400 = 0.1375, and (1 - 1 / 1.1375) * 400 is about 48. The sign follows
// overStretching.
float CarouselScroller::RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0.0f) || !std::isfinite(viewSize)) {
        return 0.0f;
    }
    const float pull =
        (1.0f - 1.0f / (std::abs(overStretching) * kElasticPull / viewSize + 1.0f)) * viewSize;
    return overStretching < 0.0f ? -pull : pull;
}

void CarouselScroller::SetSwapHandlers(SwapHandler swapForward, SwapHandler swapBackward) {
    _swapForwardHandler = std::move(swapForward);
    _swapBackwardHandler = std::move(swapBackward);
}

void CarouselScroller::SavePosition(bool resetSavedPositionOnDrag) {
    if (_content) {
        _savedPosition = _content->AnchoredPosition();
        _resetSavedPositionOnDrag = resetSavedPositionOnDrag;
    }
}

void CarouselScroller::RestorePosition(bool clearAfter) {
    if (!_savedPosition || !_content) {
        return;
    }
    _content->SetAnchoredPosition(*_savedPosition);
    // Without clearAfter the same saved position can be restored again later.
    if (clearAfter) {
        _savedPosition.reset();
    }
}

// A second call before the first has finished replaces its callback and stops its routine, so the
// earlier callback is never run.
void CarouselScroller::ScrollTo(RectTransform* rect, std::function<void()> cb) {
    if (!Owner().ActiveInHierarchy()) {
        return;
    }
    _scrollCallback = std::move(cb);
    engine::StopRoutine(_scrollRoutine);
    engine::Ref<RectTransform> target(rect);
    _scrollRoutine =
        engine::StartRoutine(*this, [this, target] { return ScrollToRoutine(target); });
}

engine::Task<> CarouselScroller::ScrollToRoutine(engine::Ref<RectTransform> rect) {
    co_await engine::EndOfFrame();
    // The reference is read again after the wait. If it is null by then, scrolling and swapping
    // are skipped but the callback still runs.
    if (RectTransform* target = rect.Get()) {
        ScrollContentToRect(*target);
        int swaps = 0;
        while (TrySwapOnce()) {
            // The loop ends only when no swap happens, which relies on each swap shifting the
            // content. A handler that keeps reporting a zero size would otherwise hold the frame
            // forever.
            if (++swaps == kMaxScrollToSwaps) {
                OwningRuntime().Log().Error(
                    "CarouselScroller: ScrollTo stopped after " + std::to_string(swaps) +
                    " swaps on \"" + Owner().Name() + "\"; the swaps move the content too little");
                break;
            }
        }
    }
    // Emptied before the call, so a callback that starts another ScrollTo can store its own
    // without having it wiped afterwards.
    std::function<void()> cb = std::move(_scrollCallback);
    _scrollCallback = nullptr;
    if (cb) {
        cb();
    }
}

void CarouselScroller::Clear() {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    engine::SceneObject& owner = content->Owner();
    // Goes from the last child to the first, so that detaching one does not move the indices still
    // to be visited.
    for (std::size_t i = owner.ChildCount(); i-- > 0;) {
        engine::SceneObject& child = owner.Child(i);
        if (auto* pooled = child.GetComponent<Common::GuiPooling::PoolComponent>()) {
            pooled->Unspawn();
        } else {
            // Detached first, so the content stops counting the child no matter when its
            // destruction takes effect.
            child.SetParent(nullptr);
            OwningRuntime().Destroy(child);
        }
    }
}

void CarouselScroller::StopMovement() {
    _velocity = glm::vec2(0.0f);
}

// Requires content. Both drag origins are rebased to the present: if a drag has brought the
// content to -120 and a swap adds 100, the drag goes on from -20 at the current cursor, and a
// further -5 gives -25. Without this the next OnDrag would undo the shift.
void CarouselScroller::OnCarouselItemSwap(glm::vec2 contentDelta) {
    _content->SetAnchoredPosition(_content->AnchoredPosition() + contentDelta);
    _contentStartPosition = _content->AnchoredPosition();
    if (_dragCursor) {
        _pointerStartLocalCursor = *_dragCursor;
    }
    // Taken after the shift, so the next velocity sample does not read the jump as drag speed.
    UpdatePrevData();
}

void CarouselScroller::UpdatePrevData() {
    _prevPosition = _content ? _content->AnchoredPosition() : glm::vec2(0.0f);
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
}

glm::vec2 CarouselScroller::normalizedPosition() const {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void CarouselScroller::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

// The fraction of the hidden length that lies before the view's minimum edge. With content 1000
// long from -500 and a view 400 long from -200, it is 300 / 600 = 0.5. Reads the cached bounds
// without refreshing them.
float CarouselScroller::NormalizedPosition(int axis) const {
    const float contentSize = _contentBounds.size[axis];
    const float viewSize = _viewBounds.size[axis];
    const float viewMin = _viewBounds.Min()[axis];
    const float contentMin = _contentBounds.Min()[axis];
    // Content that fits has no hidden length to divide by, so the result is just one end or the
    // other.
    if (contentSize <= viewSize) {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// Inverts NormalizedPosition: for value 0.25, 600 hidden units and a view minimum of -200, the
// content's minimum goes to -350. The value is not clamped, so one outside 0 to 1 moves the
// content past an end.
void CarouselScroller::SetNormalizedPosition(float value, int axis) {
    if (!_content || !std::isfinite(value)) {
        return;
    }
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float hidden = _contentBounds.size[axis] - _viewBounds.size[axis];
    const float contentMinTarget = _viewBounds.Min()[axis] - value * hidden;
    glm::vec3 local = _content->LocalPosition();
    const float moved = local[axis] + contentMinTarget - _contentBounds.Min()[axis];
    if (std::abs(local[axis] - moved) > 0.01f) {
        local[axis] = moved;
        _content->SetLocalPosition(local);
        // Otherwise remaining inertia would carry the content away from the position just set.
        _velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

// Keep these kinds in step with the switch in OnPointerEvent, which ignores the others.
bool CarouselScroller::Receives(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::Scroll:
        case PointerEventKind::InitializePotentialDrag:
        case PointerEventKind::BeginDrag:
        case PointerEventKind::Drag:
        case PointerEventKind::EndDrag:
            return true;
        default:
            return false;
    }
}

void CarouselScroller::OnPointerEvent(PointerEventKind kind, const PointerEventData& data) {
    switch (kind) {
        case PointerEventKind::Scroll:
            OnScroll(data);
            break;
        case PointerEventKind::InitializePotentialDrag:
            OnInitializePotentialDrag(data);
            break;
        case PointerEventKind::BeginDrag:
            OnBeginDrag(data);
            break;
        case PointerEventKind::Drag:
            OnDrag(data);
            break;
        case PointerEventKind::EndDrag:
            OnEndDrag(data);
            break;
        default:
            break;
    }
}

void CarouselScroller::OnLayoutRebuilt() {
    UpdateBounds();
    UpdateScrollbars(glm::vec2(0.0f));
    // Recording the new bounds here keeps the next late update from taking the rebuild itself for
    // a movement.
    UpdatePrevData();
    _hasRebuiltLayout = true;
}

glm::vec2 CarouselScroller::GetScrollDelta(const PointerEventData& data) const {
    return data.scrollDelta;
}

void CarouselScroller::OnScroll(const PointerEventData& data) {
    if (Locked || !IsActive()) {
        return;
    }
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const glm::vec2 delta = GetScrollDelta(data);
    const glm::vec2 current = _content->AnchoredPosition();
    glm::vec2 position(current.x + delta.x * _scrollSensitivity,
                       current.y - delta.y * _scrollSensitivity);
    // Only clamped movement is cut back at the edge here; elastic movement may overshoot and is
    // pulled back by the late update.
    if (_movement == MovementType::Clamped) {
        position += CalculateOffset(position - current);
    }
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// A press stops any glide at once, whichever button it is and even if no drag follows.
void CarouselScroller::OnInitializePotentialDrag(const PointerEventData&) {
    _velocity = glm::vec2(0.0f);
}

bool CarouselScroller::IsPrimary(const PointerEventData& data) const {
    return data.button == engine::ui::PointerButton::Left;
}

void CarouselScroller::OnBeginDrag(const PointerEventData& data) {
    if (!IsPrimary(data) || Locked || !IsActive()) {
        return;
    }
    UpdateBounds();
    glm::vec2 local(0.0f);
    // Measured from where the pointer was pressed, so the distance travelled before the drag was
    // recognised is included in the first move.
    if (!engine::ui::ScreenPointToLocalPoint(*ViewRect(), data.pressPosition, local)) {
        return;
    }
    _pointerStartLocalCursor = local;
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

void CarouselScroller::OnDrag(const PointerEventData& data) {
    if (_resetSavedPositionOnDrag) {
        _savedPosition.reset();
    }
    if (!_dragging || !IsPrimary(data) || Locked || !IsActive()) {
        return;
    }
    glm::vec2 local(0.0f);
    if (!engine::ui::ScreenPointToLocalPoint(*ViewRect(), data.position, local)) {
        return;
    }
    // Remembered so that OnCarouselItemSwap can restart the drag from this point.
    _dragCursor = local;
    UpdateBounds();
    // Built from the drag's start instead of the last position, so the elastic damping below does
    // not compound from event to event.
    glm::vec2 position = _contentStartPosition + (local - _pointerStartLocalCursor);
    const glm::vec2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // Adding the offset puts the content exactly at the edge. Elastic movement then gives back
    // part of the overshoot: 100 units too far in a 400 view shows as about 48.
    position += offset;
    if (_movement == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                position[axis] -= RubberDelta(offset[axis], _viewBounds.size[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

// Lock and activity are not checked, so a drag begun before locking can still end.
void CarouselScroller::OnEndDrag(const PointerEventData& data) {
    if (!IsPrimary(data)) {
        return;
    }
    _dragging = false;
    _dragCursor.reset();
}

void CarouselScroller::SetContentAnchoredPosition(glm::vec2 position) {
    CorrectAnchoredPosition(position);
    if (!SamePosition(position, _content->AnchoredPosition())) {
        _content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void CarouselScroller::CorrectAnchoredPosition(glm::vec2&) const {}

void CarouselScroller::UpdateScrollbars(glm::vec2) {}

// The handle shrinks while the content is pulled past an end: content 1000, view 400 and offset 50
// give a size of 0.35.
void CarouselScroller::PlaceScrollbar(engine::ui::Scrollbar& bar, int axis, float offset) const {
    const float contentSize = _contentBounds.size[axis];
    bar.SetSize(
        contentSize > 0.0f
            ? std::clamp((_viewBounds.size[axis] - std::abs(offset)) / contentSize, 0.0f, 1.0f)
            : 1.0f);
    // Set without notifying, as the ValueChanged handler from FollowScrollbar would otherwise move
    // the content in return.
    bar.SetValueWithoutNotify(NormalizedPosition(axis));
}

void CarouselScroller::UpdateBounds() {
    const RectTransform* view = ViewRect();
    const engine::ui::Rect viewRect = view->GetRect();
    _viewBounds = {viewRect.Center(), viewRect.size};
    const RectTransform* content = _content.Get();
    if (content == nullptr) {
        _contentBounds = {};
        return;
    }
    // The corners are taken through world space into the view's space, so the content's scale and
    // rotation are included in the box.
    glm::vec2 min(INFINITY);
    glm::vec2 max(-INFINITY);
    for (const glm::vec3& corner : content->WorldCorners()) {
        const glm::vec3 local = view->InverseTransformPoint(corner);
        min = glm::min(min, glm::vec2(local));
        max = glm::max(max, glm::vec2(local));
    }
    _contentBounds = {(min + max) * 0.5f, max - min};
    // Content smaller than the view is treated as filling it, growing away from its pivot. With
    // height 200, view 500 and pivot 1, the centre drops by 300 * 0.5 = 150 and the top edge stays
    // where it was.
    const glm::vec2 excess = _viewBounds.size - _contentBounds.size;
    const glm::vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            _contentBounds.center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            _contentBounds.size[axis] = _viewBounds.size[axis];
        }
    }
}

// Forces a pass only until OnLayoutRebuilt has run once since enabling, and never from inside a
// running pass, which would nest.
void CarouselScroller::EnsureLayoutHasRebuilt() {
    auto& layout = OwningRuntime().Service<engine::ui::UiSystem>();
    if (!_hasRebuiltLayout && !layout.InLayoutPass()) {
        layout.RunLayoutPass();
    }
}

bool CarouselScroller::AskHandler(const SwapHandler& handler, glm::vec2& size) {
    if (!handler) {
        return false;
    }
    const std::optional<glm::vec2> swapped = handler();
    if (!swapped) {
        return false;
    }
    size = *swapped;
    return true;
}

bool CarouselScroller::TrySwapOnce() {
    if (!_content) {
        return false;
    }
    const glm::vec2 viewSize = ViewRect()->Size();
    const glm::vec2 anchorMin = _content->AnchorMin();
    const glm::vec2 anchorMax = _content->AnchorMax();
    // The view's edges measured from the content's anchors, the same origin as its anchored
    // position. A view 400 high spans -200 to 200 for an anchor at 0.5, and -400 to 0 for one at
    // 1.
    const glm::vec2 scrollRectMin(-viewSize.x * anchorMin.x, -viewSize.y * anchorMin.y);
    const glm::vec2 scrollRectMax(viewSize.x * (1.0f - anchorMax.x),
                                  viewSize.y * (1.0f - anchorMax.y));
    glm::vec2 shift(0.0f);
    if (!TrySwap(scrollRectMin, scrollRectMax, shift)) {
        return false;
    }
    OnCarouselItemSwap(shift);
    return true;
}

void CarouselScroller::CentreContent() {
    if (RectTransform* content = _content.Get()) {
        content->SetPivot({0.5f, 0.5f});
        content->SetAnchorMin({0.5f, 0.5f});
        content->SetAnchorMax({0.5f, 0.5f});
        // Comes last because the anchored position is measured from the anchors to the pivot.
        content->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void CarouselScroller::OnObjectCreated() {
    RectTransform* content = _content.Get();
    if (_maintainTransform || content == nullptr) {
        return;
    }
    if (_looped) {
        CentreContent();
        return;
    }
    PlaceUnloopedContent(*content);
}

void CarouselScroller::PlaceUnloopedContent(RectTransform&) {
    CentreContent();
}

// Drops the old connection first, so one bar at most is followed. While disabled nothing is
// connected, and OnObjectEnabled calls this again. The axis is captured here, so a bar that
// changes its axis has to be followed anew.
void CarouselScroller::FollowScrollbar() {
    _scrollbarConnection = {};
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (engine::ui::Scrollbar* bar = KindScrollbar()) {
        const int axis = bar->GetAxis() == engine::ui::Scrollbar::Axis::Horizontal ? 0 : 1;
        _scrollbarConnection = bar->ValueChanged.ConnectScoped(
            [this, axis](float value) { SetNormalizedPosition(value, axis); });
    }
}

void CarouselScroller::OnObjectEnabled() {
    FollowScrollbar();
    OwningRuntime().Service<engine::ui::UiSystem>().RegisterForRebuild(*this);
}

void CarouselScroller::OnObjectFirstFrame() {
    if (!_content) {
        return;
    }
    if (const auto* group = _content->Owner().GetComponent<engine::ui::LayoutGroup>()) {
        // Read once; later changes to the group's padding do not reach ContentPadding().
        _contentPadding = group->GetPadding();
    }
}

void CarouselScroller::OnObjectDisabled() {
    // The service may already be gone when the object is disabled, hence the lookup that can
    // return null.
    if (auto* layout = OwningRuntime().FindService<engine::ui::UiSystem>()) {
        layout->UnregisterForRebuild(*this);
    }
    _scrollbarConnection = {};
    _hasRebuiltLayout = false;
}

// Settles or glides the content when it is not dragged, samples velocity when it is, then compares
// the result with the last recorded state to decide whether to notify and swap.
void CarouselScroller::OnObjectLateUpdate() {
    if (_firstFrame) {
        _firstFrame = false;
        return;
    }
    RectTransform* content = _content.Get();
    if (content == nullptr || content->Owner().ChildCount() == 0) {
        return;
    }
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float dt = OwningRuntime().Clock().UnscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!_dragging && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        const glm::vec2 current = content->AnchoredPosition();
        glm::vec2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            if (_movement == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                // SmoothDamp aims at the in-bounds position and updates `speed` in place; storing
                // it back keeps the spring continuous between frames.
                position[axis] = engine::SmoothDamp(current[axis], current[axis] + offset[axis],
                                                    speed, _elasticity, dt);
                _velocity[axis] = speed;
            } else if (_inertia.Condition) {
                // The rate is the share of speed left after one second, so the decay does not
                // depend on frame rate: at 0.135, a speed of 1000 falls to 135 in a second. Below
                // 1 unit per second it is cut to zero, as the decay alone would not get there.
                _velocity[axis] *= std::pow(_inertia.Value, dt);
                if (std::abs(_velocity[axis]) < 1.0f) {
                    _velocity[axis] = 0.0f;
                }
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (_velocity != glm::vec2(0.0f)) {
            if (_movement == MovementType::Clamped) {
                offset = CalculateOffset(position - current);
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
    }
    // A frame of no time gives no speed; the velocity stays as it was.
    if (_dragging && _inertia.Condition && dt > 0.0f) {
        // Blends towards the newest speed to smooth out jitter: a 0.02 s frame moves 20% of the
        // way, and one of 0.1 s or more takes it whole.
        const glm::vec2 newVelocity = (content->AnchoredPosition() - _prevPosition) / dt;
        _velocity += (newVelocity - _velocity) * std::clamp(dt * 10.0f, 0.0f, 1.0f);
    }
    const glm::vec2 moved = content->AnchoredPosition() - _prevPosition;
    // The recorded state is refreshed only inside this branch, so movements too small to count add
    // up until they pass the threshold.
    if (!SameBounds(_viewBounds, _prevViewBounds) ||
        !SamePosition(_contentBounds.size, _prevContentBounds.size) ||
        glm::dot(moved, moved) > kValueChangeThreshold) {
        UpdateScrollbars(offset);
        ValueChangedEvent.Emit(normalizedPosition());
        // At most one swap per frame, made after the event, so listeners get the position from
        // before the shift.
        TrySwapOnce();
        UpdatePrevData();
    }
}

}  // namespace Vessmark::Gui::Scrolling
