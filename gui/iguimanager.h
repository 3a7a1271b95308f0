#pragma once

#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/signal.h"
#include "gui/display_mode.h"
#include "gui/gui_type.h"

namespace Vessmark::Gui {

class GuiControllerBase;

// The GUI manager as the rest of the game sees it. The templated forms are thin layers over the
// run-time ones; T is always a GuiControllerBase subclass.
class IGuiManager {
public:
    using ControllerAction = std::function<void(GuiControllerBase&)>;
    using StackChangedAction = std::function<void(GuiControllerBase&, bool shown)>;
    using Predicate = std::function<bool(const GuiControllerBase&)>;

    virtual ~IGuiManager() = default;

    virtual engine::ConnectionId AddOnBackButton(std::function<void()> handler) = 0;
    virtual void RemoveOnBackButton(engine::ConnectionId id) = 0;
    // The top controller after a change, or null for an empty stack.
    virtual engine::ConnectionId AddTopChanged(std::function<void(GuiControllerBase*)> handler) = 0;
    virtual void RemoveTopChanged(engine::ConnectionId id) = 0;
    // The flag is true for a show and false for a close. MGui raises the true form from
    // ShowTracked, so a bare Show(type, mode) changes the stack without it.
    virtual engine::ConnectionId AddOnGuiStackChanged(StackChangedAction handler) = 0;
    virtual void RemoveOnGuiStackChanged(engine::ConnectionId id) = 0;

    virtual void OnAndroidBackButtonPressed() = 0;
    virtual void DisableBackButtonProcessing(bool value, int priority) = 0;
    virtual void DisableBackButtonProcessing(bool disable) = 0;

    // The newest shown class name, or empty.
    virtual std::string LastOpenedGui() const = 0;
    // The 10 newest shown class names, newest first; null before the first show.
    virtual const std::vector<std::string>* OpenedGui() const = 0;

    virtual GuiControllerBase* TryGet(const GuiType& type) const = 0;
    virtual std::vector<GuiControllerBase*> GetAll(const GuiType& type) const = 0;
    // Null when the controller's template is missing.
    virtual GuiControllerBase* Show(const GuiType& type, DisplayMode mode) = 0;
    // Show with the history, `init` and OnGuiStackChanged, as Show<T> does.
    virtual GuiControllerBase* ShowTracked(const GuiType& type, DisplayMode mode,
                                           const ControllerAction& init) = 0;
    virtual GuiControllerBase* GetStackLast() const = 0;
    virtual GuiControllerBase* GetStackLast(DisplayMode mode) const = 0;
    virtual std::vector<GuiControllerBase*> GetStack(DisplayMode mode) const = 0;
    virtual bool HasOpenWindows() const = 0;
    virtual bool ModalWindowOpened() const = 0;
    virtual int GetCurrentMaxSortingOrder() const = 0;

    virtual void Close(GuiControllerBase& controller, bool animate) = 0;
    virtual void Close(const GuiType& type) = 0;
    virtual void CloseAll() = 0;
    virtual void CloseAll(const Predicate& predicate) = 0;
    virtual void ImmediatelyCloseAllExcept(std::span<const GuiType> except) = 0;
    virtual void CloseAllExcept(std::span<const GuiType> except) = 0;
    virtual void CloseAllDialogs() = 0;

    // The toasts: each goes to the toast panel, which is shown first as a persistent entry when
    // it is not in the stack.
    virtual void ShowAlert(const std::string& message) = 0;
    virtual void ShowWarning(const std::string& message, float delay) = 0;
    virtual void ShowMessage(const std::string& message) = 0;
    virtual void ShowConnection(bool connecting, const std::string& message) = 0;

    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        for (GuiControllerBase* controller : GetAll(GuiType::Of<T>())) {
            found.push_back(dynamic_cast<T*>(controller));
        }
        return found;
    }
    template <class T>
    T* TryGet() const {
        return dynamic_cast<T*>(TryGet(GuiType::Of<T>()));
    }
    template <class T>
    T* Show(DisplayMode mode, const std::function<void(T&)>& init = nullptr) {
        // A null `init` leaves this empty, so ShowTracked can test it and skip the call. The
        // wrapper holds `init` by reference: an implementation must call it before returning and
        // must not store it.
        ControllerAction typedInit;
        if (init) {
            typedInit = [&init](GuiControllerBase& c) { init(dynamic_cast<T&>(c)); };
        }
        return dynamic_cast<T*>(ShowTracked(GuiType::Of<T>(), mode, typedInit));
    }
    // A T already in the stack comes back as it is: `mode` is ignored and `init` does not run, so
    // neither can be used to refresh an open controller.
    template <class T>
    T* TryGetOrCreate(DisplayMode mode, const std::function<void(T&)>& init = nullptr) {
        if (T* existing = TryGet<T>()) {
            return existing;
        }
        return Show<T>(mode, init);
    }
    // Matches by is-a, so subclasses of T are closed too. CloseAllExcept compares exact classes
    // instead.
    template <class T>
    void Close() {
        Close(GuiType::Of<T>());
    }
    template <class... Ts>
    void CloseAllExcept() {
        // The extra empty GuiType keeps the array from having zero length when Ts is empty, and
        // the span leaves it out. Two types give an array of three and a span of two; no types
        // give one and zero.
        const GuiType except[] = {GuiType::Of<Ts>()..., GuiType{}};
        CloseAllExcept(std::span<const GuiType>(except, sizeof...(Ts)));
    }
    template <class... Ts>
    void ImmediatelyCloseAllExcept() {
        const GuiType except[] = {GuiType::Of<Ts>()..., GuiType{}};
        ImmediatelyCloseAllExcept(std::span<const GuiType>(except, sizeof...(Ts)));
    }
};

}  // namespace Vessmark::Gui
