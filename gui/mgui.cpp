/*
 * Keeps the stack of open GUIs, ordered from bottom to top, and the single modal blocker that lies
 * under the dialogs. Show gets an object from the factory and InitController places it in the
 * stack according to its display mode; ShowTracked adds the init callback, the history and the
 * stack event. Close removes the entry at once, while the object is despawned only when its close
 * animation has ended, after which CompleteClose brings back what was hidden. Callbacks may change
 * the stack at many points, so loops that close or hide work on a snapshot. ManagerInitialization
 * must finish before anything can be shown.
 */
#include "gui/mgui.h"

#include <algorithm>
#include <ranges>

#include "common/log/vessmark_log.h"
#include "common/managers/managers.h"
#include "common/pool/mpool.h"
#include "common/routines/coroutine_manager.h"
#include "engine/async/frame_waits.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/pool/spawn_pool.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "gui/back_button_listener.h"
#include "gui/gui_controller.h"
#include "gui/gui_factory.h"
#include "gui/modal.h"
#include "gui/static_canvas.h"

namespace Vessmark::Gui {

namespace {

constexpr std::size_t kOpenedGuiLength = 10;

std::string_view ShortNameOf(const GuiControllerBase& controller) {
    // Applied to a polymorphic reference, typeid gives the object's actual class, not
    // GuiControllerBase.
    return engine::NamesOf(typeid(controller)).shortName;
}

}  // namespace

// Defined here because typeid needs the complete controller class, which the header only
// forward-declares. An empty GuiType matches nothing, and a subclass does not match its base.
bool GuiType::IsExactly(const GuiControllerBase& controller) const {
    return type != nullptr && typeid(controller) == *type;
}

MGui::MGui() = default;
MGui::~MGui() = default;
// Only the base part and the canvas reference are copied; the stack, the factory and the
// connections belong to one manager and start empty in the copy.
MGui::MGui(const MGui& other) : Manager(other), _staticCanvas(other._staticCanvas) {}

void MGui::SetStaticCanvas(StaticCanvas* canvas) {
    _staticCanvas = canvas;
}
StaticCanvas* MGui::GetStaticCanvas() const {
    return _staticCanvas.Get();
}

engine::ui::Canvas* MGui::canvas() const {
    return _canvas.Get();
}

int MGui::RootSortingOrder() const {
    return _canvas ? _canvas->SortingOrder() : 0;
}

// --- initialisation ---

engine::Task<> MGui::ManagerInitialization() {
    // The steps below need the pool manager. While this waits, the factory and the root are unset,
    // and Show refuses with an error.
    engine::Ref<Common::MPool> pool = co_await Common::Managers::ResolveAsync<Common::MPool>();
    if (!pool) {
        throw std::runtime_error("MGui: the pool manager could not be resolved");
    }
    _pool = pool;
    _spawnPool = pool->GUIPool();
    // The root is chosen once, here, so the static canvas must be set before this point; setting
    // it later does not move the root.
    _root = _staticCanvas ? &_staticCanvas->GetTransform() : &GetTransform();
    // The factory looks its pool up in its constructor, so it is built only after the pool manager
    // is resolved.
    _factory = std::make_unique<GuiFactory>();
    _backButtonListener = _root->Owner().GetComponentInChildren<BackButtonListener>(true);
    if (!_backButtonListener) {
        engine::SceneObject& object = OwningRuntime().CreateObject("BackButtonListener");
        object.SetParent(&_root->Owner(), false);
        _backButtonListener = &object.AddComponent<BackButtonListener>();
    }
    backButtonConnection_ =
        _backButtonListener->OnBackButton.ConnectScoped([this] { OnAndroidBackButtonPressed(); });
    LifetimeDisposables.Add(FadeIn.Subscribe([this](const FadeRequest& r) { HandleFadeIn(r); }));
    LifetimeDisposables.Add(FadeOut.Subscribe([this](const FadeRequest& r) { HandleFadeOut(r); }));
    // Published after the factory and the root are set, so an observer that shows a GUI straight
    // away gets past the check in Show.
    GuiManager.SetValue(this);
    _canvas = _staticCanvas ? _staticCanvas->Owner().GetComponent<engine::ui::Canvas>() : nullptr;
}

void MGui::OnManagerDisable() {
    backButtonConnection_.Disconnect();
}

void MGui::Dispose() {
    // Ends the fade subscriptions made during initialisation; the back button connection is held
    // separately and is cut by the next call.
    LifetimeDisposables.Clear();
    OnManagerDisable();
}

// --- events ---

engine::ConnectionId MGui::AddOnBackButton(std::function<void()> handler) {
    // Before initialisation there is no listener: the handler is then dropped and 0 is returned,
    // so connect afterwards.
    return _backButtonListener ? _backButtonListener->OnBackButton.Connect(std::move(handler)) : 0;
}

void MGui::RemoveOnBackButton(engine::ConnectionId id) {
    if (_backButtonListener) {
        _backButtonListener->OnBackButton.Disconnect(id);
    }
}

engine::ConnectionId MGui::AddTopChanged(std::function<void(GuiControllerBase*)> handler) {
    return TopChanged.Connect(std::move(handler));
}

void MGui::RemoveTopChanged(engine::ConnectionId id) {
    TopChanged.Disconnect(id);
}

engine::ConnectionId MGui::AddOnGuiStackChanged(StackChangedAction handler) {
    return OnGuiStackChanged.Connect(std::move(handler));
}

void MGui::RemoveOnGuiStackChanged(engine::ConnectionId id) {
    OnGuiStackChanged.Disconnect(id);
}

// --- queries ---

auto MGui::LiveEntries() const {
    // A lazy view over the stack itself that skips controllers whose object is gone. The stack
    // must not change while it is walked; use Entries for loops that close, hide or call back.
    return _guiStack | std::views::filter([](const DisplayVO& entry) {
               return static_cast<bool>(entry.Controller);
           });
}

// A copy that stays valid while the stack changes. Its references can still go empty during such a
// loop, which is why callers test them again before use.
std::vector<MGui::DisplayVO> MGui::Entries() const {
    std::vector<DisplayVO> entries;
    entries.reserve(_guiStack.size());
    for (const DisplayVO& entry : _guiStack) {
        if (entry.Controller) {
            entries.push_back(entry);
        }
    }
    return entries;
}

// Compares by identity, not by class, and returns end() when the controller is not in the stack.
// Any insertion or removal makes the iterator unusable.
MGui::Stack::iterator MGui::FindEntry(const GuiControllerBase& controller) {
    return std::find_if(_guiStack.begin(), _guiStack.end(), [&](const DisplayVO& entry) {
        return entry.Controller.Get() == &controller;
    });
}

std::string MGui::LastOpenedGui() const {
    return _openedGui && !_openedGui->empty() ? _openedGui->front() : std::string();
}

const std::vector<std::string>* MGui::OpenedGui() const {
    // Points into the manager's own list, so the contents change with the next tracked show.
    return _openedGui ? &*_openedGui : nullptr;
}

GuiControllerBase* MGui::TryGet(const GuiType& type) const {
    // Walks from the bottom, so the lowest of several matches is returned. The type must come from
    // GuiType::Of, since isInstance is called without a null test.
    for (const DisplayVO& entry : LiveEntries()) {
        if (type.isInstance(*entry.Controller)) {
            return entry.Controller.Get();
        }
    }
    return nullptr;
}

std::vector<GuiControllerBase*> MGui::GetAll(const GuiType& type) const {
    std::vector<GuiControllerBase*> found;
    for (const DisplayVO& entry : LiveEntries()) {
        if (type.isInstance(*entry.Controller)) {
            found.push_back(entry.Controller.Get());
        }
    }
    return found;
}

GuiControllerBase* MGui::GetStackLast() const {
    // Not const: a filter view can only be iterated through a non-const object, because it caches
    // its first element.
    auto top = LiveEntries() | std::views::reverse;
    return top.empty() ? nullptr : top.front().Controller.Get();
}

GuiControllerBase* MGui::GetStackLast(DisplayMode mode) const {
    for (const DisplayVO& entry : LiveEntries() | std::views::reverse) {
        if (entry.Mode == mode) {
            return entry.Controller.Get();
        }
    }
    return nullptr;
}

std::vector<GuiControllerBase*> MGui::GetStack(DisplayMode mode) const {
    std::vector<GuiControllerBase*> found;
    for (const DisplayVO& entry : LiveEntries()) {
        if (entry.Mode == mode) {
            found.push_back(entry.Controller.Get());
        }
    }
    return found;
}

bool MGui::HasOpenWindows() const {
    // Entries that are not a GuiController, or that draw in a shared canvas, do not count as
    // windows here.
    return std::ranges::any_of(LiveEntries(), [](const DisplayVO& entry) {
        auto* controller = dynamic_cast<GuiController*>(entry.Controller.Get());
        return controller != nullptr && controller->InOwnCanvas();
    });
}

bool MGui::ModalWindowOpened() const {
    // Hidden dialogs count too. CompleteClose relies on this to keep the blocker while a dialog is
    // left in the stack.
    return std::ranges::any_of(LiveEntries(),
                               [](const DisplayVO& entry) { return IsDialogMode(entry.Mode); });
}

int MGui::GetCurrentMaxSortingOrder() const {
    // Starting at 0 makes 0 the lowest answer: orders 3 and 7 give 7, while a lone -2 gives 0.
    int highest = 0;
    for (const DisplayVO& entry : LiveEntries()) {
        if (auto* controller = dynamic_cast<GuiController*>(entry.Controller.Get())) {
            highest = std::max(highest, controller->SortingOrder());
        }
    }
    return highest;
}

// --- showing ---

void MGui::ResetTransform(engine::SceneObject& object) const {
    // Done for each shown object, whatever transform it brought from its template or an earlier
    // use. The offsets exist only on a rect transform, hence the separate test.
    object.SetParent(&_root->Owner(), false);
    engine::Transform& transform = object.GetTransform();
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    if (engine::ui::RectTransform* rect = engine::ui::AsRect(&transform)) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

void MGui::SetEnvironment(GuiControllerBase& controller) {
    if (auto* gui = dynamic_cast<GuiController*>(&controller)) {
        gui->SetEnvironment(*this);
    }
}

GuiControllerBase* MGui::Show(const GuiType& type, DisplayMode mode) {
    if (!_factory || !_root) {
        OwningRuntime().Log().Error("MGui cannot show a GUI before it is initialised");
        return nullptr;
    }
    // Looked up before anything is closed or hidden, so a missing template changes nothing.
    if (!_factory->HasTemplate(type)) {
        return nullptr;
    }
    // The screens stay in the stack while hidden; CompleteClose brings the topmost one back when
    // the last dialog closes.
    if (mode == DisplayMode::DialogHideScreen) {
        for (const DisplayVO& entry : Entries()) {
            if (entry.Mode == DisplayMode::Screen) {
                entry.Controller->Hide(true);
            }
        }
    }
    if (mode == DisplayMode::Screen) {
        for (const DisplayVO& entry : Entries()) {
            // The reference is tested again because closing one screen can run callbacks that
            // destroy another from the snapshot.
            if (entry.Mode == DisplayMode::Screen && entry.Controller) {
                Close(*entry.Controller, true);
            }
        }
    }
    engine::SceneObject* object = _factory->CreateGuiObject(type);
    if (object == nullptr) {
        return nullptr;
    }
    GuiControllerBase* controller = type.componentOf(*object);
    if (controller == nullptr) {
        OwningRuntime().Log().Format(engine::LogType::Error,
                                     "The GUI template \"{0}\" has no {1} component",
                                     object->Name(), type.QualifiedName());
        // The object was already spawned, so it goes back to the pool instead of staying active
        // without a controller.
        if (_spawnPool) {
            object->SetParent(&_spawnPool->Owner(), false);
            _spawnPool->Despawn(object->GetTransform());
        }
        return nullptr;
    }
    controller->AnimateOpen();
    InitController(*controller, mode);
    return controller;
}

void MGui::InitController(GuiControllerBase& controller, DisplayMode mode) {
    SetEnvironment(controller);
    ResetTransform(controller.Owner());
    controller.Setup(mode);
    const DisplayVO added{engine::Ref<GuiControllerBase>(&controller), mode};
    // Taken before the new entry is added, so the loop below hides the older dialogs but not the
    // one being shown.
    const std::vector<DisplayVO> entries = Entries();
    const auto persistent = std::find_if(entries.begin(), entries.end(), [](const DisplayVO& e) {
        return e.Mode == DisplayMode::Persistent;
    });
    if (mode == DisplayMode::DialogAddFront || mode == DisplayMode::DialogCloseOthers ||
        mode == DisplayMode::DialogHideScreen) {
        for (const DisplayVO& entry : entries) {
            if (IsDialogMode(entry.Mode)) {
                entry.Controller->Hide(true);
            }
        }
    }
    // A screen goes below the first persistent entry, both in the stack and among the siblings, so
    // panels such as the toasts stay above it: [P] becomes [S, P]. The top of the stack does not
    // change, so TopChanged is not emitted.
    if (mode == DisplayMode::Screen && persistent != entries.end()) {
        GuiControllerBase* panel = persistent->Controller.Get();
        _guiStack.insert(FindEntry(*panel), added);
        controller.Owner().SetSiblingIndex(panel->Owner().SiblingIndex());
        return;
    }
    _guiStack.push_back(added);
    TopChanged.Emit(GetStackLast());
    if (IsDialogMode(mode)) {
        // One blocker serves all dialogs. It is made for the first one and reused until
        // DespawnModal; if its template is missing, the dialog is shown without it.
        if (!_modal) {
            if (engine::SceneObject* modal = _factory->CreateModalObject()) {
                ResetTransform(*modal);
                _modal = modal;
            }
        }
        UpdateModal();
    }
    // The others are closed only now that the new dialog is in the stack. CompleteClose then finds
    // a dialog still open, so it keeps the blocker, and it finds the new one on top, so it does
    // not reveal the older ones.
    if (mode == DisplayMode::DialogCloseOthers) {
        for (const DisplayVO& entry : Entries()) {
            if (IsDialogMode(entry.Mode) && entry.Controller.Get() != &controller) {
                Close(*entry.Controller, true);
            }
        }
    }
}

GuiControllerBase* MGui::ShowTracked(const GuiType& type, DisplayMode mode,
                                     const ControllerAction& init) {
    Common::VessmarkLog::LogFormat("Show GUI: {0} with mode {1}", type.ShortName(), NameOf(mode));
    GuiControllerBase* controller = Show(type, mode);
    if (controller == nullptr) {
        return nullptr;
    }
    // The init callback may destroy the controller. The reference then tests false, and neither
    // the history nor the event records the show.
    const engine::Ref<GuiControllerBase> shown(controller);
    if (init) {
        init(*controller);
    }
    if (!shown) {
        return nullptr;
    }
    // The arguments are w, x, y, z, so this is the identity rotation.
    controller->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (auto* gui = dynamic_cast<GuiController*>(controller);
        gui != nullptr && mode == DisplayMode::DialogCloseOthers) {
        gui->ResetSortingOrder();
        // The blocker's sorting order is derived from the dialog's, so it must be worked out again
        // after the reset.
        UpdateModal();
    }
    RecordOpened(type.ShortName());
    OnGuiStackChanged.Emit(*controller, true);
    return controller;
}

void MGui::RecordOpened(std::string_view name) {
    if (!_openedGui) {
        _openedGui.emplace();
    }
    _openedGui->insert(_openedGui->begin(), std::string(name));
    // One name is added per call, so removing one is enough: the 11th insertion drops the oldest
    // and leaves 10. A class shown twice is listed twice.
    if (_openedGui->size() > kOpenedGuiLength) {
        _openedGui->pop_back();
    }
}

void MGui::TryGetWhenShown(const GuiType& type, ControllerAction callback, bool wait) {
    // Without waiting this is a single look at the stack, and the callback is not called when
    // nothing matches.
    if (!wait) {
        if (GuiControllerBase* found = TryGet(type)) {
            callback(*found);
        }
        return;
    }
    const engine::Ref<MGui> self(this);
    Common::CoroutineExtention::Run([self, type, callback]() -> engine::Task<> {
        // Looks once per frame and calls back once. If the manager is destroyed meanwhile, the
        // loop ends without the callback.
        while (self) {
            if (GuiControllerBase* found = self->TryGet(type)) {
                callback(*found);
                co_return;
            }
            co_await engine::NextFrame();
        }
    });
}

// --- the modal blocker ---

void MGui::UpdateModal() {
    engine::SceneObject* modal = _modal.Get();
    if (modal == nullptr) {
        return;
    }
    // Moving the blocker to the end first keeps it from shifting the dialogs' indices. From [S, M,
    // D] it goes to [S, D, M], D now has index 1, and placing M at 1 gives [S, M, D]. Without this
    // step D would have index 2, and M would land above it.
    modal->SetAsLastSibling();
    // The dialog whose object lies highest among the root's children, the first child included.
    GuiControllerBase* dialog = nullptr;
    int highest = -1;
    for (const DisplayVO& entry : Entries()) {
        if (!IsDialogMode(entry.Mode)) {
            continue;
        }
        const int index = entry.Controller->Owner().SiblingIndex();
        if (index > highest) {
            highest = index;
            dialog = entry.Controller.Get();
        }
    }
    if (dialog != nullptr) {
        modal->SetSiblingIndex(dialog->Owner().SiblingIndex());
    }
    InitModal(dialog);
    const std::vector<DisplayVO> entries = Entries();
    // From the top down, only the first GuiController drawing in its own canvas is considered.
    // Sibling order does not decide between canvases that override sorting, so the blocker needs
    // an order of its own.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        auto* controller = dynamic_cast<GuiController*>(entry->Controller.Get());
        if (controller == nullptr || !controller->InOwnCanvas()) {
            continue;
        }
        if (engine::ui::Canvas* dialogCanvas = controller->OwnCanvas()) {
            auto* canvas = modal->GetComponent<engine::ui::Canvas>();
            // The components are added once and found again on later updates.
            if (canvas == nullptr) {
                canvas = &modal->AddComponent<engine::ui::Canvas>();
                modal->AddComponent<engine::ui::GraphicRaycaster>();
            }
            canvas->SetOverrideSorting(true);
            // One below the dialog's canvas: an order of 20 puts the blocker at 19.
            canvas->SetSortingOrder(dialogCanvas->SortingOrder() - 1);
        }
        break;
    }
}

// The dialog may be null, when UpdateModal found none in the stack; the blocker is handed that
// null as it is.
void MGui::InitModal(GuiControllerBase* dialog) {
    engine::SceneObject* modal = _modal.Get();
    if (modal == nullptr) {
        return;
    }
    modal->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (auto* blocker = modal->GetComponent<Modal>()) {
        blocker->Init(*this, dialog);
    }
}

void MGui::DespawnModal() {
    engine::SceneObject* modal = _modal.Get();
    // Cleared before the object is despawned, so the next dialog asks the factory for a blocker
    // instead of reusing a pooled object.
    _modal = nullptr;
    if (modal == nullptr || !_spawnPool) {
        return;
    }
    modal->SetParent(&_spawnPool->Owner(), false);
    _spawnPool->Despawn(modal->GetTransform());
}

// --- closing ---

void MGui::Despawn(GuiControllerBase& controller) {
    // Dispose comes first, while the object is still active and in place. A controller that is to
    // be kept is then only deactivated under its current parent and does not return to the pool.
    controller.Dispose();
    if (controller.DontDestroyWhenClose()) {
        controller.Owner().SetActive(false);
        return;
    }
    if (!_spawnPool) {
        controller.Owner().SetActive(false);
        return;
    }
    controller.Owner().SetParent(&_spawnPool->Owner(), false);
    _spawnPool->Despawn(controller.GetTransform());
}

void MGui::AnimateAndDespawn(GuiControllerBase& controller, std::function<void()> completion) {
    const engine::Ref<GuiControllerBase> closing(&controller);
    // Must be set before AnimateClose, because a close without animation can end inside that call.
    controller.OnClose = [this, closing, completion = std::move(completion)] {
        // Runs once: replacing itself ends this lambda, so what it needs is copied out first.
        MGui* const gui = this;
        const engine::Ref<GuiControllerBase> target = closing;
        const std::function<void()> then = completion;
        if (target) {
            // Replaced by an empty action before the despawn, so a second end of the close cannot
            // despawn the object again.
            target->OnClose = [] {};
            gui->Despawn(*target);
        }
        // Runs after the despawn, and also when the controller is already gone; a completion that
        // uses the controller must test it itself.
        if (then) {
            then();
        }
    };
    controller.AnimateClose();
}

void MGui::Close(GuiControllerBase& controller, bool animate) {
    Common::VessmarkLog::LogFormat("Close GUI: {0}", ShortNameOf(controller));
    const auto entry = FindEntry(controller);
    if (entry == _guiStack.end()) {
        Common::VessmarkLog::LogWarningFormat("Cannot close screen {0}. It's not in the GUI stack",
                                              ShortNameOf(controller));
        return;
    }
    // Read before the erase, which invalidates the iterator.
    const bool wasDialog = IsDialogMode(entry->Mode);
    // The entry leaves the stack before the animation starts. Queries no longer find the
    // controller, and a second Close for it ends in the warning above.
    _guiStack.erase(entry);
    const engine::Ref<GuiControllerBase> closed(&controller);
    auto completion = [this, closed, wasDialog] {
        if (closed) {
            CompleteClose(*closed, wasDialog);
        }
    };
    if (animate) {
        AnimateAndDespawn(controller, completion);
    } else {
        Despawn(controller);
        completion();
    }
}

void MGui::CompleteClose(GuiControllerBase& controller, bool wasDialog) {
    if (wasDialog) {
        const std::vector<DisplayVO> entries = Entries();
        // Looks only at the topmost remaining dialog. If A was hidden when B came in front of it,
        // closing B reveals A; dialogs further down stay hidden.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (!IsDialogMode(entry->Mode)) {
                continue;
            }
            if (entry->Controller->IsHidden()) {
                entry->Controller->Hide(false);
                entry->Controller->AnimateOpen();
            }
            break;
        }
    }
    TopChanged.Emit(GetStackLast());
    if (wasDialog) {
        // With the last dialog gone, the blocker goes back to the pool and a screen hidden by
        // DialogHideScreen returns. Otherwise the blocker is moved under the dialog that is now
        // highest.
        if (!ModalWindowOpened()) {
            DespawnModal();
            if (GuiControllerBase* screen = GetStackLast(DisplayMode::Screen);
                screen != nullptr && screen->IsHidden()) {
                screen->Hide(false);
                screen->AnimateOpen();
            }
        } else {
            UpdateModal();
        }
    }
    // Listeners get a controller that has already been disposed and despawned, so they should use
    // it only to identify what was closed.
    OnGuiStackChanged.Emit(controller, false);
}

void MGui::Close(const GuiType& type) {
    for (const DisplayVO& entry : Entries()) {
        // Closes every match, subclasses included, not just the first as TryGet would find.
        if (entry.Controller && type.isInstance(*entry.Controller)) {
            Close(*entry.Controller, true);
        }
    }
}

void MGui::CloseAll() {
    CloseAll([](const GuiControllerBase&) { return true; });
}

void MGui::CloseAll(const Predicate& predicate) {
    DespawnModal();
    // A snapshot: closing one may close others (a listener, a Dispose), which are then skipped.
    const std::vector<DisplayVO> entries = Entries();
    for (const DisplayVO& entry : entries) {
        if (!entry.Controller || !predicate(*entry.Controller)) {
            continue;
        }
        const auto still = FindEntry(*entry.Controller);
        if (still == _guiStack.end()) {
            continue;
        }
        _guiStack.erase(still);
        AnimateAndDespawn(*entry.Controller, nullptr);
    }
    // Removes entries whose controller was destroyed elsewhere; the queries only skip them.
    std::erase_if(_guiStack, [](const DisplayVO& entry) { return !entry.Controller; });
}

void MGui::CloseAllExcept(std::span<const GuiType> except) {
    const auto listed = [except](const GuiControllerBase& controller) {
        // The exact class counts: a subclass of a listed type is closed.
        return std::any_of(except.begin(), except.end(),
                           [&](const GuiType& type) { return type.IsExactly(controller); });
    };
    // The blocker is not a stack entry, so listing Modal is the way to keep it.
    const bool keepModal = std::any_of(except.begin(), except.end(), [](const GuiType& type) {
        return type.type != nullptr && *type.type == typeid(Modal);
    });
    if (!keepModal) {
        DespawnModal();
    }
    // A snapshot: a stack-change listener or a Dispose may close other entries meanwhile, and
    // those are skipped.
    const std::vector<DisplayVO> entries = Entries();
    for (const DisplayVO& entry : entries) {
        if (!entry.Controller || listed(*entry.Controller)) {
            continue;
        }
        const auto still = FindEntry(*entry.Controller);
        if (still == _guiStack.end()) {
            continue;
        }
        GuiControllerBase& controller = *entry.Controller;
        _guiStack.erase(still);
        // No completion is given, so CompleteClose does not run. This loop emits the stack event
        // itself, without waiting for the animation, and TopChanged follows once after the loop
        // instead of once per entry.
        AnimateAndDespawn(controller, nullptr);
        // The close may have ended inside the call and destroyed the controller, and the reference
        // passed to listeners must still be valid.
        if (entry.Controller) {
            OnGuiStackChanged.Emit(controller, false);
        }
    }
    TopChanged.Emit(GetStackLast());
}

void MGui::ImmediatelyCloseAllExcept(std::span<const GuiType> except) {
    // Animations are switched off before the first close, so the closes in CloseAllExcept run
    // without them.
    for (const DisplayVO& entry : Entries()) {
        if (auto* controller = dynamic_cast<GuiController*>(entry.Controller.Get())) {
            controller->DisableAnimation();
        }
    }
    CloseAllExcept(except);
}

void MGui::CloseAllDialogs() {
    for (const DisplayVO& entry : Entries()) {
        // Closing one dialog can run callbacks that destroy another from the snapshot, hence the
        // second test.
        if (IsDialogMode(entry.Mode) && entry.Controller) {
            Close(*entry.Controller, true);
        }
    }
}

// --- the back key ---

void MGui::OnAndroidBackButtonPressed() {
    // Asks from the top down until one controller reports the key as handled: with [Screen,
    // Dialog] the dialog is asked first. The snapshot lets a handler close its own GUI during the
    // walk.
    const std::vector<DisplayVO> entries = Entries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->Controller && entry->Controller->OnAndroidBackButton()) {
            return;
        }
    }
    OnAndroidBackButtonPressedAndNobodyCares();
}

}  // namespace Vessmark::Gui
