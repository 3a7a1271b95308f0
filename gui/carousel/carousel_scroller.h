#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/async/routine.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/ui/fwd.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Vessmark::Gui::Scrolling {

struct ConditionalFloat {
    bool Condition = false;
    float Value = 0.0f;
};

// An axis-aligned box in the view's local space.
struct ScrollBounds {
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 Min() const { return center - size * 0.5f; }
    glm::vec2 Max() const { return center + size * 0.5f; }
};

// Lets the pointer drag, and the wheel scroll, a content rectangle inside a view rectangle, with
// elastic edges, inertia and an optional scrollbar, and asks its carousel to recycle item views
// (the swap handlers) whenever an end of the content comes into the view; the content is then
// shifted by the swapped size so that nothing visibly jumps, a running drag included. All its
// motion runs on unscaled time, after the frame's updates. The settings are set before the
// object becomes active, as an editor would.
class CarouselScroller : public engine::Behaviour,
                         public engine::ui::PointerEventReceiver,
                         public engine::ui::LayoutRebuildListener {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    // Returns the size of the item views moved, or no value when nothing was swapped.
    using SwapHandler = std::function<std::optional<glm::vec2>()>;

    // Squared movement per frame above which the position counts as changed.
    static constexpr float kValueChangeThreshold = 0.1f;
    static constexpr float kElasticPull = 0.55f;
    // The most swaps one ScrollTo makes before it gives up with an error line.
    static constexpr int kMaxScrollToSwaps = 10000;

    engine::ui::RectTransform* Content() const { return _content.Get(); }
    void SetContent(engine::ui::RectTransform* content) { _content = content; }
    engine::ui::RectTransform* ViewRect() const;
    void SetViewRect(engine::ui::RectTransform* view) { _viewRect = view; }
    MovementType Movement() const { return _movement; }
    void SetMovement(MovementType movement) { _movement = movement; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float elasticity) { _elasticity = elasticity; }
    bool Inertia() const { return _inertia.Condition; }
    void SetInertia(bool inertia) { _inertia.Condition = inertia; }
    float DecelerationRate() const { return _inertia.Value; }
    void SetDecelerationRate(float rate) { _inertia.Value = rate; }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { _scrollSensitivity = sensitivity; }
    bool MaintainTransform() const { return _maintainTransform; }
    void SetMaintainTransform(bool maintain) { _maintainTransform = maintain; }
    bool Looped() const { return _looped; }
    void SetLooped(bool looped) { _looped = looped; }
    bool Locked = false;
    // Raised with the normalised position whenever the content has moved.
    engine::Signal<glm::vec2> ValueChangedEvent;

    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    bool Dragging() const { return _dragging; }
    const engine::ui::Padding& ContentPadding() const { return _contentPadding; }
    const ScrollBounds& ContentBounds() const { return _contentBounds; }
    const ScrollBounds& ViewBounds() const { return _viewBounds; }

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // The handlers a carousel installs; empty ones remove them.
    void SetSwapHandlers(SwapHandler swapForward, SwapHandler swapBackward);
    void SavePosition(bool resetSavedPositionOnDrag);
    void RestorePosition(bool clearAfter);
    // At the end of this frame brings `rect` into the view and swaps until no swap happens,
    // then calls `cb`. Nothing (and no callback) while the object is inactive.
    void ScrollTo(engine::ui::RectTransform* rect, std::function<void()> cb);
    // Releases every child of the content: pooled GUI items go back to their pool, others are
    // detached and destroyed.
    void Clear();
    virtual void StopMovement();
    // Moves the content by `contentDelta` after a swap, and the drag's start with it.
    void OnCarouselItemSwap(glm::vec2 contentDelta);
    void UpdatePrevData();
    // The behaviour runs and has content.
    bool IsActive() const;

    // The elastic pull of a drag `overStretching` units past an end of a `viewSize` view; 0 for
    // a view without size.
    static float RubberDelta(float overStretching, float viewSize);

    bool Receives(engine::ui::PointerEventKind kind) const override;
    void OnPointerEvent(engine::ui::PointerEventKind kind,
                        const engine::ui::PointerEventData& data) override;
    void OnLayoutRebuilt() override;

protected:
    virtual void ScrollContentToRect(engine::ui::RectTransform& rect) = 0;
    virtual glm::vec2 GetScrollDelta(const engine::ui::PointerEventData& data) const;
    virtual void OnScroll(const engine::ui::PointerEventData& data);
    virtual void OnInitializePotentialDrag(const engine::ui::PointerEventData& data);
    virtual void OnBeginDrag(const engine::ui::PointerEventData& data);
    virtual void OnEndDrag(const engine::ui::PointerEventData& data);
    virtual void OnDrag(const engine::ui::PointerEventData& data);
    virtual void SetContentAnchoredPosition(glm::vec2 position);
    virtual void CorrectAnchoredPosition(glm::vec2& position) const;
    virtual bool TrySwap(glm::vec2 scrollRectMin, glm::vec2 scrollRectMax,
                         glm::vec2& swapedItemSize) = 0;
    virtual void UpdateScrollbars(glm::vec2 offset);
    virtual glm::vec2 CalculateOffset(glm::vec2 delta) const = 0;

    void OnObjectCreated() override;
    void OnObjectEnabled() override;
    void OnObjectFirstFrame() override;
    void OnObjectLateUpdate() override;
    void OnObjectDisabled() override;

    // The base form of creation: the content centred on its anchor.
    void CentreContent();
    // Where a kind places its content at creation when the scroller neither keeps the content's
    // transform nor loops; the base centres it.
    virtual void PlaceUnloopedContent(engine::ui::RectTransform& content);
    // The kind's scrollbar, whose value changes are followed while enabled.
    virtual engine::ui::Scrollbar* KindScrollbar() const { return nullptr; }
    // Follows the kind's current scrollbar instead of the one followed so far.
    void FollowScrollbar();
    // The scrollbar's size and value for one axis.
    void PlaceScrollbar(engine::ui::Scrollbar& bar, int axis, float offset) const;

    void UpdateBounds();
    void EnsureLayoutHasRebuilt();
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    // One swap attempt; true when the handler swapped and the content was shifted.
    bool TrySwapOnce();
    // Runs a swap handler; true with the size when it swapped.
    static bool AskHandler(const SwapHandler& handler, glm::vec2& size);

    SwapHandler _swapForwardHandler;
    SwapHandler _swapBackwardHandler;

private:
    engine::Task<> ScrollToRoutine(engine::Ref<engine::ui::RectTransform> rect);
    bool IsPrimary(const engine::ui::PointerEventData& data) const;

    engine::Ref<engine::ui::RectTransform> _content;
    engine::Ref<engine::ui::RectTransform> _viewRect;
    engine::ui::Padding _contentPadding;
    MovementType _movement = MovementType::Elastic;
    float _elasticity = 0.1f;
    ConditionalFloat _inertia{true, 0.135f};
    float _scrollSensitivity = 1.0f;
    bool _maintainTransform = false;
    bool _looped = false;

    glm::vec2 _pointerStartLocalCursor{0.0f};
    glm::vec2 _contentStartPosition{0.0f};
    std::optional<glm::vec2> _savedPosition;
    bool _resetSavedPositionOnDrag = false;
    ScrollBounds _contentBounds;
    ScrollBounds _viewBounds;
    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    glm::vec2 _prevPosition{0.0f};
    ScrollBounds _prevContentBounds;
    ScrollBounds _prevViewBounds;
    bool _hasRebuiltLayout = false;
    std::optional<glm::vec2> _dragCursor;
    engine::RoutineHandle _scrollRoutine;
    std::function<void()> _scrollCallback;
    bool _firstFrame = true;
    engine::ScopedConnection _scrollbarConnection;
};

}  // namespace Vessmark::Gui::Scrolling
