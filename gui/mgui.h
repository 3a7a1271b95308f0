#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/managers/manager.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/rx/command.h"
#include "engine/rx/observable_value.h"
#include "engine/tween/tween_handle.h"
#include "gui/back_button_listener.h"
#include "gui/iguimanager.h"

namespace engine {
class SpawnPool;
class Transform;
}  // namespace engine
namespace engine::ui {
class Canvas;
class CanvasGroup;
}  // namespace engine::ui
namespace Vessmark::Common {
class MPool;
}

namespace Vessmark::Gui {

class GuiFactory;
class ScreenMessage;
class StaticCanvas;

// A fade of the full-screen layer: seconds of real time, and what to call when it has finished
// (never called for a fade that another one stopped).
struct FadeRequest {
    float duration = 0.0f;
    std::function<void()> done;
};

// Owns everything the player sees of the GUI: one stack of shown controllers (screens, dialogs,
// persistent panels) on the root canvas. A controller enters with a DisplayMode that decides what
// happens to those already there; MGui spawns it from "GuiPool", starts its open animation,
// orders the canvases, keeps the modal blocker directly beneath the top dialog, re-shows what a
// closed dialog had hidden, routes the back key from the top down and tells listeners when the
// top or the content of the stack changes. It also carries the screen fades.
class MGui final : public Common::Manager<MGui>, public IGuiManager {
public:
    struct DisplayVO {
        engine::Ref<GuiControllerBase> Controller;
        DisplayMode Mode;
    };

    MGui();
    ~MGui() override;
    MGui(const MGui& other);
    MGui& operator=(const MGui&) = delete;

    // Set once the manager is initialised.
    engine::rx::ObservableValue<IGuiManager*> GuiManager{nullptr};
    // Cover the screen (alpha to 1), uncover it (alpha to 0).
    engine::rx::Command<FadeRequest> FadeIn;
    engine::rx::Command<FadeRequest> FadeOut;
    engine::rx::ObservableValue<bool> IsFadeEffectBlocking{false};
    bool IsPresentation() const { return _isPresentation; }
    engine::Signal<bool> PresentationModeChanged;

    // Scene values.
    void SetStaticCanvas(StaticCanvas* canvas);
    StaticCanvas* GetStaticCanvas() const;
    // The root canvas; item drags divide by its scale factor.
    engine::ui::Canvas* canvas() const;

    engine::Signal<GuiControllerBase*> TopChanged;
    engine::Signal<GuiControllerBase&, bool> OnGuiStackChanged;

    // --- IGuiManager ---
    engine::ConnectionId AddOnBackButton(std::function<void()> handler) override;
    void RemoveOnBackButton(engine::ConnectionId id) override;
    engine::ConnectionId AddTopChanged(std::function<void(GuiControllerBase*)> handler) override;
    void RemoveTopChanged(engine::ConnectionId id) override;
    engine::ConnectionId AddOnGuiStackChanged(StackChangedAction handler) override;
    void RemoveOnGuiStackChanged(engine::ConnectionId id) override;
    void OnAndroidBackButtonPressed() override;
    void DisableBackButtonProcessing(bool value, int priority) override;
    void DisableBackButtonProcessing(bool disable) override;
    std::string LastOpenedGui() const override;
    const std::vector<std::string>* OpenedGui() const override;
    GuiControllerBase* TryGet(const GuiType& type) const override;
    std::vector<GuiControllerBase*> GetAll(const GuiType& type) const override;
    GuiControllerBase* Show(const GuiType& type, DisplayMode mode) override;
    GuiControllerBase* ShowTracked(const GuiType& type, DisplayMode mode,
                                   const ControllerAction& init) override;
    GuiControllerBase* GetStackLast() const override;
    GuiControllerBase* GetStackLast(DisplayMode mode) const override;
    std::vector<GuiControllerBase*> GetStack(DisplayMode mode) const override;
    bool HasOpenWindows() const override;
    bool ModalWindowOpened() const override;
    int GetCurrentMaxSortingOrder() const override;
    // What each close operation raises (TopChanged: T, OnGuiStackChanged(closed, false): S):
    //   Close, CloseAllDialogs     per controller when its close animation ends (at once without
    //                              one): T with the new top, then S; a closed dialog re-shows
    //                              what it hid
    //   CloseAll                   nothing; the blocker goes at once
    //   CloseAllExcept             at once: S per closed controller, bottom first, then one T
    //   ImmediatelyCloseAllExcept  as CloseAllExcept, every close animation turned off first
    // Pinned by GuiStackTest.EachCloseOperationRaisesTheEventsOfItsRow.
    void Close(GuiControllerBase& controller, bool animate) override;
    void Close(const GuiType& type) override;
    void CloseAll() override;
    void CloseAll(const Predicate& predicate) override;
    void ImmediatelyCloseAllExcept(std::span<const GuiType> except) override;
    void CloseAllExcept(std::span<const GuiType> except) override;
    void CloseAllDialogs() override;
    void ShowAlert(const std::string& message) override;
    void ShowWarning(const std::string& message, float delay) override;
    void ShowMessage(const std::string& message) override;
    void ShowConnection(bool connecting, const std::string& message) override;
    using IGuiManager::Close;
    using IGuiManager::CloseAllExcept;
    using IGuiManager::GetAll;
    using IGuiManager::ImmediatelyCloseAllExcept;
    using IGuiManager::Show;
    using IGuiManager::TryGet;

    // Calls `callback` with the first T in the stack; with `waitForController` it looks again
    // every frame, on the routine host, until one is there.
    template <class T>
    void TryGet(std::function<void(T&)> callback, bool waitForController) {
        TryGetWhenShown(
            GuiType::Of<T>(), [callback](GuiControllerBase& c) { callback(dynamic_cast<T&>(c)); },
            waitForController);
    }

    // Clears the manager's subscriptions and removes its back-key handler.
    void Dispose();

    // The blocker's object while a dialog is shown, or null.
    engine::SceneObject* ModalObject() const { return _modal.Get(); }
    // The transform every shown controller is placed under.
    engine::Transform* Root() const { return _root.Get(); }
    BackButtonListener* GetBackButtonListener() const { return _backButtonListener.Get(); }
    int RootSortingOrder() const;

protected:
    engine::Task<> ManagerInitialization() override;
    void OnManagerDisable() override;

private:
    using Stack = std::list<DisplayVO>;

    void SetEnvironment(GuiControllerBase& controller);
    void InitController(GuiControllerBase& controller, DisplayMode mode);
    void InitModal(GuiControllerBase* dialog);
    void UpdateModal();
    void DespawnModal();
    void ResetTransform(engine::SceneObject& object) const;
    void AnimateAndDespawn(GuiControllerBase& controller, std::function<void()> completion);
    void Despawn(GuiControllerBase& controller);
    void CompleteClose(GuiControllerBase& controller, bool wasDialog);
    void RecordOpened(std::string_view name);
    void OnAndroidBackButtonPressedAndNobodyCares() {}
    void TryGetWhenShown(const GuiType& type, ControllerAction callback, bool wait);
    // The live entries, bottom first, as a copy to walk while the stack changes.
    std::vector<DisplayVO> Entries() const;
    // The live entries, bottom first, in place: for the queries, which change nothing.
    auto LiveEntries() const;
    Stack::iterator FindEntry(const GuiControllerBase& controller);
    void HandleFadeIn(const FadeRequest& request);
    void HandleFadeOut(const FadeRequest& request);
    engine::ui::CanvasGroup* FadeLayer() const;
    // The toast panel, shown as a persistent entry when it is not there; null when it cannot be.
    ScreenMessage* ToastPanel();

    engine::Ref<Common::MPool> _pool;
    engine::Ref<engine::SpawnPool> _spawnPool;
    engine::Ref<StaticCanvas> _staticCanvas;
    engine::Ref<engine::Transform> _root;
    std::unique_ptr<GuiFactory> _factory;
    Stack _guiStack;
    engine::Ref<engine::SceneObject> _modal;
    engine::Ref<BackButtonListener> _backButtonListener;
    engine::ScopedConnection backButtonConnection_;
    engine::Ref<engine::ui::Canvas> _canvas;
    std::optional<std::vector<std::string>> _openedGui;
    engine::tween::TweenHandle _fadeTweener;
    bool _isPresentation = false;
    int _priorityOfDisableBackButtonProcessing = 0;
};

}  // namespace Vessmark::Gui
